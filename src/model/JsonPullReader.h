#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

// A strict, single-pass JSON reader that hands out one value at a time straight from the
// bytes, so the document's value types are built without an intermediate tree. It checks
// the whole input as UTF-8 first, follows the JSON grammar exactly (no comments, no trailing
// commas, no leading zeros, no unescaped control characters, no lone surrogates), never
// recurses and refuses nesting deeper than a fixed limit.
//
// The first error sticks: every later call returns false. Error texts start with the key
// path of the value being read, e.g. "nodes[3].style.shape: ...".
class JsonPullReader
{
public:
    enum class Kind { Null, Boolean, Number, String, Array, Object, End, Invalid };

    explicit JsonPullReader(QByteArrayView bytes, int maxDepth = 512);

    // The kind of the next value, judged by its first character (whitespace skipped).
    Kind peek();

    bool beginObject();
    // Moves to the next member and gives its decoded key (valid until the next read);
    // false after the closing brace, or on an error (see failed()).
    bool nextMember(QByteArrayView &key);
    bool beginArray();
    // Moves to the next element; false after the closing bracket, or on an error.
    bool nextElement();

    // The decoded UTF-8 of a string value, valid until the next read.
    bool readString(QByteArrayView &utf8);
    bool readString(QString &text);

    bool readDouble(double &value);
    // A number with an integral value in the 64-bit range, in any number form.
    bool readInteger(qint64 &value);
    bool readBoolean(bool &value);
    bool readNull();
    // Skips the next value, however deeply nested (up to the depth limit).
    bool skipValue();
    // True when nothing but whitespace follows the value read last.
    bool finish();

    // Fails with "<path>: <message>".
    void fail(const QString &message);
    // Fails with "<path>.<key>: <message>" for a member of the object that was just closed.
    void failMember(QByteArrayView key, const QString &message);
    // Fails as malformed JSON at the current position.
    void failSyntax(const char *detail);
    // Fails as malformed JSON, describing the character at the current position.
    void failUnexpected();
    // Fails because the next value is not of the expected kind ("a string", "an array", ...).
    void failKind(const char *expected);

    bool failed() const { return m_failed; }
    const QString &error() const { return m_error; }

private:
    struct Frame
    {
        bool isObject;
        bool first; // no member or element read yet
        qsizetype index; // current element of an array
        QByteArrayView key; // current member's key as written (escapes left in)
    };

    void skipWhitespace();
    bool push(bool isObject);
    bool scanString(QByteArrayView &utf8, QByteArrayView *raw);
    bool decodeEscapes(const char *from, QByteArrayView &utf8);
    bool scanNumber(const char *&start);
    bool literal(const char *word, qsizetype length);
    bool checkUtf8();
    QString path() const;
    void failWith(const QString &text);

    const char *m_begin;
    const char *m_p;
    const char *m_end;
    int m_maxDepth;
    std::vector<Frame> m_frames;
    QByteArray m_scratch; // strings and keys that held escapes, decoded
    bool m_failed = false;
    QString m_error;
};
