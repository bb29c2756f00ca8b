/*
 * Picks the active theme and recolours topics and edges from it. currentTheme reads the map's
 * theme id or the stored default, and resolves custom themes through CustomThemeStore. It caches a
 * custom theme until its id or the stored custom-theme value changes. nodeStyleForDepth styles a
 * new topic from the colour set for its depth. applyTheme and applySelectedTheme recolour the
 * whole map by tree depth, applyBranchColors gives each first-level branch its own palette, and
 * hierarchicalTaper derives edge widths from depths. Each recolouring saves an undo state, edits a
 * copy of the map and commits it with Kept::nodesAndTree.
 */
#include "editor/MindMapViewModel.h"

#include "model/CustomThemeStore.h"
#include "model/SettingsStore.h"
#include "model/Theme.h"

#include <QQueue>
#include <QSet>

Theme MindMapViewModel::currentTheme() const
{
    QString id = m_mindMap.canvas.themeId.value_or(QString());
    // Only a map without its own theme id falls back to the stored default; a setting that is not
    // a string counts as none.
    if (!m_mindMap.canvas.themeId) {
        const QVariant stored = settings().value(QStringLiteral("defaultTheme"));
        id = stored.typeId() == QMetaType::QString ? stored.toString() : QString();
    }
    // Ids without the custom_ prefix name built-in themes, and an empty id means the default
    // theme.
    if (!id.startsWith(QLatin1String("custom_")))
        return Theme::withId(id.isEmpty() ? Theme::defaultThemeId() : id);
    const QVariant stored = settings().value(CustomThemeStore::settingsKey());
    // The cache is rebuilt whenever the id or the stored custom-theme value differs, so a custom
    // theme edited in settings is picked up on the next call.
    if (!m_customThemeCache || m_customThemeCache->id != id || m_customThemeCache->stored != stored)
        m_customThemeCache
            = CustomThemeCache { id, stored, std::make_shared<const Theme>(CustomThemeStore::resolve(id, settings())) };
    return *m_customThemeCache->theme;
}

NodeStyle MindMapViewModel::nodeStyleForDepth(int depth) const
{
    NodeStyle style;
    // Negative depths are treated as 0. When the theme has a colour set for the depth, it supplies
    // fill, stroke and text colour; otherwise the default style is used. In both cases, shape,
    // icon size, bold, italic and gradient are then overwritten.
    if (const auto set = currentTheme().colorSetForDepth(std::max(depth, 0))) {
        style.fill = set->fill;
        style.stroke = set->stroke;
        style.textColor = set->textColor;
    } else {
        style = NodeStyle::defaultStyle();
    }
    style.shape = NodeStyle::Shape::roundedRect;
    style.iconSize = 16;
    style.bold = false;
    style.italic = false;
    style.fillGradient.reset();
    return style;
}

void MindMapViewModel::applyColorSetsByDepth(MindMap &map, const Theme &theme)
{
    const TreeInfo &info = treeInfo();
    for (qsizetype i = 0; i < map.nodes.size(); ++i) {
        // A theme without colour sets leaves the topics' colours as they are.
        const auto set = theme.colorSetForDepth(info.depth.value(map.nodes.at(i).id, 0));
        if (!set)
            continue;
        NodeStyle &style = map.nodes.mutableAt(i).style;
        style.fill = set->fill;
        style.stroke = set->stroke;
        style.textColor = set->textColor;
        // Unlike nodeStyleForDepth, this copies the colour set's gradient as well.
        style.fillGradient = set->fillGradient;
    }
    for (qsizetype i = 0; i < map.edges.size(); ++i)
        map.edges.mutableAt(i).style.color = theme.edgeColor;
}

void MindMapViewModel::applyTheme(const Theme &theme)
{
    saveUndoState(false);
    MindMap map = m_mindMap;
    map.canvas.background = theme.background;
    // Storing the theme id makes currentTheme, and so every later new topic, follow this theme.
    map.canvas.themeId = theme.id;
    applyColorSetsByDepth(map, theme);
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodesAndTree);
}

void MindMapViewModel::applySelectedTheme()
{
    saveUndoState(false);
    const QVariant stored = settings().value(QStringLiteral("selected_theme"));
    // A missing or non-string setting gives the default theme id. An id that matches no built-in
    // theme falls back to the first built-in one. Unlike applyTheme, this leaves the canvas
    // background and theme id unchanged.
    const QString id = stored.typeId() == QMetaType::QString ? stored.toString() : Theme::defaultThemeId();
    const QList<Theme> &themes = Theme::builtIn();
    const auto it = std::find_if(themes.begin(), themes.end(), [&](const Theme &t) { return t.id == id; });
    const Theme &theme = it != themes.end() ? *it : themes.first();
    MindMap map = m_mindMap;
    applyColorSetsByDepth(map, theme);
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodesAndTree);
}

const QList<QList<MindMapViewModel::BranchColors>> &MindMapViewModel::branchPalettes()
{
    static const QList<QList<BranchColors>> palettes {
        { { "#1565C0", "#0D47A1", "#FFFFFF" }, { "#1E88E5", "#1565C0", "#FFFFFF" }, { "#64B5F6", "#1E88E5", "#0D2F4F" },
            { "#BBDEFB", "#64B5F6", "#0D2F4F" }, { "#E3F2FD", "#BBDEFB", "#0D2F4F" } },
        { { "#2E7D32", "#1B5E20", "#FFFFFF" }, { "#43A047", "#2E7D32", "#FFFFFF" }, { "#81C784", "#43A047", "#1B3A1B" },
            { "#C8E6C9", "#81C784", "#1B3A1B" }, { "#E8F5E9", "#C8E6C9", "#1B3A1B" } },
        { { "#EF6C00", "#E65100", "#FFFFFF" }, { "#FB8C00", "#EF6C00", "#FFFFFF" }, { "#FFB74D", "#FB8C00", "#4A2800" },
            { "#FFE0B2", "#FFB74D", "#4A2800" }, { "#FFF3E0", "#FFE0B2", "#4A2800" } },
        { { "#7B1FA2", "#4A148C", "#FFFFFF" }, { "#8E24AA", "#7B1FA2", "#FFFFFF" }, { "#BA68C8", "#8E24AA", "#3A0F4A" },
            { "#E1BEE7", "#BA68C8", "#3A0F4A" }, { "#F3E5F5", "#E1BEE7", "#3A0F4A" } },
        { { "#C62828", "#8E0000", "#FFFFFF" }, { "#E53935", "#C62828", "#FFFFFF" }, { "#EF5350", "#E53935", "#4A0000" },
            { "#FFCDD2", "#EF5350", "#4A0000" }, { "#FFEBEE", "#FFCDD2", "#4A0000" } },
        { { "#00796B", "#004D40", "#FFFFFF" }, { "#00897B", "#00796B", "#FFFFFF" }, { "#4DB6AC", "#00897B", "#003833" },
            { "#B2DFDB", "#4DB6AC", "#003833" }, { "#E0F2F1", "#B2DFDB", "#003833" } },
        { { "#C2185B", "#880E4F", "#FFFFFF" }, { "#D81B60", "#C2185B", "#FFFFFF" }, { "#F06292", "#D81B60", "#4A0028" },
            { "#F8BBD0", "#F06292", "#4A0028" }, { "#FCE4EC", "#F8BBD0", "#4A0028" } },
        { { "#F57F17", "#E65100", "#FFFFFF" }, { "#F9A825", "#F57F17", "#3A2800" }, { "#FDD835", "#F9A825", "#3A2800" },
            { "#FFF59D", "#FDD835", "#3A2800" }, { "#FFFDE7", "#FFF59D", "#3A2800" } },
    };
    return palettes;
}

void MindMapViewModel::applyBranchColors()
{
    saveUndoState(false);
    const TreeInfo &info = treeInfo();
    // Roots get this fixed set instead of one drawn from the branch palettes.
    const BranchColors rootColors { "#37474F", "#263238", "#FFFFFF" };
    QHash<QUuid, BranchColors> colours;
    // A topic that several branches reach keeps the colours of the branch walked last. So the
    // branches are walked last to first, and one that meets a topic a later branch has already
    // coloured neither colours it nor walks on below it: all of that is the later branch's too.
    // Every topic is then walked once, however many branches share it.
    QSet<QUuid> coloured;
    const QList<QUuid> &roots = info.roots.toList();
    for (auto root = roots.crbegin(); root != roots.crend(); ++root) {
        colours.insert(*root, rootColors);
        const QList<QUuid> children = info.children.value(*root);
        for (qsizetype i = children.size() - 1; i >= 0; --i) {
            // First-level branch i takes palette i % 8, so a root's ninth child reuses the first
            // palette.
            const QList<BranchColors> &family = branchPalettes().at(i % branchPalettes().size());
            QQueue<std::pair<QUuid, int>> queue;
            queue.enqueue({ children.at(i), 0 });
            while (!queue.isEmpty()) {
                const auto [id, level] = queue.dequeue();
                if (coloured.contains(id))
                    continue;
                coloured.insert(id);
                // The breadth-first level picks the shade, and levels past a family's last entry
                // keep the last one: level 7 in a five-shade family uses index 4.
                colours.insert(id, family.at(std::min(level, int(family.size()) - 1)));
                const auto it = info.children.constFind(id);
                if (it != info.children.cend())
                    for (const QUuid &c : *it)
                        queue.enqueue({ c, level + 1 });
            }
        }
    }
    MindMap map = m_mindMap;
    for (qsizetype i = 0; i < map.nodes.size(); ++i) {
        const auto it = colours.constFind(map.nodes.at(i).id);
        // Topics that no root reaches keep their colours.
        if (it == colours.cend())
            continue;
        NodeStyle &style = map.nodes.mutableAt(i).style;
        style.fill = it->fill;
        style.stroke = it->stroke;
        style.textColor = it->textColor;
        style.fillGradient.reset();
    }
    for (qsizetype i = 0; i < map.edges.size(); ++i) {
        // Each edge takes the stroke colour of the topic it points to.
        const auto it = colours.constFind(map.edges.at(i).to);
        if (it != colours.cend())
            map.edges.mutableAt(i).style.color = it->stroke;
    }
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodesAndTree);
}

std::optional<EdgeStyle::TaperConfig> MindMapViewModel::hierarchicalTaper(const Edge &edge) const
{
    const HierarchicalConfig &h = m_mindMap.hierarchical;
    if (!h.edgeSizing)
        return std::nullopt;
    const TreeInfo &info = treeInfo();
    // A map whose deepest topic is a root gets no taper.
    if (info.maxDepth < 1)
        return std::nullopt;
    // Roots use the root width, depth 1 a blend weighted toward the leaf width, and deeper topics
    // the leaf width. With a root width of 8 and a leaf width of 2, depth 1 gets 0.25 * 8 + 0.75 *
    // 2 = 3.5, so an edge from depth 1 to depth 2 tapers from 3.5 to 2.
    auto width = [&](int d) {
        if (d <= 0)
            return h.rootEdgeWidth;
        if (d == 1)
            return 0.25 * h.rootEdgeWidth + 0.75 * h.leafEdgeWidth;
        return h.leafEdgeWidth;
    };
    EdgeStyle::TaperConfig taper;
    taper.startWidth = width(info.depth.value(edge.from, 0));
    taper.endWidth = width(info.depth.value(edge.to, 0));
    taper.easing = EdgeStyle::TaperEasing::linear;
    return taper;
}
