#include "ai/KeySettingsMigration.h"
#include "ai/KeychainStore.h"
#include "model/SettingsStore.h"

#include "KeyStoreAnswers.h"
#include "SecretTool.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The key store on a real gnome-keyring in a private D-Bus session (run-with-keyring.sh), and
// in a session without any keyring: keys go to the keyring and nowhere else.
class KeychainTest : public QObject
{
    Q_OBJECT

    bool m_hasKeyring = false;
    std::unique_ptr<QTemporaryDir> m_dir; // below the private home, where files are searched

    static QByteArray lookup(const QString &account)
    {
        return secretTool({ "lookup", "user", account, "server", KeychainStore::defaultService() });
    }
    static int itemCount(const QString &account)
    {
        const QByteArray listing
            = secretTool({ "search", "--all", "user", account, "server", KeychainStore::defaultService() });
        return int(listing.count("\n[/")) + (listing.startsWith("[/") ? 1 : 0);
    }

    // Every file below the private home that holds the text.
    static QStringList filesHolding(const QByteArray &text)
    {
        QStringList found;
        QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
                found.append(file.fileName());
        }
        return found;
    }

private slots:
    void initTestCase()
    {
        const QByteArray mode = qgetenv("CORVANTA_PRIVATE_KEYRING");
        // Never the user's own keyring: only inside the private session of the script.
        if (mode != "yes" && mode != "no")
            QSKIP("runs only inside tests/keyring/run-with-keyring.sh");
        m_hasKeyring = mode == "yes";
        m_dir = std::make_unique<QTemporaryDir>(QDir::home().filePath(QStringLiteral("settings-XXXXXX")));
        QVERIFY(m_dir->isValid());
    }

    void init()
    {
        if (m_hasKeyring) {
            KeychainStore store;
            KeyStoreAnswers::remove(store, KeyStore::claudeAccount());
            KeyStoreAnswers::remove(store, KeyStore::openAIAccount());
        }
    }

    void saveReadRemove()
    {
        if (!m_hasKeyring)
            QSKIP("needs the private keyring");
        using namespace KeyStoreAnswers;
        KeychainStore store;
        const std::optional<KeyStore::Read> never = read(store, KeyStore::claudeAccount());
        QVERIFY(never);
        QCOMPARE(never->outcome, KeyStore::Read::Outcome::noKey); // never had one: no key, not a failure
        QCOMPARE(presence(store, KeyStore::claudeAccount()), KeyStore::Presence::absent);
        QVERIFY(save(store, KeyStore::claudeAccount(), QStringLiteral("sk-ant-first"))->ok);
        QVERIFY(save(store, KeyStore::claudeAccount(), QStringLiteral("sk-ant-second"))->ok);
        QCOMPARE(readText(store, KeyStore::claudeAccount()), QStringLiteral("sk-ant-second"));
        QCOMPARE(lookup(KeyStore::claudeAccount()), QByteArray("sk-ant-second"));
        QCOMPARE(itemCount(KeyStore::claudeAccount()), 1);
        QCOMPARE(presence(store, KeyStore::claudeAccount()), KeyStore::Presence::stored);
        QCOMPARE(readText(store, KeyStore::openAIAccount()), QString());
        QCOMPARE(presence(store, KeyStore::openAIAccount()), KeyStore::Presence::absent);

        QVERIFY(save(store, KeyStore::claudeAccount(), QString())->ok); // empty removes
        QCOMPARE(readText(store, KeyStore::claudeAccount()), QString());
        QCOMPARE(itemCount(KeyStore::claudeAccount()), 0);
        QCOMPARE(presence(store, KeyStore::claudeAccount()), KeyStore::Presence::absent);
        QVERIFY(remove(store, KeyStore::claudeAccount())->ok); // nothing there: still fine
    }

    // Every call returns before the keyring has answered; the answer comes by callback.
    void callsReturnBeforeTheKeyringAnswers()
    {
        KeychainStore store;
        bool answered = false;
        store.startRead(KeyStore::claudeAccount(), [&](const KeyStore::Read &) { answered = true; });
        QVERIFY(!answered);
        QTRY_VERIFY_WITH_TIMEOUT(answered, 60000);
        answered = false;
        store.startPresence(KeyStore::claudeAccount(), [&](KeyStore::Presence) { answered = true; });
        QVERIFY(!answered);
        QTRY_VERIFY_WITH_TIMEOUT(answered, 60000);
    }

    // A save that doesn't wait is answered once the keyring has answered, the program running on
    // meanwhile: the key is then in the keyring, or, with no keyring, the answer says it is not.
    void startedSaveAnswersWhenTheKeyringHas()
    {
        KeychainStore store;
        std::optional<KeyStore::Result> answer;
        store.startSave(
            KeyStore::claudeAccount(), QStringLiteral("sk-ant-later"), [&](const KeyStore::Result &r) { answer = r; });
        QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 60000);
        if (!m_hasKeyring) {
            QVERIFY(!answer->ok);
            QVERIFY2(answer->error.startsWith(QStringLiteral("Could not store the API key in the keyring")),
                qPrintable(answer->error));
            QCOMPARE(filesHolding("sk-ant-later"), QStringList());
            return;
        }
        QVERIFY2(answer->ok, qPrintable(answer->error));
        QCOMPARE(lookup(KeyStore::claudeAccount()), QByteArray("sk-ant-later"));
        QCOMPARE(itemCount(KeyStore::claudeAccount()), 1);

        answer.reset();
        store.startSave(KeyStore::claudeAccount(), QString(), [&](const KeyStore::Result &r) { answer = r; });
        QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 60000);
        QVERIFY2(answer->ok, qPrintable(answer->error));
        QCOMPARE(itemCount(KeyStore::claudeAccount()), 0);
    }

    void nonAsciiKey()
    {
        if (!m_hasKeyring)
            QSKIP("needs the private keyring");
        KeychainStore store;
        const QString key = QString::fromUtf8("sk-ключ-🔑");
        QVERIFY(KeyStoreAnswers::save(store, KeyStore::openAIAccount(), key)->ok);
        QCOMPARE(KeyStoreAnswers::readText(store, KeyStore::openAIAccount()), key);
    }

    void lineBreakRefused()
    {
        if (!m_hasKeyring)
            QSKIP("needs the private keyring");
        KeychainStore store;
        const std::optional<KeyStore::Result> result
            = KeyStoreAnswers::save(store, KeyStore::claudeAccount(), QStringLiteral("sk-1\nX-Other: 2"));
        QVERIFY(result && !result->ok);
        QCOMPARE(result->error, QStringLiteral("The API key must be on one line."));
        QCOMPARE(itemCount(KeyStore::claudeAccount()), 0);
    }

    void notUtf8ReadsAsEmpty()
    {
        if (!m_hasKeyring)
            QSKIP("needs the private keyring");
        secretTool({ "store", "--label=broken", "user", KeyStore::openAIAccount(), "server",
                       KeychainStore::defaultService(), "type", "plaintext" },
            QByteArray("\xff\xfe\xfd"));
        QCOMPARE(itemCount(KeyStore::openAIAccount()), 1);
        // Stored behind the store's back, as by another program: learned when asked.
        QCOMPARE(KeyStoreAnswers::presence(KeychainStore(), KeyStore::openAIAccount()), KeyStore::Presence::stored);
        QCOMPARE(KeyStoreAnswers::readText(KeychainStore(), KeyStore::openAIAccount()), QString());
    }

    void migration()
    {
        if (!m_hasKeyring)
            QSKIP("needs the private keyring");
        const QString path = m_dir->filePath(QStringLiteral("migration.ini"));
        const QByteArray key = "sk-openai-plain-0123456789";
        {
            SettingsStore settings(path);
            settings.setValue(KeyStore::openAIAccount(), QString::fromLatin1(key));
            settings.setValue(KeyStore::claudeAccount(), QString());
            settings.sync();
        }
        QVERIFY(filesHolding(key).contains(path)); // where it was before
        KeychainStore store;
        {
            SettingsStore settings(path);
            const KeyMigrationReport report = *KeyStoreAnswers::migrate(settings, store);
            QCOMPARE(report.moved, QStringList { KeyStore::openAIAccount() });
            QVERIFY(report.failures.isEmpty());
            QVERIFY(!settings.contains(KeyStore::openAIAccount()));
            QVERIFY(settings.contains(KeyStore::claudeAccount())); // the empty value stays
        }
        QCOMPARE(lookup(KeyStore::openAIAccount()), key);
        QCOMPARE(itemCount(KeyStore::claudeAccount()), 0);
        // The key is in the keyring and in no file: not the settings, not a fallback file.
        QCOMPARE(filesHolding(key), QStringList());

        SettingsStore settings(path);
        const KeyMigrationReport again = *KeyStoreAnswers::migrate(settings, store);
        QVERIFY(again.moved.isEmpty() && again.failures.isEmpty());
        QCOMPARE(KeyStoreAnswers::readText(store, KeyStore::openAIAccount()), QString::fromLatin1(key));
    }

    // Without a keyring nothing is stored anywhere: a read says it failed (it is not "no key"),
    // whether a key is stored is not known, a save or removal says it failed, and the migration
    // leaves the old value where it was.
    void withoutKeyring()
    {
        if (m_hasKeyring)
            QSKIP("for the session without a keyring");
        KeychainStore store;
        const std::optional<KeyStore::Read> read = KeyStoreAnswers::read(store, KeyStore::claudeAccount());
        QVERIFY(read);
        QVERIFY(read->failed());
        QCOMPARE(read->error, QStringLiteral("Could not read the API key from the keyring."));
        QCOMPARE(KeyStoreAnswers::presence(store, KeyStore::claudeAccount()), KeyStore::Presence::unknown);
        const std::optional<KeyStore::Result> saved
            = KeyStoreAnswers::save(store, KeyStore::claudeAccount(), QStringLiteral("sk-nowhere-42"));
        QVERIFY(saved && !saved->ok);
        QVERIFY2(saved->error.startsWith(QStringLiteral("Could not store the API key in the keyring")),
            qPrintable(saved->error));
        QVERIFY(!KeyStoreAnswers::remove(store, KeyStore::claudeAccount())->ok);

        const QString path = m_dir->filePath(QStringLiteral("stays.ini"));
        SettingsStore settings(path);
        settings.setValue(KeyStore::claudeAccount(), QStringLiteral("sk-nowhere-42"));
        const KeyMigrationReport report = *KeyStoreAnswers::migrate(settings, store);
        QVERIFY(report.moved.isEmpty());
        QCOMPARE(report.failures.size(), 1);
        QVERIFY(report.failures.contains(KeyStore::claudeAccount()));
        QCOMPARE(settings.value(KeyStore::claudeAccount()).toString(), QStringLiteral("sk-nowhere-42"));
        settings.sync();
        // No fallback file took the key: only the settings file holds it.
        QCOMPARE(filesHolding("sk-nowhere-42"), QStringList { path });
    }
};

QTEST_GUILESS_MAIN(KeychainTest)
#include "tst_Keychain.moc"
