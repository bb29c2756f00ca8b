#include "FreeMindParser.h"

#include "ImportGrid.h"
#include "StrictUtf8.h"

FreeMindParser::FreeMindParser(QString xml)
    : XmlOutlineParser(std::move(xml), QStringLiteral("Imported from FreeMind"))
{
}

void FreeMindParser::didStartNode(QStringView name, const QXmlStreamAttributes &attributes)
{
    if (name != u"node")
        return;
    // The title is the attribute as written, also when it holds an HTML page; text kept only
    // in a child element (richcontent) is not read.
    const QString title = attributes.hasAttribute(QStringLiteral("TEXT"))
        ? attributes.value(QStringLiteral("TEXT")).toString()
        : QStringLiteral("Untitled");
    openTopic(title, QString());
}

void FreeMindParser::didEndNode(QStringView name)
{
    if (name == u"node")
        closeTopic();
}

void FreeMindParser::assignPositions()
{
    ImportGrid::place(m_mindMap);
}

ImportResult importFreeMind(const QByteArray &bytes)
{
    auto decoded = StrictUtf8::decode(bytes);
    if (auto *error = std::get_if<ImportError>(&decoded))
        return *error;
    return FreeMindParser(std::get<QString>(std::move(decoded))).parse();
}
