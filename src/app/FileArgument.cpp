#include "app/FileArgument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace FileArgument {

namespace {

// The start of an address: a scheme as RFC 3986 writes it, then a colon.
bool looksLikeAddress(const QString &argument)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return scheme.match(argument).hasMatch();
}

std::optional<QString> refuse(QString *error, const QString &argument, const QString &reason)
{
    if (error)
        *error = QStringLiteral("cannot open \"%1\": %2").arg(argument, reason);
    return std::nullopt;
}

} // namespace

std::optional<QString> localPath(const QString &argument, QString *error)
{
    if (argument.isEmpty() || QDir::isAbsolutePath(argument))
        return argument;
    const QFileInfo asFile(argument);
    if (!looksLikeAddress(argument) || asFile.exists() || asFile.isSymLink())
        return QDir::currentPath() + QLatin1Char('/') + argument;

    const QUrl url(argument);
    if (!url.isValid())
        return refuse(error, argument, QStringLiteral("it is not a valid address."));
    if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0)
        return refuse(error, argument,
            QStringLiteral("only files on this computer can be opened, not \"%1:\" addresses.").arg(url.scheme()));
    const QString host = url.host();
    if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
        return refuse(error, argument, QStringLiteral("it names a file on another computer (\"%1\").").arg(host));
    // The path as bytes, as the file system names files; an encoded "/" or NUL would change
    // which file it names.
    const QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
    const QByteArray bytes = QByteArray::fromPercentEncoding(encoded);
    if (url.hasQuery() || url.hasFragment() || !bytes.startsWith('/') || bytes.contains('\0')
        || bytes.count('/') != encoded.count('/'))
        return refuse(error, argument, QStringLiteral("it is not a valid file address."));
    // A name is held as text: bytes that are no text in the system's encoding (UTF-8) would be
    // read as U+FFFD, which names another file.
    const QString path = QFile::decodeName(bytes);
    if (QFile::encodeName(path) != bytes)
        return refuse(error, argument, QStringLiteral("the file's name is not UTF-8 text, which Corvanta can't open."));
    return path;
}

} // namespace FileArgument
