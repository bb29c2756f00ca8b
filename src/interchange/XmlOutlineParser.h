#pragma once

#include "interchange/ImportError.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QUuid>
#include <QXmlStreamAttributes>

// The shared reading loop of the XML outline importers (OPML, FreeMind): walks the
// document's events with QXmlStreamReader, hands element starts and ends to the format,
// and turns each outline element into a topic joined to its enclosing one. Names are
// compared as written (no namespace processing); external entities are refused and
// internal ones stay within the reader's expansion limit.
class XmlOutlineParser
{
public:
    virtual ~XmlOutlineParser() = default;

    // Reads the document once. The result holds the placed map or the reason it failed.
    ImportResult parse();

protected:
    XmlOutlineParser(QString xml, QString mapTitle);

    virtual void didStartElement(QStringView name, const QXmlStreamAttributes &attributes) = 0;
    virtual void didEndElement(QStringView name) = 0;
    // Character data between elements (white space and CDATA too), entities decoded.
    virtual void didReadText(QStringView) { }

    // Makes a topic, joins it to the innermost open one and opens it.
    void openTopic(const QString &title, const QString &notes);
    // Closes the innermost open topic; nothing when none is open.
    void closeTopic();
    bool hasOpenTopic() const { return !m_nodeStack.isEmpty(); }
    // Replace the title or the notes of the innermost open topic; nothing when none is open.
    void setOpenTopicTitle(const QString &title);
    void setOpenTopicNotes(const QString &notes);

    const QString m_xml;
    MindMap m_mindMap;
    QList<QUuid> m_nodeStack; // the open elements' topics, innermost last
    SharedList<Node> m_nodes; // in document order
    SharedList<Edge> m_edges; // in document order

private:
    const QString m_mapTitle;
    QList<qsizetype> m_openIndexes; // positions in m_nodes of the topics in m_nodeStack
};
