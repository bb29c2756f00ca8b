#pragma once

#include "model/MindMap.h"

#include <QList>
#include <QString>
#include <QStringList>

// The kinds of map the AI prompt sheet offers and how it turns a prompt into a request: the
// mode's instruction before the prompt, and a layout from words in the text or else from the
// mode.
namespace AIPromptModes {

struct Mode
{
    QString id;
    QString label;
    QString symbol;
    QString placeholder;
    QString prefix; // empty: the prompt goes as typed
    MindMap::Layout layout; // when no layout word is in the text
    QStringList examples;
};

inline const QString defaultMode = QStringLiteral("brainstorm");

// The five modes in button order.
const QList<Mode> &modes();
// The mode with this id, or null for an id outside the table.
const Mode *find(const QString &id);

QString placeholder(const QString &modeId);
QStringList examples(const QString &modeId);
// The prefix of the mode followed by the prompt.
QString fullText(const QString &modeId, const QString &prompt);
// The layout a layout word in the text asks for (tested in a fixed order, ignoring case), else
// the mode's own (radial for an id outside the table).
MindMap::Layout layoutFor(const QString &fullText, const QString &modeId);

} // namespace AIPromptModes
