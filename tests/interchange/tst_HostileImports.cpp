/*
 * Builds damaged and oversized XML and checks that the FreeMind and OPML importers each turn it
 * into an ImportError of the expected kind, with a message holding an expected fragment.
 * rejected_data runs its case list once for each format, swapping the root and element names.
 * Because of this, every case is checked against both importers. Two helpers build documents that
 * grow very large when their entities or declarations are expanded, from only a few hundred bytes
 * of text. Two further slots pass a QString straight to OPMLParser, and check that an OPML file
 * naming an outside DTD still imports.
 */
#include "ImportTestHelpers.h"
#include "interchange/FreeMindParser.h"
#include "interchange/OPMLParser.h"

#include <QTest>

using namespace ImportTestHelpers;

namespace {

// Nested general entities: l0 is "lol" and each of l1 to l9 holds ten references to the one before
// it. So &l9; stands for 10^9 copies of "lol", about 3×10^9 characters, from under a kilobyte of
// source.
QByteArray billionLaughs(const QByteArray &root, const QByteArray &element)
{
    QByteArray doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE " + root + " [\n<!ENTITY l0 \"lol\">\n";
    for (int i = 1; i <= 9; ++i) {
        doc += "<!ENTITY l" + QByteArray::number(i) + " \"";
        for (int k = 0; k < 10; ++k)
            doc += "&l" + QByteArray::number(i - 1) + ";";
        doc += "\">\n";
    }
    // element carries the attribute name, as in "node TEXT", so this yields <node TEXT="&l9;"/>
    // and the expansion is requested inside an attribute value.
    return doc + "]>\n<" + root + "><" + element + "=\"&l9;\"/></" + root + ">";
}

// An attribute-list declaration hidden in a parameter entity (written with a character
// reference, so no "<!ATTLIST" appears in the file) and used many times: every element would
// then be checked against every copy of the declaration.
QByteArray hiddenAttributeLists(const QByteArray &root, const QByteArray &element, int uses, int elements)
{
    // Keeps the element name before the space, e.g. "outline text" gives "outline", so the ATTLIST
    // names the element used below.
    const QByteArray name = element.left(element.indexOf(' '));
    QByteArray doc = "<!DOCTYPE " + root + " [<!ENTITY % d \"&#60;!ATTLIST " + name + " zz CDATA 'v'>\">\n";
    // Each "%d;" expands to one more copy of the same ATTLIST declaration; uses sets how many.
    doc += QByteArray("%d;").repeated(uses);
    doc += "]>\n<" + root + ">";
    // elements sets how many copies of the element follow, each carrying one attribute.
    doc += QByteArray("<" + element + "=\"a\"/>").repeated(elements);
    return doc + "</" + root + ">";
}

} // namespace

// Damaged and hostile XML gets a clear error from both XML importers, never a crash or hang.
class HostileImportsTest : public QObject
{
    Q_OBJECT

private slots:
    void rejected_data()
    {
        QTest::addColumn<bool>("freeMind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ImportError::Kind>("kind");
        QTest::addColumn<QString>("message");

        using K = ImportError::Kind;
        // Each case is added once per format; the rows differ only in root, element and name
        // prefix.
        for (const bool fm : { false, true }) {
            const QByteArray root = fm ? "map" : "opml";
            const QByteArray el = fm ? "node TEXT" : "outline text";
            const char *tag = fm ? "FreeMind: " : "OPML: ";
            // Streams the format flag, so each row below only adds bytes, kind and message. The
            // tag prefix keeps row names unique across both passes.
            auto row = [&](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(tag + QString::fromUtf8(name))) << fm;
            };

            // Both an empty file and one of only white space give the same message.
            row("empty file") << QByteArray() << K::parseError << "The file is empty.";
            row("only white space") << QByteArray(" \n\t") << K::parseError << "The file is empty.";
            row("truncated") << QByteArray("<" + root + "><" + el + "=\"a\">") << K::parseError
                             << "Premature end of document";
            // Only the location prefix is checked, since the reader's own wording follows it.
            row("mismatched tags") << QByteArray("<" + root + "><a></b></" + root + ">") << K::parseError
                                   << "line 1, column";
            row("unquoted attribute") << QByteArray("<" + root + "><" + el + "=a/></" + root + ">") << K::parseError
                                      << "line 1, column";
            row("undeclared entity") << QByteArray("<" + root + "><" + el + "=\"&nope;\"/></" + root + ">")
                                     << K::parseError << "nope";
            // A DTD named outside the document is never loaded, so it can't declare the entity.
            row("undeclared entity in an attribute, outside DTD") << QByteArray(
                "<!DOCTYPE " + root + " SYSTEM \"o.dtd\"><" + root + "><" + el + "=\"a&u;b\"/></" + root + ">")
                                                                  << K::parseError << "Entity 'u' not declared.";
            // Same case with a PUBLIC identifier, and the undeclared reference in element text
            // rather than in an attribute.
            row("undeclared entity in text, outside DTD") << QByteArray("<!DOCTYPE " + root
                + " PUBLIC \"-//x//y\" \"o.dtd\"><" + root + "><" + el + "=\"a\">&u;</" + el.left(el.indexOf(' '))
                + "></" + root + ">") << K::parseError << "Entity 'u' not declared.";
            // The expected error comes at the expansion limit, long before 3×10^9 characters would
            // be built.
            row("billion laughs") << billionLaughs(root, el) << K::parseError << "expansion limit";
            row("external entity in content")
                << QByteArray("<!DOCTYPE " + root + " [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>\n<" + root + "><"
                       + el + "=\"a\">&xxe;</" + el.left(el.indexOf(' ')) + "></" + root + ">")
                << K::parseError << "external entity \"xxe\"";
            row("external entity in attribute") << QByteArray("<!DOCTYPE " + root
                + " [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>\n<" + root + "><" + el + "=\"&xxe;\"/></" + root
                + ">") << K::parseError << "external entity";
            // The message only needs to carry a location, since the declaration is refused before
            // anything is fetched.
            row("external parameter entity") << QByteArray(
                "<!DOCTYPE " + root + " [<!ENTITY % p SYSTEM \"http://127.0.0.1:1/x.dtd\"> %p;]>\n<" + root + "/>")
                                             << K::parseError << "line ";
            // The element's own attribute plus a1 to a1000 makes 1001 attributes, one more than
            // the limit in the message.
            QByteArray crowded = "<" + root + "><" + el + "=\"a\"";
            for (int i = 1; i <= 1000; ++i)
                crowded += " a" + QByteArray::number(i) + "=''";
            row("element with too many attributes")
                << crowded + "/></" + root + ">" << K::parseError << "an element has more than 1000 attributes.";
            // mid(root.size() + 2) drops the leading "<root>" so the same element can stand
            // between two comments. The single quote in each comment is comment text, so the
            // element is still counted.
            row("crowded element after a stray quote")
                << "<" + root + "><!-- <a b=' -->" + crowded.mid(root.size() + 2) + "/><!-- ' --></" + root + ">"
                << K::parseError << "an element has more than 1000 attributes.";
            row("attribute list declaration")
                << QByteArray("<!DOCTYPE " + root + " [\n<!ATTLIST " + el.left(el.indexOf(' ')) + " a CDATA \"x\">]>\n<"
                       + root + "/>")
                << K::parseError << "line 2, column 1: the document declares attribute lists, which are not read.";
            // Expanded, this is 100000 declarations checked against 20000 elements, 2×10^9 checks.
            // The column is where "<!ENTITY" starts: for OPML, "<!DOCTYPE opml [" is 16
            // characters, so column 17 = 13 + 4.
            row("parameter entity hiding attribute lists")
                << hiddenAttributeLists(root, el, 100000, 20000) << K::parseError
                << QStringLiteral("line 1, column %1: the document declares parameter entities, which are not read.")
                       .arg(13 + root.size());
            row("parameter entity after white space")
                << QByteArray("<!DOCTYPE " + root + " [<!ENTITY\n\t%  p \"x\">]>\n<" + root + "/>") << K::parseError
                << QStringLiteral("line 1, column %1: the document declares parameter entities").arg(13 + root.size());
            // 4097 references to e is one past the 4096 named in the message.
            row("entity used too often") << QByteArray("<!DOCTYPE " + root + " [<!ENTITY e \"x\">]>\n<" + root + "><"
                + el + "=\"" + QByteArray("&e;").repeated(4097) + "\"/></" + root + ">")
                                         << K::parseError << "the document uses its entities more than 4096 times.";
            // A lone 0xE9 byte is not valid UTF-8, so the kind is invalidData, not parseError.
            row("not UTF-8") << QByteArray("<" + root + "><" + el + "=\"caf\xe9\"/></" + root + ">") << K::invalidData
                             << "line 1:";
            // The length is given because the literal holds NUL bytes that would end a plain C
            // string early.
            row("UTF-16 with byte order mark") << QByteArray("\xff\xfe<\0m\0", 6) << K::invalidData << "not UTF-8";
            // A second root element after the first is rejected with a location.
            row("text after the root") << QByteArray("<" + root + "/><" + root + "/>") << K::parseError
                                       << "line 1, column";
        }
    }

    void rejected()
    {
        QFETCH(bool, freeMind);
        QFETCH(QByteArray, bytes);
        QFETCH(ImportError::Kind, kind);
        QFETCH(QString, message);
        // The flag picks which importer reads the same bytes.
        const auto error = errorOf(freeMind ? importFreeMind(bytes) : importOPML(bytes));
        QVERIFY(error);
        QCOMPARE(error->kind, kind);
        // Messages are matched by substring; on a mismatch the actual message is printed.
        QVERIFY2(error->message.contains(message), qPrintable(error->message));
    }

    // Text handed to a parser directly must be encodable as UTF-8.
    void unpairedSurrogate()
    {
        // QChar(0xD800) is an unpaired high surrogate, which no UTF-8 encoding can hold. The
        // parser is given the QString directly, so byte decoding never sees it.
        const QString xml = QStringLiteral("<opml><body><outline text=\"") + QChar(0xD800) + "\"/></body></opml>";
        const auto error = errorOf(OPMLParser(xml).parse());
        QVERIFY(error);
        QCOMPARE(error->kind, ImportError::Kind::invalidData);
    }

    // The reader never loads a DTD named outside the document; such a document still reads.
    void externalDtdIsNotLoaded()
    {
        // The DOCTYPE names a DTD by URL; the import must still give a map whose outline is the
        // one topic "a".
        const auto map = mapOf(importOPML("<!DOCTYPE opml SYSTEM \"http://127.0.0.1:1/opml.dtd\">\n"
                                          "<opml><body><outline text=\"a\"/></body></opml>"));
        QVERIFY(map);
        QCOMPARE(outline(*map), QStringLiteral("a"));
    }
};

QTEST_GUILESS_MAIN(HostileImportsTest)
#include "tst_HostileImports.moc"
