#include "settings/ApiKeyField.h"

#include "ai/KeyStore.h"
#include "settings/SettingsStyle.h"
#include "widgets/UiStyle.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

ApiKeyField::ApiKeyField(
    const QString &title, const QString &account, const QString &keyHost, KeyStore &store, QWidget *parent)
    : QWidget(parent)
    , m_account(account)
    , m_store(store)
    , m_field(new QLineEdit(this))
    , m_remove(new QPushButton(tr("Remove Key"), this))
    , m_error(new QLabel(this))
{
    setObjectName(account);
    m_field->setObjectName(account + QStringLiteral("Field"));
    m_field->setEchoMode(QLineEdit::Password);
    m_field->setClearButtonEnabled(false);
    // Input methods are told the text is secret: no suggestions, no learning from it.
    m_field->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);

    auto *hint = new QLabel(tr("Get your key at ") + keyHost, this);
    hint->setTextFormat(Qt::PlainText);
    hint->setFont(UiStyle::font(UiStyle::TextRole::caption));
    UiStyle::makeSecondary(hint);

    m_remove->setObjectName(account + QStringLiteral("Remove"));
    m_remove->setFont(UiStyle::font(UiStyle::TextRole::caption));
    m_remove->setFlat(true);
    m_remove->setCursor(Qt::PointingHandCursor);
    QPalette removePalette = m_remove->palette();
    removePalette.setColor(QPalette::ButtonText, SettingsStyle::red());
    m_remove->setPalette(removePalette);

    // Store errors may carry text from outside (the keyring's messages): always plain text.
    m_error->setObjectName(account + QStringLiteral("Error"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setFont(UiStyle::font(UiStyle::TextRole::caption));
    UiStyle::setTextColor(m_error, SettingsStyle::red());
    m_error->hide();

    auto *form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(title, m_field);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(form);
    layout->addWidget(m_error);
    layout->addWidget(hint);
    layout->addWidget(m_remove, 0, Qt::AlignLeft);

    // textEdited is the user's typing, pasting and deleting only: showing a key never saves.
    connect(m_field, &QLineEdit::textEdited, this, &ApiKeyField::store);
    connect(m_field, &QLineEdit::returnPressed, this, &ApiKeyField::tryAgain);
    connect(m_remove, &QPushButton::clicked, this, &ApiKeyField::removeKey);
    m_field->installEventFilter(this);
    showState();
}

ApiKeyField::~ApiKeyField()
{
    // The window closed while the keyring was asking: the text typed meanwhile follows the
    // write under way, and nobody is left to show its answer.
    if (m_writing && m_latest && !KeyStore::refusal(*m_latest))
        m_store.startSave(m_account, *m_latest, [](const KeyStore::Result &) {});
}

QString ApiKeyField::error() const
{
    return m_error->text();
}

void ApiKeyField::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        askWhetherStored();
}

bool ApiKeyField::eventFilter(QObject *watched, QEvent *event)
{
    // The user goes to the field to change the key: by a click, or by Tab and Shift+Tab. Focus
    // that comes with the window (shown or activated) reads nothing.
    if (watched == m_field) {
        // A click in the field that has the focus already: once, not after each dismissed prompt.
        if (event->type() == QEvent::MouseButtonPress && !m_readFailed)
            readToChange();
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                || reason == Qt::ShortcutFocusReason)
                readToChange();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ApiKeyField::forgetAnswersToCome()
{
    ++m_answerNumber;
    m_asking = false;
    m_reading = false;
}

void ApiKeyField::askWhetherStored()
{
    // Text the user typed and the store has not taken yet stays; so does a write under way,
    // whose answer tells what is stored.
    if (m_writing || m_latest || m_refused)
        return;
    forgetAnswersToCome();
    m_asking = true;
    m_readFailed = false;
    m_storedUnread = false;
    const quint64 number = m_answerNumber;
    // A key the field holds as read or written stays shown while it is still stored; anything
    // else is asked anew.
    if (!m_stored || m_field->text() != *m_stored) {
        m_stored.reset();
        m_field->clear();
    }
    showError({});
    showState();
    const QPointer<ApiKeyField> self(this);
    m_store.startPresence(m_account, [self, number](KeyStore::Presence presence) {
        if (self && self->m_asking && self->m_answerNumber == number)
            self->told(presence);
    });
}

void ApiKeyField::told(KeyStore::Presence presence)
{
    m_asking = false;
    if (presence == KeyStore::Presence::absent) {
        m_stored = QString();
        m_field->clear();
    }
    // Not known (no keyring can tell): the key is read when the user goes to change it.
    m_storedUnread = presence == KeyStore::Presence::stored && m_field->text().isEmpty();
    showState();
}

void ApiKeyField::readToChange()
{
    // Nothing to read: a key the field already holds or is writing, text typed meanwhile, a
    // store that says it holds none, or a read under way.
    if (m_writing || m_latest || m_refused || m_reading || m_stored || !m_field->text().isEmpty())
        return;
    startReading();
}

void ApiKeyField::startReading()
{
    forgetAnswersToCome();
    m_reading = true;
    m_readFailed = false;
    const quint64 number = m_answerNumber;
    showError({});
    showState();
    const QPointer<ApiKeyField> self(this);
    m_store.startRead(m_account, [self, number](const KeyStore::Read &answer) {
        if (self && self->m_reading && self->m_answerNumber == number)
            self->read(answer);
    });
}

void ApiKeyField::read(const KeyStore::Read &answer)
{
    m_reading = false;
    m_readFailed = answer.failed();
    // A failed read knows nothing of the stored key: the field keeps nothing and writes nothing.
    if (answer.failed()) {
        showError(answer.error);
    } else {
        m_storedUnread = false;
        m_stored = answer.key;
        m_field->setText(answer.key);
        showError({});
    }
    showState();
}

void ApiKeyField::store(const QString &key)
{
    // The user's text wins over an answer still to come, makes a failed read moot, and replaces
    // the stored key.
    if (m_asking || m_reading || m_readFailed) {
        forgetAnswersToCome();
        m_readFailed = false;
        showError({});
    }
    m_storedUnread = false;
    // A line break or another control character could end a request header early: such a key
    // never reaches the store.
    if (const std::optional<KeyStore::Result> refused = KeyStore::refusal(key)) {
        m_latest.reset();
        showError(refused->error);
        showState();
        return;
    }
    if (m_writing) {
        m_latest = key;
    } else if (key == m_stored) {
        // Back to what the store holds: nothing to write, nothing failed.
        m_latest.reset();
        m_refused = false;
        showError({});
    } else if (m_refused) {
        m_latest = key;
    } else {
        write(key);
    }
    showState();
}

void ApiKeyField::write(const QString &key)
{
    m_writing = true;
    m_latest.reset();
    showState();
    const QPointer<ApiKeyField> self(this);
    m_store.startSave(m_account, key, [self, key](const KeyStore::Result &result) {
        if (self)
            self->written(key, result);
    });
}

void ApiKeyField::written(const QString &key, const KeyStore::Result &result)
{
    m_writing = false;
    m_refused = !result.ok;
    if (result.ok)
        m_stored = key;
    // Typing writes nothing more after a failure (ten prompts for one key help nobody), so the
    // field says how to ask again.
    showError(result.ok ? QString() : result.error + QLatin1Char(' ') + tr("Press Return to try again."));
    if (m_latest && result.ok)
        store(*std::exchange(m_latest, std::nullopt));
    showState();
}

void ApiKeyField::tryAgain()
{
    if (m_writing || !m_refused)
        return;
    m_refused = false;
    m_latest.reset();
    showError({}); // asked again: the last answer no longer holds
    store(m_field->text());
}

void ApiKeyField::removeKey()
{
    if (m_writing)
        return;
    forgetAnswersToCome();
    m_refused = false;
    m_latest.reset();
    m_writing = true;
    showState();
    const QPointer<ApiKeyField> self(this);
    m_store.startRemove(m_account, [self](const KeyStore::Result &result) {
        if (self)
            self->removed(result);
    });
}

void ApiKeyField::removed(const KeyStore::Result &result)
{
    m_writing = false;
    showError(result.ok ? QString() : result.error);
    if (result.ok) {
        m_stored = QString();
        m_storedUnread = false;
    }
    if (m_latest) {
        // Typed while the removal was under way: that text is what the user wants stored.
        store(*std::exchange(m_latest, std::nullopt));
        return;
    }
    // A key that is still stored stays in the field, beside the reason; one that was never
    // stored (every save of it failed) leaves the field all the same.
    if (result.ok || m_stored.value_or(QString()).isEmpty())
        m_field->clear();
    showState();
}

void ApiKeyField::showError(const QString &error)
{
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
}

void ApiKeyField::showState()
{
    // What the empty field stands for: the keyring being asked, a read that failed, a stored key
    // not read, or none.
    m_field->setPlaceholderText(m_asking || m_reading ? readingText()
            : m_readFailed                            ? unreadText()
            : m_storedUnread                          ? storedText()
                                                      : emptyText());
    m_remove->setVisible(!m_field->text().isEmpty() || m_storedUnread);
    // A removal waits until the store has answered the write under way.
    m_remove->setEnabled(!m_writing);
}
