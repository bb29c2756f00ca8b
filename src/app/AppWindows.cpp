#include "app/AppWindows.h"

#include "app/HostedViews.h"
#include "editor/CommandKeys.h"

#include <QKeyEvent>
#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// A window of the application's own that closes on Escape, as dialogs on this desktop do,
// when nothing inside it has used the key (a field, or the builder's own Cancel).
class EscapeClosesWindow : public QWidget
{
public:
    EscapeClosesWindow()
        : QWidget(nullptr, Qt::Window)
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
    auto *window = new EscapeClosesWindow;
    window->setObjectName(id);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(sizing);
    layout->addWidget(make(window));
    return window;
}
