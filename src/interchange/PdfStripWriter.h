#pragma once

#include "interchange/PdfPage.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

class QIODevice;

// Writes a one-page PDF whose only content is a picture given as horizontal strips, each stored
// as a lossless image (Flate with PNG row prediction) placed where its rows belong, so a page of
// any size the format allows is written while holding one compressed strip at a time.
class PdfStripWriter
{
public:
    explicit PdfStripWriter(QIODevice *out);

    // Starts a page holding a picture of pixelWidth x pixelHeight that stands for width x height
    // points, on a page of that size or scaled to fit one (PdfPage).
    bool begin(double width, double height, int pixelWidth, int pixelHeight, const QString &title);
    // Adds the picture's rows [firstRow, firstRow + rows), compressed by compressRows.
    bool addStrip(int firstRow, int rows, const QByteArray &compressed);
    // Writes the page, the document's catalogue and its cross-reference table.
    bool finish();

    QString errorString() const { return m_error; }

    // rows of ARGB32 premultiplied pixels, bytesPerLine apart, as the compressed RGB samples of
    // an image stream (the colour over black, as an opaque copy of the picture shows).
    static QByteArray compressRows(const uchar *bits, qsizetype bytesPerLine, int width, int rows);

private:
    bool write(const QByteArray &bytes);
    int beginObject(); // the new object's number
    static QByteArray number(double value);

    QIODevice *m_out;
    qint64 m_offset = 0;
    QList<qint64> m_objectOffsets; // of objects 1, 2, ...
    QByteArray m_content; // the page's drawing operators
    QList<int> m_images; // object numbers of the strips
    QString m_title;
    PdfPage m_page;
    int m_pixelWidth = 0, m_pixelHeight = 0;
    QString m_error;
};
