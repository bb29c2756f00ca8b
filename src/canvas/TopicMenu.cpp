/*
 * Builds the topic context menu's items in display order from whether the topic has an image, has
 * children and is collapsed. Default Items serve as dividers, and labels are translated in the
 * TopicMenu context.
 */
#include "canvas/TopicMenu.h"

#include <QCoreApplication>

namespace TopicMenu {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TopicMenu", text);
}

} // namespace

QList<Item> items(bool hasImage, bool hasChildren, bool isCollapsed)
{
    const Item divider;
    QList<Item> out {
        { tr("Expand with AI..."), Action::expandWithAI, QStringLiteral("sparkles") },
        { tr("Summarize Branch..."), Action::summarize, QStringLiteral("text.quote") },
        divider,
        { tr("Add Sub-topic"), Action::addSubtopic, {} },
        { tr("Duplicate"), Action::duplicate, {} },
        divider,
    };
    if (hasImage) {
        out << Item { tr("Replace Image..."), Action::replaceImage, {} }
            << Item { tr("Remove Image"), Action::removeImage, {} };
    } else {
        out << Item { tr("Add Image..."), Action::addImage, {} };
    }
    out << divider;
    if (hasChildren)
        out << Item { isCollapsed ? tr("Expand Branch") : tr("Collapse Branch"), Action::toggleCollapse, {} };
    // Delete always ends the list and is the only destructive item; with no image and no children
    // the list holds ten items.
    out << divider << Item { tr("Delete"), Action::deleteTopic, {}, true };
    return out;
}

} // namespace TopicMenu
