#pragma once

#include <QScrollArea>

class QFormLayout;
class QGroupBox;
class QVBoxLayout;

// One tab of the settings window: titled sections stacked top to bottom, scrolling when a
// section grows taller than the window.
class SettingsPage : public QScrollArea
{
    Q_OBJECT

public:
    explicit SettingsPage(QWidget *parent = nullptr);

    // A new section at the bottom, titled, with a form of labelled rows.
    QFormLayout *addSection(const QString &title);
    // The group box of the section with this title, or null.
    QGroupBox *section(const QString &title) const;

private:
    QVBoxLayout *m_sections;
};
