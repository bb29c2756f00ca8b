#pragma once

#include "ai/KeyStore.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// One provider's API key in the settings window: a masked field that writes every change
// through the key store as the user types, its "Get your key at" hint, "Remove Key", and the
// store's error, shown under the field when a read, a save or a removal fails. The key goes
// nowhere else.
//
// The key is read each time the field is shown (a field of a provider not chosen is never
// shown, so its keyring is never asked); until the store answers the field says it is reading.
// A read that failed says so and leaves the field empty; it never writes or removes anything.
// Typing meanwhile wins over the answer.
//
// One write at a time: while the store has not answered (a keyring asking for its password),
// typing only notes the latest text, which is written once the store has answered. After a
// write fails (the keyring refused, or the user dismissed its prompt), typing writes nothing
// until the user asks again with Return, as the error under the field says; a text equal to
// the stored key needs no write.
class ApiKeyField : public QWidget
{
    Q_OBJECT

public:
    ApiKeyField(const QString &title, const QString &account, const QString &keyHost, KeyStore &store,
        QWidget *parent = nullptr);
    // A text still waiting for the store's answer is written all the same.
    ~ApiKeyField() override;

    static QString readingText() { return tr("Reading the keyring\u2026"); }
    static QString unreadText() { return tr("The key could not be read"); }
    static QString emptyText() { return tr("Paste your API key"); }

    QString account() const { return m_account; }
    QLineEdit *field() const { return m_field; }
    QPushButton *removeButton() const { return m_remove; }
    // The error shown for the last read, save or removal; empty after one that worked.
    QString error() const;
    // A read has started and its answer has not come yet.
    bool isReading() const { return m_reading; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void startReading();
    void read(const KeyStore::Read &answer);
    void store(const QString &key);
    void write(const QString &key);
    void written(const QString &key, const KeyStore::Result &result);
    void tryAgain();
    void removeKey();
    void removed(const KeyStore::Result &result);
    void showError(const QString &error);
    void updateRemoveButton();

    QString m_account;
    KeyStore &m_store;
    QLineEdit *m_field;
    QPushButton *m_remove;
    QLabel *m_error;
    std::optional<QString> m_stored; // the key the store holds, as far as its answers tell; unknown while unread
    bool m_reading = false; // a read has started and its answer is still wanted
    quint64 m_readNumber = 0; // which read's answer is wanted
    bool m_readFailed = false; // the last read failed, and the field says so
    bool m_writing = false; // a write or removal has started and the store has not answered yet
    bool m_refused = false; // the last write failed: typing writes no more
    std::optional<QString> m_latest; // the text to write once that is possible
};
