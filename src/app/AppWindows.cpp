#include "app/AppWindows.h"

#include "app/HostedViews.h"
#include "app/WindowPlacement.h"
#include "editor/CommandKeys.h"

#include <QKeyEvent>
#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// A window of the application's own that closes on Escape, as dialogs on this desktop do,
// when nothing inside it has used the key (a field, or the builder's own Cancel). It is of the
// dialog kind: the window system marks only such a window as its owner's transient (on X,
// WM_TRANSIENT_FOR), which is what keeps it above the owner; a plain window with an owner is
// not marked, and one click on the owner puts it behind.
class EscapeClosesWindow : public QWidget
{
public:
    explicit EscapeClosesWindow(QWidget *owner)
        : QWidget(owner, Qt::Dialog)
    {
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->modifiers() == Qt::NoModifier && CommandKeys::isPressOf(CommandKeys::cancel, event->key(), {})) {
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }
};

} // namespace

AppWindows &AppWindows::shared()
{
    static AppWindows *instance = new AppWindows;
    return *instance;
}

QWidget *AppWindows::open(const QString &id)
{
    QWidget *window = m_windows.value(id);
    if (!window) {
        window = build(id);
        if (!window)
            return nullptr;
        m_windows.insert(id, window);
        if (m_mainWindow && m_mainWindow->isVisible())
            WindowPlacement::centreOver(window, m_mainWindow);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QWidget *AppWindows::window(const QString &id) const
{
    return m_windows.value(id);
}

QWidget *AppWindows::build(const QString &id)
{
    QString title;
    QLayout::SizeConstraint sizing = QLayout::SetMinimumSize;
    QWidget *(*make)(QWidget *) = nullptr;
    if (id == settingsId()) {
        title = QStringLiteral("Settings");
        make = &HostedViews::makeSettingsWindow;
    } else if (id == themeManagerId()) {
        title = QStringLiteral("Theme Manager");
        sizing = QLayout::SetFixedSize; // sized to its content
        make = &HostedViews::makeThemeManagerWindow;
    } else if (id == themeBuilderId()) {
        title = QStringLiteral("Theme Builder");
        make = &HostedViews::makeThemeBuilderWindow;
    } else {
        return nullptr;
    }
    // A window of the main window's (its transient, kept above it by the desktop) that is
    // still a window of its own: it closes and is deleted alone.
    auto *window = new EscapeClosesWindow(m_mainWindow);
    window->setObjectName(id);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(sizing);
    layout->addWidget(make(window));
    return window;
}
