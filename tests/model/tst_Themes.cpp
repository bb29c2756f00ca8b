/*
 * Verifies the built-in theme table. It holds fifteen themes in picker order, built once and
 * returned by reference. The tests check selected header fields, exact node colour sets, and one
 * colour set for "default" but five for every other theme. A fill gradient must be present exactly
 * in vibrant themes. Every colour text must survive a Color round trip unchanged. withId must fall
 * back to one fixed built-in theme for unknown, empty, mis-cased or custom ids. colorSetForDepth
 * clamps a depth into the range of sets and gives nullopt when there are none.
 */
#include "model/Color.h"
#include "model/Theme.h"

#include <QTest>

using Set = Theme::NodeColorSet;

class ThemesTest : public QObject
{
    Q_OBJECT

private:
    // Fields go in the order fill, stroke, text colour, gradient. A null end leaves the gradient
    // empty, which is why only the vibrant rows below pass a fourth text.
    static Set set(const char *fill, const char *stroke, const char *text, const char *end = nullptr)
    {
        return { QString::fromLatin1(fill), QString::fromLatin1(stroke), QString::fromLatin1(text),
            end ? std::optional<QString>(QString::fromLatin1(end)) : std::nullopt };
    }

private slots:
    void fifteenThemesInPickerOrder()
    {
        // QStringList comparison is ordered, so this also fixes the picker order, not just the
        // membership.
        const QStringList ids { "ocean", "forest", "purple", "earth", "teal", "mono", "default", "corvanta",
            "corvanta-dark", "sunset", "coral", "blueprint", "aurora", "neon", "candy" };
        QStringList got;
        for (const Theme &theme : Theme::builtIn())
            got << theme.id;
        QCOMPARE(got, ids);
        QCOMPARE(&Theme::builtIn(), &Theme::builtIn()); // built once, shared
    }

    void headerFields()
    {
        // The indices rely on the order above: 2 is "purple" and 8 is "corvanta-dark". Index 6 is
        // the "default" id, whose display name is "Plain".
        const Theme &purple = Theme::builtIn().at(2);
        QCOMPARE(purple.name, "Lavender");
        QCOMPARE(purple.background, "#F8F0FF");
        QCOMPARE(purple.edgeColor, "#7B5EA7");
        QCOMPARE(purple.category, ThemeCategory::classic);
        const Theme &dark = Theme::builtIn().at(8);
        QCOMPARE(dark.name, "Corv Dark");
        QCOMPARE(dark.background, "#0E0E12");
        QCOMPARE(dark.category, ThemeCategory::vibrant);
        QCOMPARE(Theme::builtIn().at(6).name, "Plain");
    }

    // level indexes nodeColors directly, from 0 to 4. Rows with four colours come from vibrant
    // themes, whose sets carry a gradient.
    void exactColourSets_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("level");
        QTest::addColumn<Set>("expected");
        QTest::newRow("ocean 2") << "ocean" << 2 << set("#5DADE2", "#2980B9", "#1A3A4A");
        QTest::newRow("default 0") << "default" << 0 << set("#F0F0F0", "#333333", "#000000");
        QTest::newRow("corvanta 0") << "corvanta" << 0 << set("#7C5CFF", "#5B3FCC", "#FFFFFF", "#9B80FF");
        QTest::newRow("corvanta 2") << "corvanta" << 2 << set("#E8A947", "#BF7F1A", "#3E2700", "#E8C080");
        QTest::newRow("neon 4") << "neon" << 4 << set("#4CC9F0", "#4895EF", "#0A0E27", "#B5E48C");
        QTest::newRow("candy 4") << "candy" << 4 << set("#4D96FF", "#1E5FBF", "#FFFFFF", "#B4D4FF");
    }

    void exactColourSets()
    {
        QFETCH(QString, id);
        QFETCH(int, level);
        QFETCH(Set, expected);
        // Confirming the id first means a fallback theme cannot pass the colour check by
        // coincidence.
        QCOMPARE(Theme::withId(id).id, id);
        QCOMPARE(Theme::withId(id).nodeColors.at(level), expected);
    }

    void setCountsAndGradientsFollowTheCategory()
    {
        for (const Theme &theme : Theme::builtIn()) {
            // For each theme, the gradient check is a per-set rule: either every set has a
            // gradient (vibrant) or none does.
            QCOMPARE(theme.nodeColors.size(), theme.id == "default" ? 1 : 5);
            for (const Set &s : theme.nodeColors)
                QCOMPARE(s.fillGradient.has_value(), theme.category == ThemeCategory::vibrant);
        }
    }

    void everyColourIsACanonicalText()
    {
        for (const Theme &theme : Theme::builtIn()) {
            QStringList colours { theme.background, theme.edgeColor };
            for (const Set &s : theme.nodeColors)
                colours << s.fill << s.stroke << s.textColor << s.fillGradient.value_or(s.fill);
            for (const QString &c : colours)
                QCOMPARE(Color::toHex(Color::fromHex(c)), c);
        }
    }

    void lookupById_data()
    {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("found");
        QTest::newRow("exact") << "neon"
                               << "neon";
        QTest::newRow("last in list") << "candy"
                                      << "candy";
        // Lookup is case-sensitive, so "Neon" counts as unknown and falls back like any other id
        // not in the table.
        QTest::newRow("case-sensitive") << "Neon"
                                        << "corvanta";
        QTest::newRow("unknown") << "no-such-theme"
                                 << "corvanta";
        QTest::newRow("empty") << ""
                               << "corvanta";
        QTest::newRow("custom ids are not built-in") << "custom_abc"
                                                     << "corvanta";
    }

    void lookupById()
    {
        QFETCH(QString, wanted);
        QFETCH(QString, found);
        QCOMPARE(Theme::withId(wanted).id, found);
    }

    void colourSetForDepth_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("index");
        QTest::newRow("root") << "ocean" << 0 << 0;
        QTest::newRow("child") << "ocean" << 1 << 1;
        QTest::newRow("last level") << "ocean" << 4 << 4;
        // Depth is clamped into the range of sets. 5 and 200000 both give the last set, index 4,
        // and -3 gives index 0. A theme with a single set serves every depth with set 0.
        QTest::newRow("deeper uses last") << "ocean" << 5 << 4;
        QTest::newRow("much deeper") << "ocean" << 200000 << 4;
        QTest::newRow("negative uses first") << "ocean" << -3 << 0;
        QTest::newRow("single set serves all") << "default" << 7 << 0;
    }

    void colourSetForDepth()
    {
        QFETCH(QString, id);
        QFETCH(int, depth);
        QFETCH(int, index);
        const Theme &theme = Theme::withId(id);
        // colorSetForDepth returns an optional, so the expected set is wrapped to compare like
        // with like.
        QCOMPARE(theme.colorSetForDepth(depth), std::optional<Set>(theme.nodeColors.at(index)));
    }

    void themeWithoutSetsGivesNoColourSet()
    {
        // Theme is held by value here, so clearing the copy's sets leaves the shared built-in
        // table untouched.
        Theme empty = Theme::withId("ocean");
        empty.nodeColors.clear();
        QCOMPARE(empty.colorSetForDepth(0), std::nullopt);
        QCOMPARE(empty.colorSetForDepth(3), std::nullopt);
    }

    void categoryTexts()
    {
        QCOMPARE(enumToText(ThemeCategory::classic), "classic");
        QCOMPARE(enumToText(ThemeCategory::vibrant), "vibrant");
        QCOMPARE(enumToText(ThemeCategory::custom), "custom");
        // Text conversion is exact and lower-case. "Custom" is not recognised and gives nullopt
        // rather than a category.
        QCOMPARE(enumFromText<ThemeCategory>(u"custom"), ThemeCategory::custom);
        QCOMPARE(enumFromText<ThemeCategory>(u"Custom"), std::nullopt);
    }
};

QTEST_MAIN(ThemesTest)
#include "tst_Themes.moc"
