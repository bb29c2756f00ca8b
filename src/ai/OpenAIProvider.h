#pragma once

#include "ai/RemoteProvider.h"

// The back end that answers through the OpenAI chat-completions API with the user's own key.
class OpenAIProvider : public RemoteProvider
{
public:
    static QString defaultModel() { return QStringLiteral("gpt-4o"); }
    static QUrl defaultBaseUrl() { return QUrl(QStringLiteral("https://api.openai.com")); }
    // The setting that points the back end at another host (tests, proxies of one's own).
    static QString baseUrlSetting() { return QStringLiteral("ai_openai_base_url"); }
    // The setting that names another model, when the default one is retired.
    static QString modelSetting() { return QStringLiteral("ai_openai_model"); }

    explicit OpenAIProvider(Config config)
        : RemoteProvider(std::move(config))
    {
    }

    QString name() const override { return QStringLiteral("OpenAI"); }
    QJsonObject generateBody(const AIRequest &request) const override;
    QJsonObject chatBody(const QList<ChatMessage> &messages, const QString &mapContext) const override;

    // The content of the first choice's message, cut when its "finish_reason" is "length"; a
    // choice with no content (a refusal, say) fails as such; a body that is no reply is the text
    // as it is (or "" when it isn't UTF-8).
    static AIOutcome<RemoteReply::Text> extractText(const QByteArray &body);
    // The tree in a reply text (fences removed); a text that holds none fails with the JSON
    // reader's own error.
    static AIOutcome<AITreeNode> parseTree(const QString &text);

protected:
    QString path() const override { return QStringLiteral("/v1/chat/completions"); }
    AIHttpClient::Headers headers() const override;
    Reading reading() const override { return { &extractText, &parseTree }; }
    QString modelSettingName() const override { return modelSetting(); }
};
