#pragma once

#include <QString>

// The desktop's list of recently used documents (the freedesktop.org bookmark file
// "recently-used.xbel" that file managers and file panels show): the files Corvanta notes are
// added under its own name, and clearing removes only Corvanta's part. Entries of other
// applications are kept as they are; a file that can't be read as such a list is never
// rewritten.
class DesktopRecentDocuments
{
public:
    // The list at path (created when missing).
    explicit DesktopRecentDocuments(QString path);
    // The user's list: "recently-used.xbel" in the user's data folder.
    static QString userListPath();

    // Notes that Corvanta used the file or folder at path just now.
    void note(const QString &path) const;
    // Removes Corvanta from every entry, and the entries only Corvanta used.
    void clear() const;

    // How the desktop starts Corvanta for an entry, as the desktop entry's Exec line says: with
    // the entry's local path ("%f"; the desktop makes a remote file local first).
    static QString launchCommand();
    // The type the list records for the file at path.
    static QString mimeTypeOf(const QString &path);

private:
    QString m_path;
};
