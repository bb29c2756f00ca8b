/*
 * Edits one depth level as two rows: a label with fill, border and text wells plus an optional
 * remove button, then a gradient checkbox with its end well. The editor keeps its own copy of the
 * level, updates it on each pick or toggle, and emits the whole level with its index so the view
 * can replace the draft's entry. The index is fixed at construction, which is why the view
 * rebuilds every editor when levels are added or removed.
 */
#include "settings/ThemeLevelEditor.h"

#include "settings/SettingsStyle.h"
#include "settings/ThemeColorWell.h"
#include "widgets/FramedCheckBox.h"
#include "widgets/SymbolIcon.h"
#include "widgets/UiStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

ThemeLevelEditor::ThemeLevelEditor(int index, const ThemeDraft::Level &level, bool removable, QWidget *parent)
    : QWidget(parent)
    , m_index(index)
    , m_level(level)
{
    // A per-index object name, so each level's editor can be found by name.
    setObjectName(QStringLiteral("level%1").arg(index));
    auto *colours = new QHBoxLayout;
    colours->setSpacing(10);
    auto *name = new QLabel(QStringLiteral("L%1").arg(index), this);
    name->setObjectName(QStringLiteral("levelName"));
    name->setFont(UiStyle::monospacedOfSize(11, QFont::Medium));
    UiStyle::makeSecondary(name);
    name->setFixedWidth(22);
    colours->addWidget(name);

    // The wells are added to the row as they are made.
    m_colourRow = colours;
    // m_colourRow is set just above because addWell adds each well to it.
    m_fill = addWell(tr("Fill"), level.fill, &ThemeDraft::Level::fill);
    m_stroke = addWell(tr("Border"), level.stroke, &ThemeDraft::Level::stroke);
    m_text = addWell(tr("Text"), level.text, &ThemeDraft::Level::text);
    if (removable) {
        m_remove = new QToolButton(this);
        m_remove->setObjectName(QStringLiteral("removeLevel"));
        m_remove->setAutoRaise(true);
        m_remove->setIcon(SymbolIcon::icon(QStringLiteral("minus.circle"), SettingsStyle::red(), 0));
        m_remove->setToolTip(tr("Remove Level"));
        m_remove->setAccessibleName(tr("Remove Level"));
        // The view handles this by removing the level and rebuilding all editors, this one
        // included.
        connect(m_remove, &QToolButton::clicked, this, [this] { emit removeRequested(m_index); });
        colours->addWidget(m_remove);
    }
    colours->addStretch(1);

    auto *gradientRow = new QHBoxLayout;
    gradientRow->setSpacing(10);
    // 22 pixels matches the level label's fixed width, so the checkbox lines up under the fill
    // well.
    gradientRow->addSpacing(22);
    m_gradient = new FramedCheckBox(tr("Gradient"), this);
    m_gradient->setObjectName(QStringLiteral("gradient"));
    m_gradient->setFont(UiStyle::fontOfSize(11));
    // setChecked runs before the toggled connection exists, so it emits nothing; the end well's
    // first visibility is set by the direct call below.
    m_gradient->setChecked(level.useGradient);
    gradientRow->addWidget(m_gradient);
    auto *to = new QLabel(tr("To"), this);
    to->setFont(UiStyle::fontOfSize(11));
    m_gradientEnd = new ThemeColorWell(tr("To"), level.gradientEnd, this);
    m_gradientEnd->setFixedSize(30, 18);
    gradientRow->addWidget(to);
    gradientRow->addWidget(m_gradientEnd);
    gradientRow->addStretch(1);
    const auto showGradientEnd = [to, this](bool on) {
        to->setVisible(on);
        m_gradientEnd->setVisible(on);
    };
    showGradientEnd(level.useGradient);
    connect(m_gradient, &QCheckBox::toggled, this, [this, showGradientEnd](bool on) {
        showGradientEnd(on);
        // Only the flag changes; the end colour is kept, so turning the gradient back on restores
        // it.
        m_level.useGradient = on;
        emit levelChanged(m_index, m_level);
    });
    connect(m_gradientEnd, &ThemeColorWell::colorPicked, this, [this](const QColor &color) {
        m_level.gradientEnd = color;
        emit levelChanged(m_index, m_level);
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(colours);
    layout->addLayout(gradientRow);
}

// field selects which colour a well edits; for example, &ThemeDraft::Level::stroke makes a pick
// replace m_level.stroke before the whole level is emitted.
ThemeColorWell *ThemeLevelEditor::addWell(const QString &label, const QColor &color, QColor ThemeDraft::Level::*field)
{
    auto *well = new ThemeColorWell(label, color, this);
    connect(well, &ThemeColorWell::colorPicked, this, [this, field](const QColor &picked) {
        m_level.*field = picked;
        emit levelChanged(m_index, m_level);
    });
    m_colourRow->addWidget(well);
    return well;
}
