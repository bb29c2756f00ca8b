#pragma once

#include "ai/AIHttpClient.h"
#include "ai/AIProvider.h"
#include "ai/RemoteReply.h"

#include <QUrl>

// What the two HTTPS back ends share: the checks before sending, the exchange, the reading of
// statuses, and where the reply's text and tree are read (off the application's thread). Each
// subclass says where it posts, what it sends and how it reads the text and the tree.
class RemoteProvider : public AIProvider
{
public:
    struct Config
    {
        QString apiKey;
        QString model;
        QUrl baseUrl;
        AIHttpClient::Options http;
    };

    bool requiresAPIKey() const override { return true; }
    QFuture<AIOutcome<AIResponse>> generate(const AIRequest &request, const AICancellation &cancel) const override;
    QFuture<AIOutcome<QString>> chat(
        const QList<ChatMessage> &messages, const QString &mapContext, const AICancellation &cancel) const override;
    using AIProvider::generate;

    const Config &config() const { return m_config; }
    // The request bodies as JSON objects.
    virtual QJsonObject generateBody(const AIRequest &request) const = 0;
    virtual QJsonObject chatBody(const QList<ChatMessage> &messages, const QString &mapContext) const = 0;

protected:
    explicit RemoteProvider(Config config)
        : m_config(std::move(config))
    {
    }

    // How a back end reads its 200 replies; plain functions, so the reading can run on a
    // worker thread without the provider.
    struct Reading
    {
        // The reply text in a body, or why it holds none.
        AIOutcome<RemoteReply::Text> (*text)(const QByteArray &body);
        // The tree in a reply text, or this back end's failure for one that holds none.
        AIOutcome<AITreeNode> (*tree)(const QString &text);
    };

    virtual QString path() const = 0;
    virtual AIHttpClient::Headers headers() const = 0;
    virtual Reading reading() const = 0;
    // The setting that names the model, for a reply saying the model does not exist.
    virtual QString modelSettingName() const = 0;

private:
    // Refuses before anything is sent: no key, a key that can't go into a header, or an address
    // the key must not go to.
    std::optional<AIError> refusal() const;
    QFuture<AIOutcome<AIHttpClient::Reply>> send(const QJsonObject &body, const AICancellation &cancel) const;
    // The text of a reply, or why there is none: the exchange's failure, an error status, or a
    // reply with no text.
    static AIOutcome<RemoteReply::Text> textOf(
        const AIOutcome<AIHttpClient::Reply> &reply, const Reading &read, const QString &modelSetting);

    Config m_config;
};
