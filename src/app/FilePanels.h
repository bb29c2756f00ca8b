#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The Open and Save panels the file flows show. Each call returns at once; the answer arrives
// later through done, with the chosen absolute path, or an empty text when the user cancelled.
// Tests answer with their own panels instead of dialogs.
class FilePanels
{
public:
    using Done = std::function<void(const QString &path)>;

    struct OpenRequest
    {
        QString title;
        QStringList nameFilters; // "Mind Maps (*.mindmap *.json)", ...
    };

    struct SaveRequest
    {
        QString title;
        QStringList nameFilters;
        QString suggestedName; // a file name, no folder
        QString folder; // where the panel starts; empty for the panel's own choice
        QString defaultSuffix; // added to a typed name without an extension
        bool confirmOverwrite = false; // the panel asks before choosing an existing file
    };

    virtual ~FilePanels() = default;

    virtual void chooseFileToOpen(const OpenRequest &request, Done done) = 0;
    virtual void chooseSaveLocation(const SaveRequest &request, Done done) = 0;
};

// The real panels: QFileDialog, window-modal over parent and opened without blocking.
class DialogFilePanels : public FilePanels
{
public:
    explicit DialogFilePanels(QWidget *parent);

    void chooseFileToOpen(const OpenRequest &request, Done done) override;
    void chooseSaveLocation(const SaveRequest &request, Done done) override;

private:
    QWidget *m_parent;
};
