/*
 * The form for one topic, addressed by m_nodeId. Each section writes a single change through the
 * view model as the user edits. refresh rereads the topic and reseeds the fields through
 * seedFields; m_seeding keeps text set there from being written back, and fields the user is
 * editing are skipped. Style edits all pass through editStyle, which rereads the node and writes
 * the whole style. Notes too costly to lay out are shown read-only in a NoteFront in the field's
 * place.
 */
#include "inspector/NodeInspector.h"

#include "draw/InterfaceColors.h"
#include "editor/MindMapViewModel.h"
#include "editor/WebLink.h"
#include "inspector/BadgeChoices.h"
#include "inspector/ColorWell.h"
#include "inspector/EmojiPicker.h"
#include "inspector/InspectorStyle.h"
#include "inspector/NodeColorWells.h"
#include "inspector/NodeImageSection.h"
#include "inspector/NoteField.h"
#include "inspector/NoteFront.h"
#include "inspector/NoteLayoutBudget.h"
#include "inspector/StylePresets.h"
#include "inspector/StyleSamplerRow.h"
#include "model/Color.h"
#include "widgets/SymbolIcon.h"
#include "widgets/UiStyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace InspectorStyle;
using namespace UiStyle;

namespace {

// A checkable 24x22 button whose letter previews its flag: bold weight for B, italic at normal
// weight for I.
QToolButton *styleToggle(const QString &text, bool italic, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    QFont f = fontOfSize(13, italic ? QFont::Normal : QFont::Bold);
    f.setItalic(italic);
    button->setFont(f);
    button->setFixedSize(24, 22);
    button->setCheckable(true);
    return button;
}

// The blue of a set style flag, the ordinary text colour otherwise.
void tint(QToolButton *button, bool on)
{
    // Sets both the checked state and the colour. The plain colour comes from the application
    // palette, so a blue set on an earlier refresh is replaced.
    button->setChecked(on);
    QPalette p = button->palette();
    p.setColor(
        QPalette::ButtonText, on ? InterfaceColors::blue() : QApplication::palette().color(QPalette::ButtonText));
    button->setPalette(p);
}

} // namespace

NodeInspector::NodeInspector(
    MindMapViewModel *vm, const QUuid &nodeId, const InspectorServices &services, QWidget *parent)
    : InspectorPanel(parent)
    , m_vm(vm)
    , m_nodeId(nodeId)
    , m_services(services.withDefaults())
{
    auto *layout = column(16);
    setLayout(layout);
    layout->addWidget(titleSection());
    layout->addWidget(styleRow());
    layout->addWidget(quickStyleSection());
    layout->addWidget(emojiAndLinkRow());
    layout->addWidget(divider(this));
    m_image = new NodeImageSection(vm, nodeId, m_services, this);
    layout->addWidget(m_image);
    layout->addWidget(divider(this));
    layout->addWidget(notesSection());
    layout->addWidget(divider(this));
    layout->addWidget(colorsSection());
    layout->addWidget(divider(this));
    m_delete = batchButton(QStringLiteral("trash"), tr("Delete Topic"), InterfaceColors::red(), this);
    // Deletes this topic by its ID as a one-element list.
    connect(m_delete, &QPushButton::clicked, this, [this] { m_vm->deleteNodes({ m_nodeId }); });
    layout->addWidget(m_delete);

    // With no topic the fields stay empty, and refresh returns early as well.
    if (const std::optional<Node> node = m_vm->nodeWithID(m_nodeId))
        seedFields(*node);
    refresh();
}

QWidget *NodeInspector::titleSection()
{
    const auto [box, layout] = section(tr("Title"), 6, this);
    m_title = new QLineEdit(box);
    m_title->setPlaceholderText(tr("Node title"));
    // textEdited: only the user's typing writes, never the seeding.
    connect(
        m_title, &QLineEdit::textEdited, this, [this](const QString &text) { m_vm->updateNodeTitle(m_nodeId, text); });
    layout->addWidget(m_title);
    return box;
}

QWidget *NodeInspector::styleRow()
{
    auto *box = new QWidget(this);
    auto *layout = row(12);
    box->setLayout(layout);
    auto *flags = row(4);
    flags->addWidget(caption(tr("Style"), box));
    m_bold = styleToggle(QStringLiteral("B"), false, box);
    m_bold->setToolTip(tr("Bold"));
    m_italic = styleToggle(QStringLiteral("I"), true, box);
    m_italic->setToolTip(tr("Italic"));
    // The toggle flips the flag stored in the map, not the button's checked state; the tint
    // catches up at the next refresh.
    connect(m_bold, &QToolButton::clicked, this, [this] { editStyle([](NodeStyle &s) { s.bold = !s.bold; }); });
    connect(m_italic, &QToolButton::clicked, this, [this] { editStyle([](NodeStyle &s) { s.italic = !s.italic; }); });
    flags->addWidget(m_bold);
    flags->addWidget(m_italic);
    layout->addLayout(flags);
    layout->addStretch(1);

    m_badge = new QComboBox(box);
    m_badge->setFixedWidth(130);
    // Each row's index is the choice's position in BadgeChoices::all, which the activated handler
    // relies on. A choice without a symbol gets no icon.
    for (const BadgeChoice &choice : BadgeChoices::all()) {
        if (choice.symbol.isEmpty())
            m_badge->addItem(choice.label, choice.tag);
        else
            m_badge->addItem(
                SymbolIcon::icon(choice.symbol, palette().color(QPalette::Text), 14), choice.label, choice.tag);
    }
    m_badge->view()->setMinimumWidth(160);
    // activated fires only on the user's choice; setting the row in refresh does not trigger a
    // write.
    connect(m_badge, &QComboBox::activated, this, [this](int row) {
        const std::optional<Node> node = m_vm->nodeWithID(m_nodeId);
        const BadgeChoice &choice = BadgeChoices::all().at(row);
        // Picking the badge the topic already has writes nothing.
        if (node && node->badge != choice.badge)
            m_vm->setBadge(m_nodeId, choice.badge);
    });
    layout->addWidget(m_badge);
    return box;
}

QWidget *NodeInspector::quickStyleSection()
{
    const auto [box, layout] = section(tr("Quick Style"), 6, this);
    m_presets = new StyleSamplerRow(
        [this](qsizetype preset) {
            // The preset is merged into the topic's current style by StylePresets::applied, and
            // the whole style is written back.
            editStyle([preset](NodeStyle &s) { s = StylePresets::applied(s, StylePresets::all().at(preset)); });
        },
        box);
    layout->addWidget(m_presets);
    return box;
}

QWidget *NodeInspector::emojiAndLinkRow()
{
    m_emoji = new EmojiPicker(this);
    m_emoji->setOnSelect([this](const std::optional<QString> &emoji) { m_vm->setNodeEmoji(m_nodeId, emoji); });

    // The URL field is parented to the emoji picker and set as its trailing widget, so the emoji
    // and the link share one row.
    auto *link = new QWidget(m_emoji);
    auto *layout = column(4);
    link->setLayout(layout);
    layout->addWidget(caption(tr("URL"), link));
    auto *fieldRow = row(4);
    m_link = new QLineEdit(link);
    m_link->setPlaceholderText(tr("https://..."));
    connect(m_link, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Clearing the field removes the URL (nullopt) instead of storing empty text.
        m_vm->setNodeURL(m_nodeId, text.isEmpty() ? std::nullopt : std::optional<QString>(text));
    });
    fieldRow->addWidget(m_link, 1);
    m_openLink = new QToolButton(link);
    m_openLink->setAutoRaise(true);
    m_openLink->setIcon(SymbolIcon::icon(QStringLiteral("arrow.up.right.square"), palette().color(QPalette::Text), 16));
    m_openLink->setToolTip(tr("Open URL"));
    connect(m_openLink, &QToolButton::clicked, this, &NodeInspector::openURL);
    fieldRow->addWidget(m_openLink);
    layout->addLayout(fieldRow);
    m_emoji->setTrailingWidget(link);
    return m_emoji;
}

QWidget *NodeInspector::notesSection()
{
    auto *box = new QWidget(this);
    auto *layout = column(6);
    box->setLayout(layout);
    auto *header = row(6);
    header->addWidget(caption(tr("Notes"), box));
    header->addStretch(1);
    auto *hint = new QLabel(tr("Markdown supported"), box);
    hint->setFont(fontOfSize(10));
    QColor faint = secondaryColor(hint->palette());
    // The hint is drawn at 60% of the secondary colour's opacity.
    faint.setAlphaF(faint.alphaF() * 0.6f);
    setTextColor(hint, faint);
    header->addWidget(hint);
    layout->addLayout(header);
    m_notes = new NoteField(box);
    m_notes->setFont(UiStyle::font(TextRole::body));
    m_notes->setMinimumHeight(80);
    m_notes->setMaximumHeight(150);
    // Tab moves the focus on instead of inserting a tab character.
    m_notes->setTabChangesFocus(true);
    m_notes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_notes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only the user's edits write, each the note as it was with the edited range changed.
    connect(m_notes, &NoteField::edited, this, [this](const QString &notes) {
        if (m_seeding)
            return;
        // Recorded before the write, so the next seedFields finds the map's note equal to what is
        // shown and leaves the field alone.
        m_shownNotes = notes;
        m_vm->updateNodeNotes(m_nodeId, notes);
    });
    // A note the field judges too costly to lay out is handled by notesTooCostly instead of
    // edited.
    connect(m_notes, &NoteField::tooCostly, this, &NodeInspector::notesTooCostly);
    layout->addWidget(m_notes);
    // A note the field can't lay out at once shows its front instead (bounded as the field is),
    // which can be read, selected and copied but not edited.
    m_notesFront = new NoteFront(box);
    m_notesFront->setFont(m_notes->font());
    m_notesFront->setMinimumHeight(m_notes->minimumHeight());
    m_notesFront->setMaximumHeight(m_notes->maximumHeight());
    m_notesFront->hide();
    layout->addWidget(m_notesFront);
    m_notesTooLong = secondaryText(tr("This note is too long to edit here."), TextRole::caption2, box);
    m_notesTooLong->hide();
    layout->addWidget(m_notesTooLong);
    return box;
}

QWidget *NodeInspector::colorsSection()
{
    auto *wells = new NodeColorWells(tr("Colors"), this);
    m_fill = wells->fill();
    m_stroke = wells->stroke();
    m_textColor = wells->text();
    connect(m_fill, &ColorWell::colorPicked, this,
        [this](const QColor &c) { editStyle([&](NodeStyle &s) { s.fill = Color::toHex(c); }); });
    connect(m_stroke, &ColorWell::colorPicked, this,
        [this](const QColor &c) { editStyle([&](NodeStyle &s) { s.stroke = Color::toHex(c); }); });
    connect(m_textColor, &ColorWell::colorPicked, this,
        [this](const QColor &c) { editStyle([&](NodeStyle &s) { s.textColor = Color::toHex(c); }); });
    return wells;
}

void NodeInspector::editStyle(const std::function<void(NodeStyle &)> &change)
{
    // The topic's current style with one change, written back whole.
    const std::optional<Node> node = m_vm->nodeWithID(m_nodeId);
    // A topic that no longer exists gets no write.
    if (!node)
        return;
    NodeStyle style = node->style;
    change(style);
    m_vm->updateNodeStyle(m_nodeId, style);
}

void NodeInspector::openURL()
{
    const std::optional<Node> node = m_vm->nodeWithID(m_nodeId);
    if (!node || !node->url)
        return;
    // Nothing opens when the stored text does not resolve to a URL.
    if (const std::optional<QUrl> url = WebLink::resolve(*node->url))
        m_services.openLink(*url);
}

void NodeInspector::seedFields(const Node &node)
{
    // Only fields the user is not editing take the map's values; nothing here writes back.
    m_seeding = true;
    // A focused field keeps what the user is typing, and an equal text is not set again, which
    // would move the cursor.
    if (!m_title->hasFocus() && m_title->text() != node.title)
        m_title->setText(node.title);
    // The comparison uses m_shownNotes rather than the field's text, since the field is emptied
    // while the front is shown.
    if (!m_notes->hasFocus() && node.notes != m_shownNotes)
        showNotes(node.notes);
    const QString link = node.url.value_or(QString());
    if (!m_link->hasFocus() && m_link->text() != link)
        m_link->setText(link);
    // A well the user is picking in keeps its colour; each well is checked on its own.
    if (!m_fill->isEditing())
        m_fill->setColor(Color::fromHex(node.style.fill));
    if (!m_stroke->isEditing())
        m_stroke->setColor(Color::fromHex(node.style.stroke));
    if (!m_textColor->isEditing())
        m_textColor->setColor(Color::fromHex(node.style.textColor));
    m_seeding = false;
}

void NodeInspector::showNotes(const QString &notes)
{
    // Only shown: the map keeps the whole note, and nothing here writes it back.
    m_shownNotes = notes;
    // Decides from the note's text and the field's font whether the editable field shows it or the
    // read-only front does.
    const bool whole = NoteLayoutBudget::affords(notes, m_notes->font());
    m_notes->setVisible(whole);
    m_notesFront->setVisible(!whole);
    m_notesTooLong->setVisible(!whole);
    // The front's text is cleared while the field shows the note, so no stale copy remains.
    m_notesFront->setText(whole ? QString() : NoteLayoutBudget::front(notes, m_notes->font()));
    if (!whole)
        m_notes->showNote(QString());
    else if (m_notes->note() != notes)
        m_notes->showNote(notes);
}

void NodeInspector::notesTooCostly(const QString &notes)
{
    // The edit is kept whole in the map, in one step; the field never lays it out, and the keys
    // typed next stay with the front, which takes the field's place.
    const bool typing = m_notes->hasFocus();
    showNotes(notes);
    if (typing)
        m_notesFront->setFocus();
    // The full note is written only after showNotes has recorded it as shown, so the refresh this
    // write may cause finds it equal and leaves the display alone.
    m_vm->updateNodeNotes(m_nodeId, notes);
}

void NodeInspector::refresh()
{
    const std::optional<Node> node = m_vm->nodeWithID(m_nodeId);
    if (!node)
        return; // the column is about to choose another form
    seedFields(*node);
    tint(m_bold, node->style.bold);
    tint(m_italic, node->style.italic);
    {
        // The combo's signals are blocked while its row is set from the map.
        const QSignalBlocker block(m_badge);
        // The tag's text picks the row; a topic without a badge looks up the row for an empty tag.
        m_badge->setCurrentIndex(int(BadgeChoices::rowOfTag(node->badge ? enumToText(*node->badge) : QString())));
    }
    // Rings the presets that the topic's current style already matches.
    m_presets->setRinged(StylePresets::worn(node->style));
    m_emoji->setEmoji(node->emoji);
    // The open button shows only when the topic has a URL that is not empty.
    m_openLink->setVisible(node->url && !node->url->isEmpty());
    // The image section comes last and rebuilds only when the picture data changed.
    m_image->refresh(*node);
}
