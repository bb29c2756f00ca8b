/*
 * Tests the theme section of the canvas inspector: how themes are sorted into categories, how a
 * swatch draws its stripes and picks its name colour, and what clicking a swatch does to the map
 * and its undo history. The helpers in ThemeCategories and ThemeSwatch are checked on hand-built
 * themes. The grid tests go through InspectorHarness, whose theme store feeds custom themes to the
 * grid and whose view model records snapshots and undo.
 */
#include "InspectorTestSupport.h"
#include "inspector/CanvasInspector.h"
#include "inspector/ColorWell.h"
#include "inspector/ThemeCategories.h"
#include "inspector/ThemeGrid.h"
#include "inspector/ThemeSwatch.h"
#include "model/Color.h"

#include "ShownText.h"

// The theme grid of the canvas form: categories, swatches and applying a theme.
class ThemeGridTest : public QObject
{
    Q_OBJECT

    static Theme themeWithLevels(int levels, const QString &background = "#FFFFFF")
    {
        Theme t;
        t.id = QStringLiteral("t%1").arg(levels);
        t.name = QStringLiteral("Levels %1").arg(levels);
        t.background = background;
        // Level i gets the fill "#0000" plus i in two zero-padded digits (level 3 gives
        // "#000003"), and only level 1 carries a gradient to "#FF0000", which the stripes test
        // checks for.
        for (int i = 0; i < levels; ++i)
            t.nodeColors.append({ QStringLiteral("#0000%1").arg(i, 2, 10, QLatin1Char('0')), "#000000", "#FFFFFF",
                i == 1 ? std::optional<QString>("#FF0000") : std::nullopt });
        return t;
    }

    static CustomTheme custom(const QString &id, const QString &background)
    {
        // A custom theme with one node colour level, its id given without a prefix; the grid is
        // expected to show it as "custom_" followed by that id.
        CustomTheme t;
        t.id = id;
        t.name = QStringLiteral("Mine ") + id;
        t.background = background;
        t.edgeColor = "#333333";
        t.nodeColors = { { "#112233", "#000000", "#FFFFFF", std::nullopt } };
        return t;
    }

private slots:
    void categoriesListTheirThemes()
    {
        Theme stray = themeWithLevels(1);
        stray.id = "no-prefix";
        stray.category = ThemeCategory::custom;
        Theme mine = themeWithLevels(2);
        mine.id = "custom_abc";
        mine.category = ThemeCategory::custom;
        Theme classic = themeWithLevels(3);
        const QList<Theme> all { classic, stray, mine };
        QCOMPARE(ThemeCategories::themesIn(ThemeCategory::classic, all), QList<Theme> { classic });
        QCOMPARE(ThemeCategories::themesIn(ThemeCategory::vibrant, all), QList<Theme> {});
        // Only the prefix makes a custom theme; a custom category without it shows nowhere.
        QCOMPARE(ThemeCategories::themesIn(ThemeCategory::custom, all), QList<Theme> { mine });
    }

    void stripes_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<int>("stripes");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("three") << 3 << 3;
        // Five levels still give three stripes, so the stripe count stops at three.
        QTest::newRow("five") << 5 << 3;
    }
    void stripes()
    {
        QFETCH(int, levels);
        QFETCH(int, stripes);
        const QList<ThemeCategories::Stripe> got = ThemeCategories::stripes(themeWithLevels(levels));
        QCOMPARE(got.size(), stripes);
        // With fewer than two stripes there is no gradient level to check.
        if (stripes >= 2) {
            QCOMPARE(got.at(0).from, got.at(0).to); // plain level
            QCOMPARE(got.at(1).to, QColor(255, 0, 0)); // gradient level
        }
    }

    void nameColour_data()
    {
        QTest::addColumn<QString>("background");
        QTest::addColumn<QColor>("name");
        QTest::newRow("light") << "#FAF8F2" << QColor(Qt::black);
        QTest::newRow("dark") << "#0E0E12" << QColor(Qt::white);
        // A background that does not parse falls back to the application palette's window text
        // colour.
        QTest::newRow("invalid") << "nonsense" << QApplication::palette().color(QPalette::WindowText);
    }
    void nameColour()
    {
        QFETCH(QString, background);
        QFETCH(QColor, name);
        ThemeSwatch swatch(themeWithLevels(1, background));
        QCOMPARE(swatch.nameColor(), name);
    }

    // A custom theme's name shows in its tool tip as written, markup and all.
    void nameShownAsWrittenInTheToolTip()
    {
        Theme theme = themeWithLevels(1);
        theme.name = QStringLiteral("Mine <img src=\"&#47;dev&#47;zero\">");
        const ThemeSwatch swatch(theme);
        // shownText reduces the tool tip to what a reader sees, so equality with the name means
        // the markup is shown as text rather than rendered.
        QCOMPARE(shownText(swatch.toolTip()), theme.name);
    }

    void gridShowsCustomThemesAtOnce()
    {
        InspectorHarness h;
        ThemeGrid *grid = h.panel<CanvasInspector>()->themeGrid();
        // Before any custom theme exists, only the two built-in categories have titles, and
        // together they hold every built-in theme.
        QCOMPARE(grid->titles(), (QStringList { "Classic", "Vibrant" }));
        QCOMPARE(grid->swatches(ThemeCategory::classic).size() + grid->swatches(ThemeCategory::vibrant).size(),
            Theme::builtIn().size());
        // Setting themes on the harness store must add the Custom section to the grid already
        // shown, without reopening the form.
        h.themes->setThemes({ custom("a", "#202020") });
        QCOMPARE(grid->titles(), (QStringList { "Classic", "Vibrant", "Custom" }));
        QCOMPARE(grid->swatches(ThemeCategory::custom).size(), 1);
        QCOMPARE(grid->swatches(ThemeCategory::custom).first()->theme().id, QStringLiteral("custom_a"));
    }

    void choosingAThemeIsOneStepWithAnUpperCaseBackground()
    {
        InspectorHarness h;
        // The background is given in lower case; applying the theme is expected to store it in
        // upper case.
        h.themes->setThemes({ custom("low", "#abcdef") });
        const MindMap before = h.vm().mindMap();
        CanvasInspector *form = h.panel<CanvasInspector>();
        ThemeSwatch *swatch = form->themeGrid()->swatches(ThemeCategory::custom).first();
        // One click applies the whole theme: the background, the theme id and the node fill from
        // its first level, and the background well follows.
        QTest::mouseClick(swatch, Qt::LeftButton);
        QCOMPARE(h.vm().mindMap().canvas.background, QStringLiteral("#ABCDEF"));
        QCOMPARE(h.vm().mindMap().canvas.themeId, QStringLiteral("custom_low"));
        QCOMPARE(h.vm().mindMap().nodes.first().style.fill, QStringLiteral("#112233"));
        QCOMPARE(form->backgroundWell()->color(), QColor(0xAB, 0xCD, 0xEF));
        // All of these changes make a single undo snapshot, so one undo restores the map as it was
        // before the click.
        QCOMPARE(h.snapshots(), 1);
        QCOMPARE(h.panel<CanvasInspector>(), form); // still the canvas form, nothing rebuilt
        h.vm().undo();
        QCOMPARE(h.vm().mindMap(), before);
        QTest::mouseClick(form->themeGrid()->swatches(ThemeCategory::classic).first(), Qt::LeftButton);
        QTest::mouseClick(form->themeGrid()->swatches(ThemeCategory::classic).first(), Qt::LeftButton);
        QCOMPARE(h.snapshots(), 2); // choosing the applied theme again applies it again
    }
};

QTEST_MAIN(ThemeGridTest)
#include "tst_ThemeGrid.moc"
