#pragma once

#include "model/CustomTheme.h"
#include "settings/ThemeDraft.h"

#include <QWidget>

#include <optional>

class ThemeColorWell;
class CustomThemeStore;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class ThemeBuilderPreview;
class ThemeBuilderState;
class ThemeLevelEditor;

// The content of the "Theme Builder" window: a new custom theme, or the one the theme manager
// handed over, edited in a form with a live preview and built-in themes to start from; saved
// into the custom-theme store. The builder keeps the id of the theme it loaded, so what it
// saves is that theme even if the hand-over changes meanwhile.
class ThemeBuilderView : public QWidget
{
    Q_OBJECT

public:
    // Loads the theme the state holds for editing, or starts from the defaults.
    ThemeBuilderView(CustomThemeStore &store, ThemeBuilderState &state, QWidget *parent = nullptr);

    const ThemeDraft &draft() const { return m_draft; }
    // The id of the stored theme being edited; none while a new theme is made.
    const std::optional<QString> &loadedId() const { return m_loadedId; }
    bool isEditing() const { return m_loadedId.has_value(); }
    bool canSave() const { return m_draft.canSave(); }
    // Whether the form differs from what was loaded.
    bool hasUnsavedChanges() const;

    // The form's operations, as its controls run them.
    void loadTheme(const CustomTheme &theme);
    void loadPreset(const Theme &theme);
    void addLevel();
    void removeLevel(qsizetype index);
    // Stores the theme (when it can be saved), clears the hand-over and closes the window.
    void saveTheme();
    // Closes the window, storing nothing.
    void cancel();

    // The form's controls, for tests and accessibility tools.
    QLineEdit *nameField() const { return m_name; }
    ThemeColorWell *backgroundWell() const { return m_background; }
    ThemeColorWell *edgeColorWell() const { return m_edgeColor; }
    QList<ThemeLevelEditor *> levelEditors() const { return m_levelEditors; }
    QToolButton *addLevelButton() const { return m_addLevel; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    QLabel *header() const { return m_header; }
    ThemeBuilderPreview *preview() const { return m_preview; }

signals:
    // The window was closed by Save or Cancel.
    void dismissed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildForm();
    QWidget *buildPreviewColumn();
    QWidget *buildButtonBar();
    // A new edit request while open: reload, asking first when that would lose changes.
    void followEditRequest();
    bool confirmDiscard();
    // Starts over from a stored theme (or the defaults) as the theme being edited.
    void reload(const std::optional<CustomTheme> &theme);
    // The whole form again from the draft (after a load, an added or a removed level).
    void showDraft();
    // What follows every change: preview, save button, header, Add Level.
    void showState();
    void dismiss();

    CustomThemeStore &m_store;
    ThemeBuilderState &m_state;
    ThemeDraft m_draft;
    ThemeDraft m_loaded;
    std::optional<QString> m_loadedId;

    QLabel *m_header = nullptr;
    QLineEdit *m_name = nullptr;
    ThemeColorWell *m_background = nullptr;
    ThemeColorWell *m_edgeColor = nullptr;
    QVBoxLayout *m_levelsLayout = nullptr;
    QList<ThemeLevelEditor *> m_levelEditors;
    QToolButton *m_addLevel = nullptr;
    ThemeBuilderPreview *m_preview = nullptr;
    QLabel *m_saveHint = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_save = nullptr;
};
