/*
 * Builds the theme builder window from a scrollable form, a preview column with built-in presets,
 * and a Cancel/Save bar. Each edit writes into m_draft. showDraft rebuilds every control from the
 * draft after loads and level changes, and showState refreshes the header, buttons and preview
 * after each edit. m_loaded is a snapshot taken at reload and compared with the draft to find
 * unsaved changes. m_loadedId chooses between New and Edit and is passed to saving. Edit requests
 * from the shared state arrive through followEditRequest, which can ask before discarding changes.
 */
#include "settings/ThemeBuilderView.h"

#include "model/CustomThemeStore.h"
#include "settings/ThemeBuilderPreview.h"
#include "settings/ThemeBuilderState.h"
#include "settings/ThemeColorWell.h"
#include "settings/ThemeLevelEditor.h"
#include "settings/ThemePresetTile.h"
#include "settings/ThemeSaving.h"
#include "widgets/ScrollWheelGuard.h"
#include "widgets/SymbolIcon.h"
#include "widgets/UiStyle.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The narrowest the preview column gets; buildPreviewColumn widens it when the preset tiles need
// more room.
constexpr int previewColumnWidth = 220;

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QLabel *columnTitle(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(UiStyle::font(UiStyle::TextRole::subheadline, QFont::Medium));
    UiStyle::makeSecondary(label);
    return label;
}

} // namespace

// The form and bars must exist before reload runs, because showDraft and showState write into the
// controls the build functions create.
ThemeBuilderView::ThemeBuilderView(CustomThemeStore &store, ThemeBuilderState &state, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_state(state)
{
    setObjectName(QStringLiteral("themeBuilder"));
    setMinimumSize(560, 500);

    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("header"));
    m_header->setFont(UiStyle::font(UiStyle::TextRole::headline));
    m_header->setAlignment(Qt::AlignCenter);
    m_header->setContentsMargins(0, 16, 0, 10);

    auto *main = new QHBoxLayout;
    main->setSpacing(16);
    main->addWidget(buildForm());
    main->addWidget(buildPreviewColumn());
    const int margin = 11;
    main->setContentsMargins(margin, margin, margin, margin);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(divider(this));
    layout->addLayout(main, 1);
    layout->addWidget(divider(this));
    layout->addWidget(buildButtonBar());

    // editRequested fires on every requestEdit, even one with an unchanged value, so an open
    // builder always gets the chance to switch themes.
    connect(&m_state, &ThemeBuilderState::editRequested, this, &ThemeBuilderView::followEditRequest);
    // Starts from whatever the state holds now; with no theme set, the form shows the defaults as
    // a new theme.
    reload(m_state.editingTheme());
}

QWidget *ThemeBuilderView::buildForm()
{
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("themeForm"));
    scroll->setFixedWidth(280);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setFrameShape(QFrame::NoFrame);
    ScrollWheelGuard::install(scroll);
    auto *content = new QWidget(scroll);
    auto *sections = new QVBoxLayout(content);
    sections->setContentsMargins(0, 0, 4, 0);

    auto *nameBox = new QGroupBox(tr("Name"), content);
    auto *nameForm = new QFormLayout(nameBox);
    m_name = new QLineEdit(nameBox);
    m_name->setObjectName(QStringLiteral("themeName"));
    m_name->setPlaceholderText(tr("Theme Name"));
    nameForm->addRow(tr("Theme Name"), m_name);
    // textEdited fires only for typing, not for showDraft's setText. This lambda calls showState
    // rather than showDraft, so the field is not rebuilt and keeps its cursor.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_draft.name = text;
        showState();
    });

    auto *canvasBox = new QGroupBox(tr("Canvas"), content);
    auto *canvasForm = new QFormLayout(canvasBox);
    m_background = new ThemeColorWell(tr("Background"), Qt::white, canvasBox);
    m_background->setObjectName(QStringLiteral("background"));
    m_edgeColor = new ThemeColorWell(tr("Edge Color"), Qt::gray, canvasBox);
    m_edgeColor->setObjectName(QStringLiteral("edgeColor"));
    canvasForm->addRow(tr("Background"), m_background);
    canvasForm->addRow(tr("Edge Color"), m_edgeColor);
    // colorPicked comes only from pick, never from setColor, so showDraft setting the wells does
    // not loop back here.
    connect(m_background, &ThemeColorWell::colorPicked, this, [this](const QColor &color) {
        m_draft.background = color;
        showState();
    });
    connect(m_edgeColor, &ThemeColorWell::colorPicked, this, [this](const QColor &color) {
        m_draft.edgeColor = color;
        showState();
    });

    auto *levelsBox = new QGroupBox(tr("Node Colors by Depth"), content);
    auto *levelsLayout = new QVBoxLayout(levelsBox);
    // A nested layout, so the level editors stack above the Add Level button and showDraft can
    // empty and refill it on its own.
    m_levelsLayout = new QVBoxLayout;
    m_levelsLayout->setSpacing(10);
    levelsLayout->addLayout(m_levelsLayout);
    m_addLevel = new QToolButton(levelsBox);
    m_addLevel->setObjectName(QStringLiteral("addLevel"));
    m_addLevel->setText(tr("Add Level"));
    m_addLevel->setIcon(SymbolIcon::icon(QStringLiteral("plus"), QColor(), 0));
    m_addLevel->setIconSize(QSize(12, 12));
    m_addLevel->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_addLevel->setAutoRaise(true);
    m_addLevel->setFont(UiStyle::font(UiStyle::TextRole::caption));
    connect(m_addLevel, &QToolButton::clicked, this, &ThemeBuilderView::addLevel);
    levelsLayout->addWidget(m_addLevel, 0, Qt::AlignLeft);

    sections->addWidget(nameBox);
    sections->addWidget(canvasBox);
    sections->addWidget(levelsBox);
    sections->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

QWidget *ThemeBuilderView::buildPreviewColumn()
{
    auto *column = new QWidget(this);
    column->setFixedWidth(previewColumnWidth);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(columnTitle(tr("Preview"), column));
    m_preview = new ThemeBuilderPreview(column);
    layout->addWidget(m_preview);
    QLabel *startFrom = columnTitle(tr("Start from"), column);
    startFrom->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(startFrom);

    auto *presets = new QScrollArea(column);
    presets->setObjectName(QStringLiteral("presets"));
    presets->setWidgetResizable(true);
    presets->setFrameShape(QFrame::NoFrame);
    presets->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    presets->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *grid = new QWidget(presets);
    auto *gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setHorizontalSpacing(6);
    gridLayout->setVerticalSpacing(6);
    constexpr int columns = 4;
    int index = 0;
    int widestTile = 0;
    for (const Theme &theme : Theme::builtIn()) {
        auto *tile = new ThemePresetTile(theme, grid);
        // Capturing the tile means each click loads the theme of the tile that was clicked.
        connect(tile, &ThemePresetTile::clicked, this, [this, tile] { loadPreset(tile->theme()); });
        // Tiles fill rows left to right; for example, index 5 with 4 columns lands in row 1,
        // column 1.
        gridLayout->addWidget(tile, index / columns, index % columns);
        widestTile = std::max(widestTile, tile->sizeHint().width());
        ++index;
    }
    // A stretching row below the tiles takes the spare height and keeps the tiles packed at the
    // top; for example, 9 presets use rows 0 to 2 and row 3 stretches.
    gridLayout->setRowStretch(index / columns + 1, 1);
    presets->setWidget(grid);
    layout->addWidget(presets, 1);
    // Wider than usual when the names need it, so no tile cuts its theme's name.
    const int scrollBar = presets->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, presets)
        + std::max(0, presets->style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, presets));
    // The width four of the widest tile need, for example 4 × 50 + 3 × 6 = 218. With a 15-pixel
    // scroll bar (always shown) that gives 233, which beats 220, so the column becomes 233 wide.
    const int gridWidth = columns * widestTile + (columns - 1) * gridLayout->horizontalSpacing();
    column->setFixedWidth(std::max(previewColumnWidth, gridWidth + scrollBar));
    return column;
}

QWidget *ThemeBuilderView::buildButtonBar()
{
    auto *bar = new QWidget(this);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(20, 20, 20, 20);
    // showState shows this only while the draft has no levels.
    m_saveHint = new QLabel(tr("Add a level to save this theme."), bar);
    m_saveHint->setObjectName(QStringLiteral("saveHint"));
    m_saveHint->setFont(UiStyle::font(UiStyle::TextRole::caption));
    UiStyle::makeSecondary(m_saveHint);
    m_cancel = new QPushButton(tr("Cancel"), bar);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_save = new QPushButton(bar);
    m_save->setObjectName(QStringLiteral("save"));
    // Default button, so it is styled as the window's main action; keyPressEvent handles Return
    // itself.
    m_save->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, &ThemeBuilderView::cancel);
    connect(m_save, &QPushButton::clicked, this, &ThemeBuilderView::saveTheme);
    layout->addWidget(m_saveHint);
    layout->addStretch(1);
    layout->addWidget(m_cancel);
    layout->addWidget(m_save);
    return bar;
}

bool ThemeBuilderView::hasUnsavedChanges() const
{
    // sameContent ignores level ids, so a draft counts as changed only when its name or colours
    // differ from the snapshot.
    return !m_draft.sameContent(m_loaded);
}

void ThemeBuilderView::loadTheme(const CustomTheme &theme)
{
    // Only the draft is replaced, not m_loaded or m_loadedId, so the form counts as changed and
    // saving still targets the theme loaded by reload.
    m_draft = ThemeDraft::fromCustomTheme(theme);
    showDraft();
}

void ThemeBuilderView::loadPreset(const Theme &theme)
{
    // Like loadTheme: a preset replaces the draft's content but keeps the theme being edited, so
    // Update still writes to the loaded id.
    m_draft = ThemeDraft::fromPreset(theme);
    showDraft();
}

void ThemeBuilderView::addLevel()
{
    // A full rebuild is needed because the level count changes, and with it which editors get a
    // remove button.
    m_draft.addLevel();
    showDraft();
}

void ThemeBuilderView::removeLevel(qsizetype index)
{
    m_draft.removeLevel(index);
    showDraft();
}

void ThemeBuilderView::saveTheme()
{
    // The loaded id tells saving which stored theme the draft belongs to, or none for a new one.
    // If saving fails, the window stays open with the draft unchanged.
    if (!ThemeSaving::save(m_store, m_draft, m_loadedId))
        return;
    // Clears the hand-over so a builder constructed from the state afterwards starts a new theme.
    m_state.setEditingTheme(std::nullopt);
    dismiss();
}

void ThemeBuilderView::cancel()
{
    dismiss();
}

// Escape always cancels. Return and Enter save only while Save is enabled; otherwise the key is
// swallowed and not passed on.
void ThemeBuilderView::keyPressEvent(QKeyEvent *event)
{
    // The fields leave Return and Escape to the window, as in a dialog.
    switch (event->key()) {
    case Qt::Key_Escape:
        cancel();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_save->isEnabled())
            saveTheme();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ThemeBuilderView::followEditRequest()
{
    const std::optional<CustomTheme> &requested = m_state.editingTheme();
    // Only ids are compared, so a request for the theme already loaded is ignored even if its
    // stored content has since changed. Two nullopt ids (a new theme requested while one is being
    // made) also count as equal.
    const std::optional<QString> requestedId = requested ? std::optional<QString>(requested->id) : std::nullopt;
    // The same theme (or a new one while a new one is being made) goes on where it was.
    if (requestedId == m_loadedId)
        return;
    // Declining keeps the current draft, snapshot and id, while the state goes on holding the
    // requested theme.
    if (hasUnsavedChanges() && !confirmDiscard())
        return;
    reload(requested);
}

bool ThemeBuilderView::confirmDiscard()
{
    // Brings the builder window forward first, so the question appears over the theme it concerns.
    QWidget *frame = window();
    frame->show();
    frame->raise();
    frame->activateWindow();
    QMessageBox box(QMessageBox::Warning, tr("Theme Builder"),
        tr("Discard the changes to \u201C%1\u201D?").arg(m_loaded.name), QMessageBox::NoButton, frame);
    // Plain text, so a theme name is shown as typed and never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(tr("Another theme was opened for editing. Your changes to this one have not been saved."));
    QPushButton *discard = box.addButton(tr("Discard Changes"), QMessageBox::DestructiveRole);
    box.addButton(tr("Keep Editing"), QMessageBox::RejectRole);
    // Keep Editing was added last, so it becomes the default and a stray Return does not discard.
    box.setDefaultButton(qobject_cast<QPushButton *>(box.buttons().constLast()));
    box.exec();
    // Only the Discard button returns true; Keep Editing, Escape or closing the box all keep the
    // changes.
    return box.clickedButton() == discard;
}

void ThemeBuilderView::reload(const std::optional<CustomTheme> &theme)
{
    // The id and the snapshot are set together, so hasUnsavedChanges is false right after a
    // reload.
    m_loadedId = theme ? std::optional<QString>(theme->id) : std::nullopt;
    m_draft = theme ? ThemeDraft::fromCustomTheme(*theme) : ThemeDraft::defaults();
    m_loaded = m_draft;
    showDraft();
}

void ThemeBuilderView::showDraft()
{
    // Skipping an equal text avoids setText, which would reset the field's cursor and undo history
    // while the user types.
    if (m_name->text() != m_draft.name)
        m_name->setText(m_draft.name);
    m_background->setColor(m_draft.background);
    m_edgeColor->setColor(m_draft.edgeColor);

    // Deleted later: the editor whose remove button started this is still in its click.
    for (ThemeLevelEditor *old : std::as_const(m_levelEditors)) {
        m_levelsLayout->removeWidget(old);
        // Hidden at once so the old row disappears now, even though deleteLater frees it only
        // after the current event.
        old->hide();
        old->deleteLater();
    }
    m_levelEditors.clear();
    // Worked out once for all editors: with a single level none of them gets a remove button, so
    // the last level cannot be removed.
    const bool removable = m_draft.canRemoveLevel();
    for (qsizetype i = 0; i < m_draft.levels.size(); ++i) {
        auto *editor = new ThemeLevelEditor(int(i), m_draft.levels.at(i), removable, this);
        // Updates just the one level in place without rebuilding the editors, so the control in
        // use keeps its focus. An index past the current levels is ignored.
        connect(editor, &ThemeLevelEditor::levelChanged, this, [this](int index, const ThemeDraft::Level &level) {
            if (index < m_draft.levels.size())
                m_draft.levels[index] = level;
            showState();
        });
        // removeLevel ends in showDraft, which rebuilds every editor with new indices.
        connect(editor, &ThemeLevelEditor::removeRequested, this, [this](int index) { removeLevel(index); });
        m_levelsLayout->addWidget(editor);
        m_levelEditors.append(editor);
    }
    showState();
}

void ThemeBuilderView::showState()
{
    m_header->setText(isEditing() ? tr("Edit Theme") : tr("New Theme"));
    m_save->setText(isEditing() ? tr("Update") : tr("Save"));
    m_save->setEnabled(m_draft.canSave());
    // The hint covers only the missing level; an empty name also disables Save, but shows no hint.
    m_saveHint->setVisible(m_draft.levels.isEmpty());
    m_addLevel->setVisible(m_draft.canAddLevel());
    // The preview gets a fresh copy of the draft after every change, so it always matches the
    // form.
    m_preview->setDraft(m_draft);
}

void ThemeBuilderView::dismiss()
{
    // Emitted before closing, so listeners still see the open window when they handle dismissed.
    emit dismissed();
    window()->close();
}
