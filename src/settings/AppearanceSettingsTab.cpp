/*
 * Builds the Appearance tab from widgets the settings binder makes and keeps the Default Theme
 * section in step with the stored theme id and the custom theme store. The binder's written signal
 * is filtered by key: a write of the appearance key applies the mode, and a write of the default
 * theme key rebuilds the theme section. showThemes rebuilds the picker, the preview and the custom
 * count together, and runs on three hooks: a change in the theme store, a write of the default
 * theme, and the binder's refresh. The picker writes through the binder only when the user
 * activates an entry, so rebuilding it never writes a setting.
 */
#include "settings/AppearanceSettingsTab.h"

#include "model/CustomThemeStore.h"
#include "settings/DefaultThemeChoices.h"
#include "settings/MapStyleText.h"
#include "settings/SettingsBinder.h"
#include "settings/SettingsChoices.h"
#include "settings/ThemePreviewRow.h"
#include "widgets/Appearance.h"
#include "widgets/UiStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace {

// Each key is used in more than one place below: as the key of a write, and to pick out the
// binder's written signals meant for this tab.
const QString appearanceKey = QStringLiteral("appearance");
const QString defaultThemeKey = QStringLiteral("defaultTheme");

} // namespace

// openWindow may be empty: the Manage Themes button then does nothing.
AppearanceSettingsTab::AppearanceSettingsTab(
    SettingsBinder &binder, CustomThemeStore &themes, std::function<void(const QString &)> openWindow, QWidget *parent)
    : SettingsPage(parent)
    , m_binder(binder)
    , m_themes(themes)
    , m_openWindow(std::move(openWindow))
{
    QFormLayout *appearance = addSection(tr("Appearance"));
    appearance->addRow(tr("Theme"), binder.picker(appearanceKey, SettingsChoices::appearances(), this));
    // Only a choice made here applies; showing the tab applies nothing.
    connect(&binder, &SettingsBinder::written, this, [&binder](const QString &key) {
        if (key == appearanceKey)
            Appearance::apply(Appearance::modeFor(binder.text(appearanceKey)));
    });

    QFormLayout *canvas = addSection(tr("Canvas"));
    canvas->addRow(binder.toggle(tr("Show Mini-Map"), QStringLiteral("showMiniMap"), this));
    canvas->addRow(binder.toggle(tr("Show Breadcrumbs"), QStringLiteral("showBreadcrumbs"), this));
    canvas->addRow(binder.toggle(tr("Animations"), QStringLiteral("animationsEnabled"), this));

    QFormLayout *mapStyle = addSection(tr("Map Style"));
    addMapStyleRow(
        mapStyle, tr("Corner Radius"), QStringLiteral("nodeCornerRadius"), 0, 20, 1, &MapStyleText::cornerRadius);
    addMapStyleRow(
        mapStyle, tr("Edge Thickness"), QStringLiteral("edgeThicknessScale"), 5, 20, 10, &MapStyleText::edgeThickness);

    addThemeSection();
}

// The value label has a fixed width, so a longer or shorter description never moves or resizes the
// slider beside it; it is passed to the binder's slider together with describe and the divisor.
void AppearanceSettingsTab::addMapStyleRow(QFormLayout *form, const QString &label, const QString &key, int min,
    int max, int divisor, QString (*describe)(const QVariant &))
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *value = new QLabel(row);
    value->setObjectName(key + QStringLiteral("Text"));
    value->setAlignment(Qt::AlignCenter);
    value->setFixedWidth(40);
    // A stretch of 1 gives the slider all the width the label doesn't take.
    layout->addWidget(m_binder.slider(key, min, max, divisor, describe, value, row), 1);
    layout->addWidget(value);
    form->addRow(label, row);
}

void AppearanceSettingsTab::addThemeSection()
{
    QFormLayout *form = addSection(tr("Theme"));
    m_themeForm = form;
    m_themePicker = new QComboBox(this);
    m_themePicker->setObjectName(defaultThemeKey);
    // Custom themes bring names of any length: the picker takes the form's width, not its
    // longest name's (which pushed the tab past the window), and shortens a long one.
    m_themePicker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_themePicker->setMinimumContentsLength(12);
    // activated comes only from the user's choice, not from showThemes setting the index; a row
    // without data, such as the separator, writes nothing.
    connect(m_themePicker, &QComboBox::activated, this, [this](int index) {
        const QString id = m_themePicker->itemData(index).toString();
        if (!id.isEmpty())
            m_binder.write(defaultThemeKey, id);
    });
    form->addRow(tr("Default Theme"), m_themePicker);

    m_preview = new ThemePreviewRow(this);
    m_preview->setObjectName(QStringLiteral("defaultThemePreview"));
    form->addRow(m_preview);

    auto *manageRow = new QWidget(this);
    auto *manageLayout = new QHBoxLayout(manageRow);
    manageLayout->setContentsMargins(0, 0, 0, 0);
    auto *manage = new QPushButton(tr("Manage Themes\u2026"), manageRow);
    manage->setObjectName(QStringLiteral("manageThemes"));
    connect(manage, &QPushButton::clicked, this, [this] {
        if (m_openWindow)
            m_openWindow(QStringLiteral("theme-manager"));
    });
    m_customCount = new QLabel(manageRow);
    m_customCount->setObjectName(QStringLiteral("customThemeCount"));
    m_customCount->setFont(UiStyle::font(UiStyle::TextRole::caption));
    UiStyle::makeSecondary(m_customCount);
    manageLayout->addWidget(manage);
    manageLayout->addStretch(1);
    manageLayout->addWidget(m_customCount);
    form->addRow(manageRow);

    // showThemes is never called directly here; it runs only through these three hooks.
    connect(&m_themes, &CustomThemeStore::themesChanged, this, &AppearanceSettingsTab::showThemes);
    connect(&m_binder, &SettingsBinder::written, this, [this](const QString &key) {
        if (key == defaultThemeKey)
            showThemes();
    });
    m_binder.onRefresh([this] { showThemes(); });
}

void AppearanceSettingsTab::showThemes()
{
    const QList<CustomTheme> &custom = m_themes.themes();
    const QString stored = m_binder.text(defaultThemeKey);
    {
        // Clearing and refilling the box changes its current index over and over; the blocker
        // keeps those signals from reaching any listener.
        const QSignalBlocker block(m_themePicker);
        m_themePicker->clear();
        int selected = -1;
        for (const DefaultThemeChoices::Entry &entry : DefaultThemeChoices::entries(custom)) {
            if (entry.separator) {
                m_themePicker->insertSeparator(m_themePicker->count());
                continue;
            }
            // The index is the count before the row is added, separators included: with two
            // built-in themes and custom ones, the separator is row 2 and the first custom theme
            // row 3. When values repeat, the first row wins.
            if (entry.value == stored && selected < 0)
                selected = m_themePicker->count();
            m_themePicker->addItem(entry.label, entry.value);
        }
        // A stored id that no row holds leaves the index at -1, so no entry is shown as chosen.
        m_themePicker->setCurrentIndex(selected);
    }

    // previewed also matches "custom_" and the stored id, so a bare custom id gets a preview even
    // though the picker, whose rows hold the prefixed ids, selects nothing.
    const std::optional<Theme> previewed = DefaultThemeChoices::previewed(stored, custom);
    if (previewed)
        m_preview->setTheme(*previewed);
    // When nothing matches, setTheme is skipped and the row is only hidden.
    m_themeForm->setRowVisible(m_preview, previewed.has_value());

    // Three custom themes give "3 custom"; with none the label is cleared and hidden.
    m_customCount->setText(custom.isEmpty() ? QString() : QStringLiteral("%1 custom").arg(custom.size()));
    m_customCount->setVisible(!custom.isEmpty());
}
