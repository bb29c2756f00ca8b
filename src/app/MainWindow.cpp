#include "app/MainWindow.h"

#include "app/AIStatusOverlay.h"
#include "app/AppWindows.h"
#include "app/CommandPaletteOverlay.h"
#include "app/DocumentFlows.h"
#include "app/DocumentState.h"
#include "app/DocumentSync.h"
#include "app/ErrorAlert.h"
#include "app/ExportProgressOverlay.h"
#include "app/HostedViews.h"
#include "app/MainToolbar.h"
#include "app/MainWindowCommands.h"
#include "app/MenuBarBuilder.h"
#include "app/RecentFiles.h"
#include "app/SheetHost.h"
#include "app/WindowState.h"
#include "app/WindowTitle.h"
#include "assistant/AIChatView.h"
#include "editor/CommandKeys.h"
#include "editor/MindMapViewModel.h"
#include "model/SettingsStore.h"
#include "widgets/AppIcons.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>

namespace {

// A one-pixel line between two columns, in the text colour faded, so it shows in light and dark.
class ColumnDivider : public QWidget
{
public:
    explicit ColumnDivider(QWidget *parent)
        : QWidget(parent)
    {
        setFixedWidth(1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QColor color = palette().color(QPalette::WindowText);
        color.setAlphaF(0.18);
        QPainter(this).fillRect(rect(), color);
    }
};

} // namespace

MainWindow::MainWindow(DocumentState *document, SettingsStore &settings, QWidget *parent)
    : QMainWindow(parent)
    , m_document(document)
    , m_settings(settings)
    , m_editor(new MindMapViewModel(document->mindMap(), this))
    , m_state(new WindowState(settings, this))
    , m_flows(new DocumentFlows(document, m_editor, m_state, this, this))
    , m_commands(new MainWindowCommands(m_editor, m_state, m_flows, this))
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowIcon(AppIcons::application());
    m_editor->setSettingsStore(&settings);
    // The canvas keys and scrolling act only while this window is the active one, with no
    // dialog in front of it and no menu, context menu or list open over it (those take the keys).
    m_editor->setInputActivePredicate([this] {
        return isActiveWindow() && !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
    });
    new DocumentSync(document, m_editor, this);
    // The recent documents live in this window's settings; the menu below shows them.
    RecentFiles::shared().setSettingsStore(&settings);

    MenuBarBuilder::build(menuBar(), mainMenuTable(), [this](MenuEntry::Action a) { runMenuAction(int(a)); });
    m_toolbar = new MainToolbar(m_editor, m_state, this);
    addToolBar(Qt::TopToolBarArea, m_toolbar);
    setUnifiedTitleAndToolBarOnMac(true);
    buildColumns();

    m_paletteOverlay = new CommandPaletteOverlay(m_editor, m_state, this);
    m_exportOverlay = new ExportProgressOverlay(m_state, this);
    m_aiStatus = new AIStatusOverlay(m_editor, this);
    buildSheets();
    m_errorAlert = new ErrorAlert(m_state, this);

    connect(m_document, &DocumentState::mindMapChanged, this, &MainWindow::updateTitle);
    connect(m_editor, &MindMapViewModel::mindMapChanged, this, &MainWindow::updateTitle);
    connect(m_editor, &MindMapViewModel::isDirtyChanged, this, &MainWindow::updateTitle);
    connect(m_editor, &MindMapViewModel::isDirtyChanged, m_flows,
        [this] { m_flows->scheduleAutoSave(m_editor->isDirty()); });
    // The keys go to the map the user now has in front of them, wherever they were.
    connect(m_flows, &DocumentFlows::documentReplaced, m_canvas,
        [canvas = m_canvas] { canvas->setFocus(Qt::OtherFocusReason); });
    connect(qApp, &QGuiApplication::applicationStateChanged, m_flows, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            m_flows->autoSaveOnResignActive();
    });
    updateTitle();
    resize(1280, 800);
}

MainWindow::~MainWindow()
{
    // A save still being written ends with the editor state there to take in its result.
    m_flows->finishSaving();
    // The columns observe the editor: they go before it does.
    delete centralWidget();
    if (RecentFiles::shared().settingsStore() == &m_settings)
        RecentFiles::shared().setSettingsStore(nullptr);
}

void MainWindow::buildColumns()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("columns"));
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_sidebar = HostedViews::makeSidebar(m_editor, m_state, central);
    m_sidebar->setFixedWidth(260);
    m_sidebarDivider = new ColumnDivider(central);
    m_canvas = HostedViews::makeCanvas(m_editor, central);
    m_canvas->setMinimumWidth(400);
    m_inspectorDivider = new ColumnDivider(central);
    m_inspector = HostedViews::makeInspector(m_editor, m_state, central);
    m_inspector->setFixedWidth(320);

    row->addWidget(m_sidebar);
    row->addWidget(m_sidebarDivider);
    row->addWidget(m_canvas, 1);
    row->addWidget(m_inspectorDivider);
    row->addWidget(m_inspector);
    setCentralWidget(central);

    connect(m_state, &WindowState::showSidebarChanged, this, &MainWindow::followChrome);
    connect(m_state, &WindowState::showInspectorChanged, this, &MainWindow::followChrome);
    connect(m_editor, &MindMapViewModel::isPresentationModeChanged, this, &MainWindow::followPresentation);
    // After the sidebar has followed the change (its connections come first).
    connect(m_state, &WindowState::showSidebarChanged, this, &MainWindow::focusChatIfOpened);
    connect(m_state, &WindowState::sidebarTabChanged, this, &MainWindow::focusChatIfOpened);
    followChrome();
    m_canvas->setFocus();
}

void MainWindow::followChrome()
{
    const bool sidebar = !m_presenting && m_state->showSidebar();
    const bool inspector = !m_presenting && m_state->showInspector();
    m_sidebar->setVisible(sidebar);
    m_sidebarDivider->setVisible(sidebar);
    m_inspector->setVisible(inspector);
    m_inspectorDivider->setVisible(inspector);
    m_toolbar->setVisible(!m_presenting);
    // Folded away rather than hidden: a hidden menu bar would take its shortcuts with it.
    menuBar()->setMaximumHeight(m_presenting ? 0 : QWIDGETSIZE_MAX);
}

void MainWindow::focusChatIfOpened()
{
    // Only the user's opening of the chat (its tab, or the sidebar shown on it) asks for its field;
    // the chat showing because the window opens or a presentation ends leaves the keys where they are.
    if (m_presenting || !m_state->showSidebar() || m_state->sidebarTab() != SidebarTab::aiChat)
        return;
    if (auto *chat = m_sidebar->findChild<AIChatView *>())
        chat->focusInputSoon();
}

void MainWindow::followPresentation()
{
    if (m_editor->isPresentationMode() == m_presenting)
        return;
    m_presenting = m_editor->isPresentationMode();
    if (m_presenting) {
        m_stateBeforePresentation = QWidget::windowState();
        setWindowState(m_stateBeforePresentation | Qt::WindowFullScreen);
    } else {
        setWindowState(m_stateBeforePresentation);
    }
    followChrome();
    if (m_presenting)
        m_canvas->setFocus();
}

void MainWindow::buildSheets()
{
    MindMapViewModel *editor = m_editor;
    WindowState *state = m_state;
    m_aiPromptSheet = new SheetHost(
        this, QStringLiteral("Generate with AI"),
        { [editor] { return editor->showAIPrompt(); }, [editor](bool on) { editor->setShowAIPrompt(on); } },
        [editor](QWidget *parent) { return HostedViews::makeAIPromptSheet(editor, parent); }, this);
    connect(editor, &MindMapViewModel::showAIPromptChanged, m_aiPromptSheet, &SheetHost::follow);

    m_smartPasteSheet = new SheetHost(
        this, QStringLiteral("Smart Paste"),
        { [editor] { return editor->showSmartPaste(); }, [editor](bool on) { editor->setShowSmartPaste(on); } },
        [editor](
            QWidget *parent) { return HostedViews::makeSmartPasteSheet(editor, editor->smartPasteText(), parent); },
        this);
    connect(editor, &MindMapViewModel::showSmartPasteChanged, m_smartPasteSheet, &SheetHost::follow);

    m_onboardingSheet = new SheetHost(
        this, QStringLiteral("Welcome to Corvanta"),
        { [state] { return state->showOnboarding(); }, [state](bool on) { state->setShowOnboarding(on); } },
        [state](QWidget *parent) { return HostedViews::makeOnboardingSheet(state, parent); }, this);
    connect(state, &WindowState::showOnboardingChanged, m_onboardingSheet, &SheetHost::follow);
    connect(m_onboardingSheet, &SheetHost::dismissed, this,
        [this] { m_settings.setValue(QStringLiteral("onboardingShown"), true); });
}

void MainWindow::runMenuAction(int action)
{
    switch (MenuEntry::Action(action)) {
    case MenuEntry::Action::quit:
        emit quitRequested();
        break;
    case MenuEntry::Action::settings:
        AppWindows::shared().open(AppWindows::settingsId());
        break;
    case MenuEntry::Action::about:
        showAbout();
        break;
    case MenuEntry::Action::cut:
    case MenuEntry::Action::copy:
    case MenuEntry::Action::paste:
    case MenuEntry::Action::deleteSelection:
    case MenuEntry::Action::selectAll:
        MenuBarBuilder::sendStandardEditKey(MenuEntry::Action(action));
        break;
    case MenuEntry::Action::none:
    case MenuEntry::Action::checkForUpdates:
    case MenuEntry::Action::openRecent:
        break;
    }
}

void MainWindow::showAbout()
{
    QMessageBox::about(this, QStringLiteral("About Corvanta"),
        QStringLiteral("<b>Corvanta</b> %1<p>A mind-mapping editor.</p>").arg(QApplication::applicationVersion()));
}

void MainWindow::updateTitle()
{
    QString title = windowTitleText(m_document->mindMap().title, m_editor->isDirty(), m_editor->mindMap().nodes.size());
    // "[*]" is the modification marker of window titles; doubled it shows as written.
    setWindowTitle(title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    if (CommandKeys::isPressOf(CommandKeys::cancel, event->key(), event->modifiers())
        && m_commands->handleEscapeKey()) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    m_onboardingSheet->follow();
    emit firstShown();
}

bool MainWindow::event(QEvent *event)
{
    const bool result = QMainWindow::event(event);
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        // Queued: the children paint after the window itself, in the same pass.
        QMetaObject::invokeMethod(this, &MainWindow::firstFramePainted, Qt::QueuedConnection);
    }
    return result;
}
