#pragma once

#include <QByteArrayView>

#include <optional>

// The first directory of a TIFF structure (a TIFF file, or the one an Exif segment holds), read
// as libtiff reads it: in the byte order the structure names, and of a tag named twice only the
// first entry counts.
class TiffDirectory
{
public:
    struct Entry
    {
        quint32 type = 0;
        // The entry's number when it is a SHORT or a LONG; 0 for every other type.
        quint32 number = 0;
    };
    static constexpr quint32 shortType = 3;
    static constexpr quint32 longType = 4;

    // Nothing when the bytes start as no TIFF structure ("II" or "MM"), or its first directory
    // is cut short.
    static std::optional<TiffDirectory> first(QByteArrayView tiff);

    // The first entry of the tag, if any.
    std::optional<Entry> entry(quint32 tag) const;

private:
    TiffDirectory(QByteArrayView tiff, bool little, qint64 at, qint64 entries);

    quint32 u16(qint64 at) const;
    quint32 u32(qint64 at) const;

    QByteArrayView m_tiff;
    bool m_little = true;
    qint64 m_at = 0; // where the directory starts: its entry count
    qint64 m_entries = 0;
};
