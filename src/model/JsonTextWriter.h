#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Writes the document's JSON text: two-space indentation, one member or element per line,
// members as "key" : value, empty arrays as "[", a blank line and the indented "]",
// "/" escaped as "\/", non-ASCII left as UTF-8, and doubles in their shortest exact form.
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
    // Starts a member; key must be plain ASCII without characters that need escaping.
    void key(const char *name);

    void string(const QString &text);
    void number(double value);
    void integer(qint64 value);
    void boolean(bool value);
    // Starts a string value whose content the caller appends to raw() (already escaped).
    QByteArray &beginRawString();
    void endRawString();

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

    void beforeValue();
    void newLine();
    void end(char bracket);
    QString path() const;

    QByteArray m_out;
    std::vector<Frame> m_frames;
    bool m_failed = false;
    QString m_error;
};
