#include "FilesTestSupport.h"

#include "editor/CommandCenter.h"
#include "editor/CommandNames.h"
#include "model/MindMapDocument.h"

// A whole map the assistant makes opens as a new, unsaved document: the file that was open keeps
// its map, and auto-save and quitting write the new map to a file of its own.
class AssistantMapsTest : public QObject
{
    Q_OBJECT

private slots:
    void newMapNeverOverwritesTheOpenFile_data()
    {
        QTest::addColumn<bool>("fromChat");
        QTest::newRow("AI Generate") << false;
        QTest::newRow("Apply to Map of a chat reply") << true;
    }
    void newMapNeverOverwritesTheOpenFile()
    {
        QFETCH(bool, fromChat);
        WindowHarness h(MindMap(), { { "onboardingShown", true }, { "ai_provider", "demo" } });
        const QString mine = h.dir.filePath(QStringLiteral("Garden.mindmap"));
        QVERIFY(MindMapDocument::writeFile(titledMap(QStringLiteral("Garden"), { "mine" }), mine));
        h->flows()->openDocumentAt(QUrl::fromLocalFile(mine));
        h.editor().addNode(Point(1, 1)); // unsaved work in the open file
        h.editor().clearSelection();

        if (fromChat) {
            h.editor().sendChatMessage(QStringLiteral("Expand Marketing"));
            QTRY_COMPARE(h.editor().chatMessages().size(), 2);
            QVERIFY(h.editor().chatMessages().last().actionNode);
            h.editor().applyChatAction(h.editor().chatMessages().last().id);
        } else {
            h.editor().generateMap(QStringLiteral("Coffee Brewing"), MindMap::Layout::tree);
            QTRY_VERIFY(!h.editor().aiIsGenerating());
        }

        // The open file was saved with its unsaved work before the new map came, and kept.
        QVERIFY2(h.editor().aiError().isNull(), qPrintable(h.editor().aiError()));
        const MindMap made = h.editor().mindMap();
        QVERIFY(made.title != QStringLiteral("Garden"));
        QVERIFY(made.nodes.size() > 2);
        QCOMPARE(MindMapDocument::readFile(mine)->title, QStringLiteral("Garden"));
        QCOMPARE(MindMapDocument::readFile(mine)->nodes.size(), 2);
        QVERIFY(h.editor().isDirty());
        QVERIFY(h.editor().lastSavedFilePath().isEmpty());
        QVERIFY(h.editor().undoStack().isEmpty());
        QVERIFY(!h.settings->contains(QStringLiteral("lastSavedFilePath")));

        h.flows.advance(DocumentFlows::autoSaveDelayMs);
        QVERIFY(!h.editor().isDirty());
        const QString saved = h.editor().lastSavedFilePath().toLocalFile();
        QCOMPARE(QFileInfo(saved).absolutePath(), QDir(h.flows.defaultFolder()).absolutePath());
        h.editor().addNode(Point(2, 2));
        CommandCenter::shared().post(CommandNames::autoSaveBeforeQuit);
        QVERIFY(h->flows()->mayQuit());

        QCOMPARE(MindMapDocument::readFile(saved)->title, made.title);
        QCOMPARE(MindMapDocument::readFile(saved)->nodes.size(), made.nodes.size() + 1);
        QCOMPARE(MindMapDocument::readFile(mine)->title, QStringLiteral("Garden"));
        QCOMPARE(MindMapDocument::readFile(mine)->nodes.size(), 2);
    }
};

QTEST_MAIN(AssistantMapsTest)
#include "tst_AssistantMaps.moc"
