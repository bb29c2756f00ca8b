#pragma once

#include <QObject>
#include <QString>

// Announces that what this program knows of whether an account's key is stored has changed: a
// key was saved or removed, or a question to the keyring (a label's, or a request's) found it
// otherwise than before. Every label that says whether a key is stored asks its store again, so
// they all agree at once.
class KeyPresenceChanges : public QObject
{
    Q_OBJECT

public:
    static KeyPresenceChanges &shared();

signals:
    // Emitted on the application's thread, after the store's own state says so.
    void changed(const QString &account);
};
