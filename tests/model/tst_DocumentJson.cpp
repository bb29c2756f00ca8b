/*
 * Tests DocumentJson, the codec between MindMap and JSON text. Encoding is compared byte for byte
 * with golden fixture files, and decoding those files must give back the SampleMaps maps.
 * Table-driven read tests start from the rich map's golden text and replace one snippet through
 * changed, so each row differs from a known-good document in one place. Failure rows require the
 * error message to contain a path-prefixed text. Success rows decode both the altered text and an
 * expected text, then require equal maps and identical re-encoded bytes, which checks that every
 * accepted form writes back in one canonical form.
 */
#include "SampleMaps.h"
#include "TestSupport.h"
#include "interchange/JsonExport.h"
#include "model/DocumentJson.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <cstring>
#include <limits>

class DocumentJsonTest : public QObject
{
    Q_OBJECT

private:
    // The rich map's golden text, the base that the read tables change one spot of.
    static QByteArray richText() { return TestSupport::readFile(TestSupport::fixturePath("model/rich-map.json")); }

    // The rich text with the first occurrence of `from` replaced; empty `from` means `to` alone.
    static QByteArray changed(const QByteArray &from, const QByteArray &to)
    {
        if (from.isEmpty())
            return to;
        QByteArray text = richText();
        const qsizetype at = text.indexOf(from);
        // qFatal stops the whole run, so a fixture change that removes a snippet cannot let a row
        // quietly test the unchanged text.
        if (at < 0)
            qFatal("test text not found: %s", from.constData());
        // Only the first match is replaced. This is why the expected paths name a particular
        // element, such as nodes[1] for the first "title" : "Leaf".
        return text.replace(at, from.size(), to);
    }

    // Compares with a golden file; CORVANTA_WRITE_GOLDEN=1 rewrites the file instead.
    static void compareGolden(const MindMap &map, const QString &name)
    {
        QString error;
        const std::optional<QByteArray> text = DocumentJson::encode(map, &error);
        // encode returns nullopt and fills error when the map cannot be written, for example for a
        // non-finite number.
        QVERIFY2(text, qPrintable(error));
        const QString path = TestSupport::fixturePath(QStringLiteral("model/") + name);
        // When the variable is set the file is rewritten and then read back, so the compare below
        // passes by construction. Without it, any byte difference fails.
        if (qEnvironmentVariableIntValue("CORVANTA_WRITE_GOLDEN")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(*text);
        }
        QCOMPARE(*text, TestSupport::readFile(path));
    }

    // Keys of the objects at one indentation level between two lines of the text.
    static QStringList keysAtIndent(const QByteArray &text, int indent)
    {
        QStringList keys;
        // Matches lines that start with exactly indent spaces followed by a quoted word key and
        // the encoder's " : " separator. Deeper lines fail because a space stands where the quote
        // must be. Keys from every object at that depth are collected in document order.
        const QRegularExpression re(
            QStringLiteral("^ {%1}\"(\\w+)\" : ").arg(indent), QRegularExpression::MultilineOption);
        for (const auto &m : re.globalMatch(QString::fromUtf8(text)))
            keys << m.captured(1);
        return keys;
    }

private slots:
    // The golden files fix the whole encoded text, including key order, indentation, escapes and
    // number forms.
    void defaultMapGolden() { compareGolden(SampleMaps::defaultMap(), QStringLiteral("default-map.json")); }

    void richMapGolden() { compareGolden(SampleMaps::richMap(), QStringLiteral("rich-map.json")); }

    void goldenFilesReadBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<MindMap>("expected");
        QTest::newRow("default") << QStringLiteral("default-map.json") << SampleMaps::defaultMap();
        QTest::newRow("rich") << QStringLiteral("rich-map.json") << SampleMaps::richMap();
    }

    void goldenFilesReadBack()
    {
        QFETCH(QString, name);
        QFETCH(MindMap, expected);
        const QByteArray text = TestSupport::readFile(TestSupport::fixturePath(QStringLiteral("model/") + name));
        QString error;
        const std::optional<MindMap> map = DocumentJson::decode(text, &error);
        QVERIFY2(map, qPrintable(error));
        QVERIFY(*map == expected);
        // The dates are compared again with QCOMPARE, so a mismatch prints both date values.
        QCOMPARE(map->createdAt, expected.createdAt);
        QCOMPARE(map->updatedAt, expected.updatedAt);
    }

    // Decoding the encoder's own output and encoding it again must reproduce the bytes, so nothing
    // written is lost or reformatted by a read.
    void writeReadWriteGivesSameBytes()
    {
        const QByteArray first = *DocumentJson::encode(SampleMaps::richMap());
        const std::optional<MindMap> map = DocumentJson::decode(first);
        QVERIFY(map);
        QCOMPARE(*DocumentJson::encode(*map), first);
    }

    // U+FEFF at the start of a string value is text, not a byte order mark to drop.
    void leadingFeffInTextsSurvives_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
        QTest::newRow("three") << 3;
    }
    // Counts 1 to 3 cover a single U+FEFF and runs of it. Notes made only of U+FEFF show that the
    // character is kept even when it is the whole string.
    void leadingFeffInTextsSurvives()
    {
        QFETCH(int, count);
        const QString feff(count, QChar(0xFEFF));
        MindMap map = SampleMaps::richMap();
        map.title = feff + map.title;
        Node topic = map.nodes.at(0);
        topic.title = feff + QStringLiteral("Topic");
        topic.notes = feff;
        topic.style.fill = feff + topic.style.fill;
        map.nodes.set(0, topic);
        const std::optional<MindMap> back = DocumentJson::decode(*DocumentJson::encode(map));
        QVERIFY(back);
        QCOMPARE(back->title, map.title);
        QCOMPARE(back->nodes.at(0).title, topic.title);
        QCOMPARE(back->nodes.at(0).notes, topic.notes);
        QCOMPARE(back->nodes.at(0).style.fill, topic.style.fill);
        QVERIFY(*back == map);
    }

    void exportIsTheDocumentText()
    {
        const MindMap map = SampleMaps::richMap();
        // exportJSON must give exactly the bytes that DocumentJson::encode gives for the same map.
        QCOMPARE(*exportJSON(map), *DocumentJson::encode(map));
    }

    void nonFiniteNumbersFailToEncode_data()
    {
        // where selects the field of the rich map that is made non-finite. path is the
        // key-and-index location the error must start with.
        QTest::addColumn<int>("where");
        QTest::addColumn<QString>("path");
        QTest::newRow("position") << 0 << QStringLiteral("nodes[1].position[1]");
        QTest::newRow("icon size") << 1 << QStringLiteral("nodes[0].style.iconSize");
        QTest::newRow("taper") << 2 << QStringLiteral("edges[1].style.taper.startWidth");
        QTest::newRow("bend") << 3 << QStringLiteral("relationships[0].controlPointOffset[0]");
        QTest::newRow("region size") << 4 << QStringLiteral("regions[0].rect[1][0]");
        QTest::newRow("hierarchical") << 5 << QStringLiteral("hierarchical.rootPadding");
    }

    // NaN, +infinity and -infinity each appear once. JSON has no text for them, so encode must
    // fail and name the field, and exportJSON must fail as well.
    void nonFiniteNumbersFailToEncode()
    {
        QFETCH(int, where);
        QFETCH(QString, path);
        constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        constexpr double inf = std::numeric_limits<double>::infinity();
        MindMap map = SampleMaps::richMap();
        switch (where) {
        case 0:
            map.nodes.mutableAt(1).position.y = nan;
            break;
        case 1:
            map.nodes.mutableAt(0).style.iconSize = inf;
            break;
        case 2:
            map.edges.mutableAt(1).style.taper.startWidth = -inf;
            break;
        case 3:
            // The rich map's first relationship has a control point offset, so the optional can be
            // dereferenced here.
            map.relationships.mutableAt(0).controlPointOffset->x = nan;
            break;
        case 4:
            // The width is rect[1][0] because a rect is written as [origin, size], as
            // regionRectIsTwoArraysOfTwoNumbers shows.
            map.regions.mutableAt(0).rect.size.width = inf;
            break;
        case 5:
            map.hierarchical.rootPadding = nan;
            break;
        }
        QString error;
        QVERIFY(!DocumentJson::encode(map, &error));
        QVERIFY2(error.startsWith(path + QStringLiteral(": ")), qPrintable(error));
        QVERIFY(!exportJSON(map));
    }

    void invalidDateFailsToEncode()
    {
        MindMap map = SampleMaps::defaultMap();
        // A default-constructed QDateTime is invalid and has no text form, so encoding must fail
        // with a message that starts with updatedAt.
        map.updatedAt = QDateTime();
        QString error;
        QVERIFY(!DocumentJson::encode(map, &error));
        QVERIFY2(error.startsWith(QStringLiteral("updatedAt: ")), qPrintable(error));
    }

    // Top-level keys come out in alphabetical order. At depth 4, keysAtIndent collects canvas's
    // keys and then hierarchical's keys, and each group is alphabetical within its own object.
    void keysAreSorted()
    {
        const QByteArray text = *DocumentJson::encode(SampleMaps::richMap());
        QCOMPARE(keysAtIndent(text, 2),
            QStringList({ "canvas", "createdAt", "edges", "hierarchical", "layout", "nodes", "regions", "relationships",
                "title", "updatedAt", "version" }));
        QCOMPARE(keysAtIndent(text, 4),
            QStringList({ "background", "grid", "snap", "themeId", "decayFunction", "edgeSizing", "leafEdgeWidth",
                "leafFontSize", "leafPadding", "nodeSizing", "rootEdgeWidth", "rootFontSize", "rootPadding" }));
    }

    void plainTopicHasExactlyFiveKeys()
    {
        const QByteArray text = *DocumentJson::encode(SampleMaps::defaultMap());
        // Topic members sit at six spaces; the only other objects at that depth are none here.
        QCOMPARE(keysAtIndent(text, 6), QStringList({ "id", "notes", "position", "style", "title" }));
    }

    void regionRectIsTwoArraysOfTwoNumbers()
    {
        const QJsonDocument json = QJsonDocument::fromJson(*DocumentJson::encode(SampleMaps::richMap()));
        const QJsonValue rect = json.object().value("regions").toArray().at(0).toObject().value("rect");
        // Fractions stay as given, for example -10.5 and 150.75, while integral values such as 20
        // and 300 have no fraction.
        QCOMPARE(rect.toArray(), QJsonArray({ QJsonArray({ -10.5, 20 }), QJsonArray({ 300, 150.75 }) }));
    }

    void textForms_data()
    {
        QTest::addColumn<QByteArray>("fragment");
        QTest::newRow("escaped slashes") << QByteArray("\"url\" : \"https:\\/\\/example.com\\/a\\/b?c=d\"");
        QTest::newRow("control characters") << QByteArray("line 1\\nline 2\\ttab \\\\ back\\u0001 \\b\\f\\r end");
        QTest::newRow("non-ASCII as UTF-8")
            << QString::fromUtf8("\u201CZitat\u201D \\\"quoted\\\" \\/ \U0001F600").toUtf8();
        QTest::newRow("integral double") << QByteArray("\"iconSize\" : 20,");
        QTest::newRow("shortest double") << QByteArray("-0.1,");
        QTest::newRow("large double") << QByteArray("1e+21");
        QTest::newRow("upper-case UUID") << QByteArray("\"id\" : \"0A1B2C3D-4E5F-4061-8283-A4B5C6D7E8F9\"");
        QTest::newRow("UTC date") << QByteArray("\"updatedAt\" : \"2025-03-02T10:00:05Z\"");
        QTest::newRow("empty array") << QByteArray("\"edges\" : [\n\n  ],");
    }

    void textForms()
    {
        QFETCH(QByteArray, fragment);
        MindMap map = SampleMaps::richMap();
        // Only the empty-array row needs changes to the map, and the row is recognised by its tag.
        if (QTest::currentDataTag() == QLatin1String("empty array"))
            map.edges.clear();
        const QByteArray text = *DocumentJson::encode(map);
        QVERIFY2(text.contains(fragment), text.constData());
    }

    // Doubles are written as the platform's encoder writes them: plain decimal for ordinary
    // magnitudes, exponent form only for very small and very large ones; each reads back to
    // exactly the same double.
    void numberForms_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("a trillion") << 1e12 << QByteArray("1000000000000");
        QTest::newRow("just below 1e16") << 1e15 << QByteArray("1000000000000000");
        QTest::newRow("large with a fraction") << 1234567890123456.8 << QByteArray("1234567890123456.8");
        QTest::newRow("1e16") << 1e16 << QByteArray("1e+16");
        QTest::newRow("largest double") << 1.7976931348623157e308 << QByteArray("1.7976931348623157e+308");
        QTest::newRow("1e-4") << 0.0001 << QByteArray("0.0001");
        QTest::newRow("small with digits") << 0.00012345 << QByteArray("0.00012345");
        QTest::newRow("1e-5") << 1e-05 << QByteArray("1e-05");
        QTest::newRow("negative small") << -2.5e-07 << QByteArray("-2.5e-07");
        QTest::newRow("smallest subnormal") << 5e-324 << QByteArray("5e-324");
        QTest::newRow("zero") << 0.0 << QByteArray("0");
        QTest::newRow("negative zero") << -0.0 << QByteArray("-0");
        QTest::newRow("one tenth") << 0.1 << QByteArray("0.1");
        QTest::newRow("integral") << 24.0 << QByteArray("24");
        QTest::newRow("ordinary") << -123.456 << QByteArray("-123.456");
    }
    void numberForms()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, text);
        MindMap map = SampleMaps::defaultMap();
        map.nodes.mutableAt(0).style.iconSize = value;
        const QByteArray encoded = *DocumentJson::encode(map);
        // The trailing ",\n" makes the expected text match the whole number and not a prefix of a
        // longer one. For example, 1e+16 must not match inside 1e+160.
        QVERIFY2(encoded.contains("\"iconSize\" : " + text + ",\n"), encoded.constData());
        const std::optional<MindMap> back = DocumentJson::decode(encoded);
        QVERIFY(back);
        const double read = back->nodes.at(0).style.iconSize;
        // memcmp compares bit patterns, so -0 must come back as -0. A == comparison would also
        // accept +0.
        QVERIFY(std::memcmp(&read, &value, sizeof value) == 0);
    }

    void readFails_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("message");

        auto row = [](const char *name, const QByteArray &from, const QByteArray &to, const char *message) {
            QTest::newRow(name) << from << to << QString::fromUtf8(message);
        };
        // Snippets of the rich golden text whose first occurrence is the target of the row: idA is
        // nodes[0].id and fromA is edges[0].from.
        const QByteArray idA = "\"id\" : \"0A1B2C3D-4E5F-4061-8283-A4B5C6D7E8F9\"";
        const QByteArray fromA = "\"from\" : \"0A1B2C3D-4E5F-4061-8283-A4B5C6D7E8F9\"";
        const QByteArray created = "\"createdAt\" : \"2025-03-01T09:30:00Z\"";
        // The newline and eight spaces place this at the start of the first topic's style object,
        // whose first key is bold with the value true.
        const QByteArray boldA = "\n        \"bold\" : true";
        const QByteArray styleA = "\"style\" : {" + boldA;

        // Required keys missing (renamed, so the key turns into an ignored one).
        const char *topLevel[] = { "version", "title", "createdAt", "updatedAt", "nodes", "edges", "layout", "canvas" };
        // Each required top-level key gets a leading underscore, so the value still parses but the
        // key is absent. For example, "version" becomes "_version" and the message must be
        // "version: required key is missing". The newline and two spaces restrict the match to
        // top-level keys.
        for (const char *key : topLevel)
            row(qPrintable(QStringLiteral("missing %1").arg(key)),
                QByteArray("\n  \"") + key + "\" : ", QByteArray("\n  \"_") + key + "\" : ",
                qPrintable(QStringLiteral("%1: required key is missing").arg(key)));
        row("missing topic id", idA, "\"_id\" : 0", "nodes[0].id: required key is missing");
        row("missing topic title", "\"title\" : \"Leaf\"", "\"_title\" : 0", "nodes[1].title: required key is missing");
        row("missing topic position", "\"position\" : [", "\"_position\" : [",
            "nodes[0].position: required key is missing");
        row("missing topic style", styleA, "\"_style\" : {" + boldA, "nodes[0].style: required key is missing");
        row("missing fill", "\"fill\" : \"#112233\"", "\"_fill\" : 1", "nodes[0].style.fill: required key is missing");
        // Replacing a key and its value with "_" : 1 keeps the JSON valid. Because unknown keys
        // are ignored, only the missing key causes the failure.
        row("missing stroke", "\"stroke\" : \"#445566\"", "\"_\" : 1",
            "nodes[0].style.stroke: required key is missing");
        row("missing textColor", "\"textColor\" : \"#FFFFFF\"", "\"_\" : 1",
            "nodes[0].style.textColor: required key is missing");
        row("missing shape", "\"shape\" : \"ellipse\"", "\"_\" : 1", "nodes[0].style.shape: required key is missing");
        row("missing iconSize", "\"iconSize\" : 24.25", "\"_\" : 1",
            "nodes[0].style.iconSize: required key is missing");
        row("missing icon type", "\"type\" : \"sf-symbol\"", "\"_\" : 1",
            "nodes[0].icon.type: required key is missing");
        row("missing icon value", "\"value\" : \"star.fill\"", "\"_\" : 1",
            "nodes[0].icon.value: required key is missing");
        row("missing edge from", fromA, "\"_\" : 1", "edges[0].from: required key is missing");
        row("missing edge label", "\"label\" : \"to leaf\"", "\"_\" : 1", "edges[0].label: required key is missing");
        row("missing edge to", "\"to\" : \"B0B0B0B0-1111-4222-8333-444455556666\"", "\"_\" : 1",
            "edges[0].to: required key is missing");
        row("missing edge arrowHead", "\"arrowHead\" : \"none\"", "\"_\" : 1",
            "edges[0].style.arrowHead: required key is missing");
        row("missing edge dashed", "\"dashed\" : true", "\"_\" : 1", "edges[0].style.dashed: required key is missing");
        row("missing taper easing", "\"easing\" : \"linear\"", "\"_\" : 1",
            "edges[0].style.taper.easing: required key is missing");
        row("missing relationship color", "\"color\" : \"#888888\"", "\"_\" : 1",
            "relationships[0].color: required key is missing");
        row("missing relationship label", "\"label\" : \"see also\"", "\"_\" : 1",
            "relationships[0].label: required key is missing");
        row("missing region rect", "\"rect\" : [", "\"_\" : [", "regions[0].rect: required key is missing");
        row("hierarchical lacking decayFunction", "\"decayFunction\" : \"cubicIn\"", "\"_\" : 1",
            "hierarchical.decayFunction: required key is missing");
        row("missing canvas grid", "\"grid\" : false", "\"_\" : 1", "canvas.grid: required key is missing");

        // Required keys holding null.
        row("null title", "\"title\" : \"Leaf\"", "\"title\" : null", "nodes[1].title: required value is null");
        row("null layout", "\"layout\" : \"tree\"", "\"layout\" : null", "layout: required value is null");
        // Keeping the old object as the value of an extra "_" key leaves the text valid while
        // canvas itself is null.
        row("null canvas", "\"canvas\" : {", "\"canvas\" : null, \"_\" : {", "canvas: required value is null");
        row("null edge from", fromA, "\"from\" : null", "edges[0].from: required value is null");
        row("null iconSize", "\"iconSize\" : 24.25", "\"iconSize\" : null",
            "nodes[0].style.iconSize: required value is null");

        // Wrong JSON types.
        row("version as string", "\"version\" : 1", "\"version\" : \"1\"",
            "version: expected a number, found a string");
        row("version with a fraction", "\"version\" : 1", "\"version\" : 1.5",
            "version: the number 1.5 is not an integer");
        // 9223372036854775808 is 2^63, one past the largest signed 64-bit integer, so it cannot be
        // an integer version.
        row("version beyond 64 bits", "\"version\" : 1", "\"version\" : 9223372036854775808", "version: the number");
        row("title as number", "\"title\" : \"Leaf\"", "\"title\" : 5",
            "nodes[1].title: expected a string, found a number");
        row("grid as string", "\"grid\" : false", "\"grid\" : \"false\"",
            "canvas.grid: expected a boolean, found a string");
        row("iconSize as string", "\"iconSize\" : 24.25", "\"iconSize\" : \"24.25\"",
            "nodes[0].style.iconSize: expected a number, found a string");
        // Optional keys may be missing or null, but a present value of the wrong type still fails.
        row("optional notes as number", "\"notes\" : \"\"", "\"notes\" : 0", "nodes[1].notes: expected a string");
        row("optional bold as string", "\"bold\" : false", "\"bold\" : \"no\"",
            "nodes[1].style.bold: expected a boolean");
        row("nodes as object", "\"nodes\" : [", "\"nodes\" : {}, \"_\" : [",
            "nodes: expected an array, found an object");
        row("style as array", styleA, "\"style\" : [], \"_\" : {" + boldA,
            "nodes[0].style: expected an object, found an array");

        // Texts that are no case of their enumeration.
        row("bad shape", "\"shape\" : \"ellipse\"", "\"shape\" : \"blob\"",
            "nodes[0].style.shape: \"blob\" is not a valid value");
        // Enumeration texts match only their exact written form. Other capitals and the camel-case
        // names such as inProgress, sfSymbol or Tree are rejected, and so is an empty string.
        row("badge in other capitals", "\"badge\" : \"in-progress\"", "\"badge\" : \"In-Progress\"",
            "nodes[0].badge: \"In-Progress\" is not a valid value");
        row("badge case name", "\"badge\" : \"in-progress\"", "\"badge\" : \"inProgress\"",
            "nodes[0].badge: \"inProgress\"");
        row("bad layout", "\"layout\" : \"tree\"", "\"layout\" : \"Tree\"", "layout: \"Tree\" is not a valid value");
        row("bad icon type", "\"type\" : \"sf-symbol\"", "\"type\" : \"sfSymbol\"", "nodes[0].icon.type: \"sfSymbol\"");
        row("bad easing", "\"easing\" : \"linear\"", "\"easing\" : \"ease\"", "edges[0].style.taper.easing: \"ease\"");
        row("bad arrowHead", "\"arrowHead\" : \"none\"", "\"arrowHead\" : \"\"", "edges[0].style.arrowHead: \"\"");

        // UUIDs.
        const char *badIds[][2] = {
            { "braces", "\"id\" : \"{0A1B2C3D-4E5F-4061-8283-A4B5C6D7E8F9}\"" },
            { "missing digit", "\"id\" : \"0A1B2C3D-4E5F-4061-8283-A4B5C6D7E8F\"" },
            { "extra digit", "\"id\" : \"0A1B2C3D-4E5F-4061-8283-A4B5C6D7E8F90\"" },
            { "no hyphens", "\"id\" : \"0A1B2C3D4E5F40618283A4B5C6D7E8F9\"" },
            { "hyphen moved", "\"id\" : \"0A1B2C3-D4E5F-4061-8283-A4B5C6D7E8F9\"" },
            { "non-hex digit", "\"id\" : \"0A1B2C3D-4E5F-4061-8283-A4B5C6D7E8FG\"" },
            { "urn prefix", "\"id\" : \"urn:uuid:0A1B2C3D-4E5F-4061-8283-A4B5C6D7E8F9\"" },
            { "id as number", "\"id\" : 12" },
        };
        // Only the plain 8-4-4-4-12 hex form is accepted. Braces, a urn prefix, a wrong length,
        // moved or missing hyphens, a non-hex digit and a number all fail. Lower case is accepted,
        // as readSucceeds shows.
        for (const auto &[name, value] : badIds)
            row(qPrintable(QStringLiteral("UUID %1").arg(name)), idA, value, "nodes[0].id: ");
        row("bad edge from", fromA, "\"from\" : \"nope\"", "edges[0].from: \"nope\" is not a valid UUID");

        // Dates.
        const char *badDates[][2] = {
            { "fractions", "2025-03-01T09:30:00.000Z" },
            { "no zone", "2025-03-01T09:30:00" },
            { "date only", "2025-03-01" },
            { "space for T", "2025-03-01 09:30:00Z" },
            { "lower-case z", "2025-03-01T09:30:00z" },
            { "offset without colon", "2025-03-01T09:30:00+0200" },
            { "month 13", "2025-13-01T09:30:00Z" },
            { "February 30", "2025-02-30T09:30:00Z" },
            { "hour 24", "2025-03-01T24:00:00Z" },
            { "leap second", "2025-03-01T23:59:60Z" },
            { "no seconds", "2025-03-01T09:30Z" },
            { "year 0", "0000-03-01T09:30:00Z" },
            { "offset past 23 hours", "2025-03-01T09:30:00+24:00" },
        };
        // Dates must have whole seconds and either Z or a ±hh:mm offset. Fractions, a missing zone
        // or missing seconds, a space for T and a lower-case z all fail. Impossible days, hour 24,
        // second 60, year 0 and an offset of 24 hours fail as well.
        for (const auto &[name, value] : badDates)
            row(qPrintable(QStringLiteral("date %1").arg(name)), created,
                QByteArray("\"createdAt\" : \"") + value + '"', "createdAt: \"");

        // Points and rectangles.
        row("point as object", "[\n        400,\n        300.5\n      ]", "{\"x\" : 400, \"y\" : 300.5}",
            "nodes[0].position: expected an array of two numbers");
        // Points are arrays of exactly two numbers. The index in the path shows where checking
        // stopped: a third element reports position[2], a string reports position[1], and a
        // missing second number reports position itself.
        row("point with three numbers", "300.5\n", "300.5, 1\n",
            "nodes[0].position[2]: expected an array of two numbers");
        row("point with one number", "400,\n        300.5\n", "400\n",
            "nodes[0].position: expected an array of two numbers");
        row("point with a string", "300.5\n", "\"300.5\"\n", "nodes[0].position[1]: expected an array of two numbers");
        row("bend as object", "\"controlPointOffset\" : [", "\"controlPointOffset\" : {}, \"_\" : [",
            "edges[0].controlPointOffset: expected an array of two numbers");
        // A rect of four flat numbers fails at rect[0], because that element is a number where a
        // two-number array is expected.
        row("rect as four numbers", "\"rect\" : [", "\"rect\" : [1, 2, 3, 4], \"_\" : [",
            "regions[0].rect[0]: expected an array of two arrays of two numbers");

        // Text that is not JSON, or not all of it.
        row("empty input", {}, "", "not valid JSON: the document is empty");
        row("only whitespace", {}, " \n ", "not valid JSON: the document is empty");
        row("plain text", {}, "hello", "not valid JSON: unexpected character 'h' (line 1, column 1)");
        row("array document", {}, "[1, 2]", "the document is not a JSON object");
        row("unclosed object", {}, "{", "not valid JSON");
        // Anything after the closing brace other than whitespace fails, including a second JSON
        // document.
        row("trailing garbage", "\n}", "\n}x", "not valid JSON: unexpected text after the end of the document");
        row("second document", "\n}", "\n}\n{}", "not valid JSON: unexpected text after the end of the document");
        row("trailing comma", "\"version\" : 1", "\"version\" : 1,", "not valid JSON: expected a key in double quotes");
        row("comment", "\"version\" : 1", "// note\n\"version\" : 1", "not valid JSON");
        // Syntax errors inside a value carry the path of the key being read, for example
        // nodes[1].title for a single-quoted string.
        row("single quotes", "\"title\" : \"Leaf\"", "\"title\" : 'Leaf'", "nodes[1].title: not valid JSON");
        row("NaN literal", "\"iconSize\" : 24.25", "\"iconSize\" : NaN", "nodes[0].style.iconSize: not valid JSON");
        row("leading zero", "\"iconSize\" : 24.25", "\"iconSize\" : 024.25", "nodes[0].style.iconSize: not valid JSON");
        row("plus sign", "\"iconSize\" : 24.25", "\"iconSize\" : +24.25", "nodes[0].style.iconSize: not valid JSON");
        row("bare fraction point", "\"iconSize\" : 24.25", "\"iconSize\" : 24.", "not valid JSON: invalid number");
        // 1e400 is beyond the double range and is rejected, while 1e-400 underflows to 0 and is
        // accepted in readSucceeds.
        row("huge number", "\"iconSize\" : 24.25", "\"iconSize\" : 1e400",
            "nodes[0].style.iconSize: the number 1e400 is too large");
        row("raw line feed in a string", "\"title\" : \"Leaf\"", "\"title\" : \"Le\naf\"",
            "unescaped control character");
        row("bad escape", "\"title\" : \"Leaf\"", "\"title\" : \"Le\\af\"",
            "nodes[1].title: not valid JSON: invalid escape");
        row("lone surrogate escape", "\"title\" : \"Leaf\"", "\"title\" : \"\\ud800\"", "unpaired surrogate");
        row("invalid UTF-8", "\"title\" : \"Leaf\"",
            "\"title\" : \"Le\xC3\x28"
            "af\"",
            "not valid UTF-8");
        row("overlong UTF-8", "\"title\" : \"Leaf\"", "\"title\" : \"\xC0\xAF\"", "not valid UTF-8");
        // 600 balanced brackets exceed the 512-level limit. The 500 in
        // nestingWithinTheLimitIsSkipped stay under it.
        row("too deep nesting", "\"version\" : 1",
            "\"_\" : " + QByteArray(600, '[') + QByteArray(600, ']') + ", \"version\" : 1",
            "not valid JSON: nesting deeper than 512 levels");
        // 200000 unclosed brackets must be reported as a depth error.
        row("hostile nesting", "\"version\" : 1", "\"_\" : " + QByteArray(200000, '['),
            "nesting deeper than 512 levels");
    }

    void readFails()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, message);
        QString error;
        QVERIFY(!DocumentJson::decode(changed(from, to), &error));
        // contains is used rather than equality because several expected messages are only a
        // prefix of the full text, such as "version: the number".
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    void readSucceeds_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QByteArray>("expectedFrom"); // the same map written another way; empty: the rich map
        QTest::addColumn<QByteArray>("expectedTo");

        auto row = [](const char *name, const QByteArray &from, const QByteArray &to,
                       const QByteArray &expectedFrom = {}, const QByteArray &expectedTo = {}) {
            QTest::newRow(name) << from << to << expectedFrom << expectedTo;
        };
        const QByteArray idA = "\"id\" : \"0A1B2C3D-4E5F-4061-8283-A4B5C6D7E8F9\"";
        const QByteArray created = "\"createdAt\" : \"2025-03-01T09:30:00Z\"";

        // Rows with only from and to must decode to the rich map itself. A missing or null
        // optional therefore has to equal the rich map's value, such as empty notes or false for
        // bold and italic.
        row("missing notes", "\"notes\" : \"\",", "");
        row("null notes", "\"notes\" : \"\"", "\"notes\" : null");
        row("missing bold and italic", "\"bold\" : false,", "");
        row("null italic", "\"italic\" : false", "\"italic\" : null");
        // When null does not match the rich map's value, the expected text is the rich map with
        // that key removed, such as the emoji.
        row("null emoji", "\"emoji\" : \"\xF0\x9F\x9A\x80\"", "\"emoji\" : null", "\"emoji\" : \"\xF0\x9F\x9A\x80\",",
            "");
        row("null icon", "\"icon\" : {", "\"icon\" : null, \"_\" : {", "\"icon\" : {", "\"_\" : {");
        // The comma before themeId is removed with it because themeId is the last key of canvas.
        row("null themeId", "\"themeId\" : \"ocean\"", "\"themeId\" : null", ",\n    \"themeId\" : \"ocean\"", "");
        row("null bend", "\"controlPointOffset\" : [", "\"controlPointOffset\" : null, \"_\" : [",
            "\"controlPointOffset\" : [", "\"_\" : [");
        // A key with arbitrary nested content that the reader does not know is skipped wherever it
        // appears.
        row("imageRef", idA, "\"imageRef\" : {\"a\" : [1, {\"b\" : null}]},\n" + idA);
        row("unknown keys everywhere", "\"bold\" : true", "\"bold\" : true, \"shadow\" : [true, false, \"x\", -1.5e3]");
        row("unknown top-level key", "\n  \"version\" : 1", "\n  \"extra\" : {\"deep\" : [[[]]]},\n  \"version\" : 1");
        row("plain slashes", "https:\\/\\/example.com\\/a\\/b", "https://example.com/a/b");
        row("unicode-escaped slash", "https:\\/\\/example.com", "https:\\u002f\\u002Fexample.com");
        row("escaped non-ASCII", "\xF0\x9F\x9A\x80", "\\ud83d\\ude80");
        row("lower-case UUID", idA, "\"id\" : \"0a1b2c3d-4e5f-4061-8283-a4b5c6d7e8f9\"");
        // Each offset names the same instant as 09:30Z: 11:30+02:00, 04:00-05:30, and 23:30-10:00
        // on the previous day.
        row("numeric zone offset", created, "\"createdAt\" : \"2025-03-01T11:30:00+02:00\"");
        row("negative zone offset", created, "\"createdAt\" : \"2025-03-01T04:00:00-05:30\"");
        row("offset crossing a day", created, "\"createdAt\" : \"2025-02-28T23:30:00-10:00\"");
        row("exponent number", "\"iconSize\" : 24.25", "\"iconSize\" : 2.425e1");
        row("upper-case exponent", "\"iconSize\" : 24.25", "\"iconSize\" : 2425E-2");
        // 4.00e+2 is 400. Exponents, E, trailing zeros, 1.0 and 1e0 are all accepted as long as
        // the value is the same.
        row("integral double with fraction", "400,\n", "4.00e+2,\n");
        row("integer version with fraction", "\"version\" : 1", "\"version\" : 1.0");
        row("integer version as exponent", "\"version\" : 1", "\"version\" : 1e0");
        // 1e-400 underflows to 0, so it must equal the rich map with iconSize 0.
        row("underflowing number", "\"iconSize\" : 24.25", "\"iconSize\" : 1e-400", "\"iconSize\" : 24.25",
            "\"iconSize\" : 0");
        row("other whitespace", "\"title\" : \"Leaf\"", "\"title\"\r\n\t:\t\"Leaf\"  ");
        // A UTF-8 byte order mark before the document is skipped.
        // leadingZeroWidthNoBreakSpaceIsKept shows that the same bytes inside a string are kept.
        row("byte order mark", {}, "\xEF\xBB\xBF");
    }

    void readSucceeds()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QByteArray, expectedFrom);
        QFETCH(QByteArray, expectedTo);
        // With from empty, to is put in front of the rich text. changed would instead return to
        // alone.
        const QByteArray text = from.isEmpty() ? to + richText() : changed(from, to);
        const QByteArray expectedText = expectedFrom.isEmpty() ? richText() : changed(expectedFrom, expectedTo);
        QString error;
        const std::optional<MindMap> map = DocumentJson::decode(text, &error);
        QVERIFY2(map, qPrintable(error));
        const std::optional<MindMap> expected = DocumentJson::decode(expectedText, &error);
        QVERIFY2(expected, qPrintable(error));
        QVERIFY(*map == *expected);
        QCOMPARE(map->createdAt, expected->createdAt);
        QCOMPARE(map->updatedAt, expected->updatedAt);
        // Whatever form it was read from, the map writes back in the one canonical form.
        QCOMPARE(*DocumentJson::encode(*map), *DocumentJson::encode(*expected));
    }

    void leadingZeroWidthNoBreakSpaceIsKept_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::newRow("title") << QByteArray("\"title\" : \"Leaf\"") << QByteArray("\"title\" : \"\xEF\xBB\xBFLeaf\"");
        QTest::newRow("escaped") << QByteArray("\"title\" : \"Leaf\"") << QByteArray("\"title\" : \"\\ufeffLeaf\"");
        QTest::newRow("colour") << QByteArray("\"fill\" : \"") << QByteArray("\"fill\" : \"\xEF\xBB\xBF");
    }

    void leadingZeroWidthNoBreakSpaceIsKept()
    {
        // U+FEFF at the start of a string is a character of the text, not a byte order mark.
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QString error;
        const std::optional<MindMap> map = DocumentJson::decode(changed(from, to), &error);
        QVERIFY2(map, qPrintable(error));
        const QByteArray saved = *DocumentJson::encode(*map);
        // The re-encoded text must still hold the U+FEFF bytes, and a second round trip must be
        // byte-identical.
        QVERIFY(saved.contains("\xEF\xBB\xBF"));
        QCOMPARE(*DocumentJson::encode(*DocumentJson::decode(saved)), saved);
    }

    void missingListsAndHierarchicalGetDefaults_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("null") << QByteArray("null");
    }

    void missingListsAndHierarchicalGetDefaults()
    {
        QFETCH(QByteArray, value);
        // A minimal document with every required top-level key and no topics. relationships,
        // regions and hierarchical are added only for the null row.
        QByteArray text
            = "{\"canvas\" : {\"background\" : \"#FAF8F2\", \"grid\" : true, \"snap\" : true},\n            "
              "\"createdAt\" : \"2025-03-01T09:30:00Z\", \"edges\" : [], \"layout\" : \"manual\", \"nodes\" : [],\n    "
              "        \"title\" : \"T\", \"updatedAt\" : \"2025-03-01T09:30:00Z\", \"version\" : 7";
        if (!value.isEmpty())
            text += ", \"relationships\" : " + value + ", \"regions\" : " + value + ", \"hierarchical\" : " + value;
        text += "}";
        QString error;
        const std::optional<MindMap> map = DocumentJson::decode(text, &error);
        QVERIFY2(map, qPrintable(error));
        QVERIFY(map->relationships.isEmpty());
        QVERIFY(map->regions.isEmpty());
        // Missing or null gives empty lists and a default HierarchicalConfig. Encoding still
        // writes all three keys back.
        QVERIFY(map->hierarchical == HierarchicalConfig {});
        QCOMPARE(map->version, 7);
        const QStringList keys = keysAtIndent(*DocumentJson::encode(*map), 2);
        QVERIFY(keys.contains("relationships") && keys.contains("regions") && keys.contains("hierarchical"));
    }

    void referencesAreNotChecked()
    {
        // Edges to nowhere and duplicate ids are kept as they stand.
        MindMap map = SampleMaps::richMap();
        // The edge's target becomes a random UUID that no topic has, and nodes[2] takes nodes[1]'s
        // id. Decoding must keep both as written.
        map.edges.mutableAt(0).to = QUuid::createUuid();
        map.nodes.mutableAt(2).id = map.nodes.at(1).id;
        const std::optional<MindMap> read = DocumentJson::decode(*DocumentJson::encode(map));
        QVERIFY(read && *read == map);
    }

    void nestingWithinTheLimitIsSkipped()
    {
        // 500 nested arrays under an unknown key stay below the 512-level limit that the
        // 600-bracket read failure exceeds, so the document decodes.
        const QByteArray nested = QByteArray(500, '[') + QByteArray(500, ']');
        QString error;
        QVERIFY2(DocumentJson::decode(
                     changed("\n  \"version\" : 1", "\n  \"_\" : " + nested + ",\n  \"version\" : 1"), &error),
            qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(DocumentJsonTest)
#include "tst_DocumentJson.moc"
