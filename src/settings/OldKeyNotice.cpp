/*
 * Builds an orange caption saying that a provider's API key is still stored as plain text under
 * the given account key, followed by a button that removes that key through the binder. The reason
 * text, when given, is appended to the caption. isNeeded asks the binder each time it is called,
 * so it turns false once the removal has gone through.
 */
#include "settings/OldKeyNotice.h"

#include "widgets/UiStyle.h"
#include "settings/SettingsBinder.h"
#include "settings/SettingsStyle.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

OldKeyNotice::OldKeyNotice(
    const QString &provider, const QString &account, const QString &reason, SettingsBinder &binder, QWidget *parent)
    : QWidget(parent)
    , m_binder(binder)
    , m_account(account)
    , m_remove(new QPushButton(tr("Remove Old Key"), this))
{
    // Object names are built from the account key so that the notice and its parts can be found by
    // name; for account "k" they are "kOld", "kOldMessage" and "kOldRemove".
    setObjectName(account + QStringLiteral("Old"));
    QString text = tr("The %1 API key saved by an older version could not be moved to the keyring, so it is "
                      "still stored as plain text in the settings file.")
                       .arg(provider);
    // An empty reason adds nothing, not even the separating space.
    if (!reason.isEmpty())
        text += QLatin1Char(' ') + reason;
    // The reason may come from the keyring: plain text only.
    auto *message = new QLabel(text, this);
    message->setObjectName(account + QStringLiteral("OldMessage"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setFont(UiStyle::font(UiStyle::TextRole::caption));
    UiStyle::setTextColor(message, SettingsStyle::orange());

    m_remove->setObjectName(account + QStringLiteral("OldRemove"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(message);
    layout->addWidget(m_remove, 0, Qt::AlignLeft);

    connect(m_remove, &QPushButton::clicked, this, [this] { m_binder.remove(m_account); });
}

bool OldKeyNotice::isNeeded() const
{
    // This stays true while the stored value, or the key's default, reads as non-empty text. After
    // remove, the key falls back to SettingsChoices::defaultFor, which gives an invalid value for
    // a key not listed there, and an invalid value reads as empty.
    return !m_binder.text(m_account).isEmpty();
}
