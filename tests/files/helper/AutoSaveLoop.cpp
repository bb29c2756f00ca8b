// Runs the real auto-save path over and over on a large map, for the crash test: each round
// edits the map (its title counts the rounds) and auto-saves it to the file given, then prints
// "saved <round>" once the background write has ended. The test kills it at random moments.

#include "app/DocumentFlows.h"
#include "app/DocumentState.h"
#include "app/WindowState.h"
#include "editor/MindMapViewModel.h"
#include "model/SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QUrl>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <document> <settings.ini> <topics>\n", argv[0]);
        return 2;
    }
    const QString document = QString::fromLocal8Bit(argv[1]);
    SettingsStore settings(QString::fromLocal8Bit(argv[2]));
    const int topics = QString::fromLocal8Bit(argv[3]).toInt();

    MindMap map;
    for (int i = 0; i < topics; ++i)
        map.nodes.append(Node::make(QStringLiteral("Topic %1 with a longer title to fill the file").arg(i),
            Point(i % 100 * 150, i / 100 * 80)));
    DocumentState state { MindMapDocument(map) };
    MindMapViewModel editor(map);
    editor.setSettingsStore(&settings);
    WindowState window(settings);
    DocumentFlows flows(&state, &editor, &window, nullptr);
    flows.setDocumentsFolder([] { return QString(); }); // only the known location is written
    editor.recordSave(QUrl::fromLocalFile(document), true);
    QObject::connect(&editor, &MindMapViewModel::mindMapChanged, &state, [&] { state.setMindMap(editor.mindMap()); });

    for (qint64 round = 1;; ++round) {
        MindMap next = editor.mindMap();
        next.title = QStringLiteral("round %1").arg(round);
        editor.setMindMap(next);
        editor.setDirty(true);
        flows.autoSave(); // written in the background, as the window's auto-save is
        while (flows.isSaving())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (editor.isDirty()) {
            std::fprintf(stderr, "auto-save failed in round %lld\n", round);
            return 1;
        }
        std::printf("saved %lld\n", round);
        std::fflush(stdout);
    }
}
