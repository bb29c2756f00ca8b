#pragma once

#include "panels/CommandItem.h"
#include "widgets/Binding.h"

#include <QWidget>

#include <memory>

class CommandRow;
class CustomThemeStore;
class MindMapViewModel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

// The floating command search over the main window: typing filters the command table, the
// arrow keys move the highlight, Return or a click runs a command, Escape closes. It closes
// itself through the host's flag; the host builds it afresh for every showing.
class CommandPalette : public QWidget
{
    Q_OBJECT

public:
    static constexpr int paletteWidth = 420;
    static constexpr int maxListHeight = 340;

    // With the custom themes of the shared store, or of the editor's own settings when those
    // are not the application's (a window kept apart from the user's settings).
    CommandPalette(MindMapViewModel &editor, Binding<bool> isPresented, QWidget *parent = nullptr);
    // With the custom themes of the given store.
    CommandPalette(
        MindMapViewModel &editor, Binding<bool> isPresented, CustomThemeStore &themes, QWidget *parent = nullptr);
    ~CommandPalette() override;

    // The whole table as it is now (the themes as the store lists them now).
    QList<CommandItem> allCommands() const;
    // The commands that match the query.
    QList<CommandItem> filteredCommands() const;
    // The rows shown: at most 15 of the filtered commands.
    const QList<CommandRow *> &rows() const { return m_rows; }

    QString query() const;
    void setQuery(const QString &query);
    int highlightedIndex() const { return m_highlightedIndex; }
    QLineEdit *searchField() const { return m_search; }

    // Runs the highlighted visible command, if any, and closes; with nothing highlighted it
    // stays open.
    void executeHighlighted();
    // Runs an action key.
    void execute(const QString &actionKey);

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    CommandPalette(MindMapViewModel &editor, Binding<bool> isPresented, std::unique_ptr<CustomThemeStore> ownThemes,
        CustomThemeStore *themes, QWidget *parent);
    // Handles the palette's keys; true when the key was one of them.
    bool handleKey(int key);
    void rebuildRows();
    void setHighlightedIndex(int index);
    void scrollToHighlighted();
    void close();

    MindMapViewModel &m_editor;
    Binding<bool> m_isPresented;
    std::unique_ptr<CustomThemeStore> m_ownThemes;
    CustomThemeStore &m_themes;
    int m_highlightedIndex = 0;
    QLineEdit *m_search = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QList<CommandRow *> m_rows;
};
