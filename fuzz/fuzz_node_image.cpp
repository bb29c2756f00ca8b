// A topic's image: the base64 text comes from the document, so any bytes must lay out.
// Half the inputs are taken as the text itself, half as image bytes wrapped in base64, so the
// fuzzer reaches the image readers too.
#include "FuzzSupport.h"

#include "draw/NodeLayout.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::startGuiApplication();
    // Font lookup and the image plugins allocate their caches once; done here, they are not taken
    // for leaks of an input.
    (void)NodeLayout::compute(Node::make(QStringLiteral("warm up"), Point(0, 0)), NodeMetrics {}, false);
    for (const char *bytes : { "GIF89a", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "\xff\xd8\xff", "x" })
        (void)NodeLayout::decodeImage(QString::fromLatin1(QByteArray(bytes).toBase64()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray payload = FuzzSupport::bytes(data + 1, size - 1);
    Node node = Node::make(QStringLiteral("t"), Point(0, 0));
    node.imageData = data[0] & 1 ? QString::fromLatin1(payload.toBase64()) : QString::fromUtf8(payload);
    const NodeLayout layout = NodeLayout::compute(node, NodeMetrics {}, false);
    FuzzSupport::check(layout.image.isNull() || layout.imageRect.width() <= NodeLayout::kMaxImageWidth + 0.5,
        "the image fits the box");
    return 0;
}
