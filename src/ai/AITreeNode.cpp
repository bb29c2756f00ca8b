/*
 * Implements the tree's value behaviour and its JSON form without recursion. The destructor,
 * equality, counting and toJson each keep an explicit vector of pending work instead of nested
 * calls. fromJson checks the byte size, then hands the bytes to a pull decoder that keeps one
 * frame per open object and enforces the node-count and depth bounds as it reads. The decoder
 * records its first failure in the reader, and fromJson wraps that message in a JSON-kind error.
 */
#include "ai/AITreeNode.h"

#include "model/JsonPullReader.h"

#include <utility>
#include <vector>

AITreeNode::AITreeNode(QString title_, std::optional<QString> notes_, std::optional<QList<AITreeNode>> children_)
    : title(std::move(title_))
    , notes(std::move(notes_))
    , children(std::move(children_))
{
}

AITreeNode AITreeNode::withChildren(const QString &title, QList<AITreeNode> children)
{
    // Unlike leaf, this makes the children present even when the list is empty.
    return AITreeNode(title, std::nullopt, std::move(children));
}

AITreeNode::~AITreeNode()
{
    // A leaf or an empty list lets the members be destroyed the ordinary way.
    if (!children || children->isEmpty())
        return;
    // A long chain would otherwise be destroyed by as many nested destructor calls. Lists that
    // another tree still shares are only released: their nodes live on there.
    std::vector<QList<AITreeNode>> pending;
    pending.push_back(std::move(*children));
    children.reset();
    while (!pending.empty()) {
        QList<AITreeNode> list = std::move(pending.back());
        pending.pop_back();
        if (!list.isDetached())
            continue;
        // Each child's list is moved into pending and then reset, so when this list is dropped
        // every child destructor takes the early return. For a chain A → B → C, each level is
        // handled in turn by this loop rather than by a nested call.
        for (AITreeNode &child : list) {
            if (child.children && !child.children->isEmpty())
                pending.push_back(std::move(*child.children));
            child.children.reset();
        }
    }
}

bool operator==(const AITreeNode &a, const AITreeNode &b)
{
    std::vector<std::pair<const AITreeNode *, const AITreeNode *>> pending { { &a, &b } };
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        // Absent children and a present but empty list compare unequal, even though consumers read
        // them alike.
        if (x->title != y->title || x->notes != y->notes || x->children.has_value() != y->children.has_value())
            return false;
        if (!x->children)
            continue;
        if (x->children->size() != y->children->size())
            return false;
        // Lists sharing one data block are equal without being walked, so comparing a tree with
        // its copy stays cheap.
        if (x->children->isSharedWith(*y->children))
            continue;
        for (qsizetype i = 0; i < x->children->size(); ++i)
            pending.emplace_back(&x->children->at(i), &y->children->at(i));
    }
    return true;
}

qsizetype AITreeNode::nodeCount(qsizetype stopAfter) const
{
    qsizetype count = 0;
    std::vector<const AITreeNode *> pending { this };
    // The bound is checked before each pop, so at most stopAfter + 1 nodes are counted: a
    // five-node tree with stopAfter 2 gives 3.
    while (!pending.empty() && count <= stopAfter) {
        const AITreeNode *n = pending.back();
        pending.pop_back();
        ++count;
        if (n->children)
            for (const AITreeNode &c : *n->children)
                pending.push_back(&c);
    }
    return count;
}

namespace {

// Reads the tree straight from the bytes without recursion: one frame per open object,
// holding the node being built; a closed object is appended to its parent's children.
class TreeDecoder
{
public:
    // The reader's nesting limit allows two levels per topic (its object and its children array),
    // plus 8.
    explicit TreeDecoder(QByteArrayView json)
        : m_reader(json, 2 * AITreeNode::maxDepth + 8)
    {
    }

    std::optional<AITreeNode> decode()
    {
        // The first value must be an object. An empty reply gets a syntax error, and a reader that
        // has already failed keeps its own message.
        if (m_reader.peek() != JsonPullReader::Kind::Object) {
            if (m_reader.peek() == JsonPullReader::Kind::End)
                m_reader.failSyntax("the reply is empty");
            else if (!m_reader.failed())
                m_reader.fail(QStringLiteral("the reply is not a JSON object"));
            return std::nullopt;
        }
        if (!open())
            return std::nullopt;
        std::optional<AITreeNode> root;
        // Each pass does one step: reads one element of an open children array, reads one member,
        // or closes the current object.
        while (!m_frames.empty() && !m_reader.failed()) {
            Frame &frame = m_frames.back();
            if (frame.inChildren) {
                // A new element opens a frame above this one. When the array ends, this frame goes
                // back to reading its remaining members.
                if (m_reader.nextElement()) {
                    if (m_reader.peek() != JsonPullReader::Kind::Object) {
                        m_reader.failKind("an object");
                        break;
                    }
                    // open records any failure in the reader, and the loop condition stops on it.
                    open();
                } else {
                    frame.inChildren = false;
                }
                continue;
            }
            QByteArrayView key;
            if (m_reader.nextMember(key)) {
                readMember(frame, key);
                continue;
            }
            if (m_reader.failed())
                break;
            // title is the one required key; notes and children may be missing.
            if (!frame.hasTitle) {
                m_reader.fail(QStringLiteral("the topic has no \"title\""));
                break;
            }
            // The node is moved out before pop_back destroys its frame. A closed child goes to the
            // frame below, whose children list was created when its array began.
            AITreeNode done = std::move(frame.node);
            m_frames.pop_back();
            if (m_frames.empty())
                root = std::move(done);
            else
                m_frames.back().node.children->append(std::move(done));
        }
        // finish also rejects anything left after the root object.
        if (m_reader.failed() || !root || !m_reader.finish())
            return std::nullopt;
        return root;
    }

    // The reader's message; the key path in front of it is shortened when a deep reply makes
    // it long, so the message stays readable in the error line.
    QString error() const
    {
        const QString text = m_reader.error().isEmpty() ? QStringLiteral("the reply is not a tree") : m_reader.error();
        // Messages of up to 240 characters are kept whole. Longer ones keep the first 60 and the
        // last 160 around an ellipsis, 221 characters in all.
        if (text.size() <= 240)
            return text;
        return text.left(60) + QStringLiteral("\u2026") + text.right(160);
    }

private:
    struct Frame
    {
        AITreeNode node;
        bool hasTitle = false;
        bool inChildren = false;
    };

    bool open()
    {
        // The count includes the root, so opening the 20001st object fails before its members are
        // read.
        if (++m_count > AITreeNode::maxNodeCount) {
            m_reader.fail(QStringLiteral("more than %1 topics").arg(AITreeNode::maxNodeCount));
            return false;
        }
        // The depth is checked before the new frame is pushed: with 200 frames open, another
        // object is refused, so at most 200 levels are read.
        if (qsizetype(m_frames.size()) >= AITreeNode::maxDepth) {
            m_reader.fail(QStringLiteral("nested more than %1 levels deep").arg(AITreeNode::maxDepth));
            return false;
        }
        if (!m_reader.beginObject())
            return false;
        m_frames.emplace_back();
        return true;
    }

    void readMember(Frame &frame, QByteArrayView key)
    {
        const JsonPullReader::Kind kind = m_reader.peek();
        const bool isNull = kind == JsonPullReader::Kind::Null;
        if (key == "title") {
            if (kind != JsonPullReader::Kind::String)
                return m_reader.failKind("a string");
            // hasTitle follows whether the read succeeded. A repeated title key overwrites the
            // earlier one.
            frame.hasTitle = m_reader.readString(frame.node.title);
        } else if (key == "notes") {
            if (isNull) {
                m_reader.readNull();
                frame.node.notes.reset();
            } else if (kind != JsonPullReader::Kind::String) {
                m_reader.failKind("a string or null");
            } else {
                QString notes;
                if (m_reader.readString(notes))
                    frame.node.notes = std::move(notes);
            }
        } else if (key == "children") {
            if (isNull) {
                m_reader.readNull();
                frame.node.children.reset();
            } else if (kind != JsonPullReader::Kind::Array) {
                m_reader.failKind("an array or null");
            } else if (m_reader.beginArray()) {
                frame.node.children = QList<AITreeNode>(); // a repeated key: the last one holds
                // The loop then reads the array's elements before any further member of this
                // object.
                frame.inChildren = true;
            }
        } else {
            m_reader.skipValue(); // other keys are ignored
        }
    }

    JsonPullReader m_reader;
    std::vector<Frame> m_frames;
    qsizetype m_count = 0;
};

void appendJsonString(QByteArray &out, const QString &text)
{
    out.append('"');
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        // The range test uses this unsigned copy, so UTF-8 bytes at 0x80 and above, negative where
        // char is signed, are not taken for control characters.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default:
            if (u < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out.append("\\u00");
                out.append(hex[u >> 4]);
                out.append(hex[u & 0xF]);
            } else {
                out.append(c);
            }
        }
    }
    out.append('"');
}

} // namespace

AIOutcome<AITreeNode> AITreeNode::fromJson(QByteArrayView json)
{
    // The size is checked before any parsing. The message gives the limit in whole megabytes.
    if (json.size() > maxJsonBytes)
        return AIError::json(QStringLiteral("The AI reply is larger than %1 MB.").arg(maxJsonBytes / (1024 * 1024)));
    TreeDecoder decoder(json);
    std::optional<AITreeNode> tree = decoder.decode();
    if (!tree)
        return AIError::json(QStringLiteral("The AI reply is not a valid tree: ") + decoder.error());
    return std::move(*tree);
}

QByteArray AITreeNode::toJson() const
{
    QByteArray out;
    // Each entry is a node still to open, or (node == nullptr) the closing of a children list
    // and of the object that holds it.
    struct Step
    {
        const AITreeNode *node;
        bool comma;
    };
    // A node's opening, title and notes are written when it is popped. The closing entry is pushed
    // beneath its children, so it is written after all of them.
    std::vector<Step> pending { { this, false } };
    while (!pending.empty()) {
        const Step step = pending.back();
        pending.pop_back();
        if (!step.node) {
            out.append("]}");
            continue;
        }
        // Every child except the first is preceded by a comma; the root never is.
        if (step.comma)
            out.append(',');
        out.append("{\"title\":");
        appendJsonString(out, step.node->title);
        if (step.node->notes) {
            out.append(",\"notes\":");
            appendJsonString(out, *step.node->notes);
        }
        // A node without children closes at once, so absent children are not written, while a
        // present empty list gives "children":[].
        if (!step.node->children) {
            out.append('}');
            continue;
        }
        out.append(",\"children\":[");
        pending.push_back({ nullptr, false });
        const QList<AITreeNode> &list = *step.node->children;
        // Children are pushed last-first so they are written in order.
        for (qsizetype i = list.size() - 1; i >= 0; --i)
            pending.push_back({ &list.at(i), i > 0 });
    }
    return out;
}
