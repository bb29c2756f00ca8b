#pragma once

#include <QWidget>

#include <functional>

// A system symbol drawn at a fixed size, in one colour or a gradient spanning its box.
class SymbolView : public QWidget
{
    Q_OBJECT

public:
    // The brush the symbol is filled with, given the box it is drawn in.
    using BrushFor = std::function<QBrush(const QRectF &box)>;

    SymbolView(const QString &symbol, double size, BrushFor brush, QWidget *parent = nullptr);
    SymbolView(const QString &symbol, double size, const QColor &color, QWidget *parent = nullptr);

    // A linear gradient from the box's top-left to its bottom-right corner.
    static BrushFor diagonalGradient(const QColor &from, const QColor &to);
    // The gentle top-to-bottom gradient a single colour is shown with on the onboarding pages.
    static BrushFor gradientOf(const QColor &color);

    QString symbol() const { return m_symbol; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    double m_size;
    BrushFor m_brush;
};
