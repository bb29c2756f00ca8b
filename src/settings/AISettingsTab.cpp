/*
 * Builds the AI settings page in four sections: a provider picker with an on-device note, the two
 * API key fields, notices for old keys, and fixed caption lines about AI features. Which rows and
 * sections are visible is derived from the settings binder, never stored here. showProvider and
 * showOldKeys recompute visibility when the binder reports a write and when it refreshes. Provider
 * choices are compared by their raw text, so only the exact values checked in showProvider show
 * the note or a key field. All captions are plain text with word wrap, so pasted or translated
 * text is never read as markup.
 */
#include "settings/AISettingsTab.h"

#include "ai/KeyStore.h"
#include "ai/LanguageModelSession.h"
#include "ai/MockProvider.h"
#include "settings/ApiKeyField.h"
#include "settings/OldKeyNotice.h"
#include "settings/SettingsBinder.h"
#include "settings/SettingsChoices.h"
#include "settings/SettingsStyle.h"
#include "widgets/UiStyle.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The settings key the provider picker writes; both the picker and showProvider use this same key.
const QString providerKey = QStringLiteral("ai_provider");

QLabel *captionLine(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Plain text format keeps any angle brackets in a caption from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(UiStyle::font(UiStyle::TextRole::caption));
    return label;
}

// The note under the picker while the on-device choice is made. No on-device model runs on
// this system, so it says that requests fall back to the offline generator.
QWidget *onDeviceNote(QWidget *parent)
{
    auto *note = new QWidget(parent);
    note->setObjectName(QStringLiteral("onDeviceNote"));
    auto *layout = new QVBoxLayout(note);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    QLabel *requirement = captionLine(SystemLanguageModel::unavailableText(), note);
    UiStyle::setTextColor(requirement, SettingsStyle::orange());
    QLabel *fallback = captionLine(
        QObject::tr("On this system, Corvanta falls back to %1 \u2014 a built-in offline generator that "
                    "produces example maps but no real AI reasoning. For real AI, pick Claude or OpenAI above and "
                    "paste an API key.")
            .arg(MockProvider::displayName()),
        note);
    fallback->setFont(UiStyle::fontOfSize(10));
    UiStyle::makeSecondary(fallback);
    layout->addWidget(requirement);
    layout->addWidget(fallback);
    return note;
}

} // namespace

AISettingsTab::AISettingsTab(
    SettingsBinder &binder, KeyStore &keys, const QHash<QString, QString> &keyMoveFailures, QWidget *parent)
    : SettingsPage(parent)
    , m_binder(binder)
{
    m_providerForm = addSection(tr("Provider"));
    m_providerForm->addRow(tr("AI Provider"), binder.picker(providerKey, SettingsChoices::aiProviders(), this));
    // The note is added as its own form row so showProvider can hide that row without hiding the
    // picker.
    m_onDeviceNote = onDeviceNote(this);
    m_providerForm->addRow(m_onDeviceNote);

    // Kept as a member as well, since showProvider toggles the individual key rows.
    QFormLayout *apiKeys = m_keysForm = addSection(tr("API Keys"));
    m_claude = new ApiKeyField(
        tr("Claude API Key"), KeyStore::claudeAccount(), QStringLiteral("console.anthropic.com"), keys, this);
    m_openAI = new ApiKeyField(
        tr("OpenAI API Key"), KeyStore::openAIAccount(), QStringLiteral("platform.openai.com"), keys, this);
    apiKeys->addRow(m_claude);
    apiKeys->addRow(m_openAI);

    m_oldKeysForm = addSection(tr("Old API Keys"));
    // One notice per provider, each tied to its key store account and to that account's key move
    // failure text, which is empty when the map has no entry.
    for (const auto &[provider, account] : { std::pair { QStringLiteral("Claude"), KeyStore::claudeAccount() },
             std::pair { QStringLiteral("OpenAI"), KeyStore::openAIAccount() } }) {
        auto *notice = new OldKeyNotice(provider, account, keyMoveFailures.value(account), binder, this);
        m_oldKeysForm->addRow(notice);
        m_oldKeys.append(notice);
    }

    QFormLayout *features = addSection(tr("AI Features"));
    auto *lines = new QWidget(this);
    auto *linesLayout = new QVBoxLayout(lines);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    linesLayout->setSpacing(4);
    for (const QString &text : { tr("AI powers the Chat sidebar and map generation."),
             tr("Use AI Chat to ask questions or generate maps conversationally."),
             tr("Right-click a topic for AI Expand and Summarize.") }) {
        QLabel *line = captionLine(text, lines);
        UiStyle::makeSecondary(line);
        linesLayout->addWidget(line);
    }
    features->addRow(lines);

    // A provider write reshows the provider rows, while the old-key notices are rechecked after
    // every write, whatever the key.
    connect(&binder, &SettingsBinder::written, this, [this](const QString &key) {
        if (key == providerKey)
            showProvider();
        showOldKeys();
    });
    // A refresh reapplies both kinds of visibility from the stored settings.
    binder.onRefresh([this] {
        showProvider();
        showOldKeys();
    });
}

void AISettingsTab::showProvider()
{
    const QString provider = m_binder.text(providerKey);
    // The note is shown only for the on-device provider's raw value; any other text hides it.
    m_providerForm->setRowVisible(m_onDeviceNote, provider == QLatin1StringView("apple"));
    const bool claude = provider == QLatin1StringView("claude");
    const bool openAI = provider == QLatin1StringView("openai");
    m_keysForm->setRowVisible(m_claude, claude);
    m_keysForm->setRowVisible(m_openAI, openAI);
    // The section is found by its title, so this string must match the one passed to addSection;
    // with neither hosted provider chosen, the whole section hides.
    section(tr("API Keys"))->setVisible(claude || openAI);
}

void AISettingsTab::showOldKeys()
{
    bool any = false;
    for (OldKeyNotice *notice : m_oldKeys) {
        // Each notice decides for itself whether it is needed, and the section stays visible while
        // at least one is.
        m_oldKeysForm->setRowVisible(notice, notice->isNeeded());
        any = any || notice->isNeeded();
    }
    section(tr("Old API Keys"))->setVisible(any);
}
