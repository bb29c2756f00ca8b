/*
 * Shows the editor's AI chat as a column of header, warning banner, message list and input row.
 * Sending, applying, stopping and clearing go to MindMapViewModel, and the view redraws from its
 * chatMessagesChanged and chatIsLoadingChanged signals. The header and banner depend on the chosen
 * provider and on m_keys. m_keys records which API keys are stored, and is filled by asynchronous
 * KeyStore queries at construction, on each show and on every KeyPresenceChanges notice.
 */
#include "assistant/AIChatView.h"

#include "ai/AIProviderChoice.h"
#include "ai/KeyPresenceChanges.h"
#include "ai/KeyStore.h"
#include "ai/LanguageModelSession.h"
#include "assistant/ChatHeader.h"
#include "assistant/ChatInputField.h"
#include "assistant/ChatMessageList.h"
#include "assistant/ChatSendButton.h"
#include "assistant/ChatWarningBanner.h"
#include "editor/MindMapViewModel.h"
#include "model/SettingsChanges.h"
#include "model/SettingsStore.h"
#include "widgets/UiStyle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QString providerKey = QStringLiteral("ai_provider");
const QString pickerKey = QStringLiteral("show_provider_picker");

} // namespace

AIChatView::AIChatView(
    MindMapViewModel &editor, std::function<void()> openSettings, ViewScheduler scheduler, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_openSettings(std::move(openSettings))
    , m_schedule(std::move(scheduler))
    , m_header(new ChatHeader(this))
    , m_banner(new ChatWarningBanner(this))
    , m_list(new ChatMessageList(this))
    , m_input(new ChatInputField(this))
    , m_send(new ChatSendButton(this))
{
    // The list gets stretch 1, so it takes all spare height between the header and the input row.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(m_banner);
    column->addWidget(UiStyle::hairline(this));
    column->addWidget(m_list, 1);
    column->addWidget(UiStyle::hairline(this));
    auto *inputRow = new QHBoxLayout;
    inputRow->setContentsMargins(12, 10, 12, 10);
    inputRow->setSpacing(8);
    inputRow->addWidget(m_input, 1);
    inputRow->addWidget(m_send, 0, Qt::AlignVCenter);
    column->addLayout(inputRow);

    connect(m_header, &ChatHeader::providerChosen, this, &AIChatView::selectProvider);
    connect(m_header, &ChatHeader::clearRequested, this, &AIChatView::requestClear);
    // The callback may be empty, in which case the banner's request does nothing.
    connect(m_banner, &ChatWarningBanner::settingsRequested, this, [this] {
        if (m_openSettings)
            m_openSettings();
    });
    // Apply and Stop go straight to the editor without passing through this view.
    connect(m_list, &ChatMessageList::applyRequested, &m_editor, &MindMapViewModel::applyChatAction);
    connect(m_list, &ChatMessageList::stopRequested, &m_editor, &MindMapViewModel::cancelChat);
    connect(m_list, &ChatMessageList::promptChosen, this, &AIChatView::sendStarterPrompt);
    connect(m_input, &ChatInputField::submitted, this, &AIChatView::send);
    // Re-evaluated on every edit, so the button follows the trimmed text.
    connect(m_input, &QPlainTextEdit::textChanged, this, &AIChatView::showSendState);
    connect(m_send, &QAbstractButton::clicked, this, &AIChatView::send);
    connect(&m_editor, &MindMapViewModel::chatMessagesChanged, this, &AIChatView::showConversation);
    connect(&m_editor, &MindMapViewModel::chatIsLoadingChanged, this, &AIChatView::showConversation);
    connect(&SettingsChanges::shared(), &SettingsChanges::changed, this,
        [this](const SettingsStore *store, const QString &key) {
            // Only changes to this editor's store and to the provider or picker keys refresh the
            // header; all others are ignored.
            if (store == &m_editor.settings() && (key == providerKey || key == pickerKey))
                showProvider();
        });
    // A key saved or removed in the settings window, or found by a request, shows here at once.
    connect(&KeyPresenceChanges::shared(), &KeyPresenceChanges::changed, this, &AIChatView::askWhetherStored);

    // At this point m_keys holds no answers yet; the key queries below refresh the header when
    // they reply.
    showProvider();
    showConversation();
    askWhichKeysAreStored();
}

AIChatView::~AIChatView() = default;

QString AIChatView::aiProvider() const
{
    return AIProviderChoice::setting(m_editor.settings());
}

bool AIChatView::showProviderPicker() const
{
    return m_editor.settings().value(pickerKey, false).toBool();
}

void AIChatView::askWhichKeysAreStored()
{
    askWhetherStored(KeyStore::claudeAccount());
    askWhetherStored(KeyStore::openAIAccount());
}

void AIChatView::askWhetherStored(const QString &account)
{
    // A pointer to the member of m_keys that this account fills. Accounts other than the two known
    // ones give nullptr and are ignored.
    std::optional<bool> ChatProviderInfo::Keys::*const key = account == KeyStore::claudeAccount()
        ? &ChatProviderInfo::Keys::claude
        : account == KeyStore::openAIAccount() ? &ChatProviderInfo::Keys::openAI
                                               : nullptr;
    if (!key)
        return;
    // The reply may come after the view is gone; the QPointer turns that case into a no-op.
    const QPointer<AIChatView> self(this);
    m_editor.keyStore().startPresence(account, [self, key](KeyStore::Presence presence) {
        if (!self)
            return;
        // Unknown presence becomes nullopt; otherwise the field is true only for stored.
        self->m_keys.*key = presence == KeyStore::Presence::unknown
            ? std::nullopt
            : std::optional<bool>(presence == KeyStore::Presence::stored);
        self->showProvider();
    });
}

void AIChatView::showProvider()
{
    const QString provider = aiProvider();
    const bool onDevice = SystemLanguageModel::isAvailable();
    m_header->showProvider(provider, m_keys, onDevice, showProviderPicker());
    const QString warning = ChatProviderInfo::warning(provider, m_keys, onDevice);
    m_banner->setText(warning);
    // The banner is hidden only when warning is a null QString.
    m_banner->setVisible(!warning.isNull());
}

void AIChatView::showConversation()
{
    m_list->setConversation(m_editor.chatMessages(), m_editor.chatIsLoading());
    m_header->setClearEnabled(!m_editor.chatMessages().isEmpty());
    showSendState();
}

bool AIChatView::canSend() const
{
    // Sending needs non-blank text and no reply in progress.
    return !m_input->text().trimmed().isEmpty() && !m_editor.chatIsLoading();
}

void AIChatView::showSendState()
{
    m_send->setEnabled(canSend());
}

void AIChatView::send()
{
    const QString text = m_input->text().trimmed();
    // Text that cannot be sent yet stays in the field.
    if (text.isEmpty() || m_editor.chatIsLoading())
        return; // the text stays in the field
    // Cleared before the message goes out.
    m_input->clear();
    m_editor.sendChatMessage(text);
}

void AIChatView::sendStarterPrompt(const QString &prompt)
{
    // Passes through the field so the same checks apply; while a reply is loading, the prompt
    // stays in the field unsent.
    m_input->setText(prompt);
    send();
}

void AIChatView::selectProvider(const QString &provider)
{
    // The write is announced, and the panel follows it like any other change of the setting.
    m_editor.settings().setValue(providerKey, provider);
    // Written out at once; the header updates through the SettingsChanges handler, not here.
    m_editor.settings().sync();
}

void AIChatView::requestClear()
{
    // No box opens while m_confirmation holds one, or when there is nothing to clear.
    if (m_confirmation || m_editor.chatMessages().isEmpty())
        return;
    auto *box = new QMessageBox(QMessageBox::Warning, tr("Clear Chat"), tr("Clear Chat"), QMessageBox::NoButton, this);
    box->setInformativeText(tr("This will delete all chat messages."));
    box->setTextFormat(Qt::PlainText);
    // Window-modal and opened with open(), so this returns at once and the answer arrives through
    // the button signal.
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *clear = box->addButton(tr("Clear"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box->addButton(tr("Cancel"), QMessageBox::RejectRole);
    // Cancel is both the default and the escape button, so Enter or Esc alone never clears.
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    // Only Clear is connected; Cancel just closes the box, which then deletes itself.
    connect(clear, &QPushButton::clicked, this, &AIChatView::clearChat);
    m_confirmation = box;
    box->open();
}

void AIChatView::clearChat()
{
    m_editor.setChatMessages({});
}

void AIChatView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A key entered or removed in the settings window shows here when the panel shows again.
    askWhichKeysAreStored();
}

void AIChatView::focusInputSoon()
{
    // Focus is set after the scheduler's delay of 100, and only if the panel is still visible by
    // then.
    m_schedule(100, this, [this] {
        if (isVisible())
            m_input->setFocus(Qt::OtherFocusReason);
    });
}
