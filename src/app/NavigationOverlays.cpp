/*
 * Keeps the canvas's breadcrumb bar and mini map present exactly when the view preferences ask for
 * them. follow syncs once, then syncs again whenever either of those two keys changes in the
 * editor's settings store.
 */
#include "app/NavigationOverlays.h"

#include "canvas/CanvasView.h"
#include "editor/MindMapViewModel.h"
#include "model/SettingsChanges.h"
#include "model/SettingsStore.h"
#include "model/ViewPreferences.h"
#include "panels/BreadcrumbBar.h"
#include "panels/MiniMapView.h"

namespace NavigationOverlays {

namespace {

void sync(CanvasView *canvas, MindMapViewModel *editor)
{
    const SettingsStore &settings = editor->settings();
    // Made as the canvas's children, so they never show as windows of their own meanwhile.
    const bool breadcrumbs = ViewPreferences::showBreadcrumbs(settings);
    // Acts only on a mismatch, so an existing bar is kept; passing nullptr drops the current one
    // when the preference is turned off.
    if (breadcrumbs != (canvas->breadcrumbBar() != nullptr))
        canvas->setBreadcrumbBar(breadcrumbs ? new BreadcrumbBar(*editor, canvas) : nullptr);
    const bool miniMap = ViewPreferences::showMiniMap(settings);
    if (miniMap != (canvas->miniMap() != nullptr))
        canvas->setMiniMap(miniMap ? new MiniMapView(*editor, canvas) : nullptr);
}

} // namespace

void follow(CanvasView *canvas, MindMapViewModel *editor)
{
    sync(canvas, editor);
    QObject::connect(&SettingsChanges::shared(), &SettingsChanges::changed, canvas,
        [canvas, editor](const SettingsStore *store, const QString &key) {
            // Changes to other stores or other keys are ignored, and the canvas as context ends
            // the connection when the canvas goes.
            if (store == &editor->settings()
                && (key == ViewPreferences::showBreadcrumbsKey || key == ViewPreferences::showMiniMapKey))
                sync(canvas, editor);
        });
}

} // namespace NavigationOverlays
