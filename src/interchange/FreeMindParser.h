#pragma once

#include "XmlOutlineParser.h"

#include <QByteArray>

// Reads a FreeMind (or Freeplane) map: every "node" element becomes a topic titled by its
// "TEXT" attribute ("Untitled" when absent; HTML text is reduced to its plain text) with
// empty notes; the map is titled "Imported from FreeMind".
class FreeMindParser : public XmlOutlineParser
{
public:
    explicit FreeMindParser(QString xml);

    void didStartNode(QStringView name, const QXmlStreamAttributes &attributes);
    void didEndNode(QStringView name);

protected:
    void didStartElement(QStringView name, const QXmlStreamAttributes &attributes) override
    {
        didStartNode(name, attributes);
    }
    void didEndElement(QStringView name) override { didEndNode(name); }
};

// Decodes the bytes as UTF-8 (invalidData otherwise) and runs a FreeMindParser over them.
ImportResult importFreeMind(const QByteArray &bytes);
