/*
 * Interpolates padding and title size linearly from the root values (f = 0) to the leaf values (f
 * = 1). For example, f = 0.5 between paddings 20 and 10 gives 15, with vertical padding 9.
 */
#include "draw/NodeMetrics.h"

NodeMetrics NodeMetrics::make(
    std::optional<double> depthFraction, const std::optional<HierarchicalConfig> &config, bool bold)
{
    NodeMetrics m;
    const bool sized = depthFraction && config && config->nodeSizing;
    if (sized) {
        const double f = *depthFraction;
        m.horizontalPadding = config->rootPadding + f * (config->leafPadding - config->rootPadding);
        m.verticalPadding = 0.6 * config->rootPadding + f * (0.6 * config->leafPadding - 0.6 * config->rootPadding);
        m.titleSize = config->rootFontSize + f * (config->leafFontSize - config->rootFontSize);
        m.emojiSize = m.titleSize + 2;
    }
    m.iconSize = m.titleSize;
    // Bold topics, and sized topics in the first quarter of depth, are Bold. Sized topics below
    // half depth are DemiBold, and the rest are Medium.
    if (bold || (sized && *depthFraction < 0.25))
        m.weight = QFont::Bold;
    else if (sized && *depthFraction < 0.5)
        m.weight = QFont::DemiBold;
    else
        m.weight = QFont::Medium;
    return m;
}
