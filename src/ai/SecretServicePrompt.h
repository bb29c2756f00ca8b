#pragma once

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QObject>

#include <functional>

// One prompt of the Secret Service (org.freedesktop.Secret.Prompt at a path it gave), such as
// the password dialog that unlocks a collection: shown, then done gets whether the user
// completed it (false when dismissed, or when it could not be shown). It waits for as long as the
// user takes. Deletes itself once it has answered.
class SecretServicePrompt : public QObject
{
    Q_OBJECT

public:
    // Done at once with true for the path "/", the Secret Service's "no prompt needed".
    static void run(const QDBusObjectPath &prompt, std::function<void(bool completed)> done);

private slots:
    void completed(bool dismissed, const QDBusVariant &result);

private:
    explicit SecretServicePrompt(std::function<void(bool)> done);
    void finish(bool completed);

    std::function<void(bool)> m_done;
};
