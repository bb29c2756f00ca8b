#pragma once

#include "inspector/InspectorServices.h"

#include <QImage>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <optional>

class MindMapViewModel;
class QLabel;
class QPushButton;
struct Node;

// The image part of the node inspector: a thumbnail with "Replace..." and "Remove" when the
// topic holds a picture, else "Add Image..." with the drop hint. Choosing a file goes through
// the injected chooser; the picture is read from local files only, downscaled while decoding,
// on a worker thread.
class NodeImageSection : public QWidget
{
    Q_OBJECT

public:
    NodeImageSection(MindMapViewModel *vm, const QUuid &nodeId, InspectorServices services, QWidget *parent = nullptr);

    // Shows the topic's current picture (its preview decoded afresh, off this thread and at the
    // preview's size, when its data changed).
    void refresh(const Node &node);

    // The thumbnail size of a picture: fitted into 80 x 60, proportions kept.
    static QSize thumbnailSize(const QSize &image);

    void chooseImage();
    bool showsImage() const;
    QLabel *thumbnail() const { return m_thumbnail; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *replaceButton() const { return m_replace; }
    QPushButton *removeButton() const { return m_remove; }
    QLabel *errorLabel() const { return m_error; }

private:
    void showPreviewIfDecoded();
    void showThumbnail(const QImage &image);

    QPointer<MindMapViewModel> m_vm;
    QUuid m_nodeId;
    InspectorServices m_services;
    std::optional<QString> m_shownData;
    bool m_shown = false; // whether refresh has run once
    bool m_previewPending = false; // the preview is still being decoded
    QWidget *m_imageForm;
    QWidget *m_addForm;
    QLabel *m_thumbnail;
    QPushButton *m_add;
    QPushButton *m_replace;
    QPushButton *m_remove;
    QLabel *m_error;
};
