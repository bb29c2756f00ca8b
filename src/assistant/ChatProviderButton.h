#pragma once

#include <QToolButton>

// The chat header's back-end menu button: the provider's symbol and label (with " (Offline)"
// and a warning triangle when the offline generator answers instead) and a chevron, in orange
// under a warning, else in the secondary text colour, on a light rounded background.
class ChatProviderButton : public QToolButton
{
    Q_OBJECT

public:
    explicit ChatProviderButton(QWidget *parent = nullptr);

    void setState(const QString &symbol, const QString &label, bool warning);
    QString label() const { return text(); }
    QColor tint() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The width of everything but the label's text.
    int widthBesideText() const;

    QString m_symbol;
    bool m_warning = false;
};
