#pragma once

#include <QFrame>

#include <functional>

class QVBoxLayout;

// A plain stand-in for a view that is not built yet: a title, a line of text and, where the
// stand-in must be dismissible, buttons.
class PlaceholderView : public QFrame
{
public:
    PlaceholderView(const QString &title, const QString &detail, QWidget *parent = nullptr);

    void addButton(const QString &text, std::function<void()> action);

private:
    QVBoxLayout *m_layout;
    QWidget *m_buttons = nullptr;
};
