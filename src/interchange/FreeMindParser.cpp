#include "FreeMindParser.h"

#include "HtmlText.h"
#include "StrictUtf8.h"

FreeMindParser::FreeMindParser(QString xml)
    : XmlOutlineParser(std::move(xml), QStringLiteral("Imported from FreeMind"))
{
}

void FreeMindParser::didStartNode(QStringView name, const QXmlStreamAttributes &attributes)
{
    if (name != u"node")
        return;
    if (!attributes.hasAttribute(QStringLiteral("TEXT"))) {
        openTopic(QStringLiteral("Untitled"), QString());
        return;
    }
    // FreeMind keeps formatted node text as an HTML page inside TEXT; its markup is no title.
    const QString text = attributes.value(QStringLiteral("TEXT")).toString();
    openTopic(HtmlText::isHtml(text) ? HtmlText::toPlainText(text) : text, QString());
}

void FreeMindParser::didEndNode(QStringView name)
{
    if (name == u"node")
        closeTopic();
}

ImportResult importFreeMind(const QByteArray &bytes)
{
    auto decoded = StrictUtf8::decode(bytes);
    if (auto *error = std::get_if<ImportError>(&decoded))
        return *error;
    return FreeMindParser(std::get<QString>(std::move(decoded))).parse();
}
