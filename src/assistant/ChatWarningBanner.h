#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The orange strip under the chat header that says why the offline generator answers in place
// of the chosen back end, with a "Settings" button that opens the settings window.
class ChatWarningBanner : public QWidget
{
    Q_OBJECT

public:
    explicit ChatWarningBanner(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;
    QToolButton *settingsButton() const { return m_settings; }

signals:
    void settingsRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_text;
    QToolButton *m_settings;
};
