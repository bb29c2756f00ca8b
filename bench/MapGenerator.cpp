/*
 * Builds benchmark maps from a seed and writes their trees as FreeMind, Freeplane rich-text and
 * unindented OPML XML. generate draws ids and positions from one mt19937_64, so equal shape, count
 * and seed give an equal map; each topic's parent comes from the shape's formula and every edge
 * points from parent to child. The three writers share writeNested, which walks the edges
 * depth-first from each topic no edge points to. A per-format callback opens each element, and
 * writeNested closes every element it opens.
 */
#include "MapGenerator.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QXmlStreamWriter>

#include <cmath>
#include <random>

namespace MapGenerator {

QString shapeName(Shape shape)
{
    switch (shape) {
    case Shape::balanced:
        return QStringLiteral("balanced");
    case Shape::chain:
        return QStringLiteral("chain");
    case Shape::fan:
        return QStringLiteral("fan");
    }
    // Reached only for a value outside the three enumerators, giving an empty name.
    return {};
}

namespace {

// Deterministic UUIDs: two 64-bit draws from the seeded engine, with the version bits set.
QUuid nextId(std::mt19937_64 &rng)
{
    const quint64 hi = rng();
    const quint64 lo = rng();
    // Spreads the 128 drawn bits over QUuid's fields in order: the top 32 bits of hi, its two
    // lower 16-bit halves, then the eight bytes of lo from the highest.
    QUuid id(uint(hi >> 32), ushort(hi >> 16), ushort(hi), uchar(lo >> 56), uchar(lo >> 48), uchar(lo >> 40),
        uchar(lo >> 32), uchar(lo >> 24), uchar(lo >> 16), uchar(lo >> 8), uchar(lo));
    return id;
}

double unit(std::mt19937_64 &rng)
{
    // Keeps the top 53 bits of a draw and scales by 2^-53, giving a double in [0, 1).
    return double(rng() >> 11) * (1.0 / 9007199254740992.0);
}

QString smallPngBase64()
{
    // A 16 x 16 gradient, red rising with x and green with y, saved as PNG and then base64 text,
    // the form stored in imageData.
    QImage image(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, qRgba(x * 16, y * 16, 128, 255));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(png.toBase64());
}

} // namespace

MindMap generate(Shape shape, int count, quint64 seed)
{
    std::mt19937_64 rng(seed);
    // Static, so the PNG is encoded once per process and shared by every generated map.
    static const QString image = smallPngBase64();

    MindMap map { MindMap::Blank {} };
    map.title = QStringLiteral("Generated %1 %2").arg(shapeName(shape)).arg(count);
    map.nodes.reserve(count);
    map.edges.reserve(count);
    QList<QUuid> ids;
    ids.reserve(count);
    // About one topic per 250 x 250 points, as in a laid-out map.
    const double side = 250 * std::sqrt(double(count));
    for (int i = 0; i < count; ++i) {
        Node n;
        n.id = nextId(rng);
        n.title = QStringLiteral("Topic %1").arg(i);
        n.notes = QStringLiteral("Notes for topic %1: a line of text that stands for what users write.").arg(i);
        // With count 10,000, side is 25,000, so both coordinates are whole numbers in [0, 25,000).
        n.position = Point(std::floor(unit(rng) * side), std::floor(unit(rng) * side));
        n.style = NodeStyle::defaultStyle();
        // Topics 99, 199, 299 and so on carry the image.
        if (i % 100 == 99)
            n.imageData = image;
        ids.append(n.id);
        map.nodes.append(std::move(n));
        // Topic 0 is the root and gets no edge.
        if (i == 0)
            continue;
        qsizetype parent = 0;
        switch (shape) {
        case Shape::balanced:
            // Topic i hangs from (i - 1) / 5: topics 1-5 from 0, 6-10 from 1. Every shape's parent
            // index is below i, so ids.at(parent) is already filled.
            parent = (i - 1) / 5;
            break;
        case Shape::chain:
            parent = i - 1;
            break;
        case Shape::fan:
            parent = 0;
            break;
        }
        Edge e;
        // Every topic after the first draws six values in the same order whatever the shape, so
        // one seed and count give the same ids and positions in all three shapes.
        e.id = nextId(rng);
        e.from = ids.at(parent);
        e.to = ids.at(i);
        e.style = EdgeStyle::standard();
        map.edges.append(std::move(e));
    }
    return map;
}

namespace {

// The map's forest as nested XML elements, depth-first with an explicit stack (topic index,
// next child position); open(xml, topic) writes one topic's start tag and attributes. Each
// topic is written once, so a map with a cycle still ends.
template <typename Open> void writeNested(QXmlStreamWriter &xml, const MindMap &map, Open open)
{
    // Edges to an id with no topic are dropped; edges from such an id are recorded but never
    // reached.
    QHash<QUuid, QList<qsizetype>> children;
    QSet<QUuid> targets;
    QHash<QUuid, qsizetype> index;
    for (qsizetype i = 0; i < map.nodes.size(); ++i)
        index.insert(map.nodes.at(i).id, i);
    for (const Edge &e : map.edges) {
        if (index.contains(e.to))
            children[e.from].append(index.value(e.to));
        targets.insert(e.to);
    }
    QList<std::pair<qsizetype, qsizetype>> stack;
    QList<bool> written(map.nodes.size(), false);
    // Roots are topics no edge points to, so topics on a cycle that no root reaches are left out.
    for (qsizetype r = 0; r < map.nodes.size(); ++r) {
        if (targets.contains(map.nodes.at(r).id) || written.at(r))
            continue;
        written[r] = true;
        stack.append({ r, 0 });
        open(xml, map.nodes.at(r));
        while (!stack.isEmpty()) {
            // The reference into the stack's last entry is used only before the append, which may
            // reallocate the list; next++ advances it in place so the walk resumes at the
            // following child once that child's subtree closes.
            auto &[topic, next] = stack.last();
            // value() returns a copy held by the reference; a topic with no children gets an empty
            // list and is closed at once.
            const QList<qsizetype> &kids = children.value(map.nodes.at(topic).id);
            if (next < kids.size()) {
                const qsizetype child = kids.at(next++);
                // A child already written, shared by two parents or on a cycle, is skipped, so
                // each topic appears once, under the first parent reached.
                if (written.at(child))
                    continue;
                written[child] = true;
                stack.append({ child, 0 });
                open(xml, map.nodes.at(child));
            } else {
                // Matches the start element open() wrote for this topic.
                xml.writeEndElement();
                stack.removeLast();
            }
        }
    }
}

} // namespace

QByteArray freeMindText(const MindMap &map)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    // No XML declaration is written; the root element wraps every top-level topic.
    xml.writeStartElement(QStringLiteral("map"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0.1"));
    // Only titles are written; notes and images are left out.
    writeNested(xml, map, [](QXmlStreamWriter &w, const Node &n) {
        w.writeStartElement(QStringLiteral("node"));
        w.writeAttribute(QStringLiteral("TEXT"), n.title);
    });
    xml.writeEndElement();
    return out;
}

namespace {

// One <richcontent> page of the kind Freeplane writes: indented XHTML, a paragraph per line.
void writeRichContent(QXmlStreamWriter &xml, const QString &type, const QString &text)
{
    // Whitespace text between the tags gives the indentation; richcontent is closed here, while
    // the caller's node stays open for its children.
    xml.writeStartElement(QStringLiteral("richcontent"));
    xml.writeAttribute(QStringLiteral("TYPE"), type);
    xml.writeCharacters(QStringLiteral("\n"));
    xml.writeStartElement(QStringLiteral("html"));
    xml.writeCharacters(QStringLiteral("\n  "));
    xml.writeEmptyElement(QStringLiteral("head"));
    xml.writeCharacters(QStringLiteral("\n  "));
    xml.writeStartElement(QStringLiteral("body"));
    // Each line becomes one paragraph; an empty text still gives one empty paragraph.
    for (const QString &line : text.split(u'\n')) {
        xml.writeCharacters(QStringLiteral("\n    "));
        xml.writeTextElement(QStringLiteral("p"), line);
    }
    xml.writeCharacters(QStringLiteral("\n  "));
    xml.writeEndElement();
    xml.writeCharacters(QStringLiteral("\n"));
    xml.writeEndElement();
    xml.writeCharacters(QStringLiteral("\n"));
    xml.writeEndElement();
}

} // namespace

QByteArray freeMindRichText(const MindMap &map)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartElement(QStringLiteral("map"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("freeplane 1.5.9"));
    qsizetype count = 0;
    writeNested(xml, map, [&count](QXmlStreamWriter &w, const Node &n) {
        w.writeStartElement(QStringLiteral("node"));
        // count rises in write order, so topics 0, 10, 20 and so on of the depth-first walk get a
        // NODE page instead of a TEXT attribute.
        if (count++ % 10 != 0)
            w.writeAttribute(QStringLiteral("TEXT"), n.title);
        else
            writeRichContent(w, QStringLiteral("NODE"), n.title);
        if (!n.notes.isEmpty())
            writeRichContent(w, QStringLiteral("NOTE"), n.notes);
    });
    xml.writeEndElement();
    return out;
}

QByteArray opmlText(const MindMap &map)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartElement(QStringLiteral("opml"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    // Outlines go inside body; the two closes at the end close body and then opml.
    xml.writeStartElement(QStringLiteral("body"));
    writeNested(xml, map, [](QXmlStreamWriter &w, const Node &n) {
        w.writeStartElement(QStringLiteral("outline"));
        w.writeAttribute(QStringLiteral("text"), n.title);
        // An empty note writes no attribute.
        if (!n.notes.isEmpty())
            w.writeAttribute(QStringLiteral("_note"), n.notes);
    });
    xml.writeEndElement();
    xml.writeEndElement();
    return out;
}

} // namespace MapGenerator
