#pragma once

#include "app/DocumentState.h"
#include "app/MainWindow.h"
#include "model/SettingsStore.h"

#include <QPointer>
#include <QTemporaryDir>

#include <memory>

class CanvasView;
class MindMapViewModel;
class PaintWatch;
struct MindMap;

// The whole main window (canvas, outline, mini map, breadcrumbs, inspector) over a map laid out
// as a tree, shown and active at a laptop's size on whichever platform the benchmark runs on.
class BenchWindow
{
public:
    static constexpr QSize size { 1440, 900 };

    explicit BenchWindow(const MindMap &map);
    ~BenchWindow();

    MindMapViewModel &editor() const;
    CanvasView &canvas() const;
    MainWindow &window() const { return *m_window; }
    SettingsStore &settings() { return m_settings; }

    // Waits until every view has caught up and the window has painted at least once since the
    // last call (a fit's animation to its end), then until the window system has drawn it.
    void settle();

private:
    QTemporaryDir m_dir;
    SettingsStore m_settings { m_dir.filePath(QStringLiteral("settings.ini")) };
    std::unique_ptr<DocumentState> m_document;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<PaintWatch> m_paints;
    mutable QPointer<CanvasView> m_canvas; // found once: a search of the window's widgets costs milliseconds
    quint64 m_paintedBefore = 0;
};
