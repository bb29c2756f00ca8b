/*
 * Tests the recent-documents store, the "Open Recent" menu built on it, and the desktop's shared
 * recent list. Each test builds a RecentHarness: a temporary folder, a settings file inside it,
 * and a RecentFiles store wired to those settings. Lists are written straight into the settings as
 * bookmark data, and the store reloads before the test acts. Results are read back two ways, so a
 * test can see an entry that is kept in storage yet hidden from the user: storedNames decodes the
 * raw settings value, and shownNames reads the URLs the store offers. The desktop tests point the
 * store at an XBEL file in the same folder and parse that file after each change.
 */
#include "app/DesktopRecentDocuments.h"
#include "app/RecentFiles.h"
#include "app/RecentFilesMenu.h"
#include "editor/Bookmark.h"
#include "editor/CommandCenter.h"
#include "editor/CommandNames.h"
#include "model/SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QUrl>

#include "FifoTrap.h"
#include "ShownText.h"
#include "TestSupport.h"

namespace {

// Returns true only when the file opened and every byte was written, so a short write counts as a
// failure. WriteOnly truncates any file already at the path.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Files named by letter in a temporary folder; "-x" in a list stands for a bookmark of x whose
// file is gone.
struct RecentHarness
{
    // Declared first because the next member's initializer takes a path inside this folder. The
    // folder and all it holds are deleted when the harness goes.
    QTemporaryDir dir;
    // Settings live in the temporary folder, so no test reads or writes settings outside it.
    SettingsStore settings { dir.filePath(QStringLiteral("settings.ini")) };
    RecentFiles store;

    // Without this call the store keeps nothing (see withoutSettingsNothingIsKept).
    RecentHarness() { store.setSettingsStore(&settings); }

    // "Plan" maps to <dir>/Plan.mindmap. completeBaseName drops only the last suffix, so
    // "notes.final" reads back unchanged.
    QString path(const QString &name) const { return dir.filePath(name + QStringLiteral(".mindmap")); }
    QUrl url(const QString &name) const { return QUrl::fromLocalFile(path(name)); }
    // Creates an empty file. If QVERIFY fails here, it returns only from this helper and marks the
    // test failed.
    void make(const QString &name) const
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Stores the list as given, newest first.
    void storeList(const QStringList &names)
    {
        QVariantList list;
        for (const QString &name : names) {
            // A leading '-' means the bookmark is created while no file exists at the path, so it
            // later resolves as gone.
            const bool gone = name.startsWith(QLatin1Char('-'));
            const QString plain = gone ? name.mid(1) : name;
            if (!gone)
                make(plain);
            // The optional result of Bookmark::create is dereferenced, so each path here must
            // yield a bookmark even when its file was never made.
            list.append(*Bookmark::create(url(plain)));
        }
        // The list is written under the store's own key, bypassing add. The reload then brings the
        // store's in-memory list in line with it.
        settings.setValue(RecentFiles::settingsKey(), list);
        store.reload();
    }
    // The stored list by name, "-x" for a file that is gone.
    QStringList storedNames() const
    {
        QStringList names;
        // A value that bookmarkArray can't read as a list of byte arrays gives an empty optional,
        // which counts here as no names.
        for (const QByteArray &bookmark :
            RecentFiles::bookmarkArray(settings.value(RecentFiles::settingsKey())).value_or(QList<QByteArray>())) {
            const auto resolved = Bookmark::resolve(bookmark);
            const QString name = QFileInfo(resolved->path).completeBaseName();
            // Uses the same "-x" notation as storeList, so expected lists read like the inputs.
            names << (resolved->exists ? name : QLatin1Char('-') + name);
        }
        return names;
    }
    // The desktop list's entries as "href applications…".
    static QStringList desktopEntries(const QString &xbel)
    {
        QDomDocument document;
        // Namespace processing is on, so the elementsByTagNameNS lookups below match the prefixed
        // bookmark: and mime: elements. A file that doesn't parse yields a single "unreadable"
        // entry, which no expectation matches.
        if (!document.setContent(TestSupport::readFile(xbel), true))
            return { QStringLiteral("unreadable") };
        QStringList entries;
        for (QDomElement b = document.documentElement().firstChildElement(QStringLiteral("bookmark")); !b.isNull();
             b = b.nextSiblingElement(QStringLiteral("bookmark"))) {
            // Each entry starts with the bare file name, for example "letter.odt".
            QString entry = QFileInfo(QUrl(b.attribute(QStringLiteral("href"))).toLocalFile()).fileName();
            const QDomNodeList apps
                = b.elementsByTagNameNS(QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks"),
                    QStringLiteral("application"));
            // Each application is appended as name*count in document order, so " Writer*3" means
            // Writer opened the file three times.
            for (int i = 0; i < apps.size(); ++i)
                entry += QLatin1Char(' ') + apps.at(i).toElement().attribute(QStringLiteral("name")) + QLatin1Char('*')
                    + apps.at(i).toElement().attribute(QStringLiteral("count"));
            const QDomNodeList types = b.elementsByTagNameNS(
                QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"), QStringLiteral("mime-type"));
            // Only the first mime type is appended.
            if (!types.isEmpty())
                entry += QLatin1Char(' ') + types.at(0).toElement().attribute(QStringLiteral("type"));
            entries << entry;
        }
        return entries;
    }
    // Reads the store's URLs. Unlike storedNames, these hold only files that existed at the last
    // reload.
    QStringList shownNames() const
    {
        QStringList names;
        for (const QUrl &u : store.urls())
            names << QFileInfo(u.toLocalFile()).completeBaseName();
        return names;
    }
};

} // namespace

// The recent-documents list: order, duplicates, files that are gone, bad stored values, and the
// "Open Recent" menu built from it.
class RecentFilesTest : public QObject
{
    Q_OBJECT

private slots:
    // stored is the settings list before the add, added is the file to add, and the last two
    // columns are the raw list and the offered list afterwards.
    void add_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QStringList>("storedAfter");
        QTest::addColumn<QStringList>("shownAfter");
        QTest::newRow("first") << QStringList() << "a" << QStringList { "a" } << QStringList { "a" };
        QTest::newRow("newest first") << QStringList { "a", "b" } << "c" << QStringList { "c", "a", "b" }
                                      << QStringList { "c", "a", "b" };
        QTest::newRow("known file moves to the front")
            << QStringList { "a", "b", "c" } << "c" << QStringList { "c", "a", "b" } << QStringList { "c", "a", "b" };
        QTest::newRow("gone file keeps its place, hidden")
            << QStringList { "a", "-g", "b" } << "c" << QStringList { "c", "a", "-g", "b" }
            << QStringList { "c", "a", "b" };
        // c already has an entry after -g. Adding c removes only c's old entry, so the gone -g
        // keeps its slot between a and b.
        QTest::newRow("gone entry in the middle: only the file's old entry goes") << QStringList { "a", "-g", "b",
            "c" } << "c" << QStringList { "c", "a", "-g", "b" } << QStringList { "c", "a", "b" };
        // Ten stored plus n makes eleven, and the list keeps ten. The last one, -k, is dropped
        // even though it is gone, and -j stays stored but hidden.
        QTest::newRow("eleventh drops the oldest, gone ones counted")
            << QStringList { "a", "b", "c", "d", "e", "f", "h", "i", "-j", "-k" } << "n"
            << QStringList { "n", "a", "b", "c", "d", "e", "f", "h", "i", "-j" }
            << QStringList { "n", "a", "b", "c", "d", "e", "f", "h", "i" };
    }

    // The spy is attached after storeList, so it counts only the add. Exactly one urlsChanged is
    // expected, whether the file is new or moved to the front.
    void add()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, added);
        QFETCH(QStringList, storedAfter);
        QFETCH(QStringList, shownAfter);
        RecentHarness h;
        h.storeList(stored);
        // The added file is created after storeList, so it exists when it is added.
        h.make(added);
        QSignalSpy changed(&h.store, &RecentFiles::urlsChanged);
        h.store.add(h.url(added));
        QCOMPARE(h.storedNames(), storedAfter);
        QCOMPARE(h.shownNames(), shownAfter);
        QCOMPARE(changed.size(), 1);
    }

    // A stored value that is not a list of bookmark data reads as an empty list, which the
    // next add replaces.
    void malformedStoredValue_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("text") << QVariant(QStringLiteral("/a/b.mindmap"));
        QTest::newRow("list of texts") << QVariant(QStringList { QStringLiteral("/a/b.mindmap") });
        // One byte array next to an integer: the whole value is rejected, not just the integer.
        QTest::newRow("mixed list") << QVariant(QVariantList { QByteArray("/a/b.mindmap"), 3 });
        QTest::newRow("number") << QVariant(7);
    }

    void malformedStoredValue()
    {
        QFETCH(QVariant, stored);
        RecentHarness h;
        h.settings.setValue(RecentFiles::settingsKey(), stored);
        h.store.reload();
        QVERIFY(h.store.urls().isEmpty());
        h.make(QStringLiteral("n"));
        h.store.add(h.url(QStringLiteral("n")));
        // Only n remains, so the bad value was replaced rather than kept alongside.
        QCOMPARE(h.storedNames(), QStringList { "n" });
    }

    void remove_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QStringList>("storedAfter");
        QTest::newRow("listed") << QStringList { "a", "b" } << "a" << QStringList { "b" };
        QTest::newRow("not listed: the same list") << QStringList { "a", "-g" } << "z" << QStringList { "a", "-g" };
        // Removing g's URL leaves -g stored, because a gone bookmark is not matched against the
        // URL.
        QTest::newRow("gone file is never compared") << QStringList { "a", "-g" } << "g" << QStringList { "a", "-g" };
    }

    void remove()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, removed);
        QFETCH(QStringList, storedAfter);
        RecentHarness h;
        h.storeList(stored);
        h.store.remove(h.url(removed));
        QCOMPARE(h.storedNames(), storedAfter);
    }

    // The stored bookmark stays. Only a reload checks again whether the file exists, and it then
    // hides the entry without dropping it.
    void fileDeletedLaterIsHiddenAtTheNextReload()
    {
        RecentHarness h;
        h.storeList({ "a", "b" });
        QVERIFY(QFile::remove(h.path(QStringLiteral("a"))));
        h.store.reload();
        QCOMPARE(h.shownNames(), QStringList { "b" });
        QCOMPARE(h.storedNames(), (QStringList { "-a", "b" }));
    }

    void aNonLocalAddressChangesNothing()
    {
        RecentHarness h;
        h.storeList({ "a" });
        // A URL that isn't a local file is not recorded, and the stored list stays as it was.
        h.store.add(QUrl(QStringLiteral("https://example.com/a.mindmap")));
        QCOMPARE(h.storedNames(), QStringList { "a" });
    }

    void withoutSettingsNothingIsKept()
    {
        // No settings store is set, so add records nothing, and urls stays empty even in memory.
        RecentFiles store;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("a.mindmap"));
        QVERIFY(QFile(file).open(QIODevice::WriteOnly));
        store.add(QUrl::fromLocalFile(file));
        QVERIFY(store.urls().isEmpty());
    }

    // The submenu: titles without extensions, the URL posted, "Clear Menu", and the empty text.
    void menu()
    {
        RecentHarness h;
        QMenu menu;
        // The menu object is built on the QMenu and follows the store. The test inspects only the
        // QMenu's actions.
        new RecentFilesMenu(&menu, &h.store);
        // Separators render as "---" and disabled actions get " (off)", so one list compares text,
        // order and enabled state.
        const auto texts = [&] {
            QStringList list;
            for (QAction *a : menu.actions())
                list << (a->isSeparator() ? QStringLiteral("---") : a->text() + (a->isEnabled() ? "" : " (off)"));
            return list;
        };
        // An empty store gives a single disabled placeholder item.
        QCOMPARE(texts(), QStringList { "No Recent Documents (off)" });

        h.storeList({ "Plan", "notes.final" });
        // The items change after storeList's reload, with no aboutToShow. "notes.final" keeps
        // ".final" because only the last suffix is dropped.
        QCOMPARE(texts(), (QStringList { "Plan", "notes.final", "---", "Clear Menu" }));

        QVariant posted;
        QObject context;
        // The context object scopes the observation to this test. The lambda captures whatever
        // payload the menu posts.
        CommandCenter::shared().observe(
            CommandNames::openRecentFile, &context, [&](const QVariant &object) { posted = object; });
        // The second item is triggered. Its payload must be a QUrl, not text.
        menu.actions().at(1)->trigger();
        QCOMPARE(posted.metaType(), QMetaType::fromType<QUrl>());
        QCOMPARE(posted.toUrl(), h.url(QStringLiteral("notes.final")));

        menu.actions().last()->trigger(); // Clear Menu
        QCOMPARE(texts(), QStringList { "No Recent Documents (off)" });
        // Clear Menu removes the settings key entirely, rather than storing an empty list.
        QVERIFY(!h.settings.contains(RecentFiles::settingsKey()));
    }

    // A menu text takes "&" as the mark of a shortcut letter: a file named with one is still
    // listed as it is named, not as "RD Plan" with its D underlined.
    void menuShowsAnAmpersandAsWritten()
    {
        RecentHarness h;
        h.storeList({ "R&D Plan", "Tom & Jerry" });
        QMenu menu;
        new RecentFilesMenu(&menu, &h.store);
        // The text a menu shows: a lone "&" marks the next letter and is not shown, "&&" shows "&".
        QCOMPARE(menu.actions().at(0)->iconText(), QStringLiteral("R&D Plan"));
        QCOMPARE(menu.actions().at(1)->iconText(), QStringLiteral("Tom & Jerry"));
        // The tool tip is the full path with its "&" as written.
        QCOMPARE(menu.actions().at(0)->toolTip(), h.path(QStringLiteral("R&D Plan")));
    }

    // A file name holding markup (its slashes written as character references, as a file name
    // can hold no slash) that names a pipe as a picture: its item and tool tip show the name as
    // written, and nothing reads the pipe.
    void menuShowsMarkupAsWritten()
    {
        // The trap supplies the markup and reports whether its pipe was opened. wasOpened must
        // still be false after the tool tip has been shown.
        FifoTrap trap;
        RecentHarness h;
        const QString name = QStringLiteral("Report ") + trap.imageMarkup().replace(QLatin1Char('/'), "&#47;");
        h.storeList({ name });
        QMenu menu;
        new RecentFilesMenu(&menu, &h.store);
        QAction *item = menu.actions().at(0);
        QCOMPARE(item->iconText(), name);
        // The menu must be visible for actionGeometry to give a real position and for the help
        // event to produce a tool tip.
        menu.popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const QPoint at = menu.actionGeometry(item).center();
        // A tool-tip help event at the item's centre, given in both menu and global coordinates.
        QHelpEvent hover(QEvent::ToolTip, at, menu.mapToGlobal(at));
        QApplication::sendEvent(&menu, &hover);
        // The tool tip appears asynchronously, so QTRY_VERIFY polls until it is visible.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(shownText(QToolTip::text()), h.path(name));
        QVERIFY(!trap.wasOpened());
        // Hidden here so the tool tip does not carry into later tests.
        QToolTip::hideText();
    }

    // Opening the menu reads the list again: a file deleted since is not offered.
    void menuRereadsTheListWhenItOpens()
    {
        RecentHarness h;
        h.storeList({ "a", "b" });
        QMenu menu;
        new RecentFilesMenu(&menu, &h.store);
        QVERIFY(QFile::remove(h.path(QStringLiteral("a"))));
        // The signal is emitted directly, without showing the menu. Its handler rereads the list,
        // so the deleted "a" is gone.
        emit menu.aboutToShow();
        QCOMPARE(menu.actions().first()->text(), QStringLiteral("b"));
    }

    // The desktop's recent list: Corvanta's files are noted under its name, other
    // applications' entries are kept, and clearing removes only Corvanta's part.
    void desktopList()
    {
        RecentHarness h;
        // The "data" subfolder doesn't exist yet, so the first add must create it along with the
        // file.
        const QString xbel = h.dir.filePath(QStringLiteral("data/recently-used.xbel"));
        const DesktopRecentDocuments desktop(xbel);
        h.store.setDesktopList(&desktop);
        h.make(QStringLiteral("Plan"));
        h.store.add(h.url(QStringLiteral("Plan")));
        // The first add writes the entry with the program's application at count 1 and the map's
        // mime type.
        QCOMPARE(RecentHarness::desktopEntries(xbel),
            QStringList { "Plan.mindmap Corvanta*1 application/x-app.corvanta.mindmap" });

        // Another application's list entries, one of them for a file Corvanta opens too.
        const QByteArray shared = QUrl::fromLocalFile(h.path(QStringLiteral("Shared"))).toEncoded();
        // The file is replaced with another application's list: one entry for a document of its
        // own, and one for the map "Shared".
        QVERIFY(writeBytes(xbel,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbel version=\"1.0\" "
            "xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\" "
            "xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">"
            "<bookmark href=\"file:///home/u/letter.odt\" added=\"2024-01-01T10:00:00.000000Z\"><info>"
            "<metadata owner=\"http://freedesktop.org\"><mime:mime-type type=\"application/x-odt\"/>"
            "<bookmark:applications><bookmark:application name=\"Writer\" exec=\"&apos;writer %u&apos;\" "
            "count=\"3\"/></bookmark:applications></metadata></info></bookmark>"
            "<bookmark href=\""
                + shared
                + "\"><info><metadata owner=\"http://freedesktop.org\"><bookmark:applications>"
                  "<bookmark:application name=\"Editor\" exec=\"&apos;editor %u&apos;\" count=\"1\"/>"
                  "</bookmark:applications></metadata></info></bookmark></xbel>\n"));
        // Adding Shared twice raises the program's count to 2. Its application goes after the
        // existing Editor element, and the mime type is added to that entry.
        h.make(QStringLiteral("Shared"));
        h.store.add(h.url(QStringLiteral("Shared")));
        h.store.add(h.url(QStringLiteral("Shared")));
        QCOMPARE(RecentHarness::desktopEntries(xbel),
            (QStringList { "letter.odt Writer*3 application/x-odt",
                "Shared.mindmap Editor*1 Corvanta*2 application/x-app.corvanta.mindmap" }));

        // Clearing removes only the program's application element. The Shared entry stays because
        // Editor still lists it, and it keeps the mime type.
        h.store.clear();
        QCOMPARE(RecentHarness::desktopEntries(xbel),
            (QStringList { "letter.odt Writer*3 application/x-odt",
                "Shared.mindmap Editor*1 application/x-app.corvanta.mindmap" }));
    }

    // An entry of the desktop's list starts Corvanta as its desktop entry does, also an entry an
    // older version noted (which asked for an address the program could not open).
    void desktopListLaunchesAsTheDesktopEntry()
    {
        QString exec;
        // Takes the Exec= value from the desktop entry file at CORVANTA_DESKTOP_ENTRY. If there
        // are several Exec= lines, the last one wins.
        for (const QString &line : QString::fromUtf8(TestSupport::readFile(QStringLiteral(CORVANTA_DESKTOP_ENTRY))).split(u'\n'))
            if (line.startsWith(QLatin1String("Exec=")))
                exec = line.mid(5);
        QCOMPARE(exec, DesktopRecentDocuments::launchCommand());

        RecentHarness h;
        const QString xbel = h.dir.filePath(QStringLiteral("recently-used.xbel"));
        const DesktopRecentDocuments desktop(xbel);
        h.store.setDesktopList(&desktop);
        // The list holds an entry for Old noted under the program's name with a different exec
        // value.
        QVERIFY(writeBytes(xbel,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbel version=\"1.0\" "
            "xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\" "
            "xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">"
            "<bookmark href=\""
                + h.url(QStringLiteral("Old")).toEncoded()
                + "\"><info><metadata owner=\"http://freedesktop.org\"><bookmark:applications>"
                  "<bookmark:application name=\"Corvanta\" exec=\"&apos;corvanta %u&apos;\" count=\"1\"/>"
                  "</bookmark:applications></metadata></info></bookmark></xbel>\n"));
        h.make(QStringLiteral("Old"));
        h.make(QStringLiteral("New"));
        // Adding Old rewrites its existing application element, and adding New creates a second
        // one.
        h.store.add(h.url(QStringLiteral("Old")));
        h.store.add(h.url(QStringLiteral("New")));

        QDomDocument document;
        QVERIFY(document.setContent(TestSupport::readFile(xbel), true));
        const QDomNodeList applications = document.elementsByTagNameNS(
            QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks"), QStringLiteral("application"));
        // Two elements means one per file: Old got no duplicate.
        QCOMPARE(applications.size(), 2);
        for (int i = 0; i < applications.size(); ++i)
            QCOMPARE(applications.at(i).toElement().attribute(QStringLiteral("exec")), u'\'' + exec + u'\'');
    }

    // A list that can't be read as one is never rewritten.
    void unreadableDesktopListIsLeftAlone()
    {
        RecentHarness h;
        const QString xbel = h.dir.filePath(QStringLiteral("recently-used.xbel"));
        // Truncated XML that cannot be parsed.
        QVERIFY(writeBytes(xbel, "<xbel><bookmark"));
        const DesktopRecentDocuments desktop(xbel);
        h.store.setDesktopList(&desktop);
        h.make(QStringLiteral("Plan"));
        h.store.add(h.url(QStringLiteral("Plan")));
        h.store.clear();
        // After both add and clear, the bytes are identical.
        QCOMPARE(TestSupport::readFile(xbel), QByteArray("<xbel><bookmark"));
        // The program's own list was still cleared.
        QCOMPARE(h.storedNames(), QStringList());
    }
};

QTEST_MAIN(RecentFilesTest)
#include "tst_RecentFiles.moc"
