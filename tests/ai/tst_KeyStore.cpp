#include "KeyStoreAnswers.h"
#include "ai/InMemoryKeyStore.h"
#include "ai/KeySettingsMigration.h"
#include "model/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// The key store's rules and the move of old plain-text keys out of the settings (the keyring
// itself is tested in tests/keyring).
class KeyStoreTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // A store that accepts keys but gives back something else, as a broken keyring might.
    class ForgetfulStore : public InMemoryKeyStore
    {
    public:
        void startRead(const QString &, ReadDone done) const override
        {
            done(Read::found(QStringLiteral("something else")));
        }
    };

    QByteArray settingsFile() const
    {
        QFile f(m_dir.filePath(QStringLiteral("settings.ini")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void refusals_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("error"); // empty: stored
        const QString oneLine = QStringLiteral("The API key must be on one line.");
        const QString control = QStringLiteral("The API key must not hold control characters.");
        const auto with = [](char16_t c) { return QStringLiteral("sk-") + QChar(c) + QStringLiteral("abc"); };
        QTest::newRow("plain") << "sk-abc"
                               << "";
        QTest::newRow("space") << "sk abc "
                               << "";
        QTest::newRow("letters beyond ASCII") << QString::fromUtf8("sk-é ÿ") << "";
        QTest::newRow("line feed") << "sk-abc\n" << oneLine;
        QTest::newRow("carriage return") << "sk\rabc" << oneLine;
        QTest::newRow("unicode line separator") << QString::fromUtf8("sk\u2028abc") << oneLine;
        QTest::newRow("next line") << QString::fromUtf8("sk\u0085abc") << oneLine;
        QTest::newRow("line break and NUL") << QStringLiteral("sk") + QChar(0) + QStringLiteral("\n") << oneLine;
        QTest::newRow("NUL") << with(0x00) << control;
        QTest::newRow("NUL at the end") << QStringLiteral("sk-abc") + QChar(0) << control;
        QTest::newRow("tab") << with(0x09) << control;
        QTest::newRow("escape") << with(0x1B) << control;
        QTest::newRow("unit separator") << with(0x1F) << control;
        QTest::newRow("DEL") << with(0x7F) << control;
        QTest::newRow("first C1") << with(0x80) << control;
        QTest::newRow("C1 control sequence introducer") << with(0x9B) << control;
        QTest::newRow("last C1") << with(0x9F) << control;
    }
    void refusals()
    {
        QFETCH(QString, key);
        QFETCH(QString, error);
        InMemoryKeyStore store;
        const std::optional<KeyStore::Result> result = KeyStoreAnswers::save(store, KeyStore::claudeAccount(), key);
        QVERIFY(result);
        QCOMPARE(result->ok, error.isEmpty());
        QCOMPARE(result->error, error);
        QCOMPARE(KeyStoreAnswers::readText(store, KeyStore::claudeAccount()), error.isEmpty() ? key : QString());
    }

    void emptySaveRemoves()
    {
        InMemoryKeyStore store;
        QVERIFY(KeyStoreAnswers::save(store, KeyStore::openAIAccount(), "sk-1")->ok);
        QVERIFY(KeyStoreAnswers::save(store, KeyStore::openAIAccount(), "sk-2")->ok);
        QCOMPARE(KeyStoreAnswers::readText(store, KeyStore::openAIAccount()), QStringLiteral("sk-2"));
        QVERIFY(KeyStoreAnswers::save(store, KeyStore::openAIAccount(), QString())->ok);
        QCOMPARE(KeyStoreAnswers::readText(store, KeyStore::openAIAccount()), QString());
        QCOMPARE(KeyStoreAnswers::presence(store, KeyStore::openAIAccount()), KeyStore::Presence::absent);
    }

    void migration_data()
    {
        QTest::addColumn<QVariant>("claude"); // what the settings hold; invalid: nothing
        QTest::addColumn<QVariant>("openai");
        QTest::addColumn<QStringList>("moved");
        QTest::newRow("openai only") << QVariant() << QVariant("sk-openai-1") << QStringList { "ai_openai_key" };
        QTest::newRow("both") << QVariant("sk-ant-1") << QVariant("sk-openai-1")
                              << QStringList { "ai_claude_key", "ai_openai_key" };
        QTest::newRow("empty stays") << QVariant("") << QVariant() << QStringList();
        QTest::newRow("nothing") << QVariant() << QVariant() << QStringList();
    }
    void migration()
    {
        QFETCH(QVariant, claude);
        QFETCH(QVariant, openai);
        QFETCH(QStringList, moved);
        SettingsStore settings(m_dir.filePath(QStringLiteral("settings.ini")));
        settings.remove(KeyStore::claudeAccount());
        settings.remove(KeyStore::openAIAccount());
        if (claude.isValid())
            settings.setValue(KeyStore::claudeAccount(), claude);
        if (openai.isValid())
            settings.setValue(KeyStore::openAIAccount(), openai);
        InMemoryKeyStore store;
        const KeyMigrationReport report = *KeyStoreAnswers::migrate(settings, store);
        QCOMPARE(report.moved, moved);
        QVERIFY(report.failures.isEmpty());
        for (const QString &account : moved) {
            QVERIFY(!settings.contains(account));
            QVERIFY(!store.stored(account).isEmpty());
        }
        if (claude == QVariant(""))
            QVERIFY(settings.contains(KeyStore::claudeAccount()));
        QVERIFY(!settingsFile().contains("sk-")); // written out at once, without the keys
        const KeyMigrationReport again = *KeyStoreAnswers::migrate(settings, store);
        QVERIFY(again.moved.isEmpty() && again.failures.isEmpty());
    }

    // The old value goes only when the store has it and gives it back.
    void failedMoveKeepsTheOldValue_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("save fails") << "fail";
        QTest::newRow("read back differs") << "forget";
        QTest::newRow("line break refused") << "linebreak";
        QTest::newRow("read back fails") << "unread";
    }
    void failedMoveKeepsTheOldValue()
    {
        QFETCH(QString, how);
        SettingsStore settings(m_dir.filePath(QStringLiteral("keep.ini")));
        const QString key = how == QLatin1String("linebreak") ? QStringLiteral("sk-1\nsk-2") : QStringLiteral("sk-1");
        settings.setValue(KeyStore::claudeAccount(), key);
        InMemoryKeyStore failing;
        failing.failNext = how != QLatin1String("unread");
        failing.failReads = how == QLatin1String("unread");
        ForgetfulStore forgetful;
        KeyStore &store = how == QLatin1String("forget") ? static_cast<KeyStore &>(forgetful) : failing;
        const KeyMigrationReport report = *KeyStoreAnswers::migrate(settings, store);
        QVERIFY(report.moved.isEmpty());
        QCOMPARE(report.failures.keys(), QStringList { KeyStore::claudeAccount() });
        QVERIFY(!report.failures.value(KeyStore::claudeAccount()).isEmpty());
        QCOMPARE(settings.value(KeyStore::claudeAccount()).toString(), key);
    }

    // A key that stays in the settings file stays where only its owner can read it, whatever the
    // umask; a file an older version left readable to others is made private.
    void settingsFileIsTheOwnersOnly_data()
    {
        QTest::addColumn<int>("existingMode"); // 0: no file yet
        QTest::newRow("new file") << 0;
        QTest::newRow("file readable to all") << 0644;
        QTest::newRow("file writable to all") << 0666;
    }
    void settingsFileIsTheOwnersOnly()
    {
        QFETCH(int, existingMode);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Corvanta.conf"));
        const QByteArray name = QFile::encodeName(path);
        if (existingMode) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[General]\nai_claude_key=sk-old\n");
            file.close();
            QCOMPARE(::chmod(name.constData(), mode_t(existingMode)), 0);
        }
        const mode_t mask = ::umask(0);
        {
            SettingsStore settings(path);
            settings.setValue(KeyStore::claudeAccount(), QStringLiteral("sk-still-here"));
            settings.sync();
            struct stat info = {};
            QCOMPARE(::stat(name.constData(), &info), 0);
            QCOMPARE(int(info.st_mode & 07777), 0600);
            settings.setValue(QStringLiteral("zoom"), 2);
        } // written again when the store goes
        ::umask(mask);
        struct stat info = {};
        QCOMPARE(::stat(name.constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 07777), 0600);
        QCOMPARE(SettingsStore(path).value(KeyStore::claudeAccount()).toString(), QStringLiteral("sk-still-here"));
    }
};

QTEST_GUILESS_MAIN(KeyStoreTest)
#include "tst_KeyStore.moc"
