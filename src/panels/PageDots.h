#pragma once

#include <QWidget>

// A row of page dots, the current page's in the accent colour; clicking a dot picks its page.
class PageDots : public QWidget
{
    Q_OBJECT

public:
    static constexpr double dotSize = 7;
    static constexpr double spacing = 6;

    PageDots(int count, QWidget *parent = nullptr);

    void setCurrent(int index);
    int current() const { return m_current; }
    // The rectangle of a dot, for clicks.
    QRectF dotRect(int index) const;

    QSize sizeHint() const override;

signals:
    void picked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_count;
    int m_current = 0;
};
