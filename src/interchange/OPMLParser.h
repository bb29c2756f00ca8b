#pragma once

#include "interchange/XmlOutlineParser.h"

#include <QByteArray>

// Reads an OPML outline: every "outline" element becomes a topic titled by its "text"
// attribute ("Untitled" when absent) with its "_note" attribute as notes; the map is
// titled "Imported from OPML" whatever the document's head says.
class OPMLParser : public XmlOutlineParser
{
public:
    explicit OPMLParser(QString xml);

    void didStartOutline(QStringView name, const QXmlStreamAttributes &attributes);
    void didEndOutline(QStringView name);

protected:
    void didStartElement(QStringView name, const QXmlStreamAttributes &attributes) override
    {
        didStartOutline(name, attributes);
    }
    void didEndElement(QStringView name) override { didEndOutline(name); }
};

// Decodes the bytes as UTF-8 (invalidData otherwise) and runs an OPMLParser over them.
ImportResult importOPML(const QByteArray &bytes);
