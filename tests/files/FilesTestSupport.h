#pragma once

#include "../app/AppTestSupport.h"
#include "TestSupport.h"

#include <QFile>
#include <QStringList>

// Collects the "Corvanta: …" lines written to the log while it lives (other lines pass on).
class LogCapture
{
public:
    LogCapture()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines;

    // The captured lines that start with prefix.
    QStringList startingWith(const QString &prefix) const
    {
        QStringList found;
        for (const QString &line : lines)
            if (line.startsWith(prefix))
                found << line;
        return found;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (s_current && message.startsWith(QStringLiteral("Corvanta: "))) {
            s_current->lines << message;
            return;
        }
        if (s_current && s_current->m_previous)
            s_current->m_previous(type, context, message);
    }

    static inline LogCapture *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
};

// Writes bytes to path (a test's own file); false when it can't.
inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A small map with a title and named topics.
inline MindMap titledMap(const QString &title, const QStringList &topics)
{
    NamedMap names;
    for (const QString &topic : topics)
        names.topic(topic);
    names.map.title = title;
    return names.map;
}
