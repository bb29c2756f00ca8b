#pragma once

class CanvasView;
class MindMapViewModel;

// The canvas's navigation overlays as the settings want them: the breadcrumb bar while
// "showBreadcrumbs" is on and the mini map while "showMiniMap" is on (both by default). Switching
// one in the settings window puts it on the canvas or takes it off at once.
namespace NavigationOverlays {

// Hosts the overlays the editor's settings ask for now, and follows every later change of them
// for as long as the canvas lives.
void follow(CanvasView *canvas, MindMapViewModel *editor);

} // namespace NavigationOverlays
