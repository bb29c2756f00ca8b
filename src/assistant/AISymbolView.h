#pragma once

#include <QColor>
#include <QWidget>

// A system symbol drawn at a fixed size in one colour; the colour may change later.
class AISymbolView : public QWidget
{
    Q_OBJECT

public:
    AISymbolView(const QString &symbol, int size, const QColor &color, QWidget *parent = nullptr);

    QString symbol() const { return m_symbol; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QSize sizeHint() const override { return QSize(m_size, m_size); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    int m_size;
    QColor m_color;
};
