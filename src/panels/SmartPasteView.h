#pragma once

#include "panels/SmartPasteSummary.h"
#include "widgets/Binding.h"

#include <QWidget>

class MindMapViewModel;
class SheetRowButton;
class QPushButton;

// The sheet that asks how a pasted text of several lines becomes topics: a preview, the
// number of lines, and up to three paste modes (one topic, one topic per line, a nested
// outline). A mode pastes through the editor state and closes the sheet; Cancel only closes.
class SmartPasteView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 420;

    SmartPasteView(MindMapViewModel &editor, Binding<bool> isPresented, const QString &text, QWidget *parent = nullptr);

    const SmartPasteSummary &summary() const { return m_summary; }
    // The mode rows shown, top to bottom.
    const QList<SheetRowButton *> &modeRows() const { return m_modeRows; }
    QPushButton *cancelButton() const { return m_cancel; }

    // Pastes the text in a mode (0, 1 or 2) with no parent given, then closes.
    void paste(int mode);
    // Closes without touching the map.
    void cancel();

private:
    MindMapViewModel &m_editor;
    Binding<bool> m_isPresented;
    QString m_text;
    SmartPasteSummary m_summary;
    QList<SheetRowButton *> m_modeRows;
    QPushButton *m_cancel = nullptr;
};
