#include "AppTestSupport.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include "app/WindowState.h"
#include "canvas/CanvasGeometry.h"
#include "canvas/CanvasView.h"
#include "editor/CommandCenter.h"
#include "editor/CommandNames.h"
#include "inspector/NodeImageSection.h"
#include "model/MindMapDocument.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int patience = 10000; // ms; the dialog reads folders on a thread of its own

// The one visible file dialog, or null.
QFileDialog *shownFileDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QFileDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// The one visible message box, or null.
QMessageBox *shownAlert()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

// The file name field of Qt's own dialog; null when the dialog is the desktop's (no widgets).
QLineEdit *nameField(QFileDialog *dialog)
{
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    return field && field->isVisible() ? field : nullptr;
}

// Clicks into the name field, selects what it holds and types text over it, then Return. The
// keys go where a user's keys go: to the completion list while it shows, else to the field.
void typeIntoNameField(QLineEdit *field, const QString &text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    QWidget *const whereKeysGo = nullptr;
    QTest::keyClick(whereKeysGo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(whereKeysGo, text);
    QTest::keyClick(whereKeysGo, Qt::Key_Return);
}

// The dialog's list of files, in whichever view (list or details) it shows.
QAbstractItemView *fileList(QFileDialog *dialog)
{
    for (const char *name : { "listView", "treeView" })
        if (auto *view = dialog->findChild<QAbstractItemView *>(QLatin1String(name)); view && view->isVisible())
            return view;
    return nullptr;
}

// The row of the file named name in the folder the dialog's list shows, or an invalid index.
QModelIndex listedFile(QAbstractItemView *list, const QString &name)
{
    const QAbstractItemModel *model = list->model();
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, list->rootIndex());
        if (index.data().toString() == name)
            return index;
    }
    return {};
}

// A double click as a hand makes it: press, release, press again (the double click), release.
void doubleClickAt(QWidget *widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

// A user at Qt's own file dialog. Once one shows and has the keys, the user chooses path there:
// types it into the name field and presses Return, or goes to its folder that way and
// double-clicks the file in the list. The user acts from the event loop, as a hand does, so a
// dialog that runs a loop of its own is answered too; so is every "… already exists" question
// that follows, with "Replace" (or "Yes").
class DialogUser : public QObject
{
public:
    DialogUser(const QString &path, bool doubleClick)
        : m_path(path)
        , m_doubleClick(doubleClick)
    {
        connect(&m_poll, &QTimer::timeout, this, &DialogUser::act);
        m_poll.start(10);
        // A timer of its own: a question asked while act() runs comes in a loop act() waits on.
        connect(&m_questions, &QTimer::timeout, this, &DialogUser::answerReplaceQuestion);
        m_questions.start(10);
    }
    bool chose() const { return m_stage == Stage::chosen; }
    QString failure; // why the user could not choose
    int replaceAnswers = 0;

private:
    enum class Stage { waitingForDialog, inFolder, chosen };

    void act()
    {
        QFileDialog *dialog = shownFileDialog();
        if (!dialog || !dialog->isActiveWindow() || !failure.isEmpty())
            return;
        if (m_stage == Stage::waitingForDialog) {
            QLineEdit *field = nameField(dialog);
            if (!field) {
                failure = QStringLiteral("not Qt's own file dialog");
                return;
            }
            m_stage = m_doubleClick ? Stage::inFolder : Stage::chosen; // before the keys: they may run a loop
            typeIntoNameField(field, m_doubleClick ? QFileInfo(m_path).absolutePath() : m_path);
        } else if (m_stage == Stage::inFolder) {
            QAbstractItemView *list = fileList(dialog);
            const QModelIndex listed = list ? listedFile(list, QFileInfo(m_path).fileName()) : QModelIndex();
            if (!listed.isValid())
                return; // the folder is still being read
            m_stage = Stage::chosen;
            doubleClickAt(list->viewport(), list->visualRect(listed).center());
        }
    }
    void answerReplaceQuestion()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box || !box->isVisible() || !box->text().contains(QStringLiteral("already exists")))
                continue;
            for (QAbstractButton *button : box->buttons()) {
                const QMessageBox::ButtonRole role = box->buttonRole(button);
                if (role == QMessageBox::YesRole || role == QMessageBox::DestructiveRole) {
                    ++replaceAnswers;
                    button->click();
                    return;
                }
            }
        }
    }

    QString m_path;
    bool m_doubleClick;
    Stage m_stage = Stage::waitingForDialog;
    QTimer m_poll;
    QTimer m_questions;
};

QString writePicture(const QString &path, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image.save(path) ? path : QString(); // in the format its name gives
}

// The size of the picture a topic holds, or an empty size.
QSize pictureSize(const Node &node)
{
    if (!node.imageData)
        return {};
    return QImage::fromData(QByteArray::fromBase64(node.imageData->toLatin1())).size();
}

// A real main window over a one-topic map, with the window's own file dialogs (not the scripted
// stand-ins the other window tests use) and a folder to choose files in.
struct ChooserHarness : WindowHarness
{
    QUuid idea;
    QString folder;

    ChooserHarness()
        : WindowHarness(oneTopic())
    {
        idea = editor().mindMap().nodes.first().id;
        window->flows()->setFilePanels(nullptr); // back to the window's own dialogs
        folder = dir.filePath(QStringLiteral("chosen"));
        QDir().mkpath(folder);
    }
    static MindMap oneTopic()
    {
        NamedMap names;
        names.topic(QStringLiteral("Idea"), 0, 0);
        names.map.title = QStringLiteral("Plan");
        return names.map;
    }
    QString path(const QString &name) const { return QDir(folder).filePath(name); }
    Node topic() const { return *editor().mindMap().node(idea); }

    CanvasView *canvas() const { return window->findChild<CanvasView *>(); }
    NodeImageSection *imageSection() const
    {
        for (NodeImageSection *section : window->findChildren<NodeImageSection *>())
            if (section->isVisible())
                return section;
        return nullptr;
    }

    // Right-clicks the topic on the canvas and picks the context menu's item named text.
    bool pickFromTopicMenu(const QString &text)
    {
        CanvasView *view = canvas();
        const QPoint at = CanvasGeometry::toView(topic().position.toQPointF(), view->transform()).toPoint();
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
        QApplication::sendEvent(view, &rightClick);
        QMenu *menu = nullptr;
        const auto shownMenu = [&] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *shown = qobject_cast<QMenu *>(widget); shown && shown->isVisible())
                    menu = shown;
            return menu != nullptr;
        };
        if (!QTest::qWaitFor(shownMenu, patience))
            return false;
        for (QAction *action : menu->actions())
            if (action->text() == text) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return true;
            }
        return false;
    }
};

void post(const QString &name, const QVariant &object = {})
{
    CommandCenter::shared().post(name, object);
}

} // namespace

// Every file chooser of the window hands back what the user chose in Qt's own file dialog, the
// one a desktop without a portal or platform theme shows (as the offscreen platform does): the
// path typed into the dialog's name field, or the file double-clicked in its list.
class FileChoosersTest : public QObject
{
    Q_OBJECT

private slots:
    void choiceReachesTheProgram_data()
    {
        QTest::addColumn<QString>("chooser");
        QTest::addColumn<QString>("file"); // what the user chooses in the dialog
        QTest::addColumn<bool>("doubleClick"); // else typed into the name field
        const QList<std::pair<const char *, const char *>> choosers {
            { "Open…", "Trip.mindmap" },
            { "Save", "Mine.mindmap" },
            { "Save As…", "Copy.mindmap" },
            { "Import…", "Outline.opml" },
            { "Export Markdown", "Plan.md" },
            { "Export PNG", "Plan.png" },
            { "inspector Add Image…", "photo.png" },
            { "inspector Add Image…", "photo.jpg" },
            { "inspector Replace…", "photo.png" },
            { "canvas Add Image…", "photo.png" },
            { "canvas Add Image…", "photo.jpg" },
            { "canvas Replace Image…", "photo.png" },
        };
        for (const auto &[chooser, file] : choosers) {
            QTest::addRow("%s %s, typed", chooser, file) << chooser << file << false;
            QTest::addRow("%s %s, double click", chooser, file) << chooser << file << true;
        }
    }

    void choiceReachesTheProgram()
    {
        QFETCH(QString, chooser);
        QFETCH(QString, file);
        QFETCH(bool, doubleClick);
        ChooserHarness h;
        QVERIFY(h.showActive());
        const QString chosen = h.path(file);
        const bool saves = chooser.startsWith(u"Save") || chooser.startsWith(u"Export");
        const bool picture = chooser.contains(u"Image") || chooser.contains(u"Replace");
        const QSize pictureChosen(30, 20);

        // What is there to choose: a file to read, or for a save one it replaces (a double click
        // can only choose a file that is listed).
        if (chooser == u"Open…") {
            NamedMap trip;
            trip.topic(QStringLiteral("pack")).topic(QStringLiteral("go"));
            trip.map.title = QStringLiteral("Trip");
            QVERIFY(MindMapDocument::writeFile(trip.map, chosen));
        } else if (chooser == u"Import…") {
            QVERIFY(TestFiles::writeFile(chosen,
                "<?xml version=\"1.0\"?><opml version=\"2.0\"><head><title>Outline</title></head>"
                "<body><outline text=\"Outline\"><outline text=\"first\"/></outline></body></opml>"));
        } else if (picture) {
            QVERIFY(!writePicture(chosen, pictureChosen).isEmpty());
        } else if (saves && doubleClick) {
            QVERIFY(TestFiles::writeFile(chosen, "older"));
        }
        if (chooser.contains(u"Replace"))
            h.editor().setNodeImage(h.idea, QImage(writePicture(h.path(QStringLiteral("old.png")), QSize(8, 8))));
        if (picture)
            h.editor().selectNode(h.idea, false);

        // The user asks for the chooser.
        DialogUser user(chosen, doubleClick);
        if (chooser == u"Open…") {
            post(CommandNames::openDocument);
        } else if (chooser == u"Save") {
            post(CommandNames::saveDocument);
        } else if (chooser == u"Save As…") {
            post(CommandNames::saveDocumentAs);
        } else if (chooser == u"Import…") {
            post(CommandNames::importDocument);
        } else if (chooser.startsWith(u"Export")) {
            post(CommandNames::exportDocument, QFileInfo(file).suffix());
        } else if (chooser.startsWith(u"inspector")) {
            NodeImageSection *section = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((section = h.imageSection()), patience);
            QPushButton *button = chooser.contains(u"Replace") ? section->replaceButton() : section->addButton();
            QTRY_VERIFY_WITH_TIMEOUT(button->isVisible(), patience);
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            QVERIFY(h.pickFromTopicMenu(chooser.mid(QStringLiteral("canvas ").size()).replace(u'…', "...")));
        }

        // It shows Qt's own dialog; the user chooses there.
        QTRY_VERIFY_WITH_TIMEOUT(user.chose() || !user.failure.isEmpty(), patience);
        QVERIFY2(user.failure.isEmpty(), qPrintable(user.failure));
        QTRY_VERIFY_WITH_TIMEOUT(!shownFileDialog(), patience);

        // The program did what was chosen, with that file.
        if (chooser == u"Open…") {
            QTRY_COMPARE_WITH_TIMEOUT(h.editor().mindMap().title, QStringLiteral("Trip"), patience);
            QCOMPARE(QFileInfo(h.editor().lastSavedFilePath().toLocalFile()).canonicalFilePath(),
                QFileInfo(chosen).canonicalFilePath());
        } else if (chooser == u"Import…") {
            QTRY_COMPARE_WITH_TIMEOUT(h.editor().mindMap().nodes.size(), 2, patience);
            QCOMPARE(h.editor().mindMap().nodes.last().title, QStringLiteral("first"));
        } else if (chooser.startsWith(u"Save")) {
            QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(h.editor().lastSavedFilePath().toLocalFile()).canonicalFilePath(),
                QFileInfo(chosen).canonicalFilePath(), patience);
            const std::optional<MindMap> saved = MindMapDocument::readFile(chosen);
            QVERIFY(saved);
            QCOMPARE(saved->title, QStringLiteral("Plan"));
            QVERIFY(saved->node(h.idea));
            QCOMPARE(user.replaceAnswers, doubleClick ? 1 : 0); // replacing asks first, once
        } else if (chooser == u"Export Markdown") {
            QTRY_VERIFY_WITH_TIMEOUT(TestSupport::readFile(chosen).contains("Idea"), patience);
            QCOMPARE(user.replaceAnswers, doubleClick ? 1 : 0);
        } else if (chooser == u"Export PNG") {
            QTRY_VERIFY_WITH_TIMEOUT(!QImage(chosen).isNull(), patience);
            QCOMPARE(user.replaceAnswers, doubleClick ? 1 : 0);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(pictureSize(h.topic()), pictureChosen, patience);
        }
        QVERIFY(!h->windowState()->showError());
        if (NodeImageSection *section = h.imageSection())
            QVERIFY(section->errorLabel()->isHidden());
    }

    // Ctrl+S on a map whose file is read-only says so, naming the file, and only then offers
    // Save As, in the file's own folder under its own name.
    void readOnlyMapSaysWhyThenOffersSaveAs()
    {
        ChooserHarness h;
        const QString file = h.path(QStringLiteral("Kept.mindmap"));
        QVERIFY(MindMapDocument::writeFile(h.editor().mindMap(), file));
        h.editor().recordSave(QUrl::fromLocalFile(file), true);
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QByteArray before = TestSupport::readFile(file);
        h.editor().addNode(Point(50, 50));
        QVERIFY(h.showActive());

        QTest::keyClick(h->windowHandle(), Qt::Key_S, Qt::ControlModifier);
        QMessageBox *alert = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((alert = shownAlert()), patience);
        QCOMPARE(alert->text(), QStringLiteral("Failed to save document: \"%1\" is read-only.").arg(file));
        QVERIFY(!shownFileDialog());
        QTest::mouseClick(alert->button(QMessageBox::Ok), Qt::LeftButton);

        QFileDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = shownFileDialog()), patience);
        QCOMPARE(dialog->directory().absolutePath(), h.folder);
        QLineEdit *name = nameField(dialog);
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("Kept.mindmap"));
        // The auto-save that falls due meanwhile fails as the save did, and keeps quiet about
        // it: an alert over the dialog would take the name being typed.
        h.flows.advance(10000);
        QVERIFY(!shownAlert());
        QCOMPARE(shownFileDialog(), dialog);
        dialog->reject();
        QTRY_VERIFY_WITH_TIMEOUT(!shownFileDialog(), patience);
        QCOMPARE(TestSupport::readFile(file), before);
        QVERIFY(h.editor().isDirty());
    }
};

// Qt's own dialog, as on a desktop without a portal: no platform theme offers one of its own.
// The dialog's remembered state goes to a folder of this run, not the user's.
int main(int argc, char **argv)
{
    qunsetenv("QT_QPA_PLATFORMTHEME");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    QTEST_DISABLE_KEYPAD_NAVIGATION
    FileChoosersTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_FileChoosers.moc"
