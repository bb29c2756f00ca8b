#pragma once

#include <QPlainTextEdit>

// The chat's input: a borderless text field with a placeholder that grows from one to four
// lines as the text needs (longer text scrolls inside it). Return submits; Shift+Return or
// Alt+Return starts a new line.
class ChatInputField : public QPlainTextEdit
{
    Q_OBJECT

public:
    static constexpr int maxLines = 4;

    explicit ChatInputField(QWidget *parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString &text);
    // The lines shown now (1 to maxLines).
    int shownLines() const { return m_shownLines; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void submitted();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitHeight();
    int heightForLines(int lines) const;

    int m_shownLines = 1;
};
