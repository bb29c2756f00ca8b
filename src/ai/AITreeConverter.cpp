/*
 * Builds map content from a proposed tree. convert resolves one theme and walks the tree without
 * recursion, creating a topic per node and a link to its parent. It then asks a layout algorithm
 * for positions and writes them back by id. mergeChildren instead places two levels of new topics
 * in fixed columns beside an existing topic, with no layout. Both style topics by depth from the
 * resolved theme, and each created topic gets a fresh id and is marked as AI-generated.
 */
#include "ai/AITreeConverter.h"

#include "layout/LayoutFactory.h"
#include "model/CustomThemeStore.h"
#include "model/EdgeStyle.h"
#include "model/RandomId.h"
#include "model/SettingsStore.h"
#include "model/Theme.h"

#include <vector>

Theme AITreeConverter::resolveTheme() const
{
    // The same store supplies both the stored default theme id and the custom themes the id is
    // looked up among.
    const SettingsStore &store = settings ? *settings : SettingsStore::defaultStore();
    QString wanted;
    if (themeId) {
        // An explicit themeId is used as is; the stored default is not consulted then.
        wanted = *themeId;
    } else {
        const QVariant stored = store.value(QStringLiteral("defaultTheme"));
        wanted = stored.isValid() ? stored.toString() : Theme::defaultThemeId();
    }
    return CustomThemeStore::resolve(wanted, store);
}

NodeStyle AITreeConverter::nodeStyle(int depth) const
{
    // The theme is resolved anew on each call, so mergeChildren's two calls read the settings
    // twice.
    return styleFor(resolveTheme(), depth);
}

NodeStyle AITreeConverter::styleFor(const Theme &theme, int depth)
{
    NodeStyle style;
    // A theme without colour sets leaves the default topic colours.
    const std::optional<Theme::NodeColorSet> set = theme.colorSetForDepth(depth);
    const NodeStyle &fallback = NodeStyle::defaultStyle();
    style.fill = set ? set->fill : fallback.fill;
    style.stroke = set ? set->stroke : fallback.stroke;
    style.textColor = set ? set->textColor : fallback.textColor;
    // A depth without a colour set also drops any gradient, rather than taking the default
    // style's. Shape, icon size and weight below are fixed whatever the theme.
    style.fillGradient = set ? set->fillGradient : std::nullopt;
    style.shape = NodeStyle::Shape::roundedRect;
    style.iconSize = 16;
    style.bold = false;
    style.italic = false;
    return style;
}

Node AITreeConverter::makeTopic(const AITreeNode &tree, Point position, const NodeStyle &style)
{
    Node node;
    node.id = RandomId::make();
    node.title = tree.title;
    // Absent notes become an empty string, so the map no longer tells absent from empty.
    node.notes = tree.notes.value_or(QString());
    node.position = position;
    node.style = style;
    node.aiGenerated = true;
    return node;
}

MindMap AITreeConverter::convert(const AITreeNode &root) const
{
    const Theme theme = resolveTheme();
    // Styles by depth, made once per level instead of once per topic.
    std::vector<NodeStyle> styles;
    // The cache grows up to the requested depth, so asking for depth 2 first builds depths 0, 1
    // and 2. Each returned reference is consumed by makeTopic before the next call can reallocate
    // the vector.
    auto styleAt = [&](int depth) -> const NodeStyle & {
        while (int(styles.size()) <= depth)
            styles.push_back(styleFor(theme, int(styles.size())));
        return styles[std::size_t(depth)];
    };

    MindMap map { MindMap::Blank {} };
    map.title = root.title;
    // Passing the largest qsizetype as stopAfter makes nodeCount walk the whole tree, so the
    // reserve covers every topic.
    map.nodes.reserve(root.nodeCount(std::numeric_limits<qsizetype>::max()));
    // Pre-order without recursion: a topic before its descendants, each link right after the
    // topic it leads to.
    struct Pending
    {
        const AITreeNode *tree;
        int depth;
        QUuid parent;
    };
    // The root carries a null parent id, which is what tells the loop not to link it.
    std::vector<Pending> pending { { &root, 0, QUuid() } };
    while (!pending.empty()) {
        const Pending p = pending.back();
        pending.pop_back();
        const Node topic = makeTopic(*p.tree, Point(0, 0), styleAt(p.depth));
        map.nodes.append(topic);
        if (!p.parent.isNull())
            map.edges.append(Edge::make(p.parent, topic.id, EdgeStyle::standard()));
        if (p.tree->children)
            for (qsizetype i = p.tree->children->size() - 1; i >= 0; --i)
                pending.push_back({ &p.tree->children->at(i), p.depth + 1, topic.id });
    }

    // The stored layout is manual, whatever algorithm placed the topics.
    map.layout = MindMap::Layout::manual;
    map.canvas.background = theme.background;
    map.canvas.grid = true;
    map.canvas.snap = true;
    map.canvas.themeId = theme.id;
    map.hierarchical = HierarchicalConfig();

    std::unique_ptr<LayoutAlgorithm> algorithm = makeLayout(layout);
    if (!algorithm)
        algorithm = makeLayout(MindMap::Layout::tree);
    const LayoutResult positions = algorithm->layout(map.nodes, map.edges, canvasSize);
    // Topics were appended in the order the walk met them, so a position's topic is found by id
    // through one hash built here rather than a search per point.
    QHash<QUuid, qsizetype> index;
    index.reserve(map.nodes.size());
    for (qsizetype i = 0; i < map.nodes.size(); ++i)
        index.insert(map.nodes.at(i).id, i);
    for (const LayoutResult::Entry &entry : positions) {
        const auto it = index.constFind(entry.id);
        // Positions for unknown ids are ignored, and topics the layout left out stay at (0, 0).
        if (it != index.cend())
            map.nodes.mutableAt(*it).position = entry.point;
    }
    return map;
}

void AITreeConverter::mergeChildren(
    const QList<AITreeNode> &children, MindMap &map, const QUuid &parentId, int parentDepth) const
{
    const Node *parent = map.node(parentId);
    const Point base = parent ? parent->position : Point(0, 0);
    // A missing parent makes the columns start from the origin.
    const double x1 = base.x + childOffsetX;
    const NodeStyle childStyle = nodeStyle(parentDepth + 1);
    const NodeStyle grandchildStyle = nodeStyle(parentDepth + 2);
    const qsizetype n = children.size();
    for (qsizetype i = 0; i < n; ++i) {
        const AITreeNode &child = children.at(i);
        // Integer halving centres the group on the parent. With n = 3 the offsets are -1, 0 and 1
        // times 60. With n = 4 they are -2, -1, 0 and 1, so an even group leans toward negative y.
        const Node topic = makeTopic(child, Point(x1, base.y + double(i - n / 2) * childSpacingY), childStyle);
        map.nodes.append(topic);
        map.edges.append(Edge::make(parentId, topic.id, EdgeStyle::standard()));
        const QList<AITreeNode> grandchildren = child.childList();
        const qsizetype m = grandchildren.size();
        for (qsizetype j = 0; j < m; ++j) {
            const Point at(x1 + childOffsetX, topic.position.y + double(j - m / 2) * grandchildSpacingY);
            const Node grandchild = makeTopic(grandchildren.at(j), at, grandchildStyle);
            map.nodes.append(grandchild);
            map.edges.append(Edge::make(topic.id, grandchild.id, EdgeStyle::standard()));
        }
    }
    // Only mergeChildren stamps updatedAt; convert leaves the new map's own value.
    map.updatedAt = QDateTime::currentDateTimeUtc();
}
