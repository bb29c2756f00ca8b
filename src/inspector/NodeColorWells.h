#pragma once

#include <QWidget>

class ColorWell;

// The three colour wells of a topic's style under a caption: "Fill" and "Border" side by side,
// "Text" below them.
class NodeColorWells : public QWidget
{
    Q_OBJECT

public:
    NodeColorWells(const QString &caption, QWidget *parent = nullptr);

    ColorWell *fill() const { return m_fill; }
    ColorWell *stroke() const { return m_stroke; }
    ColorWell *text() const { return m_text; }

private:
    ColorWell *m_fill;
    ColorWell *m_stroke;
    ColorWell *m_text;
};
