#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

// The process-wide command centre: menus, palette, editor and canvas talk through named
// commands. post() delivers synchronously on the main thread to every observer of the name.
class CommandCenter : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(const QVariant &object)>;

    static CommandCenter &shared();

    // Registers handler for name; it is dropped when context is destroyed. Returns a token
    // for removeObserver.
    int observe(const QString &name, QObject *context, Handler handler);
    void removeObserver(int token);

    // Delivers object to every observer of name, in the order they registered. From another
    // thread the delivery is queued to the main thread and post returns at once.
    void post(const QString &name, const QVariant &object = {});

signals:
    // Emitted after the observers of a post have run.
    void posted(const QString &name, const QVariant &object);

private:
    struct Observer
    {
        int token = 0;
        QPointer<QObject> context;
        Handler handler;
    };

    void deliver(const QString &name, const QVariant &object);

    QHash<QString, QList<Observer>> m_observers;
    int m_nextToken = 1;
};
