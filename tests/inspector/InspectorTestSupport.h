#pragma once

#include "../editor/EditorTestSupport.h"
#include "inspector/InspectorPanel.h"
#include "inspector/InspectorView.h"
#include "model/CustomThemeStore.h"

#include <QApplication>
#include <QSignalSpy>
#include <QUrl>

#include <memory>

// A real side panel on an editor with a controllable clock, custom themes kept in a temporary
// settings file, and recorded instead of real image choosing and link opening.
struct InspectorHarness
{
    EditorHarness editor;
    std::unique_ptr<SettingsStore> themeSettings;
    std::unique_ptr<CustomThemeStore> themes;
    // What the image chooser was asked for; call it to answer.
    std::function<void(const QUrl &)> pendingImageAnswer;
    int imageRequests = 0;
    QList<QUrl> openedLinks;
    std::unique_ptr<InspectorView> view;

    explicit InspectorHarness(MindMap map = MindMap())
        : editor(std::move(map))
    {
        themeSettings = std::make_unique<SettingsStore>(editor.dir.filePath(QStringLiteral("themes.ini")));
        themes = std::make_unique<CustomThemeStore>(*themeSettings);
        InspectorServices services;
        services.themeStore = themes.get();
        services.chooseImage = [this](QWidget *, std::function<void(const QUrl &)> done) {
            ++imageRequests;
            pendingImageAnswer = std::move(done);
        };
        services.openLink = [this](const QUrl &url) {
            openedLinks << url;
            return true;
        };
        view = std::make_unique<InspectorView>(editor.vm.get(), services);
        view->resize(320, 900);
        view->show();
        // Focus goes only to an active window; tests give the field focus as a click would.
        QApplication::setActiveWindow(view.get());
    }

    MindMapViewModel &vm() { return *editor.vm; }
    // The form shown now, as the given class (null when another form is shown).
    template <typename Panel> Panel *panel() const { return qobject_cast<Panel *>(view->panel()); }
    qsizetype snapshots() const { return editor.vm->undoStack().size(); }
};
