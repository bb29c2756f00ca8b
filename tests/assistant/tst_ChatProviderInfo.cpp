/*
 * Checks, table by table, the pure functions that describe the chat back end: label, icon,
 * warning, menu label, tooltip and the whole provider menu. provider_data and menu_data each add a
 * row per case, and Qt runs provider and menu once per row, fetching the columns by name and
 * comparing each function's result. The rows pin down fallbacks: an unrecognised or differently
 * cased provider name is shown as Apple with no warning, and "demo" is always labelled offline.
 */
#include "assistant/ChatProviderInfo.h"

#include <QTest>

using ChatProviderInfo::Keys;
using ChatProviderInfo::MenuItem;
// QTest columns and QFETCH need Keys registered as a metatype; without this the Keys columns do
// not compile.
Q_DECLARE_METATYPE(Keys)

// What the chat panel says about the back end: label, symbol, warning and menu items.
class ChatProviderInfoTest : public QObject
{
    Q_OBJECT

private slots:
    void provider_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<bool>("onDevice");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("menuLabel");
        const Keys none { false, false };
        const Keys both { true, true };
        const QString noKey = QStringLiteral("API key missing \u2014 using Offline mode");
        const QString older = QStringLiteral("On-device model unavailable \u2014 using Offline mode");
        QTest::newRow("apple without the model") << "apple" << none << false << "Apple"
                                                 << "apple.logo" << older << "Apple (Offline)";
        QTest::newRow("apple with the model") << "apple" << none << true << "Apple"
                                              << "apple.logo" << QString() << "Apple";
        QTest::newRow("claude without a key") << "claude" << none << false << "Claude"
                                              << "c.circle.fill" << noKey << "Claude (Offline)";
        QTest::newRow("claude with a key") << "claude" << both << false << "Claude"
                                           << "c.circle.fill" << QString() << "Claude";
        // OpenAI still warns here with the first member true, so only the second member counts for
        // it.
        QTest::newRow("openai without a key") << "openai" << Keys { true, false } << false << "OpenAI"
                                              << "circle.hexagongrid.fill" << noKey << "OpenAI (Offline)";
        QTest::newRow("openai with a key") << "openai" << both << false << "OpenAI"
                                           << "circle.hexagongrid.fill" << QString() << "OpenAI";
        QTest::newRow("demo") << "demo" << none << false << "Smart (Offline)"
                              << "bolt.fill" << QString() << "Smart (Offline)";
        // Unknown names fall back to Apple even when onDevice is false, yet expect no warning,
        // unlike the "apple" row.
        QTest::newRow("another value: Apple, no warning") << "gpt" << none << false << "Apple"
                                                          << "apple.logo" << QString() << "Apple";
        QTest::newRow("case matters") << "Claude" << none << false << "Apple"
                                      << "apple.logo" << QString() << "Apple";
        // A value-initialised Keys must give no warning, though explicit false members (first
        // claude row) do.
        QTest::newRow("not known (yet): no claim") << "claude" << Keys {} << false << "Claude"
                                                   << "c.circle.fill" << QString() << "Claude";
    }
    void provider()
    {
        QFETCH(QString, provider);
        QFETCH(Keys, keys);
        QFETCH(bool, onDevice);
        QFETCH(QString, label);
        QFETCH(QString, icon);
        QFETCH(QString, warning);
        QFETCH(QString, menuLabel);
        QCOMPARE(ChatProviderInfo::label(provider), label);
        QCOMPARE(ChatProviderInfo::icon(provider), icon);
        QCOMPARE(ChatProviderInfo::warning(provider, keys, onDevice), warning);
        // QCOMPARE treats null and empty QStrings as equal, so this line separately demands a null
        // string when there is no warning.
        QCOMPARE(ChatProviderInfo::warning(provider, keys, onDevice).isNull(), warning.isNull());
        QCOMPARE(ChatProviderInfo::menuLabel(provider, keys, onDevice), menuLabel);
        // The tooltip is the warning when there is one, otherwise the fixed "Switch AI provider".
        QCOMPARE(ChatProviderInfo::menuTooltip(provider, keys, onDevice),
            warning.isNull() ? QStringLiteral("Switch AI provider") : warning);
    }

    void menu_data()
    {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<bool>("onDevice");
        QTest::addColumn<QList<MenuItem>>("items");
        // Every menu ends with this offline entry, the only one whose last member is true.
        const MenuItem offline { "Smart (Offline)", "bolt.fill", true, "demo", true };
        QTest::newRow("no keys, older system")
            << Keys { false, false } << false
            << QList<MenuItem> { { "Apple (On-Device) \u2014 unavailable", "apple.logo", false, "apple", false },
                   { "Claude \u2014 no API key", "c.circle.fill", true, "claude", false },
                   { "OpenAI \u2014 no API key", "circle.hexagongrid.fill", true, "openai", false }, offline };
        QTest::newRow("both keys, on-device model")
            << Keys { true, true } << true
            << QList<MenuItem> { { "Apple (On-Device)", "apple.logo", true, "apple", false },
                   { "Claude (Anthropic)", "c.circle.fill", true, "claude", false },
                   { "OpenAI", "circle.hexagongrid.fill", true, "openai", false }, offline };
    }
    void menu()
    {
        QFETCH(Keys, keys);
        QFETCH(bool, onDevice);
        QFETCH(QList<MenuItem>, items);
        QCOMPARE(ChatProviderInfo::menuItems(keys, onDevice), items);
    }
};

// Runs without a GUI application, since only strings and lists are compared.
QTEST_GUILESS_MAIN(ChatProviderInfoTest)
#include "tst_ChatProviderInfo.moc"
