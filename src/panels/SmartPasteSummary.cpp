/*
 * Works out what the smart-paste sheet needs to know about a pasted text: its kept-line count,
 * whether it has indentation, a shortened preview, and which paste modes apply.
 */
#include "panels/SmartPasteSummary.h"

#include "editor/SmartPasteText.h"

#include <QTextBoundaryFinder>

SmartPasteSummary SmartPasteSummary::of(const QString &text)
{
    SmartPasteSummary s;
    s.lineCount = int(SmartPasteText::keptLines(text).size());
    s.hasIndentation = SmartPasteText::hasIndentation(text);
    s.preview = previewOf(text);
    // Mode 0 is always offered; e.g. one kept line yields only mode 0, and three indented lines
    // yield 0, 1, 2.
    s.modes = { 0 };
    if (s.lineCount >= 2)
        s.modes.append(1);
    if (s.lineCount >= 2 && s.hasIndentation)
        s.modes.append(2);
    return s;
}

QString SmartPasteSummary::previewOf(const QString &text)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // Counts grapheme clusters up to 200, so combined characters and emoji are never split.
    while (count < previewLength && graphemes.toNextBoundary() >= 0)
        ++count;
    const qsizetype cut = graphemes.position();
    // Texts of at most 200 graphemes come back whole, including the case where the 200th boundary
    // is the text's end.
    if (count < previewLength || cut >= text.size())
        return text;
    return text.left(cut) + QStringLiteral("...");
}
