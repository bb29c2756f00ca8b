#pragma once

#include <QLayout>
#include <QList>

// A layout that places its widgets left to right at their preferred sizes and wraps them into
// further rows when the width runs out (FlowArrangement); its height follows its width.
class FlowLayout : public QLayout
{
    Q_OBJECT

public:
    explicit FlowLayout(double spacing, QWidget *parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // One row of everything: the width the layout would like.
    QSize sizeHint() const override;
    // As narrow as the widest child.
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    QList<QLayoutItem *> shownItems() const;
    QList<QSizeF> itemSizes() const;

    double m_spacing;
    QList<QLayoutItem *> m_items;
};
