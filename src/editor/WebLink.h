#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// Turns a topic's web link, as the user typed it, into an address that may be handed to the
// desktop: only http, https (in any case) and mailto; a link without a scheme is taken as a
// web address and gets "https://" in front. Anything else (file:, javascript:, custom
// schemes) is refused, so a link in a document can't start a program or open a local file. A
// mail link keeps only the fields of a message, and one whose parts are percent-encoded deeper
// than a few levels is refused.
namespace WebLink {

// The address to open, or nothing when the link is empty, refused or not a valid address.
// Surrounding white space is ignored.
std::optional<QUrl> resolve(const QString &typed);

// The scheme the text starts with (as written), or an empty text when it has none. "host:8080"
// and "host:8080/path" count as a host with a port, not as a scheme.
QString schemeOf(const QString &text);

} // namespace WebLink
