/*
 * Tests the onboarding view by driving it as a user would. Each test binds the view to a local
 * bool that stands for whether onboarding is shown, then shows the view and moves it with its
 * skip, next, dot and last-page controls, or by calling next and setCurrentPage. Each way out is
 * checked by that bool turning false. A PostedCommands made before the click records the names and
 * objects of the commands the view posts. Some tests pass a second argument, 1 or 4, before using
 * the controls of that page.
 */
#include "PanelTestSupport.h"

#include "panels/OnboardingPages.h"
#include "panels/OnboardingView.h"
#include "panels/PageDots.h"

#include <QPushButton>

// The onboarding pages: moving between them and the ways out.
class OnboardingTest : public QObject
{
    Q_OBJECT

private slots:
    void skipAndNextUntilTheLastPage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("buttons");
        // There are five pages, 0 to 4. Skip and next are expected on pages 0 to 3 and hidden on
        // page 4, the last.
        for (int page = 0; page < 5; ++page)
            QTest::addRow("page %d", page) << page << (page < 4);
    }

    void skipAndNextUntilTheLastPage()
    {
        QFETCH(int, page);
        QFETCH(bool, buttons);
        bool shown = true;
        OnboardingView view(Binding<bool>::of(shown));
        view.show();
        view.setCurrentPage(page);
        QCOMPARE(view.skipButton()->isVisible(), buttons);
        QCOMPARE(view.nextButton()->isVisible(), buttons);
        // The dots stay visible on every page, the last one included.
        QVERIFY(view.dots()->isVisible());
    }

    void nextStopsOnTheLastPage()
    {
        bool shown = true;
        OnboardingView view(Binding<bool>::of(shown));
        view.show();
        QCOMPARE(view.currentPage(), 0);
        // Three clicks from page 0 reach page 3, and a fourth reaches page 4.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(view.nextButton(), Qt::LeftButton);
        QCOMPARE(view.currentPage(), 3);
        QTest::mouseClick(view.nextButton(), Qt::LeftButton);
        QCOMPARE(view.currentPage(), 4);
        // Calling next on the last page leaves it at 4 and does not close onboarding, so shown
        // stays true.
        view.next();
        QCOMPARE(view.currentPage(), 4);
        QVERIFY(shown);
    }

    void dotsPickPages()
    {
        bool shown = true;
        OnboardingView view(Binding<bool>::of(shown));
        view.show();
        PageDots *dots = view.dots();
        // A click at the centre of a dot's rect picks that page, and the dots' own current value
        // follows the view.
        QTest::mouseClick(dots, Qt::LeftButton, {}, dots->dotRect(0).center().toPoint());
        QCOMPARE(view.currentPage(), 0);
        QTest::mouseClick(dots, Qt::LeftButton, {}, dots->dotRect(4).center().toPoint());
        QCOMPARE(view.currentPage(), 4);
        QCOMPARE(dots->current(), 4);
    }

    void skipClosesWithoutPosting()
    {
        bool shown = true;
        // Skip must close onboarding by setting shown to false, and post nothing.
        PostedCommands posted;
        OnboardingView view(Binding<bool>::of(shown), 1);
        view.show();
        QTest::mouseClick(view.skipButton(), Qt::LeftButton);
        QVERIFY(!shown);
        QVERIFY(posted.names.isEmpty());
    }

    void lastPageWaysOut_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("posted");
        QTest::addColumn<QVariant>("object");
        // Each row gives a last-page control, the command names it must post and the object
        // carried by the first of them. Start Blank closes without posting, and a template card
        // posts newFromTemplate with its own name.
        QTest::newRow("Generate with AI") << "Generate with AI" << QStringList { "aiGenerate" } << QVariant();
        QTest::newRow("Start Blank") << "Start Blank" << QStringList {} << QVariant();
        QTest::newRow("Brainstorm") << "Brainstorm" << QStringList { "newFromTemplate" } << QVariant("Brainstorm");
        QTest::newRow("Personal Goals") << "Personal Goals" << QStringList { "newFromTemplate" }
                                        << QVariant("Personal Goals");
    }

    void lastPageWaysOut()
    {
        QFETCH(QString, control);
        QFETCH(QStringList, posted);
        QFETCH(QVariant, object);
        bool shown = true;
        PostedCommands commands;
        OnboardingView view(Binding<bool>::of(shown), 4);
        view.show();
        // lastPageControl finds a control by its text. It must be a button for the click to reach
        // it.
        auto *button = qobject_cast<QAbstractButton *>(view.lastPageControl(control));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(commands.names, posted);
        if (!posted.isEmpty())
            QCOMPARE(commands.objects.first(), object);
        // Every one of these ways out closes onboarding, whether or not it posts.
        QVERIFY(!shown);
    }

    // The shortcuts the pages teach are the ones the menus give on this desktop.
    void featureCaptionsNameTheMenusKeys()
    {
        QStringList captions;
        for (const OnboardingPages::FeaturePage &page : OnboardingPages::featurePages())
            for (const OnboardingPages::Feature &feature : page.features)
                captions.append(feature.caption);
        QVERIFY(captions.contains(QStringLiteral("Ctrl+Shift+G")));
        QVERIFY(captions.contains(QStringLiteral("Ctrl+K")));
        QVERIFY(captions.contains(QStringLiteral("Ctrl+Shift+N"))); // New Topic; Ctrl+N makes a new map
        for (const QString &caption : captions)
            QVERIFY2(!caption.contains(QLatin1String("Cmd")) && !caption.contains(QChar(0x2318)), qPrintable(caption));
    }

    void templateCardsInTwoRows()
    {
        bool shown = true;
        OnboardingView view(Binding<bool>::of(shown), 4);
        view.show();
        // The first three template cards share one y and are 90 by 50 each. The other two sit on a
        // lower row.
        const QStringList first { "Brainstorm", "Project Plan", "Meeting Notes" };
        const QStringList second { "Research", "Personal Goals" };
        const int firstY = view.lastPageControl(first.first())->y();
        for (const QString &name : first) {
            QCOMPARE(view.lastPageControl(name)->y(), firstY);
            QCOMPARE(view.lastPageControl(name)->size(), QSize(90, 50));
        }
        for (const QString &name : second)
            QVERIFY(view.lastPageControl(name)->y() > firstY);
    }
};

QTEST_MAIN(OnboardingTest)
#include "tst_Onboarding.moc"
