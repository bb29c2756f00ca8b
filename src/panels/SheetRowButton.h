#pragma once

#include <QAbstractButton>

// A wide borderless button of a sheet: a blue symbol, a title over a subtitle, and a chevron
// at the right, on a light grey rounded background. Its whole rectangle takes clicks.
class SheetRowButton : public QAbstractButton
{
    Q_OBJECT

public:
    SheetRowButton(const QString &symbol, const QString &title, const QString &subtitle, QWidget *parent = nullptr);

    QString title() const { return text(); }
    QString subtitle() const { return m_subtitle; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    QString m_subtitle;
};
