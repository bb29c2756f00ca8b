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
// Each time the field is shown it asks the store only whether a key is stored, which never
// unlocks the keyring (a field of a provider not chosen is never shown, so nothing is asked for
// it); until the store answers the field says it is asking. A stored key is shown as stored,
// without its text. The key itself is read only when the user goes to change it (clicks the
// field, or tabs to it): that read may make a locked keyring ask for its password. A read that
// failed says so and leaves the field empty; it never writes or removes anything. Typing instead
// writes the new key over the stored one, and wins over an answer still to come.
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
    static QString storedText() { return tr("A key is stored \u2014 click to change it"); }

    QString account() const { return m_account; }
    QLineEdit *field() const { return m_field; }
    QPushButton *removeButton() const { return m_remove; }
    // The error shown for the last read, save or removal; empty after one that worked.
    QString error() const;
    // The field waits for the store: to say whether a key is stored, or for the key itself.
    bool isReading() const { return m_asking || m_reading; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void askWhetherStored();
    void told(KeyStore::Presence presence);
    void readToChange();
    void startReading();
    void read(const KeyStore::Read &answer);
    void forgetAnswersToCome();
    void store(const QString &key);
    void write(const QString &key);
    void written(const QString &key, const KeyStore::Result &result);
    void tryAgain();
    void removeKey();
    void removed(const KeyStore::Result &result);
    void showError(const QString &error);
    void showState();

    QString m_account;
    KeyStore &m_store;
    QLineEdit *m_field;
    QPushButton *m_remove;
    QLabel *m_error;
    std::optional<QString> m_stored; // the key the store holds, as far as its answers tell; unknown while unread
    bool m_storedUnread = false; // the store says a key is stored, and it was not read
    bool m_asking = false; // whether a key is stored was asked and the answer is still wanted
    bool m_reading = false; // a read has started and its answer is still wanted
    quint64 m_answerNumber = 0; // which question's or read's answer is wanted
    bool m_readFailed = false; // the last read failed, and the field says so
    bool m_writing = false; // a write or removal has started and the store has not answered yet
    bool m_refused = false; // the last write failed: typing writes no more
    std::optional<QString> m_latest; // the text to write once that is possible
};
