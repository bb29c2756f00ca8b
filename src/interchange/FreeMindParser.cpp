/*
 * Builds topics from FreeMind XML through XmlOutlineParser's element callbacks. Each <node> opens
 * a topic and pushes a record of whether that topic already has a title. A <richcontent> element
 * switches the parser into a mode where every nested element and its text go to an HTML plain-text
 * builder, with their nesting tracked by depth. At the rich content's own end tag, the collected
 * text becomes the innermost open topic's title or notes. importFreeMind first decodes the bytes
 * strictly as UTF-8.
 */
#include "interchange/FreeMindParser.h"

#include "interchange/HtmlText.h"
#include "interchange/StrictUtf8.h"

FreeMindParser::FreeMindParser(QString xml)
    : XmlOutlineParser(std::move(xml), QStringLiteral("Imported from FreeMind"))
{
}

void FreeMindParser::didStartNode(QStringView name, const QXmlStreamAttributes &attributes)
{
    if (name != u"node")
        return;
    // Without TEXT, the topic opens as "Untitled" with hasTitle false, so a later NODE rich
    // content can still replace that title.
    if (!attributes.hasAttribute(QStringLiteral("TEXT"))) {
        // The title may still come from the node's rich content.
        m_openNodes.append(OpenNode { false, false });
        openTopic(QStringLiteral("Untitled"), QString());
        return;
    }
    // FreeMind keeps formatted node text as an HTML page inside TEXT; its markup is no title.
    const QString text = attributes.value(QStringLiteral("TEXT")).toString();
    // hasTitle starts true here, so any NODE rich content that follows a TEXT attribute is
    // ignored.
    m_openNodes.append(OpenNode { true, false });
    openTopic(HtmlText::isHtml(text) ? HtmlText::toPlainText(text) : text, QString());
}

void FreeMindParser::didEndNode(QStringView name)
{
    if (name != u"node")
        return;
    // The stack pops in step with closeTopic; the check keeps a stray end tag from popping an
    // empty list.
    if (!m_openNodes.isEmpty())
        m_openNodes.removeLast();
    closeTopic();
}

void FreeMindParser::didStartElement(QStringView name, const QXmlStreamAttributes &attributes)
{
    // Inside a rich content no element becomes a topic; even a nested <node> only raises the
    // depth.
    if (m_rich) {
        ++m_rich->depth;
        m_rich->text.startElement(name);
        return;
    }
    if (name == u"richcontent") {
        const QStringView type = attributes.value(QStringLiteral("TYPE"));
        // The richcontent's own start tag leaves depth at 0, and each nested start raises it.
        // Example: after <richcontent><html><body>, depth is 2.
        m_rich.emplace();
        m_rich->kind = type == u"NODE" ? RichKind::title : type == u"NOTE" ? RichKind::notes : RichKind::other;
        return;
    }
    didStartNode(name, attributes);
}

void FreeMindParser::didEndElement(QStringView name)
{
    if (m_rich) {
        // Depth 0 means every nested element has closed, so this end tag belongs to the
        // richcontent itself.
        if (m_rich->depth == 0) {
            finishRichContent(); // the end of the <richcontent> itself
            return;
        }
        --m_rich->depth;
        m_rich->text.endElement(name);
        return;
    }
    didEndNode(name);
}

void FreeMindParser::didReadText(QStringView text)
{
    // Text inside other kinds of rich content is dropped. Text outside any rich content is not
    // used, because titles come from the TEXT attribute.
    if (m_rich && m_rich->kind != RichKind::other)
        m_rich->text.text(text);
}

void FreeMindParser::finishRichContent()
{
    // The rich content is moved out and reset first, so m_rich is already empty when the title or
    // notes are set.
    const Rich rich = std::move(*m_rich);
    m_rich.reset();
    if (m_openNodes.isEmpty() || !hasOpenTopic())
        return; // rich content outside any node belongs to no topic
    OpenNode &node = m_openNodes.last();
    // Only the first NODE and the first NOTE rich content of a topic count; later ones of the same
    // kind are ignored.
    if (rich.kind == RichKind::title && !node.hasTitle) {
        node.hasTitle = true;
        setOpenTopicTitle(rich.text.result());
    } else if (rich.kind == RichKind::notes && !node.hasNotes) {
        node.hasNotes = true;
        setOpenTopicNotes(rich.text.result());
    }
}

ImportResult importFreeMind(const QByteArray &bytes)
{
    auto decoded = StrictUtf8::decode(bytes);
    // A decoding failure is returned unchanged, and no parsing happens.
    if (auto *error = std::get_if<ImportError>(&decoded))
        return *error;
    return FreeMindParser(std::get<QString>(std::move(decoded))).parse();
}
