#include "TestSupport.h"

#include "model/CustomTheme.h"
#include "settings/DefaultThemeChoices.h"
#include "settings/MapStyleText.h"
#include "settings/SettingsChoices.h"
#include "settings/ShortcutReference.h"
#include "widgets/ThemeSwatches.h"

#include "SettingsTestSupport.h"

#include <QTest>

#include <limits>

using Option = SettingsChoices::Option;
using Entry = DefaultThemeChoices::Entry;

// The settings window's tables and texts as plain values: picker options, defaults, the slider
// texts, the default-theme entries and preview, swatches and the shortcuts reference.
class SettingsTablesTest : public QObject
{
    Q_OBJECT

    static QStringList labels(const QList<Option> &options)
    {
        return TestSupport::strings(options, [](const Option &o) { return o.label + QLatin1Char('=') + o.value; });
    }

private slots:
    void pickerOptions_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("layouts") << labels(SettingsChoices::layouts())
                                 << QStringList { "Tree (Horizontal)=tree", "Vertical Tree=verticalTree",
                                        "Radial=radial", "Left/Right Tree=leftRightTree", "Org Chart=orgChart" };
        QTest::newRow("sidebar tabs") << labels(SettingsChoices::sidebarTabs())
                                      << QStringList { "AI Chat=aiChat", "Outline=outline" };
        QTest::newRow("export formats") << labels(SettingsChoices::exportFormats())
                                        << QStringList { "JSON=json", "PNG=png", "PDF=pdf", "SVG=svg", "OPML=opml",
                                               "Markdown=md" };
        QTest::newRow("appearances") << labels(SettingsChoices::appearances())
                                     << QStringList { "System=system", "Light=light", "Dark=dark" };
        QTest::newRow("providers") << labels(SettingsChoices::aiProviders())
                                   << QStringList { "Apple (On-Device)=apple", "Claude (Anthropic)=claude",
                                          "OpenAI=openai", "Smart (Offline, no real AI)=demo" };
    }

    void pickerOptions()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, expected);
        QCOMPARE(options, expected);
    }

    void defaults_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("defaultLayout") << "defaultLayout" << QVariant(QStringLiteral("tree"));
        QTest::newRow("defaultTheme") << "defaultTheme" << QVariant(QStringLiteral("corvanta"));
        QTest::newRow("appearance") << "appearance" << QVariant(QStringLiteral("system"));
        QTest::newRow("editOnDoubleClick") << "editOnDoubleClick" << QVariant(true);
        QTest::newRow("createChildOnTab") << "createChildOnTab" << QVariant(true);
        QTest::newRow("showMiniMap") << "showMiniMap" << QVariant(true);
        QTest::newRow("showBreadcrumbs") << "showBreadcrumbs" << QVariant(true);
        QTest::newRow("animationsEnabled") << "animationsEnabled" << QVariant(true);
        QTest::newRow("defaultExportFormat") << "defaultExportFormat" << QVariant(QStringLiteral("json"));
        QTest::newRow("nodeCornerRadius") << "nodeCornerRadius" << QVariant(6.0);
        QTest::newRow("edgeThicknessScale") << "edgeThicknessScale" << QVariant(1.0);
        QTest::newRow("sidebarDefaultOpen") << "sidebarDefaultOpen" << QVariant(true);
        QTest::newRow("sidebarDefaultTab") << "sidebarDefaultTab" << QVariant(QStringLiteral("aiChat"));
        QTest::newRow("ai_provider") << "ai_provider" << QVariant(QStringLiteral("apple"));
        QTest::newRow("a key of no control") << "customThemes" << QVariant();
    }

    void defaults()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, expected);
        const QVariant actual = SettingsChoices::defaultFor(key);
        QCOMPARE(actual.typeId(), expected.typeId());
        QCOMPARE(actual, expected);
    }

    void everyPreferenceOnce()
    {
        QStringList keys;
        for (const SettingsChoices::Preference &p : SettingsChoices::preferences())
            keys << p.key;
        QCOMPARE(keys.size(), 14);
        QCOMPARE(QSet<QString>(keys.cbegin(), keys.cend()).size(), keys.size());
    }

    void sliderTexts_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("radius");
        QTest::addColumn<QString>("thickness");
        const QString none(QChar(0x2014));
        QTest::newRow("defaults") << QVariant(6.0) << "6px"
                                  << "6.0x";
        QTest::newRow("one") << QVariant(1.0) << "1px"
                             << "1.0x";
        QTest::newRow("truncated, not rounded") << QVariant(6.9) << "6px"
                                                << "6.9x";
        QTest::newRow("one decimal rounds") << QVariant(1.25) << "1px"
                                            << "1.2x";
        QTest::newRow("low end") << QVariant(0.5) << "0px"
                                 << "0.5x";
        QTest::newRow("small negative is 0, not -0") << QVariant(-0.5) << "0px"
                                                     << "-0.5x";
        QTest::newRow("text of a number, as an INI file holds it") << QVariant(QStringLiteral("20")) << "20px"
                                                                   << "20.0x";
        QTest::newRow("not a number") << QVariant(QStringLiteral("wide")) << none << none;
        QTest::newRow("NaN") << QVariant(std::numeric_limits<double>::quiet_NaN()) << none << none;
        QTest::newRow("infinity") << QVariant(std::numeric_limits<double>::infinity()) << none << none;
    }

    void sliderTexts()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, radius);
        QFETCH(QString, thickness);
        QCOMPARE(MapStyleText::cornerRadius(stored), radius);
        QCOMPARE(MapStyleText::edgeThickness(stored), thickness);
    }

    void defaultThemeEntries()
    {
        const QList<Entry> builtIn = DefaultThemeChoices::entries({});
        QCOMPARE(builtIn.size(), Theme::builtIn().size());
        for (qsizetype i = 0; i < builtIn.size(); ++i)
            QCOMPARE(builtIn.at(i), (Entry { Theme::builtIn().at(i).name, Theme::builtIn().at(i).id }));

        const QList<Entry> withCustom
            = DefaultThemeChoices::entries({ sampleTheme("A1", {}, "Mine"), sampleTheme("B2", {}, "Yours") });
        QCOMPARE(withCustom.size(), builtIn.size() + 3);
        QVERIFY(withCustom.at(builtIn.size()).separator);
        QCOMPARE(withCustom.at(builtIn.size() + 1), (Entry { "Mine", "custom_A1" }));
        QCOMPARE(withCustom.at(builtIn.size() + 2), (Entry { "Yours", "custom_B2" }));
    }

    void previewedTheme_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("previewedId"); // empty: no preview
        QTest::newRow("built-in") << "ocean"
                                  << "ocean";
        QTest::newRow("the default") << "corvanta"
                                     << "corvanta";
        QTest::newRow("custom, as the picker stores it") << "custom_A1"
                                                         << "custom_A1";
        QTest::newRow("custom's bare id") << "A1"
                                          << "custom_A1";
        QTest::newRow("unknown") << "sepia" << QString();
        QTest::newRow("empty") << "" << QString();
        QTest::newRow("case differs") << "Ocean" << QString();
    }

    void previewedTheme()
    {
        QFETCH(QString, stored);
        QFETCH(QString, previewedId);
        const std::optional<Theme> theme = DefaultThemeChoices::previewed(stored, { sampleTheme("A1") });
        QCOMPARE(theme ? theme->id : QString(), previewedId);
    }

    void swatches_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("shown");
        QTest::newRow("eight levels, five shown") << 8 << 5 << 5;
        QTest::newRow("two levels") << 2 << 5 << 2;
        QTest::newRow("six levels, four squares") << 6 << 4 << 4;
        QTest::newRow("none") << 0 << 4 << 0;
    }

    void swatches()
    {
        QFETCH(int, levels);
        QFETCH(int, limit);
        QFETCH(int, shown);
        QList<Theme::NodeColorSet> sets;
        for (int i = 0; i < levels; ++i)
            sets.append({ QStringLiteral("#0000%1").arg(i * 16, 2, 16, QLatin1Char('0')), "#000000", "#FFFFFF",
                i == 1 ? std::optional<QString>("#FF0000") : std::nullopt });
        const QList<ThemeSwatches::Swatch> swatches = ThemeSwatches::first(sets, limit);
        QCOMPARE(swatches.size(), shown);
        for (qsizetype i = 0; i < swatches.size(); ++i) {
            QCOMPARE(swatches.at(i).from, QColor(0, 0, int(i) * 16));
            // A plain level is a plain swatch; a gradient ends in its second colour.
            QCOMPARE(swatches.at(i).to, i == 1 ? QColor(255, 0, 0) : swatches.at(i).from);
        }
    }

    void shortcutsReference()
    {
        const QList<ShortcutReference::Row> &rows = ShortcutReference::rows();
        QCOMPARE(rows.size(), 17);
        QCOMPARE(rows.first().keys, QStringLiteral("Ctrl+N"));
        QCOMPARE(rows.first().description, QStringLiteral("New sibling / topic"));
        QCOMPARE(rows.at(6).keys, QStringLiteral("Ctrl+Shift+O"));
        QCOMPARE(rows.at(11).keys, QStringLiteral("Ctrl+[ / Ctrl+]"));
        QCOMPARE(rows.at(14).keys, QStringLiteral("Ctrl+drag"));
        QCOMPARE(rows.at(15).keys, QStringLiteral("Shift+drag handle"));
        QCOMPARE(rows.last().keys, QStringLiteral("Esc"));
        QCOMPARE(rows.last().description, QStringLiteral("Cancel / exit mode"));
    }
};

QTEST_GUILESS_MAIN(SettingsTablesTest)
#include "tst_SettingsTables.moc"
