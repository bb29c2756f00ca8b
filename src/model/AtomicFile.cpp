/*
 * Builds and recognises the names of the temporary files that atomic writes use beside their
 * target, and writes whole byte arrays through AtomicFileWriter. Each name is a fixed mark, eight
 * hex digits of the SHA-256 of the target name, a dash and six random letters or digits.
 */
#include "model/AtomicFile.h"

#include "model/AtomicFileWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>

namespace AtomicFile {

namespace {

const QString leftoverMark = QStringLiteral(".corvanta-save-");
constexpr int nameHashLength = 8;
constexpr int randomLength = 6;

} // namespace

QString leftoverPrefix(const QString &targetName)
{
    // A hash of the name, not the name: the temporary name stays short, so a target name as long
    // as the file system takes can still be written.
    const QByteArray hash = QCryptographicHash::hash(targetName.toUtf8(), QCryptographicHash::Sha256).toHex();
    return leftoverMark + QString::fromLatin1(hash.left(nameHashLength)) + QLatin1Char('-');
}

bool isLeftoverOf(const QString &name, const QString &targetName)
{
    const QString prefix = leftoverPrefix(targetName);
    // The length check rejects a name that has the prefix but a tail longer or shorter than six
    // characters.
    if (name.size() != prefix.size() + randomLength || !name.startsWith(prefix))
        return false;
    for (const QChar c : QStringView(name).mid(prefix.size()))
        if (!(c.isDigit() || (c.toLatin1() >= 'a' && c.toLatin1() <= 'z')
                || (c.toLatin1() >= 'A' && c.toLatin1() <= 'Z')))
            return false;
    return true;
}

QString leftoverName(const QString &targetName)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = leftoverPrefix(targetName);
    for (int i = 0; i < randomLength; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return name;
}

void removeLeftovers(const QDir &folder, const QString &targetName)
{
    const QString pattern = leftoverPrefix(targetName) + QLatin1Char('*');
    // Hidden is needed since every leftover name starts with a dot; isLeftoverOf then checks the
    // exact shape.
    for (const QString &name : folder.entryList({ pattern }, QDir::Files | QDir::Hidden | QDir::System))
        if (isLeftoverOf(name, targetName))
            QFile::remove(folder.filePath(name));
}

bool write(const QString &path, const QByteArray &bytes, QString *error)
{
    AtomicFileWriter file(path);
    // A short or failed write skips commit; the writer's destructor then discards the temporary
    // file.
    const bool written = file.open() && file.write(bytes) == bytes.size() && file.commit();
    if (!written && error)
        *error = file.errorMessage();
    return written;
}

} // namespace AtomicFile
