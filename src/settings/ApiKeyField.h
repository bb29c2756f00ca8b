#pragma once

#include <QWidget>

class KeyStore;
class QLabel;
class QLineEdit;
class QPushButton;

// One provider's API key in the settings window: a masked field that writes every change
// through the key store at once, its "Get your key at" hint, "Remove Key", and the store's
// error, shown under the field when a save or a removal fails. The key goes nowhere else.
class ApiKeyField : public QWidget
{
    Q_OBJECT

public:
    // The field starts with the key the store holds now.
    ApiKeyField(const QString &title, const QString &account, const QString &keyHost, KeyStore &store,
        QWidget *parent = nullptr);

    QString account() const { return m_account; }
    QLineEdit *field() const { return m_field; }
    QPushButton *removeButton() const { return m_remove; }
    // The error shown for the last save or removal; empty after one that worked.
    QString error() const;

private:
    void store(const QString &key);
    void removeKey();
    void showError(const QString &error);
    void updateRemoveButton();

    QString m_account;
    KeyStore &m_store;
    QLineEdit *m_field;
    QPushButton *m_remove;
    QLabel *m_error;
    QString m_stored; // the key the store holds, as far as its answers tell
};
