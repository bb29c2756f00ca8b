/*
 * Converts a MindMap to and from its JSON document text. Encoding walks the map with Encoder,
 * which writes each object's keys in ascending order through a JsonTextWriter presized by
 * expectedSize, leaves out absent optional fields, and discards all text once the writer fails.
 * Decoding walks the bytes with Decoder over a JsonPullReader: each object reader lists its
 * required keys, reads the keys it knows, skips the rest and stops at the first wrong value,
 * missing required key or null in a required place. Both directions use the same EnumTexts tables,
 * UUID and date text helpers, and the [x, y] array form for points.
 */
#include "model/DocumentJson.h"

#include "model/IsoDate.h"
#include "model/JsonPullReader.h"
#include "model/JsonTextWriter.h"
#include "model/Utf8Text.h"
#include "model/UuidText.h"

#include <array>
#include <cstring>

namespace {

// Compares a key with a name written in the code. QByteArrayView's own comparison would
// search the literal for its end on every call; here its length is known when compiling.
template <std::size_t N> bool keyIs(QByteArrayView key, const char (&name)[N])
{
    // The size check comes first, so memcmp never reads past a shorter key; N - 1 drops the
    // literal's terminating zero, e.g. "id" has N = 3 and matches only a two-byte key.
    return key.size() == qsizetype(N - 1) && std::memcmp(key.data(), name, N - 1) == 0;
}

// Finds an enumerator's document text by scanning EnumTexts<E>::cases in order, the same table
// Decoder::enumeration scans the other way; an enumerator with no entry yields an empty text.
template <typename E> const char *textOf(E value)
{
    for (const auto &[e, text] : EnumTexts<E>::cases)
        if (e == value)
            return text;
    return "";
}

// Writes a map with the keys of every object in ascending order.
class Encoder
{
public:
    // The estimate only presizes the writer's buffer; the text may still grow past it.
    explicit Encoder(qsizetype expectedSize)
        : w(expectedSize)
    {
    }

    // The whole map is written before the writer is checked, so a failure anywhere discards every
    // byte and gives nullopt rather than a partial document.
    std::optional<QByteArray> run(const MindMap &map, QString *error)
    {
        mindMap(map);
        if (w.failed()) {
            if (error)
                *error = w.error();
            return std::nullopt;
        }
        return w.take();
    }

private:
    // Holds the output text and the failure state that list and run check.
    JsonTextWriter w;

    // An enum is written as its text from the same table the decoder matches against.
    template <typename E> void enumeration(E value) { w.rawString(textOf(value)); }

    void uuid(const QUuid &id)
    {
        // The buffer holds exactly UuidText::length characters with no terminator, so the view
        // passes the length explicitly.
        char text[UuidText::length];
        UuidText::write(text, id);
        w.rawString(QByteArrayView(text, UuidText::length));
    }

    // A date IsoDate::write rejects fails the whole encode instead of being left out, since
    // createdAt and updatedAt are required when reading.
    void date(const QDateTime &value)
    {
        char text[IsoDate::length];
        if (IsoDate::write(text, value))
            w.rawString(QByteArrayView(text, IsoDate::length));
        else
            w.fail(QStringLiteral("not a valid date between the years 0001 and 9999"));
    }

    // A point is the two-element array [x, y], the form Decoder::pairOfNumbers expects.
    void point(const Point &p)
    {
        w.beginArray();
        w.number(p.x);
        w.number(p.y);
        w.endArray();
    }

    // A rect is two nested pairs, origin then size, e.g. origin (10, 20) with size 300 × 100
    // becomes [[10, 20], [300, 100]]; the size is wrapped in a Point only to reuse the pair
    // writer.
    void rect(const Rect &r)
    {
        w.beginArray();
        point(r.origin);
        point(Point(r.size.width, r.size.height));
        w.endArray();
    }

    // Writes the key and an array holding one entry per item, each written by a member function
    // pointer such as &Encoder::edge.
    template <std::size_t N, typename T, typename WriteOne>
    void list(const char (&key)[N], const SharedList<T> &items, WriteOne writeOne)
    {
        w.key(key);
        w.beginArray();
        for (const T &item : items) {
            (this->*writeOne)(item);
            // Returning without endArray leaves the array open, which does no harm because run
            // discards the text once the writer has failed.
            if (w.failed())
                return; // the text is of no use any more; stop early on large maps
        }
        w.endArray();
    }

    // Keys are written in ascending byte order (canvas, createdAt, edges, …); a new field must go
    // at its sorted position to keep that. regions, relationships and hierarchical are always
    // written, even when empty, though the reader lets them be missing.
    void mindMap(const MindMap &m)
    {
        w.beginObject();
        w.key("canvas");
        canvas(m.canvas);
        w.key("createdAt");
        date(m.createdAt);
        list("edges", m.edges, &Encoder::edge);
        w.key("hierarchical");
        hierarchical(m.hierarchical);
        w.key("layout");
        enumeration(m.layout);
        list("nodes", m.nodes, &Encoder::node);
        list("regions", m.regions, &Encoder::region);
        list("relationships", m.relationships, &Encoder::relationship);
        w.key("title");
        w.string(m.title);
        w.key("updatedAt");
        date(m.updatedAt);
        w.key("version");
        w.integer(m.version);
        w.endObject();
    }

    // themeId is left out when absent; the reader accepts a missing key and null alike.
    void canvas(const CanvasConfig &c)
    {
        w.beginObject();
        w.key("background");
        w.string(c.background);
        w.key("grid");
        w.boolean(c.grid);
        w.key("snap");
        w.boolean(c.snap);
        if (c.themeId) {
            w.key("themeId");
            w.string(*c.themeId);
        }
        w.endObject();
    }

    // All nine members are written, the nine keys the reader requires whenever this object is
    // present.
    void hierarchical(const HierarchicalConfig &h)
    {
        w.beginObject();
        w.key("decayFunction");
        enumeration(h.decayFunction);
        w.key("edgeSizing");
        w.boolean(h.edgeSizing);
        w.key("leafEdgeWidth");
        w.number(h.leafEdgeWidth);
        w.key("leafFontSize");
        w.number(h.leafFontSize);
        w.key("leafPadding");
        w.number(h.leafPadding);
        w.key("nodeSizing");
        w.boolean(h.nodeSizing);
        w.key("rootEdgeWidth");
        w.number(h.rootEdgeWidth);
        w.key("rootFontSize");
        w.number(h.rootFontSize);
        w.key("rootPadding");
        w.number(h.rootPadding);
        w.endObject();
    }

    // Optional members appear only when set, slotted between the always-written ones in key order,
    // so icon comes before id and imageData after it.
    void node(const Node &n)
    {
        w.beginObject();
        if (n.aiGenerated) {
            w.key("aiGenerated");
            w.boolean(*n.aiGenerated);
        }
        if (n.badge) {
            w.key("badge");
            enumeration(*n.badge);
        }
        if (n.emoji) {
            w.key("emoji");
            w.string(*n.emoji);
        }
        // The icon is written inline as an object of type and value, the two keys optionalIcon
        // requires.
        if (n.icon) {
            w.key("icon");
            w.beginObject();
            w.key("type");
            enumeration(n.icon->type);
            w.key("value");
            w.string(n.icon->value);
            w.endObject();
        }
        w.key("id");
        uuid(n.id);
        if (n.imageData) {
            w.key("imageData");
            w.string(*n.imageData);
        }
        w.key("notes");
        w.string(n.notes);
        w.key("position");
        point(n.position);
        w.key("style");
        nodeStyle(n.style);
        w.key("title");
        w.string(n.title);
        if (n.url) {
            w.key("url");
            w.string(*n.url);
        }
        w.endObject();
    }

    // Only fillGradient is left out when absent; bold and italic are always written.
    void nodeStyle(const NodeStyle &s)
    {
        w.beginObject();
        w.key("bold");
        w.boolean(s.bold);
        w.key("fill");
        w.string(s.fill);
        if (s.fillGradient) {
            w.key("fillGradient");
            w.string(*s.fillGradient);
        }
        w.key("iconSize");
        w.number(s.iconSize);
        w.key("italic");
        w.boolean(s.italic);
        w.key("shape");
        enumeration(s.shape);
        w.key("stroke");
        w.string(s.stroke);
        w.key("textColor");
        w.string(s.textColor);
        w.endObject();
    }

    // An edge without a bend has no controlPointOffset key at all; from, id and to are UUID texts.
    void edge(const Edge &e)
    {
        w.beginObject();
        if (e.controlPointOffset) {
            w.key("controlPointOffset");
            point(*e.controlPointOffset);
        }
        w.key("from");
        uuid(e.from);
        w.key("id");
        uuid(e.id);
        w.key("label");
        w.string(e.label);
        w.key("style");
        edgeStyle(e.style);
        w.key("to");
        uuid(e.to);
        w.endObject();
    }

    // taper is written in place as a nested object whose keys are also in ascending order.
    void edgeStyle(const EdgeStyle &s)
    {
        w.beginObject();
        w.key("arrowHead");
        enumeration(s.arrowHead);
        w.key("color");
        w.string(s.color);
        w.key("dashed");
        w.boolean(s.dashed);
        w.key("taper");
        w.beginObject();
        w.key("easing");
        enumeration(s.taper.easing);
        w.key("endWidth");
        w.number(s.taper.endWidth);
        w.key("startWidth");
        w.number(s.taper.startWidth);
        w.endObject();
        w.endObject();
    }

    void relationship(const Relationship &r)
    {
        w.beginObject();
        w.key("color");
        w.string(r.color);
        if (r.controlPointOffset) {
            w.key("controlPointOffset");
            point(*r.controlPointOffset);
        }
        w.key("from");
        uuid(r.from);
        w.key("id");
        uuid(r.id);
        w.key("label");
        w.string(r.label);
        w.key("to");
        uuid(r.to);
        w.endObject();
    }

    // rect uses the nested-pair form of rect() above.
    void region(const Region &r)
    {
        w.beginObject();
        w.key("color");
        w.string(r.color);
        w.key("id");
        uuid(r.id);
        w.key("label");
        w.string(r.label);
        w.key("rect");
        rect(r.rect);
        w.endObject();
    }
};

// A close upper guess of the text's size, so the writer rarely has to grow its buffer.
qsizetype expectedSize(const MindMap &map)
{
    // Fixed allowances per item plus the lengths of the texts that vary most; e.g. 100 nodes with
    // empty titles and notes, 99 edges and nothing else give 2048 + 99 × 600 + 100 × 650 = 126448.
    qsizetype size = 2048 + map.edges.size() * 600 + map.relationships.size() * 400 + map.regions.size() * 350;
    for (const Node &n : map.nodes) {
        size += 650 + n.title.size() + n.notes.size();
        // Embedded image data is added at its full length.
        if (n.imageData)
            size += n.imageData->size();
        if (n.url)
            size += n.url->size() + 16;
    }
    return size;
}

// Reads a map from the bytes, member by member, failing on the first value the format
// does not allow.
class Decoder
{
public:
    // The reader works over the caller's bytes, which must stay alive while the decoder reads.
    explicit Decoder(QByteArrayView bytes)
        : r(bytes)
    {
    }

    // Starts from a blank map, checks the first token's kind to give a specific message for an
    // empty, malformed or non-object document, then reads the object and requires r.finish() to
    // succeed as well. Only when both succeed is the map returned; otherwise the reader's error is
    // copied to *error.
    std::optional<MindMap> run(QString *error)
    {
        MindMap map { MindMap::Blank {} };
        const Kind kind = r.peek();
        if (kind == Kind::End)
            r.failSyntax("the document is empty");
        else if (kind == Kind::Invalid)
            r.failUnexpected();
        else if (kind != Kind::Object)
            r.fail(QStringLiteral("the document is not a JSON object"));
        else if (mindMap(map) && r.finish())
            return map;
        if (error)
            *error = r.error();
        return std::nullopt;
    }

private:
    using Kind = JsonPullReader::Kind;
    // Its failure state is what each reading step checks through r.failed().
    JsonPullReader r;
    // Colour texts repeat across thousands of topics; equal texts share one string.
    std::array<QString, 8> m_recentTexts;
    // Slot of m_recentTexts to overwrite next; it cycles through 0 to 7, so the ninth distinct
    // text replaces the first.
    int m_nextRecent = 0;

    // Quotes a value for an error message, cut to its first 60 bytes with the cut marked, e.g. a
    // 75-byte value shows 60 bytes followed by ...".
    static QString quoted(QByteArrayView utf8)
    {
        constexpr qsizetype limit = 60;
        const QString text = QString::fromUtf8(utf8.first(qMin(utf8.size(), limit)));
        return u'"' + text + (utf8.size() > limit ? QStringLiteral("...\"") : QStringLiteral("\""));
    }

    // True when every byte is below 0x80; an empty view counts as ASCII.
    static bool isAscii(QByteArrayView utf8)
    {
        for (char c : utf8)
            if (uchar(c) >= 0x80)
                return false;
        return true;
    }

    // The bit of a required key in `seen` (its position in the object's list), or 0.
    template <std::size_t N>
    static unsigned requiredBit(const std::array<QByteArrayView, N> &required, QByteArrayView key)
    {
        // Bit i stands for required[i], so a list must fit in the bits of unsigned; the longest
        // here has nine keys. An optional or unknown key gives 0 and leaves seen unchanged.
        for (std::size_t i = 0; i < N; ++i)
            if (key == required[i])
                return 1u << i;
        return 0;
    }

    // False, naming the first required key that was not seen.
    template <std::size_t N> bool hasAll(unsigned seen, const std::array<QByteArrayView, N> &required)
    {
        // A reader that already failed keeps its own error rather than having it replaced by a
        // missing-key message for a half-read object.
        if (r.failed())
            return false;
        // Reports the first missing key in list order, e.g. seen = 0b101 for three required keys
        // names required[1].
        for (std::size_t i = 0; i < N; ++i) {
            if (!(seen & (1u << i))) {
                r.failMember(required[i], QStringLiteral("required key is missing"));
                return false;
            }
        }
        return true;
    }

    // A required value may not be null.
    // Reads an object's members: `member` reads the value of a key it knows (true on success)
    // and gives no value for any other key, which is skipped; every required key must appear.
    template <std::size_t N, typename Member> bool members(const std::array<QByteArrayView, N> &required, Member member)
    {
        // seen gathers one bit per required key found; a repeated key sets its bit again and its
        // value is simply read once more.
        unsigned seen = 0;
        QByteArrayView key;
        // nextMember is false both at the object's end and on an error; hasAll tells the two apart
        // through r.failed().
        while (r.nextMember(key)) {
            seen |= requiredBit(required, key);
            const std::optional<bool> known = member(key);
            // A known key's reader returns its own success; for an unknown key (nullopt) the value
            // is skipped whatever its type, so extra keys are tolerated.
            if (!(known ? *known : r.skipValue()))
                return false;
        }
        return hasAll(seen, required);
    }

    // Only peeks, so a non-null value is still there for the caller to read.
    bool notNull()
    {
        if (r.peek() != Kind::Null)
            return true;
        r.fail(QStringLiteral("required value is null"));
        return false;
    }

    // An optional value that is null is consumed and counts as missing.
    bool consumeNull() { return r.peek() == Kind::Null && r.readNull(); }

    // Required objects reject null here; optional ones consume null first and then call
    // r.beginObject directly.
    bool beginObject() { return notNull() && r.beginObject(); }

    bool text(QString &out) { return notNull() && r.readString(out); }

    // An optional text whose missing value is the empty text.
    bool textOrEmpty(QString &out)
    {
        // null gives the empty text; a missing key never reaches here, so the field keeps its
        // starting value.
        if (consumeNull()) {
            out.clear();
            return true;
        }
        return r.readString(out);
    }

    bool optionalText(std::optional<QString> &out)
    {
        if (consumeNull()) {
            out.reset();
            return true;
        }
        // Read into a local first, so out is left untouched when the string fails.
        QString value;
        if (!r.readString(value))
            return false;
        out = std::move(value);
        return true;
    }

    // Reads the string as raw UTF-8 and, for repeated ASCII texts such as colours, hands out a
    // copy of an earlier QString, so equal texts share one buffer through Qt's implicit sharing.
    bool sharedText(QString &out)
    {
        QByteArrayView utf8;
        if (!notNull() || !r.readString(utf8))
            return false;
        for (const QString &recent : m_recentTexts) {
            // Sizes are compared first so the Latin-1 comparison only runs on equal lengths; every
            // cached text is ASCII, so input with any byte above 0x7F can never match one.
            if (recent.size() == utf8.size() && QLatin1StringView(utf8) == recent) {
                out = recent;
                return true;
            }
        }
        // Non-ASCII texts are decoded but not cached, since their byte count and character count
        // differ.
        out = utf8ToText(utf8);
        if (!isAscii(utf8)) // only ASCII texts compare correctly byte for character above
            return true;
        m_recentTexts[m_nextRecent] = out;
        m_nextRecent = (m_nextRecent + 1) % int(m_recentTexts.size());
        return true;
    }

    bool number(double &out) { return notNull() && r.readDouble(out); }

    bool boolean(bool &out) { return notNull() && r.readBoolean(out); }

    // null yields the fallback; a missing key never reaches here, so the field keeps its starting
    // value.
    bool optionalBoolean(bool &out, bool fallback)
    {
        if (consumeNull()) {
            out = fallback;
            return true;
        }
        return r.readBoolean(out);
    }

    // A UUID must be a string UuidText::parse accepts; anything else fails with the value quoted.
    bool uuid(QUuid &out)
    {
        QByteArrayView utf8;
        if (!notNull() || !r.readString(utf8))
            return false;
        const std::optional<QUuid> id = UuidText::parse(utf8);
        if (!id) {
            r.fail(quoted(utf8) + QStringLiteral(" is not a valid UUID"));
            return false;
        }
        out = *id;
        return true;
    }

    bool date(QDateTime &out)
    {
        QByteArrayView utf8;
        if (!notNull() || !r.readString(utf8))
            return false;
        // IsoDate::parse is the reading side of the IsoDate::write used by Encoder::date.
        std::optional<QDateTime> value = IsoDate::parse(utf8);
        if (!value) {
            r.fail(quoted(utf8) + QStringLiteral(" is not a valid date"));
            return false;
        }
        out = std::move(*value);
        return true;
    }

    // Matches the string byte for byte against EnumTexts<E>::cases, so letter case must match
    // exactly, and the first matching case wins.
    template <typename E> bool enumeration(E &out)
    {
        QByteArrayView utf8;
        if (!notNull() || !r.readString(utf8))
            return false;
        for (const auto &[e, text] : EnumTexts<E>::cases) {
            if (utf8 == QByteArrayView(text)) {
                out = e;
                return true;
            }
        }
        r.fail(quoted(utf8) + QStringLiteral(" is not a valid value"));
        return false;
    }

    template <typename E> bool optionalEnumeration(std::optional<E> &out)
    {
        if (consumeNull()) {
            out.reset();
            return true;
        }
        // The value is copied to out only after a match, so a failed read leaves out unchanged.
        E value {};
        if (!enumeration(value))
            return false;
        out = value;
        return true;
    }

    // Reads exactly two numbers from an array into a and b; expected names the wanted shape in
    // messages. A malformed token or end of input takes the reader's own message, any other wrong
    // type gets "expected …". E.g. [1, 2] succeeds; [1], [1, 2, 3] and [1, "2"] fail.
    bool pairOfNumbers(double &a, double &b, const QString &expected)
    {
        const Kind kind = r.peek();
        if (kind != Kind::Array) {
            if (kind == Kind::Invalid || kind == Kind::End)
                r.failUnexpected();
            else
                r.fail(QStringLiteral("expected %1").arg(expected));
            return false;
        }
        // peek has just confirmed an array here.
        r.beginArray();
        for (double *target : { &a, &b }) {
            // false before two elements means the array is too short, unless the reader failed on
            // bad syntax and already holds a message.
            if (!r.nextElement()) {
                if (!r.failed())
                    r.fail(QStringLiteral("expected %1").arg(expected));
                return false;
            }
            if (r.peek() != Kind::Number) {
                if (r.peek() == Kind::Invalid || r.peek() == Kind::End)
                    r.failUnexpected();
                else
                    r.fail(QStringLiteral("expected %1").arg(expected));
                return false;
            }
            // a is stored before b is checked, so a may change even when the pair fails.
            if (!r.readDouble(*target))
                return false;
        }
        // A third element makes the array too long.
        if (r.nextElement()) {
            r.fail(QStringLiteral("expected %1").arg(expected));
            return false;
        }
        // nextElement is also false after an error, so the reader's state decides.
        return !r.failed();
    }

    bool point(Point &out)
    {
        // notNull runs first so a null point reports "required value is null" rather than the
        // shape message.
        return notNull() && pairOfNumbers(out.x, out.y, QStringLiteral("an array of two numbers"));
    }

    bool optionalPoint(std::optional<Point> &out)
    {
        if (consumeNull()) {
            out.reset();
            return true;
        }
        Point p;
        if (!point(p))
            return false;
        out = p;
        return true;
    }

    bool rect(Rect &out)
    {
        // Reads [[x, y], [width, height]], e.g. [[0, 0], [100, 50]] gives origin (0, 0) and size
        // 100 × 50.
        static const QString expected = QStringLiteral("an array of two arrays of two numbers");
        if (!notNull())
            return false;
        const Kind kind = r.peek();
        if (kind != Kind::Array) {
            if (kind == Kind::Invalid || kind == Kind::End)
                r.failUnexpected();
            else
                r.fail(QStringLiteral("expected %1").arg(expected));
            return false;
        }
        r.beginArray();
        // Stops at the first step that fails; the last nextElement must be false, so a third inner
        // array fails.
        if (!r.nextElement() || !pairOfNumbers(out.origin.x, out.origin.y, expected) || !r.nextElement()
            || !pairOfNumbers(out.size.width, out.size.height, expected) || r.nextElement()) {
            // The shape message is added only when no step has already set a more specific one.
            if (!r.failed())
                r.fail(QStringLiteral("expected %1").arg(expected));
            return false;
        }
        return !r.failed();
    }

    // Clears out first, so a repeated key replaces the list rather than appending. Each item
    // starts default-constructed and is read through a member function pointer; the first bad item
    // fails the whole list, and an empty array gives an empty list.
    template <typename T, typename ReadOne> bool list(SharedList<T> &out, ReadOne readOne)
    {
        out.clear();
        if (!notNull() || !r.beginArray())
            return false;
        while (r.nextElement()) {
            T item {};
            if (!(this->*readOne)(item))
                return false;
            out.append(std::move(item));
        }
        return !r.failed();
    }

    template <typename T, typename ReadOne> bool optionalList(SharedList<T> &out, ReadOne readOne)
    {
        // null clears the list; a missing key leaves the list at its starting value.
        if (consumeNull()) {
            out.clear();
            return true;
        }
        return list(out, readOne);
    }

    bool mindMap(MindMap &m)
    {
        // The keys a document must have; relationships, regions and hierarchical may be missing or
        // null, and any other key is skipped.
        static constexpr std::array<QByteArrayView, 8> required { "version", "title", "createdAt", "updatedAt", "nodes",
            "edges", "layout", "canvas" };
        if (!beginObject())
            return false;
        return members(required, [&](QByteArrayView key) -> std::optional<bool> {
            if (keyIs(key, "version"))
                return notNull() && r.readInteger(m.version);
            if (keyIs(key, "title"))
                return text(m.title);
            if (keyIs(key, "createdAt"))
                return date(m.createdAt);
            if (keyIs(key, "updatedAt"))
                return date(m.updatedAt);
            if (keyIs(key, "nodes"))
                return list(m.nodes, &Decoder::node);
            if (keyIs(key, "edges"))
                return list(m.edges, &Decoder::edge);
            if (keyIs(key, "layout"))
                return enumeration(m.layout);
            if (keyIs(key, "canvas"))
                return canvas(m.canvas);
            if (keyIs(key, "relationships"))
                return optionalList(m.relationships, &Decoder::relationship);
            if (keyIs(key, "regions"))
                return optionalList(m.regions, &Decoder::region);
            if (keyIs(key, "hierarchical"))
                return optionalHierarchical(m.hierarchical);
            return std::nullopt;
        });
    }

    bool node(Node &n)
    {
        // Only these four are required; every other node field may be missing or null.
        static constexpr std::array<QByteArrayView, 4> required { "id", "title", "position", "style" };
        if (!beginObject())
            return false;
        return members(required, [&](QByteArrayView key) -> std::optional<bool> {
            if (keyIs(key, "id"))
                return uuid(n.id);
            if (keyIs(key, "title"))
                return text(n.title);
            if (keyIs(key, "position"))
                return point(n.position);
            if (keyIs(key, "style"))
                return nodeStyle(n.style);
            if (keyIs(key, "notes"))
                return textOrEmpty(n.notes);
            if (keyIs(key, "icon"))
                return optionalIcon(n.icon);
            if (keyIs(key, "badge"))
                return optionalEnumeration(n.badge);
            if (keyIs(key, "aiGenerated"))
                return optionalBoolean(n.aiGenerated);
            if (keyIs(key, "emoji"))
                return optionalText(n.emoji);
            if (keyIs(key, "url"))
                return optionalText(n.url);
            if (keyIs(key, "imageData"))
                return optionalText(n.imageData);
            return std::nullopt; // also "imageRef", which no field holds
        });
    }

    // Overload for a field with no default: null resets it to absent, unlike optionalBoolean(bool
    // &, bool), which substitutes a fallback.
    bool optionalBoolean(std::optional<bool> &out)
    {
        if (consumeNull()) {
            out.reset();
            return true;
        }
        bool value;
        if (!r.readBoolean(value))
            return false;
        out = value;
        return true;
    }

    bool optionalIcon(std::optional<IconRef> &out)
    {
        static constexpr std::array<QByteArrayView, 2> required { "type", "value" };
        // null is consumed before reading, so the reader's beginObject is called directly; the
        // icon is read into a local and moved to out only once type and value are both present.
        if (consumeNull()) {
            out.reset();
            return true;
        }
        IconRef icon;
        if (!r.beginObject())
            return false;
        const bool ok = members(required, [&](QByteArrayView key) -> std::optional<bool> {
            if (keyIs(key, "type"))
                return enumeration(icon.type);
            if (keyIs(key, "value"))
                return text(icon.value);
            return std::nullopt;
        });
        if (!ok)
            return false;
        out = std::move(icon);
        return true;
    }

    bool nodeStyle(NodeStyle &s)
    {
        // Colours go through sharedText; bold and italic are optional and become false when null.
        static constexpr std::array<QByteArrayView, 5> required { "fill", "stroke", "textColor", "shape", "iconSize" };
        if (!beginObject())
            return false;
        return members(required, [&](QByteArrayView key) -> std::optional<bool> {
            if (keyIs(key, "fill"))
                return sharedText(s.fill);
            if (keyIs(key, "stroke"))
                return sharedText(s.stroke);
            if (keyIs(key, "textColor"))
                return sharedText(s.textColor);
            if (keyIs(key, "shape"))
                return enumeration(s.shape);
            if (keyIs(key, "iconSize"))
                return number(s.iconSize);
            if (keyIs(key, "bold"))
                return optionalBoolean(s.bold, false);
            if (keyIs(key, "italic"))
                return optionalBoolean(s.italic, false);
            if (keyIs(key, "fillGradient"))
                return optionalText(s.fillGradient);
            return std::nullopt;
        });
    }

    bool edge(Edge &e)
    {
        // label is required and may not be null, though it may be an empty string.
        static constexpr std::array<QByteArrayView, 5> required { "id", "from", "to", "label", "style" };
        if (!beginObject())
            return false;
        return members(required, [&](QByteArrayView key) -> std::optional<bool> {
            if (keyIs(key, "id"))
                return uuid(e.id);
            if (keyIs(key, "from"))
                return uuid(e.from);
            if (keyIs(key, "to"))
                return uuid(e.to);
            if (keyIs(key, "label"))
                return text(e.label);
            if (keyIs(key, "style"))
                return edgeStyle(e.style);
            if (keyIs(key, "controlPointOffset"))
                return optionalPoint(e.controlPointOffset);
            return std::nullopt;
        });
    }

    bool edgeStyle(EdgeStyle &s)
    {
        // taper is required and must itself hold all three of its keys.
        static constexpr std::array<QByteArrayView, 4> required { "color", "dashed", "arrowHead", "taper" };
        if (!beginObject())
            return false;
        return members(required, [&](QByteArrayView key) -> std::optional<bool> {
            if (keyIs(key, "color"))
                return sharedText(s.color);
            if (keyIs(key, "dashed"))
                return boolean(s.dashed);
            if (keyIs(key, "arrowHead"))
                return enumeration(s.arrowHead);
            if (keyIs(key, "taper"))
                return taper(s.taper);
            return std::nullopt;
        });
    }

    bool taper(EdgeStyle::TaperConfig &t)
    {
        static constexpr std::array<QByteArrayView, 3> required { "startWidth", "endWidth", "easing" };
        if (!beginObject())
            return false;
        return members(required, [&](QByteArrayView key) -> std::optional<bool> {
            if (keyIs(key, "startWidth"))
                return number(t.startWidth);
            if (keyIs(key, "endWidth"))
                return number(t.endWidth);
            if (keyIs(key, "easing"))
                return enumeration(t.easing);
            return std::nullopt;
        });
    }

    bool relationship(Relationship &rel)
    {
        // Like an edge but with a colour instead of a style object.
        static constexpr std::array<QByteArrayView, 5> required { "id", "from", "to", "label", "color" };
        if (!beginObject())
            return false;
        return members(required, [&](QByteArrayView key) -> std::optional<bool> {
            if (keyIs(key, "id"))
                return uuid(rel.id);
            if (keyIs(key, "from"))
                return uuid(rel.from);
            if (keyIs(key, "to"))
                return uuid(rel.to);
            if (keyIs(key, "label"))
                return text(rel.label);
            if (keyIs(key, "color"))
                return sharedText(rel.color);
            if (keyIs(key, "controlPointOffset"))
                return optionalPoint(rel.controlPointOffset);
            return std::nullopt;
        });
    }

    bool region(Region &reg)
    {
        // rect must have the nested-pair form that rect() reads.
        static constexpr std::array<QByteArrayView, 4> required { "id", "label", "color", "rect" };
        if (!beginObject())
            return false;
        return members(required, [&](QByteArrayView key) -> std::optional<bool> {
            if (keyIs(key, "id"))
                return uuid(reg.id);
            if (keyIs(key, "label"))
                return text(reg.label);
            if (keyIs(key, "color"))
                return sharedText(reg.color);
            if (keyIs(key, "rect"))
                return rect(reg.rect);
            return std::nullopt;
        });
    }

    bool optionalHierarchical(HierarchicalConfig &h)
    {
        // Nine required keys, using bits 0 to 8 of seen; a null object resets every setting to
        // HierarchicalConfig's defaults, while a missing key leaves the map's starting value.
        static constexpr std::array<QByteArrayView, 9> required { "edgeSizing", "rootEdgeWidth", "leafEdgeWidth",
            "nodeSizing", "rootFontSize", "leafFontSize", "rootPadding", "leafPadding", "decayFunction" };
        if (consumeNull()) {
            h = HierarchicalConfig {};
            return true;
        }
        if (!r.beginObject())
            return false;
        return members(required, [&](QByteArrayView key) -> std::optional<bool> {
            if (keyIs(key, "edgeSizing"))
                return boolean(h.edgeSizing);
            if (keyIs(key, "rootEdgeWidth"))
                return number(h.rootEdgeWidth);
            if (keyIs(key, "leafEdgeWidth"))
                return number(h.leafEdgeWidth);
            if (keyIs(key, "nodeSizing"))
                return boolean(h.nodeSizing);
            if (keyIs(key, "rootFontSize"))
                return number(h.rootFontSize);
            if (keyIs(key, "leafFontSize"))
                return number(h.leafFontSize);
            if (keyIs(key, "rootPadding"))
                return number(h.rootPadding);
            if (keyIs(key, "leafPadding"))
                return number(h.leafPadding);
            if (keyIs(key, "decayFunction"))
                return enumeration(h.decayFunction);
            return std::nullopt;
        });
    }

    bool canvas(CanvasConfig &c)
    {
        // themeId is the one optional key; background shares its text through the recent-text
        // cache.
        static constexpr std::array<QByteArrayView, 3> required { "background", "grid", "snap" };
        if (!beginObject())
            return false;
        return members(required, [&](QByteArrayView key) -> std::optional<bool> {
            if (keyIs(key, "background"))
                return sharedText(c.background);
            if (keyIs(key, "grid"))
                return boolean(c.grid);
            if (keyIs(key, "snap"))
                return boolean(c.snap);
            if (keyIs(key, "themeId"))
                return optionalText(c.themeId);
            return std::nullopt;
        });
    }
};

} // namespace

namespace DocumentJson {

std::optional<QByteArray> encode(const MindMap &map, QString *error)
{
    // The size estimate is taken from the map before any text is written.
    return Encoder(expectedSize(map)).run(map, error);
}

std::optional<MindMap> decode(const QByteArray &bytes, QString *error)
{
    // The decoder is a temporary that lives only for this expression, so the bytes it reads stay
    // valid throughout.
    return Decoder(bytes).run(error);
}

} // namespace DocumentJson
