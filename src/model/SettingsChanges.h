#pragma once

#include <QObject>
#include <QString>

class SettingsStore;

// Announces every write of a stored setting, wherever it was made, so a view that shows a
// setting follows a change made in another window at once.
class SettingsChanges : public QObject
{
    Q_OBJECT

public:
    static SettingsChanges &shared();

signals:
    // After store wrote or removed key. Emitted on the thread that wrote it.
    void changed(const SettingsStore *store, const QString &key);
};
