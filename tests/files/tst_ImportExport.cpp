/*
 * Drives import and export end to end through a WindowHarness, whose scripted file panels answer
 * Open and Save with queued paths and record each request they get. Commands are posted to the
 * shared CommandCenter, the way menu actions reach the window's flows. Results are read back from
 * the editor's map, the document, WindowState's error and export flags, and the files on disk.
 * Writing an export continues after the post call returns, so those tests wait with QTRY_VERIFY
 * for isExporting to drop before they inspect the written file.
 */
#include "FilesTestSupport.h"

#include "app/ExportFlow.h"
#include "app/ExportProgressOverlay.h"
#include "app/WindowState.h"
#include "editor/CommandCenter.h"
#include "editor/CommandNames.h"
#include "model/DocumentJson.h"
#include "model/MindMapDocument.h"

#include <QProgressBar>
#include <QPushButton>

#include <sys/stat.h>

// Registers ExportFormat with Qt's meta-type system so that a QVariant can carry it.
Q_DECLARE_METATYPE(ExportFormat)

namespace {

// An empty QVariant stands for a command with no argument; export passes its format text here.
void post(const QString &name, const QVariant &object = {})
{
    CommandCenter::shared().post(name, object);
}

// Three small inputs, one for each importer, all holding a Root topic with a Child, so each import
// row expects Root as the first topic.
const QByteArray opml = "<?xml version=\"1.0\"?><opml version=\"2.0\"><head><title>Outline</title></head>"
                        "<body><outline text=\"Root\"><outline text=\"Child\"/></outline></body></opml>";
const QByteArray markdown = "# Notes\n\n- Root\n  - Child\n";
const QByteArray freeMind = "<map version=\"1.0.1\"><node TEXT=\"Root\"><node TEXT=\"Child\"/></node></map>";

// Panels that let the test act while a panel is open, before it is answered.
struct HookedPanels : ScriptedFilePanels
{
    // Runs just before the scripted answer, while a real panel would still be open, so a test can
    // change the map at that moment.
    std::function<void()> whileOpen;
    void chooseSaveLocation(const SaveRequest &request, Done done) override
    {
        if (whileOpen)
            whileOpen();
        ScriptedFilePanels::chooseSaveLocation(request, std::move(done));
    }
};

} // namespace

// Import through the Open panel and export through the Save panel, with the "Exporting…" card.
class ImportExportTest : public QObject
{
    Q_OBJECT

private slots:
    // ---- import

    void import_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("outcome"); // the imported map's first topic, an alert's start, or "-" for nothing
        MindMap json = titledMap(QStringLiteral("From JSON"), { "Json root" });
        const QByteArray jsonBytes = *DocumentJson::encode(json);
        QTest::newRow("json") << "map.json" << jsonBytes << "Json root";
        QTest::newRow("extension in capitals") << "map.JSON" << jsonBytes << "Json root";
        QTest::newRow("opml") << "outline.opml" << opml << "Root";
        QTest::newRow("markdown") << "notes.md" << markdown << "Root";
        QTest::newRow("freemind") << "mind.mm" << freeMind << "Root";
        // Bytes that are not valid UTF-8 are refused with an error, and so is JSON that parses but
        // is an array rather than a map.
        QTest::newRow("opml not utf-8") << "bad.opml" << QByteArray("<opml>\xff\xfe</opml>") << "Import failed: ";
        QTest::newRow("freemind not utf-8") << "bad.mm" << QByteArray("<map>\xc3\x28</map>") << "Import failed: ";
        QTest::newRow("json that is no map") << "bad.json" << QByteArray("[1, 2]") << "Import failed: ";
        // A .txt file matches no importer: the map stays as it was and no error shows, even though
        // the content is valid Markdown.
        QTest::newRow("other extension") << "notes.txt" << markdown << "-";
        // Empty content leaves the file unwritten, so this row imports a path that does not exist.
        QTest::newRow("unreadable") << "missing.opml" << QByteArray() << "Import failed: ";
    }

    void import()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(QString, outcome);
        WindowHarness h;
        const QString file = h.dir.filePath(fileName);
        if (!content.isEmpty())
            QVERIFY(writeBytes(file, content));
        const MindMap before = h.editor().mindMap();
        // The scripted Open panel answers with this path.
        h.flows.panels->answers = QStringList { file };
        post(CommandNames::importDocument);
        QCOMPARE(
            h.flows.panels->opens.value(0).nameFilters, QStringList { "Maps and Outlines (*.json *.opml *.md *.mm)" });
        WindowState &state = *h->windowState();
        // Rows expecting nothing and rows expecting an error both leave the map untouched, but
        // only error rows raise the alert, and its message must begin with the given prefix.
        if (outcome == QLatin1String("-") || outcome.endsWith(QLatin1String(": "))) {
            QCOMPARE(h.editor().mindMap(), before);
            QCOMPARE(state.showError(), outcome != QLatin1String("-"));
            if (state.showError())
                QVERIFY2(state.errorMessage().startsWith(outcome), qPrintable(state.errorMessage()));
            return;
        }
        QVERIFY(!state.showError());
        QCOMPARE(h.editor().mindMap().nodes.first().title, outcome);
        // The window's document must hold the imported map too, not just the editor.
        QCOMPARE(h.document->mindMap(), h.editor().mindMap());
    }

    void importOfWhatIsNoRegularFile_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("linkTarget"); // "" makes a named pipe
        QTest::newRow("named pipe") << "pipe.opml" << QString();
        QTest::newRow("link to an endless device") << "zero.md" << QStringLiteral("/dev/zero");
    }

    // A pipe would wait for a writer forever, before the window even shows when named on the
    // command line; an endless device would fill the memory. Both are refused at once.
    void importOfWhatIsNoRegularFile()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, linkTarget);
        WindowHarness h;
        const QString file = h.dir.filePath(fileName);
        // mkfifo with mode 0600 returns 0 on success; the other row links to an endless device
        // instead.
        if (linkTarget.isEmpty())
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(linkTarget, file));
        const MindMap before = h.editor().mindMap();

        // Calls importFile directly and skips the Open panel.
        h->flows()->importFile(file);

        WindowState &state = *h->windowState();
        QVERIFY(state.showError());
        QVERIFY2(state.errorMessage().startsWith(QStringLiteral("Import failed: ")), qPrintable(state.errorMessage()));
        QVERIFY2(state.errorMessage().contains(QStringLiteral("not a regular file")), qPrintable(state.errorMessage()));
        QCOMPARE(h.editor().mindMap(), before);
    }

    // An import is a new, unsaved document: it never inherits the open file's location, so its
    // auto-save goes to a new file and the open file stays as it was.
    void importIsANewUnsavedDocument()
    {
        WindowHarness h;
        const QString open = h.dir.filePath(QStringLiteral("Open.mindmap"));
        const MindMap openMap = titledMap(QStringLiteral("Open"), { "mine" });
        QVERIFY(MindMapDocument::writeFile(openMap, open));
        h->flows()->openDocumentAt(QUrl::fromLocalFile(open));
        // Adds a second topic, so the open file on disk has two topics only if the import saves
        // this work first.
        h.editor().addNode(Point(1, 1)); // unsaved work in the open file
        const QString outline = h.dir.filePath(QStringLiteral("outline.opml"));
        QVERIFY(writeBytes(outline, opml));
        h.flows.panels->answers = QStringList { outline };

        post(CommandNames::importDocument);

        QCOMPARE(MindMapDocument::readFile(open)->nodes.size(), 2); // saved before it was replaced
        QVERIFY(h.editor().isDirty());
        // No save path, no explicit location, no undo history and no remembered last path: nothing
        // ties the import to Open.mindmap.
        QVERIFY(h.editor().lastSavedFilePath().isEmpty());
        QVERIFY(!h.editor().hasExplicitSavePath());
        QVERIFY(h.editor().undoStack().isEmpty());
        QVERIFY(!h.settings->contains(QStringLiteral("lastSavedFilePath")));
        // After the auto-save delay, the import is written to a new file in the default folder,
        // named after its source format rather than after the OPML title Outline.
        h.flows.advance(DocumentFlows::autoSaveDelayMs);
        QVERIFY(!h.editor().isDirty());
        const QString saved = QDir(h.flows.defaultFolder()).filePath(QStringLiteral("Imported from OPML.mindmap"));
        QCOMPARE(h.editor().lastSavedFilePath(), QUrl::fromLocalFile(saved));
        QCOMPARE(MindMapDocument::readFile(saved)->nodes.first().title, QStringLiteral("Root"));
        // The open file still holds two topics, so the auto-save did not touch it.
        QCOMPARE(MindMapDocument::readFile(open)->nodes.size(), 2);
    }

    // ---- export

    void resolveFormat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("format"); // -1: none
        QTest::addColumn<QString>("progress");
        // Lower-case extensions and the names Markdown and PNG resolve. Matching is
        // case-sensitive, so MD and markdown do not. The progress text calls Markdown MD.
        QTest::newRow("json") << "json" << int(ExportFormat::json) << "Exporting JSON…";
        QTest::newRow("png") << "png" << int(ExportFormat::png) << "Exporting PNG…";
        QTest::newRow("pdf") << "pdf" << int(ExportFormat::pdf) << "Exporting PDF…";
        QTest::newRow("svg") << "svg" << int(ExportFormat::svg) << "Exporting SVG…";
        QTest::newRow("opml") << "opml" << int(ExportFormat::opml) << "Exporting OPML…";
        QTest::newRow("md by extension") << "md" << int(ExportFormat::markdown) << "Exporting MD…";
        QTest::newRow("Markdown by name") << "Markdown" << int(ExportFormat::markdown) << "Exporting MD…";
        QTest::newRow("PNG by name") << "PNG" << int(ExportFormat::png) << "Exporting PNG…";
        QTest::newRow("MD") << "MD" << -1 << "";
        QTest::newRow("markdown") << "markdown" << -1 << "";
        QTest::newRow("empty") << "" << -1 << "";
    }

    void resolveFormat()
    {
        QFETCH(QString, text);
        QFETCH(int, format);
        QFETCH(QString, progress);
        const std::optional<ExportFormat> resolved = ExportFlow::resolveFormat(text);
        QCOMPARE(resolved ? int(*resolved) : -1, format);
        if (resolved)
            QCOMPARE(ExportFlow::progressText(*resolved), progress);
        // An unknown format opens no panel.
        WindowHarness h;
        post(CommandNames::exportDocument, text);
        QCOMPARE(h.flows.panels->saves.size(), resolved ? 1 : 0);
    }

    void exportWritesEachFormat_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QByteArray>("start"); // of the written file
        // Each format is recognised by the first bytes of its file, and the suggested name is the
        // map title followed by the format's extension.
        QTest::newRow("json") << "json"
                              << "Roadmap.json" << QByteArray("{\n");
        QTest::newRow("png") << "png"
                             << "Roadmap.png" << QByteArray("\x89PNG\r\n\x1a\n");
        QTest::newRow("pdf") << "pdf"
                             << "Roadmap.pdf" << QByteArray("%PDF-");
        QTest::newRow("svg") << "svg"
                             << "Roadmap.svg" << QByteArray("<?xml");
        QTest::newRow("opml") << "opml"
                              << "Roadmap.opml" << QByteArray("<?xml");
        QTest::newRow("md") << "md"
                            << "Roadmap.md" << QByteArray("# Roadmap");
    }

    // The map as it was when the panel opened is written; the card shows while it is written.
    void exportWritesEachFormat()
    {
        QFETCH(QString, key);
        QFETCH(QString, suggested);
        QFETCH(QByteArray, start);
        const MindMap map = titledMap(QStringLiteral("Roadmap"), { "Plan", "Build" });
        WindowHarness h(map);
        // The hooked panels replace the harness's own, and the shared script is taken first
        // because the panels are moved into the flows.
        auto panels = std::make_unique<HookedPanels>();
        panels->whileOpen = [&] { h.editor().addNode(Point(9, 9)); }; // too late for this export
        const std::shared_ptr<ScriptedFilePanels::Shared> script = panels->script;
        h->flows()->setFilePanels(std::move(panels));
        const QString file = h.dir.filePath(QStringLiteral("out.") + key);
        script->answers = QStringList { file };
        WindowState &state = *h->windowState();
        QStringList cardTexts;
        // Records the card text each time exporting starts, so a second start or a wrong text
        // would show up in cardTexts.
        connect(&state, &WindowState::isExportingChanged, this, [&] {
            if (state.isExporting())
                cardTexts << h->exportOverlay()->text();
        });

        post(CommandNames::exportDocument, key);

        QCOMPARE(script->saves.value(0).suggestedName, suggested);
        QCOMPARE(script->saves.value(0).defaultSuffix, QFileInfo(suggested).suffix());
        QCOMPARE(cardTexts, QStringList { ExportFlow::progressText(*ExportFlow::resolveFormat(key)) });
        // Writing continues after post returns: the card is still up until QTRY_VERIFY sees
        // exporting end.
        QVERIFY(state.isExporting());
        QVERIFY(h->exportOverlay()->isVisibleTo(h.window.get()));
        QTRY_VERIFY(!state.isExporting());
        QVERIFY(!h->exportOverlay()->isVisibleTo(h.window.get()));
        QVERIFY2(!state.showError(), qPrintable(state.errorMessage()));
        const QByteArray written = TestSupport::readFile(file);
        QVERIFY2(written.startsWith(start), written.left(40).constData());
        // The node added while the panel was open must be missing: the JSON decodes to the earlier
        // map, and the Markdown has two bold topics instead of three.
        if (key == QLatin1String("json"))
            QCOMPARE(*DocumentJson::decode(written), map);
        if (key == QLatin1String("md"))
            QCOMPARE(written.count("**"), 4); // two topics, not three
    }

    void exportFailureIsReported()
    {
        WindowHarness h;
        // The folder no folder does not exist, so writing the SVG fails and the error alert shows.
        h.flows.panels->answers = QStringList { h.dir.filePath(QStringLiteral("no folder/out.svg")) };
        post(CommandNames::exportDocument, QStringLiteral("svg"));
        QTRY_VERIFY(!h->windowState()->isExporting());
        QVERIFY(h->windowState()->showError());
        QVERIFY(h->windowState()->errorMessage().startsWith(QStringLiteral("Export failed: ")));
    }

    // PNG and PDF show progress and offer Cancel; a cancelled export writes nothing and leaves
    // an existing file whole. Text exports offer no Cancel.
    void exportCard_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("cancellable");
        QTest::newRow("png") << "png" << true;
        QTest::newRow("pdf") << "pdf" << true;
        QTest::newRow("opml") << "opml" << false;
    }

    void exportCard()
    {
        QFETCH(QString, key);
        QFETCH(bool, cancellable);
        WindowHarness h;
        QVERIFY(h.showActive());
        const QString file = h.dir.filePath(QStringLiteral("out.") + key);
        // Known content lets the test tell a cancelled export from a finished one.
        QVERIFY(writeBytes(file, "previous"));
        h.flows.panels->answers = QStringList { file };
        post(CommandNames::exportDocument, key);
        ExportProgressOverlay *card = h->exportOverlay();
        QVERIFY(card->isVisible());
        QCOMPARE(card->cancelButton()->isVisible(), cancellable);
        // A maximum of 0 puts QProgressBar into its busy mode, which is used until a fraction is
        // known.
        QCOMPARE(card->progressBar()->maximum(), 0); // busy until progress is known
        if (cancellable)
            QTest::mouseClick(card->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!h->windowState()->isExporting());
        QVERIFY(!card->isVisible());
        QVERIFY(!h->windowState()->showError());
        // A cancelled export leaves the old bytes in place, and a finished one replaces them.
        QCOMPARE(TestSupport::readFile(file) == "previous", cancellable);
        // Hidden files are counted too, and exactly one name containing out. may remain, so
        // nothing extra is left beside the target.
        QCOMPARE(QDir(h.dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("out.")).size(), 1);
    }

    void progressFillsTheBar()
    {
        WindowHarness h;
        WindowState &state = *h->windowState();
        // The overlay follows WindowState alone, so setting its flags directly moves the bar
        // without any export running.
        state.setExporting(true);
        state.setExportProgress(0.25);
        // The fraction is scaled to a range of 0 to 1000, so 0.25 gives 250 of 1000; a negative
        // value puts the bar back into busy mode.
        QCOMPARE(h->exportOverlay()->progressBar()->maximum(), 1000);
        QCOMPARE(h->exportOverlay()->progressBar()->value(), 250);
        state.setExportProgress(-1);
        QCOMPARE(h->exportOverlay()->progressBar()->maximum(), 0);
    }
};

// A full application is needed here, because these tests create and show widgets.
QTEST_MAIN(ImportExportTest)
#include "tst_ImportExport.moc"
