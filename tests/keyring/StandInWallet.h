#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QHash>
#include <QMutex>
#include <QSemaphore>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <optional>

// KWallet's daemon as QtKeychain reaches it on a Plasma 5 session: org.kde.kwalletd5 owning
// /modules/kwalletd5 with the org.kde.KWallet methods QtKeychain calls (networkWallet, open,
// entryType, readPassword, writePassword, removeEntry) and those that answer without opening the
// wallet (keyDoesNotExist, folderDoesNotExist, isOpen). It runs on a thread and a connection of its
// own on the private session bus, so the program's calls (QtKeychain's blocking ones too) reach it
// as they would reach another process.
//
// Each "open" is where the real daemon would ask for the wallet's password; the wallet counts
// them, and with refuseOpen it answers as when the user dismisses that prompt. It records the
// methods called, in order. Its answers can come late, as the real daemon's first one does when
// D-Bus starts it on that call.
class StandInWallet : public QThread
{
public:
    static QString walletName() { return QStringLiteral("kdewallet"); }

    // Which answers come only after lateBy: none, the very first, every one after the first, or
    // every one.
    enum class Late { none, first, afterFirst, always };
    static constexpr int lateBy = 700; // ms, past the half second QtKeychain waits for kwalletd

    ~StandInWallet() override
    {
        quit();
        wait();
    }

    // Takes the daemon's name on the session bus; false when that failed.
    bool install()
    {
        start();
        m_ready.acquire();
        return m_registered;
    }

    // The wallet's contents by folder and key, as a test sets them up or looks at them.
    void put(const QString &folder, const QString &key, const QString &password)
    {
        QMutexLocker lock(&m_mutex);
        m_entries.insert(entryName(folder, key), password);
    }
    std::optional<QString> entry(const QString &folder, const QString &key) const
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_entries.constFind(entryName(folder, key));
        return it == m_entries.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_entries.clear();
        m_opens = 0;
        m_open = false;
        m_refuseOpen = false;
        m_calls.clear();
        m_late = Late::none;
    }
    int opens() const
    {
        QMutexLocker lock(&m_mutex);
        return m_opens;
    }
    void setRefuseOpen(bool refuse)
    {
        QMutexLocker lock(&m_mutex);
        m_refuseOpen = refuse;
    }
    // Counts from the next call on.
    void setLate(Late late)
    {
        QMutexLocker lock(&m_mutex);
        m_late = late;
        m_calls.clear();
    }
    QStringList calls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }

protected:
    void run() override
    {
        const QString name = QStringLiteral("stand-in-wallet");
        {
            QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
            QObject timers; // late answers are sent from this thread
            m_timers = &timers;
            Daemon daemon(*this);
            m_registered = bus.isConnected() && bus.registerVirtualObject(QStringLiteral("/modules/kwalletd5"), &daemon)
                && bus.registerService(QStringLiteral("org.kde.kwalletd5"));
            m_ready.release();
            exec();
            bus.unregisterService(QStringLiteral("org.kde.kwalletd5"));
            bus.unregisterObject(QStringLiteral("/modules/kwalletd5"));
        }
        QDBusConnection::disconnectFromBus(name);
    }

private:
    static QString entryName(const QString &folder, const QString &key) { return folder + QLatin1Char('/') + key; }

    // The object on the bus; answers on the wallet's thread.
    class Daemon : public QDBusVirtualObject
    {
    public:
        explicit Daemon(StandInWallet &wallet)
            : m_wallet(wallet)
        {
        }
        QString introspect(const QString &) const override { return {}; }
        bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
        {
            bool late = false;
            const std::optional<QVariant> answer = m_wallet.answer(message.member(), message.arguments(), late);
            const QDBusMessage reply = answer
                ? message.createReply(*answer)
                : message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                    QStringLiteral("The stand-in wallet has no method %1.").arg(message.member()));
            if (!late) {
                connection.send(reply);
                return true;
            }
            QMetaObject::invokeMethod(m_wallet.m_timers,
                [reply, connection] { QTimer::singleShot(lateBy, [reply, connection] { connection.send(reply); }); });
            return true;
        }

    private:
        StandInWallet &m_wallet;
    };

    static constexpr int handle = 42; // of the open wallet

    // The daemon's answer to a call, or nothing for a method it does not have; late says whether
    // it is sent only after lateBy.
    std::optional<QVariant> answer(const QString &method, const QVariantList &a, bool &late)
    {
        QMutexLocker lock(&m_mutex);
        late = m_late == Late::always || (m_calls.isEmpty() ? m_late == Late::first : m_late == Late::afterFirst);
        m_calls.append(method);
        const auto arg = [&a](int i) { return a.value(i).toString(); };
        // Calls on an open wallet name it by the handle "open" gave.
        const bool byHandle = a.value(0).toInt() == handle && m_open;
        if (method == QLatin1String("networkWallet") || method == QLatin1String("localWallet"))
            return walletName();
        if (method == QLatin1String("open")) {
            ++m_opens;
            m_open = !m_refuseOpen && arg(0) == walletName();
            return m_open ? handle : -1;
        }
        if (method == QLatin1String("isOpen"))
            return m_open && (arg(0) == walletName() || byHandle);
        if (method == QLatin1String("keyDoesNotExist"))
            return arg(0) != walletName() || !m_entries.contains(entryName(arg(1), arg(2)));
        if (method == QLatin1String("folderDoesNotExist")) {
            const QString prefix = arg(1) + QLatin1Char('/');
            return arg(0) != walletName()
                || std::none_of(m_entries.keyBegin(), m_entries.keyEnd(),
                    [&](const QString &name) { return name.startsWith(prefix); });
        }
        if (method == QLatin1String("entryType")) // 1: a password, 0: no such entry
            return byHandle && m_entries.contains(entryName(arg(1), arg(2))) ? 1 : 0;
        if (method == QLatin1String("readPassword"))
            return byHandle ? m_entries.value(entryName(arg(1), arg(2))) : QString();
        if (method == QLatin1String("writePassword")) {
            if (!byHandle)
                return -1;
            m_entries.insert(entryName(arg(1), arg(2)), arg(3));
            return 0;
        }
        if (method == QLatin1String("removeEntry")) {
            if (!byHandle)
                return -1;
            m_entries.remove(entryName(arg(1), arg(2)));
            return 0;
        }
        return std::nullopt;
    }

    mutable QMutex m_mutex;
    QHash<QString, QString> m_entries;
    int m_opens = 0;
    bool m_open = false;
    bool m_refuseOpen = false;
    QStringList m_calls;
    Late m_late = Late::none;
    QObject *m_timers = nullptr;
    bool m_registered = false;
    QSemaphore m_ready;
};
