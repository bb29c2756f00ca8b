/*
 * Runs the exchange shared by the HTTPS back ends. generate and chat first call refusal, which
 * answers at once with a ready future when the key or the address can't be used. Otherwise send
 * posts the subclass's compact JSON body to its path with its headers. A continuation on a worker
 * thread then runs textOf and, for generate, the subclass's tree reader. The continuation captures
 * only the Reading function pointers and the model setting name, by value.
 */
#include "ai/RemoteProvider.h"

#include "ai/AIFutures.h"
#include "ai/KeyStore.h"

#include <QtConcurrent/QtConcurrentRun>

std::optional<AIError> RemoteProvider::refusal() const
{
    // The empty key is checked first, so it gets the no-key error rather than the authentication
    // one.
    if (m_config.apiKey.isEmpty())
        return AIError(AIProviderError::noAPIKey());
    // A line break would end the header early and let the rest of the key become a header; any
    // other control character has no place in one either.
    if (KeyStore::refusal(m_config.apiKey))
        return AIError(AIProviderError::authenticationFailed());
    // The key goes only where it is safe: over HTTPS, or to this machine.
    if (const QString refused = AIHttpClient::refusalFor(m_config.baseUrl); !refused.isEmpty())
        return AIError::network(refused);
    return std::nullopt;
}

QFuture<AIOutcome<AIHttpClient::Reply>> RemoteProvider::send(
    const QJsonObject &body, const AICancellation &cancel) const
{
    // The endpoint is rebuilt from the base URL and path on each call. The HTTP options and the
    // cancellation go along with the post.
    return AIHttpClient::post(AIHttpClient::endpoint(m_config.baseUrl, path()), headers(),
        RemoteReply::compactJson(body), m_config.http, cancel);
}

AIOutcome<RemoteReply::Text> RemoteProvider::textOf(
    const AIOutcome<AIHttpClient::Reply> &reply, const Reading &read, const QString &modelSetting)
{
    // A failed exchange passes its error through unchanged. failureOf then turns every non-200
    // status, and any 200 body that is not UTF-8, into an error, so read.text only ever sees a
    // UTF-8 body.
    if (!reply.ok())
        return reply.error();
    if (const std::optional<AIError> failure = RemoteReply::failureOf(reply.value(), modelSetting))
        return *failure;
    return read.text(reply.value().body);
}

QFuture<AIOutcome<AIResponse>> RemoteProvider::generate(const AIRequest &request, const AICancellation &cancel) const
{
    if (const std::optional<AIError> refused = refusal())
        return AIFutures::ready<AIResponse>(*refused);
    // The virtual calls are made here on the calling thread, because the continuation does not
    // hold the provider.
    const Reading read = reading();
    const QString modelSetting = modelSettingName();
    return send(generateBody(request), cancel)
        .then(QtFuture::Launch::Async,
            [read, modelSetting](AIOutcome<AIHttpClient::Reply> reply) -> AIOutcome<AIResponse> {
                const AIOutcome<RemoteReply::Text> text = textOf(reply, read, modelSetting);
                if (!text.ok())
                    return text.error();
                AIOutcome<AITreeNode> tree = read.tree(text.value().text);
                // A tree cut off at the token limit is no fault of its reading.
                if (!tree.ok() && text.value().cut)
                    return AIError(AIProviderError::replyCutShort());
                if (!tree.ok())
                    return tree.error();
                // The raw body is kept beside the tree; it has already passed the UTF-8 check.
                return AIResponse { tree.takeValue(), RemoteReply::utf8OrEmpty(reply.value().body) };
            });
}

QFuture<AIOutcome<QString>> RemoteProvider::chat(
    const QList<ChatMessage> &messages, const QString &mapContext, const AICancellation &cancel) const
{
    if (const std::optional<AIError> refused = refusal())
        return AIFutures::ready<QString>(*refused);
    const Reading read = reading();
    const QString modelSetting = modelSettingName();
    return send(chatBody(messages, mapContext), cancel)
        .then(
            QtFuture::Launch::Async, [read, modelSetting](AIOutcome<AIHttpClient::Reply> reply) -> AIOutcome<QString> {
                const AIOutcome<RemoteReply::Text> text = textOf(reply, read, modelSetting);
                if (!text.ok())
                    return text.error();
                // A cut chat reply is still returned, with the cut mark appended. generate, in
                // contrast, fails a cut reply only when its tree can't be read.
                return text.value().cut ? text.value().text + RemoteReply::cutMark() : text.value().text;
            });
}
