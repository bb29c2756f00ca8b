/*
 * Runs one Secret Service prompt without blocking. For the path "/", run calls done at once.
 * Otherwise it creates a prompt object on the heap, connects it to the prompt's Completed signal
 * and calls Prompt. The answer reaches done from either the Completed slot or an error from the
 * Prompt call, and finish lets only the first of these through before the object deletes itself.
 */
#include "ai/SecretServicePrompt.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDebug>

#include <utility>

namespace {

const QString secrets = QStringLiteral("org.freedesktop.secrets");
const QString promptInterface = QStringLiteral("org.freedesktop.Secret.Prompt");

} // namespace

SecretServicePrompt::SecretServicePrompt(std::function<void(bool)> done)
    : m_done(std::move(done))
{
}

void SecretServicePrompt::run(const QDBusObjectPath &prompt, std::function<void(bool completed)> done)
{
    // The service sends "/" when no prompt is needed, so done runs synchronously, before run
    // returns.
    if (prompt.path() == QLatin1String("/"))
        return done(true);
    QDBusConnection bus = QDBusConnection::sessionBus();
    auto *shown = new SecretServicePrompt(std::move(done));
    bus.connect(secrets, prompt.path(), promptInterface, QStringLiteral("Completed"), shown,
        SLOT(completed(bool, QDBusVariant)));
    // No parent window to name: the desktop places the dialog itself.
    QDBusMessage call
        = QDBusMessage::createMethodCall(secrets, prompt.path(), promptInterface, QStringLiteral("Prompt"));
    call << QString();
    // The watcher is a child of the prompt object, so deleting the prompt also removes a watcher
    // that is still pending.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), shown);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, shown, [shown](QDBusPendingCallWatcher *answered) {
        answered->deleteLater();
        if (answered->isError()) {
            qWarning().noquote() << QStringLiteral("Corvanta: the keyring could not show its prompt: %1")
                                        .arg(answered->error().message());
            shown->finish(false);
        }
    });
}

void SecretServicePrompt::completed(bool dismissed, const QDBusVariant &)
{
    finish(!dismissed);
}

void SecretServicePrompt::finish(bool completed)
{
    if (!m_done)
        return;
    // Emptying m_done before calling it makes any later Completed signal, or one that follows a
    // failed Prompt call, stop at the check above.
    std::exchange(m_done, {})(completed);
    deleteLater();
}
