#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// The application's windows that are opened by id: "settings", "theme-manager" and
// "theme-builder". Each exists at most once: opening an open window brings it to the front;
// closing one deletes it, and the next open builds it afresh. Each belongs to the main window
// (its transient, as a dialog is) and first shows centred over it.
class AppWindows : public QObject
{
    Q_OBJECT

public:
    static AppWindows &shared();

    static QString settingsId() { return QStringLiteral("settings"); }
    static QString themeManagerId() { return QStringLiteral("theme-manager"); }
    static QString themeBuilderId() { return QStringLiteral("theme-builder"); }

    // Opens (or raises) the window with that id; an unknown id does nothing. Returns the window.
    QWidget *open(const QString &id);
    // The open window with that id, or null.
    QWidget *window(const QString &id) const;

    // The window the others belong to; windows opened from now on are placed over it.
    void setMainWindow(QWidget *window) { m_mainWindow = window; }

private:
    QWidget *build(const QString &id);

    QHash<QString, QPointer<QWidget>> m_windows;
    QPointer<QWidget> m_mainWindow;
};
