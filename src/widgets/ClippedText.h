#pragma once

#include <QFont>
#include <QStringList>
#include <QWidget>

// Wrapped text shown in at most a number of lines, the last one cut with an ellipsis when the
// text goes on: the smart-paste sheet's preview, and the lines of a topic's quick look.
class ClippedText : public QWidget
{
    Q_OBJECT

public:
    ClippedText(const QString &text, int maxLines, QWidget *parent = nullptr);

    void setText(const QString &text);

    // The lines of text in font at width: line breaks end lines, long lines wrap at word
    // boundaries, and when the text goes on past maxLines the last line shown ends in "…". Only
    // the front of the text is laid out, at most maxLines * windowPerLine code units; laidOut, when
    // given, receives how many.
    static QStringList lines(
        const QString &text, const QFont &font, int width, int maxLines, qsizetype *laidOut = nullptr);

    static constexpr qsizetype firstWindow = 512;
    static constexpr qsizetype windowPerLine = 512;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The lines drawn at width, the last one cut when needed.
    QStringList shownLines(int width) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The lines of the front of a text; needsMore tells that the lines shown could still change
    // with the text after it. restBlank: nothing but white space follows the front.
    static QStringList linesOf(
        QStringView front, bool cutOff, bool restBlank, const QFont &font, int width, int maxLines, bool *needsMore);

    QString m_text;
    int m_maxLines;
    // The lines last found, and the width they were found at (-1: none yet): a layout asks for
    // the height and a paint for the lines, and a front of colour glyphs costs a moment to shape.
    mutable QStringList m_lines;
    mutable int m_linesWidth = -1;
};
