#pragma once

#include <QDBusObjectPath>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

// Asks the desktop's Secret Service (org.freedesktop.secrets on the session bus) whether it
// holds an item with these attributes. The search lists locked items beside unlocked ones and
// never prompts, so it tells whether a key is stored without unlocking the keyring. It returns
// at once; done gets true or false when the service answers, or nothing when there is no
// service or its answer is an error (D-Bus gives up on a silent one after its own timeout).
namespace SecretServiceSearch {

void start(const QMap<QString, QString> &attributes, std::function<void(std::optional<bool> found)> done);

// The items found, unlocked and locked.
struct Items
{
    QList<QDBusObjectPath> unlocked;
    QList<QDBusObjectPath> locked;
};
// The same search, answering with the items themselves.
void findItems(const QMap<QString, QString> &attributes, std::function<void(std::optional<Items>)> done);

} // namespace SecretServiceSearch
