/*
 * Shows either a topic's picture with Replace and Remove, or the Add form, and toggles between the
 * two sub-forms. refresh rebuilds only when the picture data differs from what is shown, taking
 * the size from the picture's header. The thumbnail is asked of the shared TopicImages and filled
 * in either at once or when its pictureReady signal triggers showPreviewIfDecoded again.
 * chooseImage passes a chosen file to PictureLoading and writes the result through the view model;
 * failures show in the red label.
 */
#include "inspector/NodeImageSection.h"

#include "draw/InterfaceColors.h"
#include "draw/TopicImages.h"
#include "editor/MindMapViewModel.h"
#include "editor/PictureLoading.h"
#include "inspector/InspectorStyle.h"
#include "widgets/SymbolIcon.h"
#include "widgets/UiStyle.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int thumbnailWidth = 80;
constexpr int thumbnailHeight = 60;

} // namespace

NodeImageSection::NodeImageSection(
    MindMapViewModel *vm, const QUuid &nodeId, InspectorServices services, QWidget *parent)
    : QWidget(parent)
    , m_vm(vm)
    , m_nodeId(nodeId)
    , m_services(std::move(services))
{
    auto *layout = UiStyle::column(6);
    setLayout(layout);
    layout->addWidget(InspectorStyle::caption(tr("Image"), this));

    m_imageForm = new QWidget(this);
    auto *imageRow = UiStyle::row(8);
    m_imageForm->setLayout(imageRow);
    m_thumbnail = new QLabel(m_imageForm);
    imageRow->addWidget(m_thumbnail, 0, Qt::AlignVCenter);
    auto *buttons = UiStyle::column(4);
    m_replace = new QPushButton(tr("Replace..."), m_imageForm);
    m_remove = new QPushButton(tr("Remove"), m_imageForm);
    QPalette red = m_remove->palette();
    red.setColor(QPalette::ButtonText, InterfaceColors::red());
    m_remove->setPalette(red);
    buttons->addWidget(m_replace);
    buttons->addWidget(m_remove);
    imageRow->addLayout(buttons);
    imageRow->addStretch(1);
    // Both sub-forms start hidden; the first refresh decides which one shows.
    m_imageForm->hide();
    layout->addWidget(m_imageForm);

    m_addForm = new QWidget(this);
    auto *addColumn = UiStyle::column(6);
    m_addForm->setLayout(addColumn);
    m_add = new QPushButton(
        SymbolIcon::icon(QStringLiteral("photo.badge.plus"), palette().color(QPalette::ButtonText), 16),
        tr("Add Image..."), m_addForm);
    addColumn->addWidget(m_add, 0, Qt::AlignLeft);
    addColumn->addWidget(InspectorStyle::secondaryText(
        tr("Or drag & drop an image onto the topic"), InspectorStyle::TextRole::caption2, m_addForm));
    m_addForm->hide();
    layout->addWidget(m_addForm);

    m_error = InspectorStyle::secondaryText(QString(), InspectorStyle::TextRole::caption2, this);
    m_error->setTextFormat(Qt::PlainText); // the reason may quote a file name
    UiStyle::setTextColor(m_error, InterfaceColors::red());
    m_error->hide();
    layout->addWidget(m_error);

    // Every pictureReady triggers the check, whichever picture it concerns; showPreviewIfDecoded
    // returns at once unless this section is waiting.
    connect(&TopicImages::shared(), &TopicImages::pictureReady, this, &NodeImageSection::showPreviewIfDecoded);
    connect(m_add, &QPushButton::clicked, this, &NodeImageSection::chooseImage);
    connect(m_replace, &QPushButton::clicked, this, &NodeImageSection::chooseImage);
    connect(m_remove, &QPushButton::clicked, this, [this] {
        m_error->hide();
        // m_vm is a QPointer, so Remove does nothing once the view model is gone.
        if (m_vm)
            m_vm->removeNodeImage(m_nodeId);
    });
}

QSize NodeImageSection::thumbnailSize(const QSize &image)
{
    // A picture without a size gets an empty thumbnail size; refresh returns before it would use
    // one.
    if (image.isEmpty())
        return {};
    // The picture is fitted into 80x60 with its proportions kept, and each side is at least 1 px.
    // 400x100 becomes 80x20, and 1000x10 scales to 80x0, which the expansion turns into 80x1.
    return image.scaled(thumbnailWidth, thumbnailHeight, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

bool NodeImageSection::showsImage() const
{
    // Uses isHidden rather than isVisible, so the answer holds even while the section itself is
    // not on screen.
    return !m_imageForm->isHidden();
}

void NodeImageSection::refresh(const Node &node)
{
    // m_shown makes the first call run even for a topic without a picture, because m_shownData
    // starts empty and would otherwise compare equal.
    if (m_shown && m_shownData == node.imageData)
        return;
    m_shown = true;
    m_shownData = node.imageData;
    // The size comes from the picture's header; the preview itself is decoded at its own small
    // size on a worker thread and shown once it is there, as the canvas does with its pictures.
    const QSize pixels = node.imageData ? TopicImages::shared().size(*node.imageData) : QSize();
    m_imageForm->setVisible(!pixels.isEmpty());
    m_addForm->setVisible(pixels.isEmpty());
    // The old pixmap is dropped so the previous picture does not linger while the new one is
    // decoded.
    m_thumbnail->clear();
    // Set before asking for the preview; showPreviewIfDecoded does nothing while this flag is
    // false.
    m_previewPending = !pixels.isEmpty();
    if (pixels.isEmpty())
        return;
    // The label gets its size first, because showPreviewIfDecoded derives the decode size from it.
    m_thumbnail->setFixedSize(thumbnailSize(pixels));
    showPreviewIfDecoded();
}

void NodeImageSection::showPreviewIfDecoded()
{
    // Nothing is awaited, or the topic has no picture data.
    if (!m_previewPending || !m_shownData)
        return;
    // The preview is decoded at device pixels: an 80x20 label at ratio 2 asks for 160x40.
    const QSize pixels = (QSizeF(m_thumbnail->size()) * devicePixelRatioF()).toSize().expandedTo(QSize(1, 1));
    // pictureIfReady sets m_previewPending through its last argument; while it stays true, the
    // next pictureReady retries.
    const QImage preview = TopicImages::shared().pictureIfReady(*m_shownData, pixels, &m_previewPending);
    if (m_previewPending)
        return;
    if (!preview.isNull()) {
        showThumbnail(preview);
    } else if (TopicImages::shared().size(*m_shownData).isEmpty()) {
        // Refused when decoded, though its header gave it a size: shown as one its header refuses.
        m_imageForm->setVisible(false);
        m_addForm->setVisible(true);
    }
}

void NodeImageSection::showThumbnail(const QImage &image)
{
    const QSize size = m_thumbnail->size();
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels and tagged with the ratio, so it is drawn sharp at the
    // label's logical size.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    // A 4 px rounded clip. The image is drawn over the label's whole size, which thumbnailSize
    // already gave the picture's proportions.
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 4, 4);
    p.setClipPath(clip);
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), image);
    p.end();
    m_thumbnail->setPixmap(pixmap);
}

void NodeImageSection::chooseImage()
{
    m_error->hide();
    // The picture goes to this topic even when the selection changes while the user chooses or
    // while it is read, and to no other topic when this one is gone by then.
    QPointer<MindMapViewModel> vm = m_vm;
    QPointer<NodeImageSection> self = this;
    const QUuid nodeId = m_nodeId;
    m_services.chooseImage(window(), [vm, self, nodeId](const QUrl &file) {
        // An empty URL or a view model that is gone means nothing is read or written.
        if (file.isEmpty() || !vm)
            return;
        PictureLoading::readLocalFile(file, vm, [vm, self, nodeId](const PictureLoading::Loaded &loaded) {
            if (loaded.image) {
                // The picture goes to the captured topic through the view model whether or not
                // this section still exists.
                vm->setNodeImage(nodeId, *loaded.image);
                return;
            }
            // The error appears only if the section still exists to show it.
            if (self) {
                self->m_error->setText(tr("Could not use the image: %1").arg(loaded.error));
                self->m_error->show();
            }
        });
    });
}
