#pragma once

#include "ai/RemoteProvider.h"

// The back end that answers through the Claude messages API with the user's own key.
class ClaudeProvider : public RemoteProvider
{
public:
    static QString defaultModel() { return QStringLiteral("claude-haiku-4-5-20251001"); }
    static QUrl defaultBaseUrl() { return QUrl(QStringLiteral("https://api.anthropic.com")); }
    // The setting that points the back end at another host (tests, proxies of one's own).
    static QString baseUrlSetting() { return QStringLiteral("ai_claude_base_url"); }
    // The setting that names another model, when the default one is retired.
    static QString modelSetting() { return QStringLiteral("ai_claude_model"); }

    explicit ClaudeProvider(Config config)
        : RemoteProvider(std::move(config))
    {
    }

    QString name() const override { return QStringLiteral("Claude"); }
    QJsonObject generateBody(const AIRequest &request) const override;
    QJsonObject chatBody(const QList<ChatMessage> &messages, const QString &mapContext) const override;

    // The text of the first content block, cut when "stop_reason" is "max_tokens"; a reply whose
    // content holds no text fails as such; a body that is no reply is the text as it is (or ""
    // when it isn't UTF-8).
    static AIOutcome<RemoteReply::Text> extractText(const QByteArray &body);
    // The tree in a reply text (fences removed); a text that holds none fails as an
    // invalid response showing the text's start.
    static AIOutcome<AITreeNode> parseTree(const QString &text);

protected:
    QString path() const override { return QStringLiteral("/v1/messages"); }
    AIHttpClient::Headers headers() const override;
    Reading reading() const override { return { &extractText, &parseTree }; }
    QString modelSettingName() const override { return modelSetting(); }
};
