#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

// Presents a sheet: while a flag is true, its content (built anew each time) in a
// window-modal dialog over the main window. The content ends the sheet by writing the flag
// false; when the user dismisses the dialog itself, the host writes the flag false. The sheet
// stays centred over the window whenever the window moves or changes size, as a sheet belongs
// to its window: at the first start the desktop places the main window only after the sheet has
// opened over where the window was about to be.
class SheetHost : public QObject
{
    Q_OBJECT

public:
    struct Binding
    {
        std::function<bool()> isPresented;
        std::function<void(bool)> setPresented;
    };
    using Factory = std::function<QWidget *(QWidget *parent)>;

    // Call follow() whenever the flag changes (the owner connects its change signal).
    SheetHost(QWidget *window, const QString &title, Binding binding, Factory factory, QObject *parent = nullptr);

    // Opens or closes the sheet to match the flag.
    void follow();
    QDialog *dialog() const { return m_dialog; }

signals:
    // The sheet's content has left the screen.
    void dismissed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void open();
    void finished();

    QWidget *m_window;
    QString m_title;
    Binding m_binding;
    Factory m_factory;
    QPointer<QDialog> m_dialog;
};
