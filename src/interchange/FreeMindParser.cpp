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
    if (!attributes.hasAttribute(QStringLiteral("TEXT"))) {
        // The title may still come from the node's rich content.
        m_openNodes.append(OpenNode { false, false });
        openTopic(QStringLiteral("Untitled"), QString());
        return;
    }
    // FreeMind keeps formatted node text as an HTML page inside TEXT; its markup is no title.
    const QString text = attributes.value(QStringLiteral("TEXT")).toString();
    m_openNodes.append(OpenNode { true, false });
    openTopic(HtmlText::isHtml(text) ? HtmlText::toPlainText(text) : text, QString());
}

void FreeMindParser::didEndNode(QStringView name)
{
    if (name != u"node")
        return;
    if (!m_openNodes.isEmpty())
        m_openNodes.removeLast();
    closeTopic();
}

void FreeMindParser::didStartElement(QStringView name, const QXmlStreamAttributes &attributes)
{
    if (name == u"node" || m_openNodes.isEmpty()) {
        didStartNode(name, attributes);
        return;
    }
    OpenNode &node = m_openNodes.last();
    if (node.rich) {
        ++node.rich->depth;
        node.rich->text.startElement(name);
    } else if (name == u"richcontent" && node.depth == 0) {
        const QStringView type = attributes.value(QStringLiteral("TYPE"));
        node.rich = Rich {};
        node.rich->kind = type == u"NODE" ? RichKind::title : type == u"NOTE" ? RichKind::notes : RichKind::other;
    } else {
        ++node.depth;
    }
}

void FreeMindParser::didEndElement(QStringView name)
{
    if (m_openNodes.isEmpty())
        return;
    // The document is well formed, so this ends the innermost open element: one inside the
    // node's rich content, the rich content itself, another element inside the node, or the node.
    OpenNode &node = m_openNodes.last();
    if (node.rich && node.rich->depth > 0) {
        --node.rich->depth;
        node.rich->text.endElement(name);
    } else if (node.rich) {
        finishRichContent(node);
    } else if (node.depth > 0) {
        --node.depth;
    } else {
        didEndNode(name);
    }
}

void FreeMindParser::didReadText(QStringView text)
{
    if (m_openNodes.isEmpty())
        return;
    OpenNode &node = m_openNodes.last();
    if (node.rich && node.rich->kind != RichKind::other)
        node.rich->text.text(text);
}

void FreeMindParser::finishRichContent(OpenNode &node)
{
    const Rich rich = std::move(*node.rich);
    node.rich.reset();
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
    if (auto *error = std::get_if<ImportError>(&decoded))
        return *error;
    return FreeMindParser(std::get<QString>(std::move(decoded))).parse();
}
