/*
 * Adapts XmlOutlineParser to OPML. The element start and end callbacks open and close a topic only
 * for "outline" elements, so each openTopic is paired with a closeTopic.
 */
#include "interchange/OPMLParser.h"

#include "interchange/StrictUtf8.h"

OPMLParser::OPMLParser(QString xml)
    : XmlOutlineParser(std::move(xml), QStringLiteral("Imported from OPML"))
{
}

void OPMLParser::didStartOutline(QStringView name, const QXmlStreamAttributes &attributes)
{
    if (name != u"outline")
        return;
    // An empty text attribute stays an empty title; only a missing one becomes "Untitled".
    const QString title = attributes.hasAttribute(QStringLiteral("text"))
        ? attributes.value(QStringLiteral("text")).toString()
        : QStringLiteral("Untitled");
    // A missing _note attribute gives empty notes.
    openTopic(title, attributes.value(QStringLiteral("_note")).toString());
}

void OPMLParser::didEndOutline(QStringView name)
{
    if (name == u"outline")
        closeTopic();
}

ImportResult importOPML(const QByteArray &bytes)
{
    auto decoded = StrictUtf8::decode(bytes);
    if (auto *error = std::get_if<ImportError>(&decoded))
        return *error;
    // Bytes that are not UTF-8 never reach the XML reader.
    return OPMLParser(std::get<QString>(std::move(decoded))).parse();
}
