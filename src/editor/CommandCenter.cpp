#include "editor/CommandCenter.h"

#include <QCoreApplication>
#include <QThread>

CommandCenter &CommandCenter::shared()
{
    static CommandCenter *instance = new CommandCenter;
    return *instance;
}

int CommandCenter::observe(const QString &name, QObject *context, Handler handler)
{
    const int token = m_nextToken++;
    m_observers[name].append(Observer { token, QPointer<QObject>(context), std::move(handler) });
    return token;
}

void CommandCenter::removeObserver(int token)
{
    for (auto &list : m_observers)
        list.removeIf([&](const Observer &o) { return o.token == token; });
}

void CommandCenter::post(const QString &name, const QVariant &object)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        // Observers touch the map, which only the main thread may do. The poster does not wait
        // for them: the main thread may itself be waiting for the poster's thread.
        QMetaObject::invokeMethod(
            app, [this, name, object] { deliver(name, object); }, Qt::QueuedConnection);
        return;
    }
    deliver(name, object);
}

void CommandCenter::deliver(const QString &name, const QVariant &object)
{
    auto it = m_observers.find(name);
    if (it != m_observers.end()) {
        it->removeIf([](const Observer &o) { return o.context.isNull(); });
        // A copy: handlers may observe or remove observers while they run.
        const QList<Observer> observers = *it;
        for (const Observer &o : observers)
            if (!o.context.isNull())
                o.handler(object);
    }
    emit posted(name, object);
}
