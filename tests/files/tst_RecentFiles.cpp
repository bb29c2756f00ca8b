#include "app/RecentFiles.h"
#include "app/RecentFilesMenu.h"
#include "editor/Bookmark.h"
#include "editor/CommandCenter.h"
#include "editor/CommandNames.h"
#include "model/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Files named by letter in a temporary folder; "-x" in a list stands for a bookmark of x whose
// file is gone.
struct RecentHarness
{
    QTemporaryDir dir;
    SettingsStore settings { dir.filePath(QStringLiteral("settings.ini")) };
    RecentFiles store;

    RecentHarness() { store.setSettingsStore(&settings); }

    QString path(const QString &name) const { return dir.filePath(name + QStringLiteral(".mindmap")); }
    QUrl url(const QString &name) const { return QUrl::fromLocalFile(path(name)); }
    void make(const QString &name) const
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Stores the list as given, newest first.
    void storeList(const QStringList &names)
    {
        QVariantList list;
        for (const QString &name : names) {
            const bool gone = name.startsWith(QLatin1Char('-'));
            const QString plain = gone ? name.mid(1) : name;
            if (!gone)
                make(plain);
            list.append(*Bookmark::create(url(plain)));
        }
        settings.setValue(RecentFiles::settingsKey(), list);
        store.reload();
    }
    // The stored list by name, "-x" for a file that is gone.
    QStringList storedNames() const
    {
        QStringList names;
        for (const QByteArray &bookmark :
            RecentFiles::bookmarkArray(settings.value(RecentFiles::settingsKey())).value_or(QList<QByteArray>())) {
            const auto resolved = Bookmark::resolve(bookmark);
            const QString name = QFileInfo(resolved->path).completeBaseName();
            names << (resolved->exists ? name : QLatin1Char('-') + name);
        }
        return names;
    }
    QStringList shownNames() const
    {
        QStringList names;
        for (const QUrl &u : store.urls())
            names << QFileInfo(u.toLocalFile()).completeBaseName();
        return names;
    }
};

} // namespace

// The recent-documents list: order, duplicates, files that are gone, bad stored values, and the
// "Open Recent" menu built from it.
class RecentFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void add_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QStringList>("storedAfter");
        QTest::addColumn<QStringList>("shownAfter");
        QTest::newRow("first") << QStringList() << "a" << QStringList { "a" } << QStringList { "a" };
        QTest::newRow("newest first") << QStringList { "a", "b" } << "c" << QStringList { "c", "a", "b" }
                                      << QStringList { "c", "a", "b" };
        QTest::newRow("known file moves to the front")
            << QStringList { "a", "b", "c" } << "c" << QStringList { "c", "a", "b" } << QStringList { "c", "a", "b" };
        QTest::newRow("gone file keeps its place, hidden")
            << QStringList { "a", "-g", "b" } << "c" << QStringList { "c", "a", "-g", "b" }
            << QStringList { "c", "a", "b" };
        QTest::newRow("gone entry in the middle: only the file's old entry goes") << QStringList { "a", "-g", "b",
            "c" } << "c" << QStringList { "c", "a", "-g", "b" } << QStringList { "c", "a", "b" };
        QTest::newRow("eleventh drops the oldest, gone ones counted")
            << QStringList { "a", "b", "c", "d", "e", "f", "h", "i", "-j", "-k" } << "n"
            << QStringList { "n", "a", "b", "c", "d", "e", "f", "h", "i", "-j" }
            << QStringList { "n", "a", "b", "c", "d", "e", "f", "h", "i" };
    }

    void add()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, added);
        QFETCH(QStringList, storedAfter);
        QFETCH(QStringList, shownAfter);
        RecentHarness h;
        h.storeList(stored);
        h.make(added);
        QSignalSpy changed(&h.store, &RecentFiles::urlsChanged);
        h.store.add(h.url(added));
        QCOMPARE(h.storedNames(), storedAfter);
        QCOMPARE(h.shownNames(), shownAfter);
        QCOMPARE(changed.size(), 1);
    }

    // A stored value that is not a list of bookmark data reads as an empty list, which the
    // next add replaces.
    void malformedStoredValue_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("text") << QVariant(QStringLiteral("/a/b.mindmap"));
        QTest::newRow("list of texts") << QVariant(QStringList { QStringLiteral("/a/b.mindmap") });
        QTest::newRow("mixed list") << QVariant(QVariantList { QByteArray("/a/b.mindmap"), 3 });
        QTest::newRow("number") << QVariant(7);
    }

    void malformedStoredValue()
    {
        QFETCH(QVariant, stored);
        RecentHarness h;
        h.settings.setValue(RecentFiles::settingsKey(), stored);
        h.store.reload();
        QVERIFY(h.store.urls().isEmpty());
        h.make(QStringLiteral("n"));
        h.store.add(h.url(QStringLiteral("n")));
        QCOMPARE(h.storedNames(), QStringList { "n" });
    }

    void remove_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QStringList>("storedAfter");
        QTest::newRow("listed") << QStringList { "a", "b" } << "a" << QStringList { "b" };
        QTest::newRow("not listed: the same list") << QStringList { "a", "-g" } << "z" << QStringList { "a", "-g" };
        QTest::newRow("gone file is never compared") << QStringList { "a", "-g" } << "g" << QStringList { "a", "-g" };
    }

    void remove()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, removed);
        QFETCH(QStringList, storedAfter);
        RecentHarness h;
        h.storeList(stored);
        h.store.remove(h.url(removed));
        QCOMPARE(h.storedNames(), storedAfter);
    }

    void fileDeletedLaterIsHiddenAtTheNextReload()
    {
        RecentHarness h;
        h.storeList({ "a", "b" });
        QVERIFY(QFile::remove(h.path(QStringLiteral("a"))));
        h.store.reload();
        QCOMPARE(h.shownNames(), QStringList { "b" });
        QCOMPARE(h.storedNames(), (QStringList { "-a", "b" }));
    }

    void aNonLocalAddressChangesNothing()
    {
        RecentHarness h;
        h.storeList({ "a" });
        h.store.add(QUrl(QStringLiteral("https://example.com/a.mindmap")));
        QCOMPARE(h.storedNames(), QStringList { "a" });
    }

    void withoutSettingsNothingIsKept()
    {
        RecentFiles store;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("a.mindmap"));
        QVERIFY(QFile(file).open(QIODevice::WriteOnly));
        store.add(QUrl::fromLocalFile(file));
        QVERIFY(store.urls().isEmpty());
    }

    // The submenu: titles without extensions, the URL posted, "Clear Menu", and the empty text.
    void menu()
    {
        RecentHarness h;
        QMenu menu;
        new RecentFilesMenu(&menu, &h.store);
        const auto texts = [&] {
            QStringList list;
            for (QAction *a : menu.actions())
                list << (a->isSeparator() ? QStringLiteral("---") : a->text() + (a->isEnabled() ? "" : " (off)"));
            return list;
        };
        QCOMPARE(texts(), QStringList { "No Recent Documents (off)" });

        h.storeList({ "Plan", "notes.final" });
        QCOMPARE(texts(), (QStringList { "Plan", "notes.final", "---", "Clear Menu" }));

        QVariant posted;
        QObject context;
        CommandCenter::shared().observe(
            CommandNames::openRecentFile, &context, [&](const QVariant &object) { posted = object; });
        menu.actions().at(1)->trigger();
        QCOMPARE(posted.metaType(), QMetaType::fromType<QUrl>());
        QCOMPARE(posted.toUrl(), h.url(QStringLiteral("notes.final")));

        menu.actions().last()->trigger(); // Clear Menu
        QCOMPARE(texts(), QStringList { "No Recent Documents (off)" });
        QVERIFY(!h.settings.contains(RecentFiles::settingsKey()));
    }

    // Opening the menu reads the list again: a file deleted since is not offered.
    void menuRereadsTheListWhenItOpens()
    {
        RecentHarness h;
        h.storeList({ "a", "b" });
        QMenu menu;
        new RecentFilesMenu(&menu, &h.store);
        QVERIFY(QFile::remove(h.path(QStringLiteral("a"))));
        emit menu.aboutToShow();
        QCOMPARE(menu.actions().first()->text(), QStringLiteral("b"));
    }
};

QTEST_MAIN(RecentFilesTest)
#include "tst_RecentFiles.moc"
