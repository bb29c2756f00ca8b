// Reading a free-text prompt: the count, depth, structure and topic it asks for.
#include "ai/MockProvider.h"

#include "ai/OfflineText.h"

#include <QRegularExpression>

namespace {

// The prompt patterns, compiled once per process; afterwards they are only matched, from
// any thread. Unicode properties give \b, \w, \d and \s their meaning on non-ASCII text.
struct PromptPatterns
{
    QList<QRegularExpression> count;
    QList<QRegularExpression> depth;
    QRegularExpression colour;
    QRegularExpression style;
    QList<QRegularExpression> topic;
    // One per filler phrase: the end-of-topic pattern of a phrase ending in "$", else none.
    QList<std::optional<QRegularExpression>> fillerEnds;

    static const PromptPatterns &shared()
    {
        static const PromptPatterns patterns;
        return patterns;
    }

private:
    PromptPatterns()
    {
        count = { compile(QStringLiteral("\\b(\\d+)\\s*(?:nodes?|topics?|branches?|items?)\\b")),
            compile(QStringLiteral("\\bwith\\s+(\\d+)\\b")) };
        depth = { compile(QStringLiteral("\\b(?:with\\s+)?depth\\s*(\\d+)\\b")),
            compile(QStringLiteral("\\b(\\d+)\\s*levels?\\s*(?:deep)?\\b")) };
        colour = compile(QStringLiteral("\\b(?:and\\s+)?(?:color|colour|in)\\s+(\\w+)\\b"));
        style = compile(QStringLiteral("\\b(?:and\\s+)?(?:style|theme|layout)\\s+\\w+\\b"));
        topic = { compile(QStringLiteral("(?:about|of|for|on)\\s+(?:the\\s+)?(.+?)(?:\\s*$)"), true),
            compile(QStringLiteral("(?:create|generate|build|make|brainstorm|outline)\\s+(?:a\\s+)?(?:map\\s+)?"
                                   "(?:about\\s+|of\\s+|for\\s+|on\\s+)?(.+?)(?:\\s*$)"),
                true) };
        for (const QString &phrase : MockProvider::fillerPhrases()) {
            if (!phrase.endsWith(QLatin1Char('$'))) {
                fillerEnds.append(std::nullopt);
                continue;
            }
            // Only at the end of the topic, as a word of its own.
            fillerEnds.append(compile(
                QStringLiteral("\\s+") + QRegularExpression::escape(phrase.chopped(1)) + QStringLiteral("\\s*$")));
        }
    }

    static QRegularExpression compile(const QString &pattern, bool ignoreCase = false)
    {
        QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
        if (ignoreCase)
            options |= QRegularExpression::CaseInsensitiveOption;
        QRegularExpression re(pattern, options);
        re.optimize(); // compiled now, so matching from several threads only reads it
        return re;
    }
};

// A captured run of digits as a number; none for other digits or when it overflows.
std::optional<qint64> toCount(const QString &digits)
{
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Tries the patterns in order; the first that matches gives the number and is replaced by a
// blank in the working text.
std::optional<qint64> takeNumber(QString &text, const QList<QRegularExpression> &patterns)
{
    for (const QRegularExpression &re : patterns) {
        const QRegularExpressionMatch m = re.match(text);
        if (!m.hasMatch())
            continue;
        const std::optional<qint64> value = toCount(m.captured(1));
        text.replace(m.capturedStart(0), m.capturedLength(0), QStringLiteral(" "));
        return value;
    }
    return std::nullopt;
}

void removeFirst(QString &text, const QRegularExpression &re)
{
    const QRegularExpressionMatch m = re.match(text);
    if (m.hasMatch())
        text.replace(m.capturedStart(0), m.capturedLength(0), QStringLiteral(" "));
}

std::optional<MockProvider::Structure> structureOf(const QString &text)
{
    using S = MockProvider::Structure;
    auto has = [&](const char *s) { return text.contains(QLatin1String(s)); };
    if (has("swot"))
        return S::swot;
    if (has(" vs ") || has("compar"))
        return S::comparison;
    if (has("timeline") || has("phases") || has("roadmap"))
        return S::timeline;
    if (has("pros") && has("cons"))
        return S::prosAndCons;
    if (has("5 whys") || has("root cause"))
        return S::fiveWhys;
    if (has("decision") || has("choose"))
        return S::decision;
    return std::nullopt;
}

QString removeFillers(QString topic, const PromptPatterns &patterns)
{
    const QStringList &phrases = MockProvider::fillerPhrases();
    for (qsizetype i = 0; i < phrases.size(); ++i) {
        const std::optional<QRegularExpression> &end = patterns.fillerEnds.at(i);
        if (!end)
            topic.replace(phrases.at(i), QStringLiteral(" "), Qt::CaseInsensitive);
        else if (end->isValid())
            topic.remove(*end);
    }
    return topic;
}

QString titleCase(const QString &topic)
{
    QStringList pieces = topic.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString &piece : pieces)
        piece = OfflineText::upperFirst(piece);
    return pieces.join(QLatin1Char(' '));
}

} // namespace

const QStringList &MockProvider::fillerPhrases()
{
    static const QStringList phrases { QStringLiteral("a map"), QStringLiteral("mind map"), QStringLiteral("mindmap"),
        QStringLiteral("map"), QStringLiteral("please"), QStringLiteral("can you"), QStringLiteral("i want"),
        QStringLiteral("i need"), QStringLiteral("and$"), QStringLiteral("with$"), QStringLiteral("the$"),
        QStringLiteral("a$") };
    return phrases;
}

MockProvider::ParsedPrompt MockProvider::parsePrompt(const QString &prompt)
{
    const PromptPatterns &patterns = PromptPatterns::shared();
    QString text = prompt.toLower();
    ParsedPrompt parsed;
    parsed.count = takeNumber(text, patterns.count);
    parsed.depth = takeNumber(text, patterns.depth);
    removeFirst(text, patterns.colour);
    removeFirst(text, patterns.style);
    parsed.structure = structureOf(text);

    QString topic;
    for (const QRegularExpression &re : patterns.topic) {
        const QRegularExpressionMatch m = re.match(text);
        if (m.hasMatch()) {
            topic = m.captured(1);
            break;
        }
    }
    topic = removeFillers(topic, patterns);
    while (topic.contains(QLatin1String("  ")))
        topic.replace(QLatin1String("  "), QLatin1String(" "));
    topic = OfflineText::trimSpaceAndPunctuation(topic);
    parsed.topic = topic.isEmpty() ? QStringLiteral("My Topic") : titleCase(topic);
    return parsed;
}
