// AI replies: any bytes give a tree or a clear error, never a crash or a hang; a tree read back
// from its own JSON is the same tree; the reply readers of the back ends take any text.
#include "FuzzSupport.h"

#include "ai/AITreeNode.h"
#include "ai/AppleFoundationProvider.h"
#include "ai/ClaudeProvider.h"
#include "ai/OpenAIProvider.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::silenceQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzSupport::bytes(data, size);
    const AIOutcome<AITreeNode> tree = AITreeNode::fromJson(input);
    if (tree.ok()) {
        FuzzSupport::check(tree.value().nodeCount() <= AITreeNode::maxNodeCount, "tree within its bound");
        const AIOutcome<AITreeNode> again = AITreeNode::fromJson(tree.value().toJson());
        FuzzSupport::check(again.ok() && again.value() == tree.value(), "tree reads back as written");
    } else {
        FuzzSupport::check(!tree.error().description().isEmpty(), "a failure says why");
    }
    const QString text = QString::fromUtf8(input);
    (void)ClaudeProvider::parseTree(ClaudeProvider::extractText(input));
    (void)OpenAIProvider::parseTree(OpenAIProvider::extractText(input));
    (void)AppleFoundationProvider::parseResponse(text);
    const QString shown = AIProviderError::invalidResponse(text).message();
    FuzzSupport::check(shown.size() <= 29 + text.size(), "the cut never grows the text");
    return 0;
}
