#pragma once

#include <QAbstractButton>

// One mode of the AI prompt sheet: its symbol over its label in a rounded box, tinted purple
// and outlined while it is the chosen mode.
class PromptModeButton : public QAbstractButton
{
    Q_OBJECT

public:
    PromptModeButton(const QString &id, const QString &symbol, const QString &label, QWidget *parent = nullptr);

    QString modeId() const { return m_id; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_id;
    QString m_symbol;
    bool m_selected = false;
};
