/*
 * Point, Size and Rect hold plain doubles, convert explicitly to and from QPointF, QSizeF and
 * QRectF, and compare member by member with exact double ==. Rect is an origin Point plus a Size,
 * so two rects are equal only when all four numbers match.
 */
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Canvas geometry values with exact equality (QPointF's == is fuzzy, which would make
// two different maps compare equal).
struct Point
{
    double x = 0;
    double y = 0;

    constexpr Point() = default;
    constexpr Point(double x_, double y_)
        : x(x_)
        , y(y_)
    {
    }
    // Explicit, so a QPointF never turns into a Point without a visible conversion.
    explicit Point(const QPointF &p)
        : x(p.x())
        , y(p.y())
    {
    }
    QPointF toQPointF() const { return { x, y }; }

    // Exact comparison: 0.1 + 0.2 and 0.3 differ here, while -0.0 and 0.0 are equal, as double ==
    // makes them.
    friend constexpr bool operator==(const Point &a, const Point &b) { return a.x == b.x && a.y == b.y; }
    friend constexpr Point operator+(Point a, Point b) { return { a.x + b.x, a.y + b.y }; }
    friend constexpr Point operator-(Point a, Point b) { return { a.x - b.x, a.y - b.y }; }
};

struct Size
{
    double width = 0;
    double height = 0;

    constexpr Size() = default;
    constexpr Size(double w, double h)
        : width(w)
        , height(h)
    {
    }
    QSizeF toQSizeF() const { return { width, height }; }

    friend constexpr bool operator==(const Size &a, const Size &b)
    {
        return a.width == b.width && a.height == b.height;
    }
};

struct Rect
{
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Point o, Size s)
        : origin(o)
        , size(s)
    {
    }
    constexpr Rect(double x, double y, double w, double h)
        : origin(x, y)
        , size(w, h)
    {
    }
    // Takes x, y, width and height as the QRectF stores them, so a negative width stays negative.
    explicit Rect(const QRectF &r)
        : origin(r.x(), r.y())
        , size(r.width(), r.height())
    {
    }
    QRectF toQRectF() const { return { origin.x, origin.y, size.width, size.height }; }

    friend constexpr bool operator==(const Rect &a, const Rect &b) { return a.origin == b.origin && a.size == b.size; }
};
