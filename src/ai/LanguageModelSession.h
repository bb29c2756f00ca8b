#pragma once

#include "ai/AIOutcome.h"

#include <QFuture>
#include <QString>

#include <memory>
#include <optional>

// The on-device language model as the on-device back end sees it: a session that takes a
// whole prompt text and responds with text, or fails with an error of which only the
// description is read.
class LanguageModelSession
{
public:
    // How a response is sampled; every field absent means the model's own defaults.
    struct GenerationOptions
    {
        std::optional<QString> sampling;
        std::optional<double> temperature;
        std::optional<int> maximumResponseTokens;

        friend bool operator==(const GenerationOptions &, const GenerationOptions &) = default;
    };

    virtual ~LanguageModelSession() = default;
    // The reply's content; a failure carries the model's description of it.
    virtual QFuture<AIOutcome<QString>> respond(const QString &prompt, const GenerationOptions &options) = 0;
};

// The operating system's own language model. No Linux desktop offers one, so it is never
// available here and the editor uses the offline generator instead; the session it would
// give fails every request.
namespace SystemLanguageModel {

bool isAvailable();
// What the window says where the on-device model is chosen but missing: requests go to the
// offline generator instead.
QString unavailableText();
// A new session over the default model, with no tools and no instructions.
std::shared_ptr<LanguageModelSession> makeDefaultSession();

} // namespace SystemLanguageModel
