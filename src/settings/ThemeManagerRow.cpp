/*
 * Builds one row of the theme manager from its own copy of a custom theme: a swatch strip, the
 * name label, an Edit button and a delete tool button, laid out left to right. Clicks on either
 * button are emitted again as editClicked or deleteClicked with that stored copy, so the listener
 * gets the theme without looking it up. The row watches its own name label through an event filter
 * and shortens the name again whenever the label is resized or its font changes.
 */
#include "settings/ThemeManagerRow.h"

#include "settings/SettingsStyle.h"
#include "settings/ThemeSwatchStrip.h"
#include "widgets/SymbolIcon.h"
#include "widgets/UiStyle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

ThemeManagerRow::ThemeManagerRow(const CustomTheme &theme, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_name(new QLabel(this))
    , m_edit(new QPushButton(tr("Edit"), this))
    , m_delete(new QToolButton(this))
{
    // Prefixing the theme's id gives each row an object name derived from that id.
    setObjectName(QStringLiteral("theme_") + theme.id);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->setSpacing(12);

    auto *strip = new ThemeSwatchStrip(theme.toTheme(), this);
    strip->setObjectName(QStringLiteral("swatches"));
    // Names come from data: shown as they are, never as markup.
    QLabel *name = m_name;
    name->setObjectName(QStringLiteral("name"));
    name->setTextFormat(Qt::PlainText);
    name->setFont(UiStyle::fontOfSize(13));
    // The Ignored horizontal policy lets the layout make the label narrower than the full name, so
    // a long name is shortened by fitName instead of widening the row.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name->setToolTip(theme.name);
    name->installEventFilter(this);
    // At this point the label is not laid out yet and its width may be zero, in which case the
    // whole name is set; the Resize event handled by the filter shortens it once the label has a
    // real width.
    fitName();

    m_edit->setObjectName(QStringLiteral("edit"));
    m_edit->setFont(UiStyle::fontOfSize(11));
    m_delete->setObjectName(QStringLiteral("delete"));
    m_delete->setAutoRaise(true);
    m_delete->setIcon(SymbolIcon::icon(QStringLiteral("trash"), SettingsStyle::red(), 0));
    m_delete->setIconSize(QSize(14, 14));
    m_delete->setToolTip(tr("Delete"));
    m_delete->setAccessibleName(tr("Delete"));

    layout->addWidget(strip, 0, Qt::AlignVCenter);
    layout->addWidget(name, 1);
    layout->addWidget(m_edit);
    layout->addWidget(m_delete);

    // Both lambdas emit m_theme, the row's own copy, so the signal does not depend on the
    // constructor's argument still existing.
    connect(m_edit, &QPushButton::clicked, this, [this] { emit editClicked(m_theme); });
    connect(m_delete, &QToolButton::clicked, this, [this] { emit deleteClicked(m_theme); });
}

bool ThemeManagerRow::eventFilter(QObject *watched, QEvent *event)
{
    // Only resize and font-change events matter here, because they change either the room
    // available or the width of the text. Every event still goes on to the base class, so the
    // filter never consumes one.
    if (watched == m_name && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        fitName();
    return QWidget::eventFilter(watched, event);
}

void ThemeManagerRow::fitName()
{
    const int width = m_name->contentsRect().width();
    // With a positive width the name is cut at the right and ends in an ellipsis: a name too long
    // for a 120-pixel label keeps only as many leading characters as fit with the "…". A zero
    // width means the label is not laid out yet, so the whole name is shown.
    m_name->setText(width > 0 ? m_name->fontMetrics().elidedText(m_theme.name, Qt::ElideRight, width) : m_theme.name);
}
