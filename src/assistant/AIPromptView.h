#pragma once

#include "assistant/ViewScheduler.h"
#include "widgets/Binding.h"

#include <QList>
#include <QWidget>

class MindMapViewModel;
class PromptExampleButton;
class PromptGenerateButton;
class PromptModeButton;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The AI prompt sheet: the user picks a kind of map, describes it (or taps an example) and
// generates; the editor state runs the request and replaces the map. The sheet closes itself
// once the generation has ended without an error, and shows the error line otherwise.
//
// Keys: Return in the prompt field and Ctrl+Return generate; Escape and Ctrl+Escape cancel
// (desktops often keep Ctrl+Escape for themselves).
class AIPromptView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 500;
    static constexpr int focusDelayMs = 100;
    static constexpr int firstPollMs = 500;
    static constexpr int pollMs = 300;

    // isPresented is the sheet's flag (the editor's showAIPrompt); writing false closes it.
    AIPromptView(MindMapViewModel &editor, Binding<bool> isPresented, ViewScheduler scheduler = ViewSchedulers::timer(),
        QWidget *parent = nullptr);

    QString prompt() const;
    void setPrompt(const QString &prompt);
    QString selectedMode() const { return m_selectedMode; }
    void selectMode(const QString &modeId);

    // Sends the mode's request for the prompt; nothing while the prompt is empty or a
    // generation runs.
    void generate();
    void generateExample(const QString &example);
    void dismiss();
    bool canGenerate() const;

    QLineEdit *promptField() const { return m_field; }
    const QList<PromptModeButton *> &modeButtons() const { return m_modeButtons; }
    const QList<PromptExampleButton *> &exampleButtons() const { return m_exampleButtons; }
    QWidget *examplesSection() const { return m_examples; }
    QWidget *progressRow() const { return m_progressRow; }
    QLabel *progressLabel() const { return m_progress; }
    QLabel *errorLine() const { return m_error; }
    QPushButton *cancelButton() const { return m_cancel; }
    PromptGenerateButton *generateButton() const { return m_generate; }
    QToolButton *closeButton() const { return m_close; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeHeader();
    QWidget *makeModeRow();
    QWidget *makePromptSection();
    QWidget *makeButtonRow();
    void showExamples();
    void showStatus();
    void fitWindow();

    MindMapViewModel &m_editor;
    Binding<bool> m_isPresented;
    ViewScheduler m_schedule;
    QString m_selectedMode;
    QToolButton *m_close = nullptr;
    QList<PromptModeButton *> m_modeButtons;
    QLineEdit *m_field = nullptr;
    QWidget *m_examples = nullptr;
    QGridLayout *m_exampleGrid = nullptr;
    QList<PromptExampleButton *> m_exampleButtons;
    QWidget *m_progressRow = nullptr;
    QLabel *m_progress = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_cancel = nullptr;
    PromptGenerateButton *m_generate = nullptr;
};
