#pragma once

#include <QLabel>

// The orange note shown while branch mode waits for the user to pick topics; a click on it
// leaves branch mode.
class BranchModeBanner : public QLabel
{
    Q_OBJECT

public:
    explicit BranchModeBanner(QWidget *parent = nullptr);

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
