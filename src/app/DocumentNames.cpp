/*
 * Derives file names from map titles. safeBaseName cleans a title and limits its bytes, and
 * autoSavePath and suggestedName build on it. withDocumentExtension and recentTitle work from a
 * name's last dot, as extensionDot finds it. autoSavePath asks the caller's exists callback about
 * each candidate, so it never touches a file itself.
 */
#include "app/DocumentNames.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBoundaryFinder>

namespace DocumentNames {

namespace {

// The name's extension starts at its last dot, unless that dot is the first character.
qsizetype extensionDot(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // lastIndexOf gives -1 when there is no dot, and that passes through, so ".profile" and
    // "notes" both have no extension.
    return dot > 0 ? dot : -1;
}

// text cut at the last whole character (grapheme) that keeps it within maxBytes of UTF-8.
QString cutToBytes(const QString &text, int maxBytes)
{
    if (text.toUtf8().size() <= maxBytes)
        return text;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    // toNextBoundary returns -1 after the last boundary, which ends the loop. end keeps the last
    // boundary whose prefix still fits: for "aé€" and 4 bytes the prefixes are 1, 3 and 6 bytes,
    // giving "aé".
    for (qsizetype next = graphemes.toNextBoundary(); next > 0; next = graphemes.toNextBoundary()) {
        if (QStringView(text).left(next).toUtf8().size() > maxBytes)
            break;
        end = next;
    }
    return text.left(end);
}

} // namespace

QString safeBaseName(const QString &title, int maxBytes)
{
    QString base;
    base.reserve(title.size());
    for (const QChar c : title) {
        if (c == QLatin1Char('/'))
            base += QLatin1Char('-');
        else if (c.category() != QChar::Other_Control)
            base += c;
    }
    base = cutToBytes(base, maxBytes);
    // A title of only control characters also ends as "Untitled", as does one whose first
    // character alone exceeds maxBytes.
    return base.isEmpty() ? QStringLiteral("Untitled") : base;
}

QString autoSavePath(const QString &folder, const QString &title, const std::function<bool(const QString &)> &exists)
{
    const QDir dir(folder);
    const QString dotExtension = QLatin1Char('.') + QLatin1String(extension);
    const QString first = dir.filePath(safeBaseName(title) + dotExtension);
    if (!exists(first))
        return first;
    for (int n = 1;; ++n) {
        // The number counts towards the base's length, so every candidate keeps the limit.
        const QString number = QLatin1Char(' ') + QString::number(n);
        const QString path
            = dir.filePath(safeBaseName(title, maxBaseBytes - int(number.size())) + number + dotExtension);
        if (!exists(path))
            return path;
    }
}

QString withDocumentExtension(const QString &chosenPath)
{
    const QFileInfo info(chosenPath);
    const QString name = info.fileName();
    const qsizetype dot = extensionDot(name);
    if (dot >= 0 && name.mid(dot + 1).compare(QLatin1String(extension), Qt::CaseInsensitive) == 0)
        return chosenPath;
    // "a.b.txt" becomes "a.b.mindmap", and ".profile" becomes ".profile.mindmap".
    const QString base = dot >= 0 ? name.left(dot) : name;
    return QDir(info.path()).filePath(base + QLatin1Char('.') + QLatin1String(extension));
}

QString suggestedName(const QString &title, const QString &extension)
{
    return safeBaseName(title) + QLatin1Char('.') + extension;
}

QString recentTitle(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = extensionDot(name);
    return dot >= 0 ? name.left(dot) : name;
}

} // namespace DocumentNames
