/*
 * Checks SharedList, a list whose copies share chunked storage, against QList: inserting, removing
 * and filtering at indices near chunk edges must give the same contents as the plain list, while
 * the original copy stays unchanged. Other slots check storage behaviour. A removeIf that matches
 * nothing keeps the copy sharing storage. mutableAt detaches one element while its neighbours keep
 * their addresses. Iterators walk in index order. forEachUnsharedIndex reports the indices whose
 * elements a copy no longer shares with another list.
 */
#include "model/SharedList.h"

#include <QTest>

#include <algorithm>

// The list must behave like a plain list across chunk boundaries while sharing storage.
class SharedListTest : public QObject
{
    Q_OBJECT

private:
    // Builds 0, 1, ..., n-1 by repeated append, so every value equals its index; expected(n) gives
    // the same values as a plain QList to compare against.
    static SharedList<int> numbers(int n)
    {
        SharedList<int> list;
        for (int i = 0; i < n; ++i)
            list.append(i);
        return list;
    }

    static QList<int> expected(int n)
    {
        QList<int> out;
        for (int i = 0; i < n; ++i)
            out.append(i);
        return out;
    }

private slots:
    // Each index is below its size, so both insert and removeAt are valid. The row names treat 64
    // elements as a full chunk, so 63 and 64 sit on either side of the first chunk edge.
    void editsMatchAPlainList_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("index");
        QTest::newRow("first of one chunk") << 10 << 0;
        QTest::newRow("last of a full chunk") << 64 << 63;
        QTest::newRow("first of the second chunk") << 200 << 64;
        QTest::newRow("middle of many") << 1000 << 517;
        QTest::newRow("very last") << 130 << 129;
    }

    void editsMatchAPlainList()
    {
        QFETCH(int, size);
        QFETCH(int, index);
        // Declared const so that no edit can reach the original directly; each edit below works on
        // its own copy of it.
        const SharedList<int> original = numbers(size);

        SharedList<int> inserted = original;
        inserted.insert(index, -1);
        QList<int> plain = expected(size);
        plain.insert(index, -1);
        QCOMPARE(inserted.toList(), plain);

        SharedList<int> removed = original;
        removed.removeAt(index);
        // plain is rebuilt because the insert above changed it.
        plain = expected(size);
        plain.removeAt(index);
        QCOMPARE(removed.toList(), plain);

        SharedList<int> filtered = original;
        // Drops every multiple of 3 and also the value at index, since values equal indices. For
        // size 10 and index 0 it drops 0, 3, 6 and 9, so both removeIf calls return 4.
        const auto drop = [&](int v) { return v % 3 == 0 || v == index; };
        plain = expected(size);
        QCOMPARE(filtered.removeIf(drop), plain.removeIf(drop));
        QCOMPARE(filtered.toList(), plain);
        // Appending after the filter checks that the shortened list still grows at its new end.
        filtered.append(99);
        QCOMPARE(filtered.last(), 99);

        // The original is untouched by every edit of its copies.
        QCOMPARE(original.toList(), expected(size));
    }

    void removeIfWithNoMatchKeepsStorage()
    {
        const SharedList<int> original = numbers(300);
        SharedList<int> copy = original;
        // A predicate that matches nothing must report 0 and leave the copy sharing all its
        // storage with the original.
        QCOMPARE(copy.removeIf([](int v) { return v < 0; }), 0);
        QVERIFY(copy.sharesStorageWith(original));
    }

    void mutableAtCopiesOnlyTheElement()
    {
        const SharedList<int> original = numbers(300);
        SharedList<int> copy = original;
        // Only element 150 is detached. Elements 149 and 151 keep the same address in both lists,
        // as the address comparisons below require.
        copy.mutableAt(150) = -5;
        QCOMPARE(original.at(150), 150);
        QCOMPARE(copy.at(150), -5);
        QCOMPARE(&copy.at(149), &original.at(149));
        QCOMPARE(&copy.at(151), &original.at(151));
        QVERIFY(!(copy == original));
        // Writing the old value back makes the lists equal by value, yet they no longer share
        // storage. == therefore compares contents, not storage.
        copy.set(150, 150);
        QVERIFY(copy == original);
        QVERIFY(!copy.sharesStorageWith(original));
    }

    void iteratorsWalkInOrder()
    {
        const SharedList<int> list = numbers(130);
        // 130 elements reach past 128, so iteration crosses two chunk edges if a chunk holds 64.
        QCOMPARE(list.end() - list.begin(), 130);
        int expectedValue = 0;
        for (int v : list)
            QCOMPARE(v, expectedValue++);
        QCOMPARE(*std::find(list.begin(), list.end(), 100), 100);
    }

    // With 200 elements, the row names state the rules. An appended element is not reported,
    // because only indices below both sizes count. Setting an element to the value it already has
    // still reports that index, because set stores a new element.
    void unsharedIndicesNameWhatACopyChanged_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QList<qsizetype>>("changed");
        QTest::newRow("nothing") << "none" << QList<qsizetype> {};
        QTest::newRow("one element set") << "set 70" << QList<qsizetype> { 70 };
        QTest::newRow("one element written") << "write 3" << QList<qsizetype> { 3 };
        QTest::newRow("two chunks") << "write 3 and 130" << QList<qsizetype> { 3, 130 };
        QTest::newRow("appended: not below both sizes") << "append" << QList<qsizetype> {};
        QTest::newRow("same value, new element") << "set 5 same" << QList<qsizetype> { 5 };
    }
    void unsharedIndicesNameWhatACopyChanged()
    {
        QFETCH(QString, edit);
        QFETCH(QList<qsizetype>, changed);
        SharedList<int> before;
        for (int i = 0; i < 200; ++i)
            before.append(i);
        SharedList<int> after = before;
        // The "none" edit matches no branch, so after stays an untouched copy and nothing is
        // reported.
        if (edit == "set 70")
            after.set(70, -1);
        else if (edit == "write 3")
            after.mutableAt(3) = -3;
        else if (edit == "write 3 and 130") {
            after.mutableAt(3) = -3;
            after.mutableAt(130) = -130;
        } else if (edit == "append")
            after.append(500);
        else if (edit == "set 5 same")
            after.set(5, 5);
        QList<qsizetype> got;
        // got records indices in reporting order, and the expected lists are ascending.
        after.forEachUnsharedIndex(before, [&](qsizetype i) { got.append(i); });
        QCOMPARE(got, changed);
    }
};

QTEST_GUILESS_MAIN(SharedListTest)
#include "tst_SharedList.moc"
