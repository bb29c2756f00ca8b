#pragma once

#include "app/AppDelegate.h"
#include "app/CorvantaApp.h"
#include "app/DocumentFlows.h"
#include "app/DocumentState.h"
#include "app/FilePanels.h"
#include "app/MainWindow.h"
#include "app/Scheduler.h"
#include "editor/MindMapViewModel.h"
#include "model/SettingsStore.h"

#include "MapInvariants.h"
#include "NamedMap.h"
#include "TemporarySettings.h"

#include <QDir>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// File panels that answer from a script instead of showing dialogs: each request is recorded
// and answered at once with the next queued path ("" cancels; an empty queue cancels too).
struct ScriptedFilePanels : FilePanels
{
    struct Shared
    {
        QStringList answers;
        QList<OpenRequest> opens;
        QList<SaveRequest> saves;
    };
    std::shared_ptr<Shared> script = std::make_shared<Shared>();

    void chooseFileToOpen(const OpenRequest &request, Done done) override
    {
        script->opens.append(request);
        done(script->answers.isEmpty() ? QString() : script->answers.takeFirst());
    }
    void chooseSaveLocation(const SaveRequest &request, Done done) override
    {
        script->saves.append(request);
        done(script->answers.isEmpty() ? QString() : script->answers.takeFirst());
    }
};

// A scheduler on a virtual clock: work runs only when the test advances the clock past it.
struct ManualScheduler : Scheduler
{
    struct Clock
    {
        qint64 now = 0;
        Id next = 1;
        QMap<std::pair<qint64, Id>, std::function<void()>> pending; // by due time, then order
    };
    std::shared_ptr<Clock> clock = std::make_shared<Clock>();

    Id callAfter(int milliseconds, std::function<void()> work) override
    {
        const Id id = clock->next++;
        clock->pending.insert({ clock->now + milliseconds, id }, std::move(work));
        return id;
    }
    void cancel(Id id) override
    {
        for (auto it = clock->pending.begin(); it != clock->pending.end(); ++it)
            if (it.key().second == id) {
                clock->pending.erase(it);
                return;
            }
    }
    // Moves the clock forward, running what falls due in order.
    static void advance(const std::shared_ptr<Clock> &clock, qint64 milliseconds)
    {
        const qint64 end = clock->now + milliseconds;
        while (!clock->pending.isEmpty() && clock->pending.firstKey().first <= end) {
            const auto key = clock->pending.firstKey();
            std::function<void()> work = clock->pending.take(key);
            clock->now = key.first;
            work();
        }
        clock->now = end;
    }
};

// Gives a window's file flows scripted panels, a virtual clock and a Documents folder of the
// test's own, so no dialog opens, nothing waits and nothing is written outside the test.
struct FlowsControl
{
    DocumentFlows *flows = nullptr;
    std::shared_ptr<ScriptedFilePanels::Shared> panels;
    std::shared_ptr<ManualScheduler::Clock> clock;
    QString documents;

    FlowsControl() = default;
    FlowsControl(DocumentFlows *documentFlows, const QString &documentsFolder)
        : flows(documentFlows)
        , documents(documentsFolder)
    {
        auto scripted = std::make_unique<ScriptedFilePanels>();
        panels = scripted->script;
        flows->setFilePanels(std::move(scripted));
        auto scheduler = std::make_unique<ManualScheduler>();
        clock = scheduler->clock;
        flows->setScheduler(std::move(scheduler));
        flows->setDocumentsFolder([documentsFolder] { return documentsFolder; });
    }
    // Moves the virtual clock on; an auto-save that falls due is then written to its end.
    void advance(qint64 milliseconds) const
    {
        ManualScheduler::advance(clock, milliseconds);
        QVERIFY(savesEnded());
    }
    // Waits until no auto-save is being written in the background and its result is taken in.
    bool savesEnded() const
    {
        return QTest::qWaitFor([this] { return !flows->isSaving(); });
    }
    // The default folder the flows save new documents in.
    QString defaultFolder() const { return QDir(documents).filePath(QStringLiteral("Corvanta")); }
};

// A real main window over its own document, with settings in a temporary folder.
struct WindowHarness : TemporarySettings
{
    std::unique_ptr<DocumentState> document;
    std::unique_ptr<MainWindow> window;
    FlowsControl flows;

    // Settings written before the window reads them (e.g. "onboardingShown").
    explicit WindowHarness(
        MindMap map = MindMap(), const QVariantHash &storedSettings = { { "onboardingShown", true } })
    {
        for (auto it = storedSettings.cbegin(); it != storedSettings.cend(); ++it)
            settings->setValue(it.key(), it.value());
        document = std::make_unique<DocumentState>(MindMapDocument(std::move(map)));
        window = std::make_unique<MainWindow>(document.get(), *settings);
        QDir(dir.path()).mkpath(QStringLiteral("Documents"));
        flows = FlowsControl(window->flows(), dir.filePath(QStringLiteral("Documents")));
    }
    ~WindowHarness()
    {
        window.reset(); // before the document and settings it uses
    }

    MindMapViewModel &editor() const { return *window->editor(); }
    MainWindow *operator->() const { return window.get(); }

    // Shows the window and waits until it is the active one, so the canvas keys act.
    bool showActive()
    {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }
};

// The application over settings in a temporary folder; its exits are recorded, not taken.
// Settings stored before the launch (storedSettings) hold over the skipped onboarding.
struct AppHarness
{
    QTemporaryDir dir;
    SettingsStore settings { dir.filePath(QStringLiteral("settings.ini")) };
    std::unique_ptr<CorvantaApp> app;
    QList<int> exits;

    explicit AppHarness(const QString &file = QString(), const QVariantHash &storedSettings = {})
    {
        settings.setValue(QStringLiteral("onboardingShown"), true);
        for (auto it = storedSettings.cbegin(); it != storedSettings.cend(); ++it)
            settings.setValue(it.key(), it.value());
        app = std::make_unique<CorvantaApp>(settings);
        app->delegate()->setExit([this](int code) { exits.append(code); });
        CorvantaApp::LaunchOptions options;
        options.file = file;
        app->launch(options);
        QDir(dir.path()).mkpath(QStringLiteral("Documents"));
        flows = FlowsControl(window()->flows(), dir.filePath(QStringLiteral("Documents")));
    }
    FlowsControl flows;
    MainWindow *window() const { return app->mainWindow(); }
    MindMapViewModel &editor() const { return *window()->editor(); }
};

// The item of a top-level menu of the window's menu bar, by the texts a user reads.
inline QAction *menuItem(QMenuBar *bar, const QString &menu, const QString &item)
{
    for (QAction *top : bar->actions())
        if (top->text().remove(QLatin1Char('&')) == menu)
            for (QAction *action : top->menu()->actions())
                if (action->text() == item)
                    return action;
    return nullptr;
}
