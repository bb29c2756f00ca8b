#include "Baselines.h"
#include "Suites.h"

#include "ai/AITreeConverter.h"
#include "ai/InMemoryKeyStore.h"
#include "ai/MockProvider.h"
#include "assistant/AIChatView.h"
#include "editor/MindMapViewModel.h"
#include "model/SettingsStore.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

// A proposed tree of `count` topics, five children to a topic, filled level by level, with
// notes on every topic: the shape of a large model reply.
AITreeNode proposedTree(int count)
{
    // Children lists are built bottom-up: topic i has children 5i+1 .. 5i+5.
    std::vector<AITreeNode> nodes(static_cast<std::size_t>(count));
    for (int i = count - 1; i >= 0; --i) {
        AITreeNode node(QStringLiteral("Topic %1").arg(i), QStringLiteral("Notes of topic %1.").arg(i));
        QList<AITreeNode> children;
        for (int c = 5 * i + 1; c <= 5 * i + 5 && c < count; ++c)
            children.append(std::move(nodes[std::size_t(c)]));
        if (!children.isEmpty())
            node.children = std::move(children);
        nodes[std::size_t(i)] = std::move(node);
    }
    return std::move(nodes[0]);
}

// The same number of topics and links put straight into a map, with nothing decided about them.
qsizetype buildDirectly(int count)
{
    MindMap map { MindMap::Blank {} };
    map.nodes.reserve(count);
    QList<QUuid> ids;
    ids.reserve(count);
    for (int i = 0; i < count; ++i) {
        const Node n = Node::make(QStringLiteral("Topic %1").arg(i), Point(i, i));
        ids.append(n.id);
        map.nodes.append(n);
        if (i > 0)
            map.edges.append(Edge::make(ids.at((i - 1) / 5), n.id));
    }
    return map.nodes.size();
}

// AITreeNodes of the same total count, built directly.
qsizetype buildTreeDirectly(qsizetype count)
{
    QList<AITreeNode> leaves;
    leaves.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        leaves.append(AITreeNode::leaf(QStringLiteral("Topic %1").arg(i)));
    return AITreeNode::withChildren(QStringLiteral("root"), std::move(leaves)).nodeCount();
}

// The chat panel, shown at a side panel's size, taking a long reply: from the conversation
// changing to the painted frame; then resized with that reply in it, to a new width each run.
// The setup empties the conversation again. what names the reply in the figures.
QList<Figure> chatShowsLongReply(
    int runs, SettingsStore &settings, const QString &shape, const QString &what, const QString &content)
{
    InMemoryKeyStore keys;
    MindMapViewModel editor { MindMap() };
    editor.setSettingsStore(&settings);
    editor.setKeyStore(&keys);
    AIChatView chat(editor, {});
    chat.resize(360, 800);
    chat.show();
    QApplication::processEvents();
    ChatMessage reply;
    reply.role = ChatRole::assistant;
    reply.content = content;
    const QString note = QStringLiteral("%1 code units; goal: under 50 ms").arg(content.size());
    Figure shown(QStringLiteral("chat shows ") + what, shape, 1);
    shown.timing = measure(
        runs,
        [&] {
            reply.id = QUuid::createUuid();
            editor.setChatMessages({ reply });
            QApplication::processEvents();
        },
        [&] {
            editor.setChatMessages({});
            QApplication::processEvents();
        });
    shown.note = note;
    Figure resized(QStringLiteral("chat resized with ") + what, shape, 1);
    int width = 360;
    reply.id = QUuid::createUuid();
    editor.setChatMessages({ reply });
    QApplication::processEvents();
    resized.timing = measure(runs, [&] {
        width = width >= 480 ? 300 : width + 7;
        chat.resize(width, 800);
        QApplication::processEvents();
    });
    resized.note = note;
    editor.setChatMessages({});
    QApplication::processEvents();
    return { shown, resized };
}

} // namespace

void benchAI(Report &report, int runs)
{
    const int topics = 10000;
    const QString shape = QStringLiteral("proposed");
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("settings.ini")));

    // The offline generator over a mix of prompts, repeated until its trees hold 10,000 topics.
    const QStringList prompts { QStringLiteral("Create a mind map about machine learning with 6 branches and depth 3"),
        QStringLiteral("SWOT analysis of our startup"), QStringLiteral("Compare tea vs coffee"),
        QStringLiteral("a timeline of the project in 8 phases"), QStringLiteral("Wedding Planning"),
        QStringLiteral("pros and cons of remote work"), QStringLiteral("Quantum Widgets with 8 items") };
    qsizetype perRound = 0;
    for (const QString &p : prompts)
        perRound += MockProvider::generateMap(p).nodeCount(topics);
    const qsizetype rounds = (topics + perRound - 1) / perRound;
    Figure offline(QStringLiteral("offline generator"), shape, topics);
    offline.timing = measure(runs, [&] {
        qsizetype made = 0;
        for (qsizetype r = 0; r < rounds; ++r)
            for (const QString &p : prompts)
                made += MockProvider::generateMap(p).title.size();
        (void)made;
    });
    offline.baselineName = QStringLiteral("build as many tree nodes");
    offline.baseline = measure(runs, [&] { (void)buildTreeDirectly(rounds * perRound); });
    offline.note = QStringLiteral("%1 prompts, %2 topics").arg(rounds * prompts.size()).arg(rounds * perRound);
    report.add(offline);

    const AITreeNode tree = proposedTree(topics);
    Figure convert(QStringLiteral("convert + tree layout"), shape, topics);
    const AITreeConverter converter { Size(1200, 800), MindMap::Layout::tree, QStringLiteral("corvanta"), &settings };
    convert.timing = measure(runs, [&] { (void)converter.convert(tree).nodes.size(); });
    convert.baselineName = QStringLiteral("build topics and links directly");
    convert.baseline = measure(runs, [&] { (void)buildDirectly(topics); });
    report.add(convert);

    const QByteArray reply = tree.toJson();
    Figure decode(QStringLiteral("read proposed tree JSON"), shape, topics);
    decode.timing = measure(runs, [&] { (void)AITreeNode::fromJson(reply).ok(); });
    decode.baselineName = QStringLiteral("simdjson parse");
    decode.baseline = measure(runs, [&] { (void)Baselines::parseJson(reply); });
    decode.note = QStringLiteral("%1 KiB").arg(reply.size() / 1024);
    report.add(decode);

    const QString word(4 * 1024 * 1024, QLatin1Char('w'));
    const QString joined
        = QString::fromUtf8("\U0001F469") + QString::fromUtf8("\u200d\U0001F469").repeated(4 * 1024 * 1024 / 3);
    for (const auto &[name, content] :
        { std::pair { QStringLiteral("one word"), word }, std::pair { QStringLiteral("joined emoji"), joined } })
        for (const Figure &figure : chatShowsLongReply(runs, settings, name, QStringLiteral("a 4 MB reply"), content))
            report.add(figure);
    // Characters drawn from the colour emoji font, which cost the layout far more than letters.
    const QString circledM = QStringLiteral("\u24c2").repeated(20000);
    for (const Figure &figure : chatShowsLongReply(
             runs, settings, QStringLiteral("circled M"), QStringLiteral("a 60 KB reply of \u24c2"), circledM))
        report.add(figure);
    // Emoji pairs no two alike, joined, with skin tones: every cluster is new to the font's
    // measuring, past what any reply holds.
    QString pairs;
    for (char32_t i = 0; pairs.size() < 131072; ++i) {
        const char32_t emoji = 0x1F300 + i % 0x200;
        const char32_t tone = 0x1F3FB + i % 5;
        const char32_t other = 0x1F300 + i / 0x200 % 0x200;
        pairs += QString::fromUcs4(&emoji, 1) + QString::fromUcs4(&tone, 1) + QChar(0x200D)
            + QString::fromUcs4(&other, 1) + QLatin1Char(' ');
    }
    for (const Figure &figure : chatShowsLongReply(runs, settings, QStringLiteral("distinct pairs"),
             QStringLiteral("a 128 K reply of different joined emoji"), pairs))
        report.add(figure);
    // A long answer in Arabic, every paragraph right to left, with English words in it.
    QString arabic;
    while (arabic.size() < 40000)
        arabic += QStringLiteral(
            "\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 map "
            "\u0643\u064a\u0641 \u062d\u0627\u0644\u0643 12.5 \u0627\u0644\u064a\u0648\u0645\u061f\n");
    arabic.truncate(40000);
    for (const Figure &figure : chatShowsLongReply(runs, settings, QStringLiteral("right to left"),
             QStringLiteral("a 40,000-character Arabic reply"), arabic))
        report.add(figure);
    // A long answer of a list, as a model writes one within the tokens asked for; it shows whole.
    const QStringList marks { QStringLiteral("\u2713"), QStringLiteral("\u2714"), QStringLiteral("\u2605"),
        QStringLiteral("\u2610"), QStringLiteral("\u2705"), QStringLiteral("\u26a0") };
    QString listed;
    for (int i = 0; i < 1000; ++i)
        listed += marks.at(i % marks.size()) + QStringLiteral(" item %1 of a long answer here\n").arg(i, 4);
    while (listed.size() < 40000)
        listed += QStringLiteral("More words of the answer. ");
    listed.truncate(40000);
    for (const Figure &figure : chatShowsLongReply(runs, settings, QStringLiteral("list"),
             QStringLiteral("a 40,000-character reply with 1,000 list marks"), listed))
        report.add(figure);
    // A letter under 2 M combining accents: clusters that take no room, so no width ends their
    // line.
    const QString accents = QStringLiteral("a") + QString(2000000, QChar(0x0301));
    for (const Figure &figure : chatShowsLongReply(
             runs, settings, QStringLiteral("accents"), QStringLiteral("a letter under 2 M accents"), accents))
        report.add(figure);
}
