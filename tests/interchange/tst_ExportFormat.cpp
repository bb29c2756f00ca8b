/*
 * Pins down the ExportFormat enum: the order of its cases, which the test treats as menu order,
 * and for each case its display name, its text form and its file extension. It also checks which
 * text parses back to a case.
 */
#include "interchange/ExportFormat.h"

#include <QTest>

class ExportFormatTest : public QObject
{
    Q_OBJECT

private slots:
    void casesInMenuOrder()
    {
        const auto cases = enumCases<ExportFormat>();
        const std::array<ExportFormat, 6> expected { ExportFormat::json, ExportFormat::png, ExportFormat::pdf,
            ExportFormat::svg, ExportFormat::opml, ExportFormat::markdown };
        QVERIFY(cases == expected);
    }

    void namesAndExtensions_data()
    {
        QTest::addColumn<ExportFormat>("format");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::newRow("json") << ExportFormat::json << "JSON"
                              << "json";
        QTest::newRow("png") << ExportFormat::png << "PNG"
                             << "png";
        QTest::newRow("pdf") << ExportFormat::pdf << "PDF"
                             << "pdf";
        QTest::newRow("svg") << ExportFormat::svg << "SVG"
                             << "svg";
        QTest::newRow("opml") << ExportFormat::opml << "OPML"
                              << "opml";
        QTest::newRow("markdown") << ExportFormat::markdown << "Markdown"
                                  << "md";
    }

    void namesAndExtensions()
    {
        QFETCH(ExportFormat, format);
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QCOMPARE(displayName(format), name);
        // The text form is the display name itself, so both must agree with the same column.
        QCOMPARE(enumToText(format), name);
        QCOMPARE(fileExtension(format), extension);
        // Parsing the display name must give back the same format.
        QCOMPARE(enumFromText<ExportFormat>(name), std::optional<ExportFormat>(format));
    }

    void rawValuesAreExact()
    {
        // Only the exact display name parses: lower case, a file extension or a trailing space
        // each give no format.
        QCOMPARE(enumFromText<ExportFormat>(u"json"), std::nullopt);
        QCOMPARE(enumFromText<ExportFormat>(u"md"), std::nullopt);
        QCOMPARE(enumFromText<ExportFormat>(u"Markdown "), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(ExportFormatTest)
#include "tst_ExportFormat.moc"
