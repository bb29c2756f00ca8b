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

namespace {

// A back end's reader: a reply gives its text, which its parser then takes, or a clear error.
void readReply(const QByteArray &input, AIOutcome<RemoteReply::Text> (*extract)(const QByteArray &),
    AIOutcome<AITreeNode> (*parse)(const QString &))
{
    const AIOutcome<RemoteReply::Text> reply = extract(input);
    if (reply.ok())
        (void)parse(reply.value().text);
    else
        FuzzSupport::check(!reply.error().description().isEmpty(), "an unreadable reply says why");
}

} // namespace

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
    readReply(input, &ClaudeProvider::extractText, &ClaudeProvider::parseTree);
    readReply(input, &OpenAIProvider::extractText, &OpenAIProvider::parseTree);
    (void)AppleFoundationProvider::parseResponse(text);
    const QString shown = AIProviderError::invalidResponse(text).message();
    FuzzSupport::check(shown.size() <= 29 + text.size(), "the cut never grows the text");
    return 0;
}
