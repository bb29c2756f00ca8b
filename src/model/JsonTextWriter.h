#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

// Writes the document's JSON text: two-space indentation, one member or element per line,
// members as "key" : value, empty arrays as "[", a blank line and the indented "]",
// "/" escaped as "\/", non-ASCII left as UTF-8, and doubles in their shortest exact form
// (plain decimal, exponent form only below 1e-4 and from 1e16 on).
// Keys are written in the order given; callers give them sorted.
//
// A value that JSON can't hold (a non-finite number, an unwritable date) marks the writer
// failed with the key path of that value; the text is then of no use.
class JsonTextWriter
{
public:
    explicit JsonTextWriter(qsizetype expectedSize = 0);

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // Starts a member; the name must be plain ASCII without characters that need escaping.
    template <std::size_t N> void key(const char (&name)[N]) { key(name, qsizetype(N - 1)); }

    void string(const QString &text);
    void number(double value);
    void integer(qint64 value);
    void boolean(bool value);
    // A string value whose text needs no escaping, written as given.
    void rawString(QByteArrayView text);

    // Marks the writer failed; the message is prefixed with the current key path.
    void fail(const QString &message);
    bool failed() const { return m_failed; }
    const QString &error() const { return m_error; }

    QByteArray take();

private:
    struct Frame
    {
        bool isObject;
        qsizetype count; // members or elements written so far
        const char *key; // the current member's key
    };

    void key(const char *name, qsizetype length);
    void beforeValue();
    char *writeNewLine(char *out) const;
    void end(char bracket);
    QString path() const;

    // Room for at least n more bytes; returns where they go. Bytes written there count once
    // the cursor is moved past them with advanceTo().
    char *room(qsizetype n)
    {
        if (m_limit - m_cursor < n)
            grow(n);
        return m_cursor;
    }
    void advanceTo(char *end) { m_cursor = end; }
    void grow(qsizetype n);
    void append(const char *text, qsizetype length);
    void put(char c)
    {
        *room(1) = c;
        ++m_cursor;
    }

    // The text is written through a raw cursor into a buffer sized ahead, rather than with
    // QByteArray's appends, each of which checks sharing and capacity on its own.
    QByteArray m_out;
    char *m_cursor = nullptr;
    char *m_limit = nullptr;
    std::vector<Frame> m_frames;
    bool m_failed = false;
    QString m_error;
};
