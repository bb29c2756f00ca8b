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

    // With nowhere to save the open map's unsaved work, a generated map waits for the user's
    // answer: Cancel, or a cancelled Save As panel, keeps the user's map open as it was; Save As
    // writes it where chosen before the new map comes; Discard lets the new map in.
    void aNewMapWaitsWhenTheOpenWorkCannotBeSaved_data()
    {
        QTest::addColumn<DocumentFlows::UnsavedChoice>("choice");
        QTest::addColumn<QString>("saveAsAnswer");
        QTest::addColumn<bool>("newMapOpens");
        QTest::newRow("cancel") << DocumentFlows::UnsavedChoice::cancel << "" << false;
        QTest::newRow("discard") << DocumentFlows::UnsavedChoice::discard << "" << true;
        QTest::newRow("save as") << DocumentFlows::UnsavedChoice::saveAs << "Kept.mindmap" << true;
        QTest::newRow("save as, panel cancelled") << DocumentFlows::UnsavedChoice::saveAs << "" << false;
    }
    void aNewMapWaitsWhenTheOpenWorkCannotBeSaved()
    {
        QFETCH(DocumentFlows::UnsavedChoice, choice);
        QFETCH(QString, saveAsAnswer);
        QFETCH(bool, newMapOpens);
        WindowHarness h(MindMap(), { { "onboardingShown", true }, { "ai_provider", "demo" } });
        h->flows()->setDocumentsFolder([] { return QString(); }); // nowhere to auto-save
        int asked = 0;
        h->flows()->setUnsavedPrompt([&asked, choice] {
            ++asked;
            return choice;
        });
        h.flows.panels->answers = QStringList { saveAsAnswer.isEmpty() ? QString() : h.dir.filePath(saveAsAnswer) };
        h.editor().addNode(Point(1, 1)); // work in a document never saved
        h.editor().clearSelection();
        const MindMap mine = h.editor().mindMap();

        h.editor().generateMap(QStringLiteral("Coffee Brewing"), MindMap::Layout::tree);
        QTRY_VERIFY(!h.editor().aiIsGenerating());

        QCOMPARE(asked, 1);
        if (newMapOpens) {
            QVERIFY(h.editor().mindMap().nodes.size() > mine.nodes.size());
            QVERIFY(h.editor().lastSavedFilePath().isEmpty());
        } else {
            QCOMPARE(h.editor().mindMap().nodes.size(), mine.nodes.size());
            QCOMPARE(h.editor().mindMap().title, mine.title);
            QVERIFY(h.editor().isDirty());
        }
        if (!saveAsAnswer.isEmpty())
            QCOMPARE(MindMapDocument::readFile(h.dir.filePath(saveAsAnswer))->nodes.size(), mine.nodes.size());
    }
};

QTEST_MAIN(AssistantMapsTest)
#include "tst_AssistantMaps.moc"
