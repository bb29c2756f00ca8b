#include "panels/MiniMapPicture.h"

#include "editor/MindMapViewModel.h"
#include "model/Color.h"

#include <QHash>
#include <QRandomGenerator>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

// Lays src under dst, with src's share given by coverage (0..255): what shows through dst's
// transparency. Pictures are built front to back, so a pixel already opaque is left alone.
inline QRgb under(QRgb dst, QRgb src, int coverage)
{
    const int room = 255 - qAlpha(dst);
    const int share = (coverage * room + 127) / 255;
    const auto channel = [&](int shift) {
        const int d = (dst >> shift) & 0xFF;
        const int v = (((src >> shift) & 0xFF) * share + 127) / 255;
        return std::min(d + v, 255) << shift;
    };
    return QRgb(channel(24) | channel(16) | channel(8) | channel(0));
}

// A round dot of the given diameter in pixels as coverage values, centred on a pixel grid of
// its own; made once per picture.
struct DotMask
{
    int size = 0;
    std::vector<uchar> coverage;

    explicit DotMask(double diameter)
    {
        const double radius = diameter / 2;
        size = int(std::ceil(diameter)) + 2;
        coverage.resize(size_t(size) * size_t(size));
        const double centre = size / 2.0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const double d = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
                coverage[size_t(y * size + x)] = uchar(std::clamp(radius + 0.5 - d, 0.0, 1.0) * 255);
            }
    }
};

// The picture's pixels, for writing straight into them.
struct Canvas
{
    QRgb *pixels;
    qsizetype stride;
    int width;
    int height;

    explicit Canvas(QImage &image)
        : pixels(reinterpret_cast<QRgb *>(image.bits()))
        , stride(image.bytesPerLine() / qsizetype(sizeof(QRgb)))
        , width(image.width())
        , height(image.height())
    {
    }
    QRgb &at(int x, int y) const { return pixels[y * stride + x]; }
    QPoint clamped(QPointF p) const
    {
        return { std::clamp(int(std::floor(p.x())), 0, width - 1), std::clamp(int(std::floor(p.y())), 0, height - 1) };
    }
};

// Topic ids to their positions in the map, for this one picture: an open-addressing table
// with a cheap seeded hash, because looking up both ends of 100,000 edges in a general hash
// table costs more than the whole drawing.
class IdSlots
{
public:
    explicit IdSlots(qsizetype count)
    {
        size_t capacity = 16;
        while (capacity < size_t(count) * 2)
            capacity *= 2;
        m_mask = capacity - 1;
        m_slots.assign(capacity, Slot {});
        m_seed = QRandomGenerator::global()->generate64() | 1;
    }

    // A repeated id keeps its last position, as in the editor's own index.
    void insert(const QUuid &id, qint32 value)
    {
        size_t slot = hash(id) & m_mask;
        while (m_slots[slot].value >= 0 && m_slots[slot].key != id)
            slot = (slot + 1) & m_mask;
        m_slots[slot] = { id, value };
    }

    // The position of id, or -1.
    qint32 find(const QUuid &id) const
    {
        for (size_t slot = hash(id) & m_mask;; slot = (slot + 1) & m_mask) {
            const Slot &s = m_slots[slot];
            if (s.value < 0)
                return -1;
            if (s.key == id)
                return s.value;
        }
    }

private:
    size_t hash(const QUuid &id) const
    {
        quint64 low = 0;
        for (int i = 0; i < 8; ++i)
            low = (low << 8) | id.data4[i];
        const quint64 high = (quint64(id.data1) << 32) | (quint64(id.data2) << 16) | id.data3;
        quint64 x = (high ^ m_seed) * 0x9e3779b97f4a7c15ULL + low;
        x ^= x >> 32;
        x *= 0xd6e8feb86659fd93ULL;
        x ^= x >> 32;
        return size_t(x);
    }

    // Key and value side by side, so a probe touches one cache line.
    struct Slot
    {
        QUuid key;
        qint32 value = -1;
    };
    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    quint64 m_seed = 1;
};

// What the picture needs of each topic, read in one pass over the map: its centre in device
// pixels and its dot colour; and the id table for the edges.
struct Topics
{
    std::vector<QPointF> centres;
    std::vector<QRgb> colours;
    IdSlots ids;

    Topics(const MindMapViewModel &editor, const MiniMapGeometry &g, double dpr)
        : ids(editor.mindMap().nodes.size())
    {
        const SharedList<Node> &nodes = editor.mindMap().nodes;
        const qsizetype count = nodes.size();
        centres.resize(size_t(count));
        colours.resize(size_t(count));
        // Positions and colours in slices on several cores; the id table is filled meanwhile.
        constexpr qsizetype topicsPerSlice = 16384;
        const int slices = int(std::clamp<qsizetype>(count / topicsPerSlice, 1, QThread::idealThreadCount()));
        const auto readSlice = [&](int slice) {
            // Topics share a handful of fill texts, most of them one shared string.
            QHash<const QChar *, QRgb> byData;
            QHash<QString, QRgb> byText;
            const qsizetype end = count * (slice + 1) / slices;
            for (qsizetype i = count * slice / slices; i < end; ++i) {
                const Node &n = nodes.at(i);
                centres[size_t(i)] = g.toMiniMap(n.position.toQPointF()) * dpr;
                auto known = byData.constFind(n.style.fill.constData());
                if (known == byData.cend()) {
                    auto text = byText.constFind(n.style.fill);
                    if (text == byText.cend())
                        text = byText.insert(n.style.fill, Color::fromHex(n.style.fill).rgba());
                    known = byData.insert(n.style.fill.constData(), *text);
                }
                colours[size_t(i)] = *known;
            }
        };
        QFuture<void> read;
        if (slices > 1) {
            QList<int> all(slices);
            std::iota(all.begin(), all.end(), 0);
            read = QtConcurrent::map(std::move(all), readSlice);
        } else {
            readSlice(0);
        }
        for (qsizetype i = 0; i < count; ++i)
            ids.insert(nodes.at(i).id, qint32(i));
        read.waitForFinished();
    }
};

// Whether the dots would cover one another so much that the picture turns into a block of
// colour: their area is more than half the picture's.
bool crowded(const Canvas &canvas, const Topics &topics, double dpr)
{
    const double dot = MiniMapPicture::dotDiameter * dpr;
    const double inked = double(topics.centres.size()) * dot * dot * 0.785; // pi / 4
    return inked > 0.5 * double(canvas.width) * double(canvas.height);
}

// Dots, the topmost layer, front to back: the last topic of the map is drawn first.
void drawDots(const Canvas &canvas, const Topics &topics, double dpr)
{
    const DotMask mask(MiniMapPicture::dotDiameter * dpr);
    std::vector<QRgb> stamped(size_t(canvas.width) * size_t(canvas.height), 0); // colour of the front dot
    for (size_t i = topics.centres.size(); i-- > 0;) {
        const QRgb colour = topics.colours[i];
        const QPointF c = topics.centres[i];
        const int left = int(std::lround(c.x() - mask.size / 2.0));
        const int top = int(std::lround(c.y() - mask.size / 2.0));
        // A dot of the same colour at the same place in front of this one already shows it.
        const QPoint middle(left + mask.size / 2, top + mask.size / 2);
        if (canvas.clamped(middle) == middle) {
            QRgb &front = stamped[size_t(middle.y()) * size_t(canvas.width) + size_t(middle.x())];
            if (front == colour)
                continue;
            front = colour;
        }
        for (int y = std::max(0, -top); y < mask.size && top + y < canvas.height; ++y)
            for (int x = std::max(0, -left); x < mask.size && left + x < canvas.width; ++x) {
                QRgb &pixel = canvas.at(left + x, top + y);
                const int cov = mask.coverage[size_t(y * mask.size + x)];
                if (cov && qAlpha(pixel) < 255)
                    pixel = under(pixel, colour, cov);
            }
    }
}

// Topics by density: each point of the picture takes the mean colour of the topics within it,
// more opaque the more there are (densityOpacity), so a map of any size shows its shape instead
// of a block of overlapping dots.
void drawDensity(const Canvas &canvas, const Topics &topics, double dpr)
{
    const int cell = std::max(1, int(std::lround(dpr))); // one point of the picture
    const int columns = (canvas.width + cell - 1) / cell;
    const int rows = (canvas.height + cell - 1) / cell;
    struct Sum
    {
        quint32 count = 0;
        quint32 red = 0, green = 0, blue = 0;
    };
    std::vector<Sum> sums(size_t(columns) * size_t(rows));
    quint32 most = 0;
    for (size_t i = 0; i < topics.centres.size(); ++i) {
        const QPoint p = canvas.clamped(topics.centres[i]);
        Sum &s = sums[size_t(p.y() / cell) * size_t(columns) + size_t(p.x() / cell)];
        const QRgb c = topics.colours[i];
        ++s.count;
        s.red += quint32(qRed(c));
        s.green += quint32(qGreen(c));
        s.blue += quint32(qBlue(c));
        most = std::max(most, s.count);
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const Sum &s = sums[size_t(r) * size_t(columns) + size_t(c)];
            if (!s.count)
                continue;
            const double opacity = MiniMapPicture::densityOpacity(s.count, most);
            const QRgb colour = qPremultiply(qRgba(
                int(s.red / s.count), int(s.green / s.count), int(s.blue / s.count), int(std::lround(255 * opacity))));
            for (int y = r * cell; y < std::min(canvas.height, (r + 1) * cell); ++y)
                for (int x = c * cell; x < std::min(canvas.width, (c + 1) * cell); ++x) {
                    QRgb &pixel = canvas.at(x, y);
                    if (qAlpha(pixel) < 255)
                        pixel = under(pixel, colour, 255);
                }
        }
}

// Counts each pixel of a one pixel wide line between two pixels once, walking the longer
// axis one pixel a step.
void countLine(std::vector<quint32> &ink, int width, QPoint a, QPoint b)
{
    const int dx = std::abs(b.x() - a.x());
    const int dy = std::abs(b.y() - a.y());
    const qsizetype stepX = a.x() < b.x() ? 1 : -1;
    const qsizetype stepY = a.y() < b.y() ? width : -width;
    const bool wide = dx >= dy;
    const int length = wide ? dx : dy;
    const int rise = wide ? dy : dx;
    const qsizetype along = wide ? stepX : stepY;
    const qsizetype across = wide ? stepY : stepX;
    quint32 *pixel = ink.data() + qsizetype(a.y()) * width + a.x();
    int error = length / 2;
    for (int i = 0; i <= length; ++i) {
        ++*pixel;
        pixel += along;
        error -= rise;
        const int carry = error >> 31; // all ones when the line steps across (no branch to mispredict)
        pixel += across & carry;
        error += length & carry;
    }
}

// Edges, under the dots: half-point lines of grey at 30%, drawn as one device pixel carrying
// the same ink. Lines are counted per pixel and laid down once as that many layers of grey,
// so 100,000 lines cost little more than walking their pixels.
void drawEdges(
    const Canvas &canvas, const MindMapViewModel &editor, const Topics &topics, double dpr, bool crowdedPicture)
{
    // Large maps count their lines in slices on several cores, each into an ink buffer of its
    // own (the picture is small), summed afterwards: looking up both ends of every edge is most
    // of the work.
    const SharedList<Edge> &edges = editor.mindMap().edges;
    constexpr qsizetype edgesPerSlice = 16384;
    const int slices = int(std::clamp<qsizetype>(edges.size() / edgesPerSlice, 1, QThread::idealThreadCount()));
    const size_t area = size_t(canvas.width) * size_t(canvas.height);
    std::vector<std::vector<quint32>> inks(size_t(slices), std::vector<quint32>(area, 0));
    const auto countSlice = [&](int slice) {
        std::vector<quint32> &ink = inks[size_t(slice)];
        const qsizetype end = edges.size() * (slice + 1) / slices;
        for (qsizetype i = edges.size() * slice / slices; i < end; ++i) {
            const Edge &e = edges.at(i);
            const qint32 from = topics.ids.find(e.from);
            const qint32 to = topics.ids.find(e.to);
            if (from >= 0 && to >= 0)
                countLine(ink, canvas.width, canvas.clamped(topics.centres[size_t(from)]),
                    canvas.clamped(topics.centres[size_t(to)]));
        }
    };
    if (slices == 1) {
        countSlice(0);
    } else {
        QList<int> all(slices);
        std::iota(all.begin(), all.end(), 0);
        QtConcurrent::blockingMap(all, countSlice);
    }
    std::vector<quint32> &ink = inks.front();
    for (size_t slice = 1; slice < inks.size(); ++slice)
        for (size_t i = 0; i < area; ++i)
            ink[i] += inks[slice][i];
    const auto grey
        = [](double opacity) { return qPremultiply(qRgba(128, 128, 128, int(std::lround(255 * opacity)))); };
    const double layer = 0.3 * std::min(1.0, 0.5 * dpr);
    std::array<QRgb, 256> layers {}; // the grey after n layers; more than 255 look opaque anyway
    for (int n = 1; n < 256; ++n)
        layers[size_t(n)] = grey(1 - std::pow(1 - layer, n));
    // In a crowded picture thousands of lines crossing the same points would lay down a solid
    // grey: there their ink follows their number on the topics' slow scale, and stays faint.
    const quint32 most = crowdedPicture ? *std::max_element(ink.cbegin(), ink.cend()) : 0;
    const auto inkOf = [&](quint32 count) {
        return crowdedPicture ? grey(0.3 * MiniMapPicture::densityOpacity(count, most))
                              : layers[std::min<quint32>(count, 255)];
    };
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            if (const quint32 count = ink[size_t(y) * size_t(canvas.width) + size_t(x)]) {
                QRgb &pixel = canvas.at(x, y);
                if (qAlpha(pixel) < 255)
                    pixel = under(pixel, inkOf(count), 255);
            }
}

} // namespace

namespace MiniMapPicture {

double densityOpacity(quint32 count, quint32 most)
{
    if (count == 0)
        return 0;
    if (most <= 1)
        return maxDensityOpacity;
    const double share = std::log1p(double(std::min(count, most))) / std::log1p(double(most));
    return minDensityOpacity + (maxDensityOpacity - minDensityOpacity) * std::pow(share, 1.5);
}

QImage render(const MindMapViewModel &editor, const MiniMapGeometry &geometry, QSizeF size, double devicePixelRatio)
{
    const double dpr = std::max(1.0, devicePixelRatio);
    QImage image(QSize(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr))),
        QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!image.isNull()) {
        const Canvas canvas(image);
        const Topics topics(editor, geometry, dpr);
        const bool byDensity = crowded(canvas, topics, dpr);
        if (byDensity)
            drawDensity(canvas, topics, dpr);
        else
            drawDots(canvas, topics, dpr);
        drawEdges(canvas, editor, topics, dpr, byDensity);
    }
    image.setDevicePixelRatio(dpr);
    return image;
}

} // namespace MiniMapPicture
