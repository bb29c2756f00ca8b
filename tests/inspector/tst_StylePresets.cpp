/*
 * Tests the fixed table of quick-style presets, how applying one changes a node style, and how a
 * style is matched back to a preset. StylePresets::all() gives the table. applied() returns a
 * changed copy of a style. worn() returns the index of the matching preset in that same table, or
 * an empty optional.
 */
#include "inspector/StylePresets.h"

#include <QSet>
#include <QTest>

// The quick-style presets: the fixed table, what applying one keeps, and which one a style wears.
class StylePresetsTest : public QObject
{
    Q_OBJECT

private slots:
    void tableIsFixed()
    {
        const QList<StylePreset> &all = StylePresets::all();
        QCOMPARE(all.size(), 14);
        // Collecting fills and names into sets checks that no two presets share either one, since
        // a duplicate would shrink a set below 14.
        QSet<QString> fills, names;
        for (const StylePreset &p : all) {
            fills.insert(p.fill);
            names.insert(p.name);
        }
        QCOMPARE(fills.size(), 14);
        QCOMPARE(names.size(), 14);
        QCOMPARE(all.first().name, QStringLiteral("Ocean"));
        QCOMPARE(all.last().name, QStringLiteral("Teal"));
    }

    void appliedKeepsTheRest()
    {
        NodeStyle s;
        s.fill = "#000000";
        s.stroke = "#111111";
        s.textColor = "#222222";
        s.shape = NodeStyle::Shape::circle;
        s.iconSize = 33;
        s.bold = true;
        s.italic = true;
        s.fillGradient = QStringLiteral("#ABCDEF");
        // Index 3 is the fourth preset; the next line confirms it by name before its colours are
        // relied on.
        const StylePreset forest = StylePresets::all().at(3);
        QCOMPARE(forest.name, QStringLiteral("Forest"));
        // Only fill, stroke and text colour are expected to change; shape, icon size, bold, italic
        // and the fill gradient must come through exactly as set above.
        NodeStyle expected = s;
        expected.fill = "#1E5631";
        expected.stroke = "#0D3320";
        expected.textColor = "#FFFFFF";
        QCOMPARE(StylePresets::applied(s, forest), expected);
    }

    void worn_data()
    {
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QString>("stroke");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("preset"); // -1: none
        QTest::newRow("ocean") << "#1A5276"
                               << "#0E3652"
                               << "#FFFFFF" << 0;
        // The text colour plays no part in matching; only fill and stroke must agree.
        QTest::newRow("ocean, any text colour") << "#1A5276"
                                                << "#0E3652"
                                                << "#123456" << 0;
        // Colours are compared as exact strings, so the same colour written in lower case is not
        // recognised.
        QTest::newRow("lower case is no match") << "#1a5276"
                                                << "#0e3652"
                                                << "#FFFFFF" << -1;
        QTest::newRow("fill alone is no match") << "#1A5276"
                                                << "#000000"
                                                << "#FFFFFF" << -1;
        // Teal is the last preset, at index 13.
        QTest::newRow("teal") << "#00796B"
                              << "#004D40"
                              << "#FFFFFF" << 13;
        QTest::newRow("a theme's colours") << "#7C5CFF"
                                           << "#5B3FCC"
                                           << "#FFFFFF" << -1;
    }
    void worn()
    {
        QFETCH(QString, fill);
        QFETCH(QString, stroke);
        QFETCH(QString, text);
        QFETCH(int, preset);
        NodeStyle s;
        s.fill = fill;
        s.stroke = stroke;
        s.textColor = text;
        const std::optional<qsizetype> got = StylePresets::worn(s);
        // An empty optional maps to -1 so it can be compared with the data table's value for no
        // preset.
        QCOMPARE(got ? int(*got) : -1, preset);
    }
};

QTEST_APPLESS_MAIN(StylePresetsTest)
#include "tst_StylePresets.moc"
