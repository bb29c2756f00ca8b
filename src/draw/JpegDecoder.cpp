#include "draw/JpegDecoder.h"

#include "draw/ExifOrientation.h"
#include "draw/JpegScans.h"
#include "draw/PictureRefusal.h"

#include <QCoreApplication>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <limits>
#include <vector>

#include <jpeglib.h>

namespace {

enum class Ending {
    damaged, // libjpeg refused the bytes
    tooMuchWork,
    stopped,
    tooLarge,
    arithmetic,
};

// libjpeg leaves an error through longjmp to the frame that last called setjmp on jump: every
// such frame calls libjpeg only after its own setjmp and holds only trivially destructible
// locals, so nothing is skipped.
struct Errors
{
    jpeg_error_mgr manager {};
    std::jmp_buf jump {};
    Ending ending = Ending::damaged;
    char message[JMSG_LENGTH_MAX] = {};
};

// One run of libjpeg over a picture's bytes, and what the run keeps beside it; it lives outside
// the frames libjpeg may leave by longjmp, so it is always destroyed.
struct Session
{
    explicit Session(QByteArrayView bytes, const JpegDecoder::Job *job = nullptr)
        : bytes(bytes)
        , job(job)
    {
    }
    ~Session()
    {
        if (created)
            jpeg_destroy_decompress(&decompress);
    }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    jpeg_decompress_struct decompress {};
    Errors errors;
    jpeg_progress_mgr progress {};
    bool created = false;
    QByteArrayView bytes;
    const JpegDecoder::Job *job;
    qint64 blocks = 0;
    // A row of four samples a pixel (CMYK, or RGB with alpha) before it is turned into the picture's.
    std::vector<JSAMPLE> sampleRow;
    QImage image;
};

Session &sessionOf(j_common_ptr common)
{
    return *static_cast<Session *>(common->client_data);
}

[[noreturn]] void leave(j_common_ptr common, Ending ending)
{
    Session &session = sessionOf(common);
    session.errors.ending = ending;
    std::longjmp(session.errors.jump, 1);
}

[[noreturn]] void onError(j_common_ptr common)
{
    Session &session = sessionOf(common);
    (*common->err->format_message)(common, session.errors.message);
    leave(common, Ending::damaged);
}

// Warnings tell of damaged data that libjpeg passes over (as every other JPEG reader does).
void onMessage(j_common_ptr, int)
{
}

// Called before each row of blocks libjpeg reads and each row it writes.
void onProgress(j_common_ptr common)
{
    Session &session = sessionOf(common);
    if (session.job && session.job->stopped && session.job->stopped())
        leave(common, Ending::stopped);
    if (!JpegDecoder::workAffordable(session.decompress.input_scan_number, session.blocks))
        leave(common, Ending::tooMuchWork);
}

// The blocks of every component as libjpeg walks them in each scan (and a multi-scan picture's
// buffers hold them): whole sampling units across and down.
qint64 blocksOf(const jpeg_decompress_struct &d)
{
    qint64 blocks = 0;
    for (int i = 0; i < d.num_components; ++i) {
        const jpeg_component_info &c = d.comp_info[i];
        auto roundUp = [](qint64 count, qint64 unit) { return (count + unit - 1) / unit * unit; };
        blocks += roundUp(c.width_in_blocks, c.h_samp_factor) * roundUp(c.height_in_blocks, c.v_samp_factor);
    }
    return blocks;
}

// Makes libjpeg report through the session. The caller sets errors.jump before calling libjpeg.
void prepare(Session &session)
{
    session.decompress.err = jpeg_std_error(&session.errors.manager);
    session.errors.manager.error_exit = onError;
    session.errors.manager.emit_message = onMessage;
    session.decompress.client_data = &session;
}

// Reads an abbreviated stream of tables only into the session's libjpeg, which keeps them for
// the pictures it reads after them. Called by a frame that has set errors.jump.
bool readTables(Session &session, QByteArrayView tables)
{
    jpeg_mem_src(&session.decompress, reinterpret_cast<const unsigned char *>(tables.data()),
        static_cast<unsigned long>(tables.size()));
    if (jpeg_read_header(&session.decompress, FALSE) != JPEG_HEADER_TABLES_ONLY) {
        // libtiff refuses such tables too
        qstrncpy(session.errors.message, "its JPEG tables hold a picture", sizeof session.errors.message);
        return false;
    }
    return true;
}

// Reads the header up to the first scan's data into the session, after the tables if any.
bool readHeader(Session &session, bool keepExif, QByteArrayView tables)
{
    prepare(session);
    if (setjmp(session.errors.jump))
        return false;
    jpeg_create_decompress(&session.decompress);
    session.created = true;
    if (!tables.isEmpty() && !readTables(session, tables))
        return false;
    jpeg_mem_src(&session.decompress, reinterpret_cast<const unsigned char *>(session.bytes.data()),
        static_cast<unsigned long>(session.bytes.size()));
    if (keepExif)
        jpeg_save_markers(&session.decompress, JPEG_APP0 + 1, 0xffff);
    jpeg_read_header(&session.decompress, TRUE);
    session.blocks = blocksOf(session.decompress);
    return true;
}

// CMYK and YCCK pictures come as inverted CMYK, as Adobe's programs write them; a TIFF's as ink,
// which libtiff turns into colour the same way once inverted.
void cmykToRgb(const JSAMPLE *in, QRgb *out, JDIMENSION width, bool ink)
{
    const int flip = ink ? 255 : 0;
    for (JDIMENSION x = 0; x < width; ++x, in += 4) {
        const int k = in[3] ^ flip;
        out[x] = qRgb(k * (in[0] ^ flip) / 255, k * (in[1] ^ flip) / 255, k * (in[2] ^ flip) / 255);
    }
}

void rgbaToArgb(const JSAMPLE *in, QRgb *out, JDIMENSION width)
{
    for (JDIMENSION x = 0; x < width; ++x, in += 4)
        out[x] = qRgba(in[0], in[1], in[2], in[3]);
}

// The colour space libtiff gives libjpeg for a TIFF's components (libtiff reads them raw, or
// converts YCbCr to RGB).
J_COLOR_SPACE storedAs(JpegDecoder::Components components, J_COLOR_SPACE marked)
{
    using C = JpegDecoder::Components;
    switch (components) {
    case C::grey:
        return JCS_GRAYSCALE;
    case C::rgb:
        return JCS_RGB;
    case C::ycbcr:
        return JCS_YCbCr;
    case C::cmyk:
        return JCS_CMYK;
    case C::rgba:
        return JCS_UNKNOWN; // no colour conversion: the samples as stored
    case C::asMarked:
        break;
    }
    return marked;
}

// Decodes the picture into session.image at the size libjpeg scales to.
bool decompress(Session &session)
{
    if (!readHeader(session, session.job->autoTransform, session.job->tables))
        return false;
    jpeg_decompress_struct &d = session.decompress;
    if (d.arith_code) {
        session.errors.ending = Ending::arithmetic;
        return false;
    }
    if (setjmp(session.errors.jump))
        return false;
    d.jpeg_color_space = storedAs(session.job->components, d.jpeg_color_space);
    const bool ink = session.job->components == JpegDecoder::Components::cmyk;
    const bool alpha = session.job->components == JpegDecoder::Components::rgba;
    if (alpha && d.num_components != 4) {
        // libjpeg converts no colours here, so it would not notice; libtiff refuses it too
        qstrncpy(
            session.errors.message, "its JPEG holds other components than its samples", sizeof session.errors.message);
        return false;
    }
    session.progress.progress_monitor = onProgress;
    d.progress = &session.progress;
    d.mem->max_memory_to_use = long(std::min<qint64>(session.job->mostBufferBytes, std::numeric_limits<long>::max()));
    const bool cmyk = d.jpeg_color_space == JCS_CMYK || d.jpeg_color_space == JCS_YCCK;
    const bool grey = d.jpeg_color_space == JCS_GRAYSCALE;
    const bool fourSamples = cmyk || alpha; // written a row at a time beside the picture, then turned into it
    d.out_color_space = grey ? JCS_GRAYSCALE
        : cmyk               ? JCS_CMYK
        : alpha              ? JCS_UNKNOWN
                             : (QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB);
    const QSize size(int(d.image_width), int(d.image_height)); // at most 65535 a side
    const QSize requested = session.job->scaledSize;
    d.scale_num = unsigned(
        requested.isValid() ? JpegDecoder::eighthsFor(size, requested) : std::clamp(session.job->eighths, 1, 8));
    d.scale_denom = 8;
    jpeg_calc_output_dimensions(&d);
    const qint64 outputBytes = qint64(d.output_width) * d.output_height * (grey ? 1 : 4);
    if (outputBytes > session.job->mostImageBytes || d.output_width > JDIMENSION(std::numeric_limits<int>::max())
        || d.output_height > JDIMENSION(std::numeric_limits<int>::max())) {
        session.errors.ending = Ending::tooLarge;
        return false;
    }
    session.image = QImage(int(d.output_width), int(d.output_height),
        grey        ? QImage::Format_Grayscale8
            : alpha ? QImage::Format_ARGB32
                    : QImage::Format_RGB32);
    if (session.image.isNull()) {
        session.errors.ending = Ending::tooLarge;
        return false;
    }
    if (fourSamples)
        session.sampleRow.resize(size_t(d.output_width) * 4);
    jpeg_start_decompress(&d);
    while (d.output_scanline < d.output_height) {
        const int y = int(d.output_scanline);
        JSAMPROW row = fourSamples ? session.sampleRow.data() : session.image.scanLine(y);
        if (jpeg_read_scanlines(&d, &row, 1) != 1)
            break;
        auto *out = reinterpret_cast<QRgb *>(session.image.scanLine(y));
        if (cmyk)
            cmykToRgb(row, out, d.output_width, ink);
        else if (alpha)
            rgbaToArgb(row, out, d.output_width);
    }
    return true;
}

int orientationOf(const jpeg_decompress_struct &d)
{
    for (jpeg_saved_marker_ptr marker = d.marker_list; marker; marker = marker->next) {
        const QByteArrayView data(reinterpret_cast<const char *>(marker->data), qsizetype(marker->data_length));
        if (marker->marker == JPEG_APP0 + 1 && data.startsWith(QByteArrayView("Exif\0\0", 6)))
            return ExifOrientation::of(data);
    }
    return 1;
}

QString reasonOf(const Session &session)
{
    const jpeg_decompress_struct &d = session.decompress;
    const QSize size(int(d.image_width), int(d.image_height));
    switch (session.errors.ending) {
    case Ending::tooMuchWork:
        return PictureRefusal::tooMuchWork(d.input_scan_number, size);
    case Ending::stopped:
        return PictureRefusal::quitting();
    case Ending::tooLarge:
        return PictureRefusal::tooLarge(size);
    case Ending::arithmetic:
        return PictureRefusal::arithmeticCoding();
    case Ending::damaged:
        break;
    }
    return QCoreApplication::translate("PictureDecoder", "The picture is damaged: %1")
        .arg(QString::fromLocal8Bit(session.errors.message));
}

} // namespace

namespace JpegDecoder {

std::optional<Header> header(QByteArrayView bytes, QByteArrayView tables)
{
    Session session(bytes);
    if (!readHeader(session, false, tables))
        return std::nullopt;
    const jpeg_decompress_struct &d = session.decompress;
    Header header;
    header.size = QSize(int(d.image_width), int(d.image_height));
    header.components = d.num_components;
    for (int i = 0; i < d.num_components; ++i)
        header.mostVerticalSampling = std::max(header.mostVerticalSampling, d.comp_info[i].v_samp_factor);
    header.multiScan = jpeg_has_multiple_scans(&session.decompress);
    header.arithmetic = d.arith_code;
    header.blocks = session.blocks;
    const qsizetype firstScanData = bytes.size() - qsizetype(d.src->bytes_in_buffer);
    header.scans = header.multiScan ? JpegScans::count(bytes, firstScanData) : 1;
    return header;
}

int eighthsFor(QSize size, QSize requested)
{
    if (!requested.isValid() || requested.isEmpty() || size.isEmpty())
        return 8;
    const double factor
        = std::min(double(size.width()) / requested.width(), double(size.height()) / requested.height());
    return std::clamp(int(std::ceil(8 / factor)), 1, 8);
}

bool tablesReadable(QByteArrayView tables)
{
    if (tables.isEmpty())
        return true;
    Session session(tables);
    prepare(session);
    if (setjmp(session.errors.jump))
        return false;
    jpeg_create_decompress(&session.decompress);
    session.created = true;
    return readTables(session, tables);
}

bool workAffordable(int scans, qint64 blocks)
{
    return scans <= kMostScans && blocks <= kMostBlockScans / std::max(scans, 1);
}

std::optional<QImage> decode(QByteArrayView bytes, const Job &job, QString *error)
{
    Session session(bytes, &job);
    if (!decompress(session)) {
        if (error)
            *error = reasonOf(session);
        return std::nullopt;
    }
    QImage image = std::move(session.image);
    if (job.scaledSize.isValid() && !job.scaledSize.isEmpty() && image.size() != job.scaledSize)
        image = image.scaled(job.scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (job.autoTransform)
        image = ExifOrientation::applied(image, orientationOf(session.decompress));
    return image;
}

} // namespace JpegDecoder
