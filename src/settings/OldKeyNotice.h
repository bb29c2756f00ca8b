#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class SettingsBinder;

// Says that an API key an older version kept as plain text in the settings file could not be
// moved into the keyring and is still there, why (when known), and offers to remove that old
// value. Shown only while the settings hold it.
class OldKeyNotice : public QWidget
{
    Q_OBJECT

public:
    OldKeyNotice(const QString &provider, const QString &account, const QString &reason, SettingsBinder &binder,
        QWidget *parent = nullptr);

    // Whether the settings still hold the old value.
    bool isNeeded() const;
    QPushButton *removeButton() const { return m_remove; }

private:
    SettingsBinder &m_binder;
    QString m_account;
    QPushButton *m_remove;
};
