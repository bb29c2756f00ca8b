#pragma once

#include <QChar>
#include <QLatin1StringView>
#include <QStringView>

// Counts the characters a text writer would append, without building the text: an export runs
// its writer over a TextLength first, so it can refuse a text that would be too long before
// it allocates any of it, and reserve exactly what it needs otherwise.
struct TextLength
{
    qsizetype size = 0;

    TextLength &operator+=(QChar) { return add(1); }
    TextLength &operator+=(QLatin1StringView text) { return add(text.size()); }
    TextLength &operator+=(QStringView text) { return add(text.size()); }
    TextLength &operator+=(const QString &text) { return add(text.size()); }
    TextLength &add(qsizetype n)
    {
        size += n;
        return *this;
    }
};
