#include "interchange/XmlOutlineParser.h"

#include "interchange/ImportGrid.h"
#include "interchange/ImportedMap.h"
#include "interchange/XmlMarkupGuard.h"

#include <QXmlStreamReader>

#include <utility>

namespace {

QString where(const QXmlStreamReader &reader)
{
    return QStringLiteral("line %1, column %2").arg(reader.lineNumber()).arg(reader.columnNumber());
}

// An entity whose text lives outside the document; the reader would not load it, but a
// document that relies on one can't be read as its author meant, so it is refused.
QString externalEntity(const QXmlStreamReader &reader)
{
    for (const QXmlStreamEntityDeclaration &d : reader.entityDeclarations())
        if (!d.systemId().isEmpty() || !d.publicId().isEmpty())
            return d.name().toString();
    return {};
}

} // namespace

XmlOutlineParser::XmlOutlineParser(QString xml, QString mapTitle)
    : m_xml(std::move(xml))
    , m_mapTitle(std::move(mapTitle))
{
}

ImportResult XmlOutlineParser::parse()
{
    m_mindMap = ImportedMap::start(m_mapTitle);
    m_nodeStack.clear();
    m_openIndexes.clear();
    m_nodes.clear();
    m_edges.clear();

    if (!m_xml.isValidUtf16())
        return ImportError::invalidData(
            QStringLiteral("The text can't be read as UTF-8 (it holds unpaired surrogates)."));
    if (m_xml.trimmed().isEmpty())
        return ImportError::parseError(QStringLiteral("The file is empty."));

    if (const auto refusal = XmlMarkupGuard::refusal(m_xml))
        return ImportError::parseError(*refusal);

    QXmlStreamReader reader(m_xml);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            if (const QString name = externalEntity(reader); !name.isEmpty())
                return ImportError::parseError(
                    QStringLiteral("%1: the document declares the external entity \"%2\"; external entities are not "
                                   "loaded.")
                        .arg(where(reader), name));
            break;
        case QXmlStreamReader::StartElement:
            // Whatever the root element is called: outline elements anywhere are read, and a
            // document without any gives a map without topics.
            didStartElement(reader.qualifiedName(), reader.attributes());
            break;
        case QXmlStreamReader::EndElement:
            didEndElement(reader.qualifiedName());
            break;
        case QXmlStreamReader::Characters:
            didReadText(reader.text());
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        return ImportError::parseError(QStringLiteral("%1: %2").arg(where(reader), reader.errorString()));

    m_mindMap.nodes = m_nodes;
    m_mindMap.edges = m_edges;
    // The topics form a forest built in document order, so the grid's depth-first walk hands out
    // each depth's rows in document order too.
    ImportGrid::place(m_mindMap);
    return m_mindMap;
}

void XmlOutlineParser::openTopic(const QString &title, const QString &notes)
{
    Node topic = Node::make(title, Point(0, 0));
    topic.notes = notes;
    if (!m_nodeStack.isEmpty())
        m_edges.append(Edge::make(m_nodeStack.last(), topic.id));
    m_nodeStack.append(topic.id);
    m_openIndexes.append(m_nodes.size());
    m_nodes.append(std::move(topic));
}

void XmlOutlineParser::closeTopic()
{
    if (!m_nodeStack.isEmpty()) {
        m_nodeStack.removeLast();
        m_openIndexes.removeLast();
    }
}

void XmlOutlineParser::setOpenTopicTitle(const QString &title)
{
    if (!m_openIndexes.isEmpty())
        m_nodes.mutableAt(m_openIndexes.last()).title = title;
}

void XmlOutlineParser::setOpenTopicNotes(const QString &notes)
{
    if (!m_openIndexes.isEmpty())
        m_nodes.mutableAt(m_openIndexes.last()).notes = notes;
}
