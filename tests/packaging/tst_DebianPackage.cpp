/*
 * Builds the package once in initTestCase. cpack writes the .deb, whose file name is derived from
 * the build version and dpkg's architecture, and dpkg-deb then unpacks it into a temporary root.
 * Every later slot reads m_package or m_root, so they depend on initTestCase having succeeded. run
 * starts each external tool with merged output, optional standard input and a time limit, and
 * returns its exit code and text. The slots check the control fields, the file list and modes, a
 * launch of the unpacked program, the desktop metadata and the manual page.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// exitCode stays -1 when the program could not be started or did not exit normally, so any check
// for 0 fails.
struct Run
{
    bool started = false;
    int exitCode = -1;
    QString output; // standard output and error, in order
};

// Writes input and then closes standard input, so tools that read it, such as groff below, see its
// end. The wait is capped at 600000 ms. If the program fails to start, output holds its name and
// Qt's error text instead of program output.
Run run(const QString &program, const QStringList &arguments,
    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(), const QByteArray &input = {})
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run result;
    result.started = process.waitForStarted();
    if (!result.started) {
        result.output = program + QStringLiteral(": ") + process.errorString();
        return result;
    }
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(600000);
    // A crash maps to -1 rather than to whatever exitCode() would report.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

// The attributes of the first element called name in an XML file.
QXmlStreamAttributes firstElement(const QString &path, const QString &name)
{
    QFile file(path);
    // An unreadable file gives empty attributes, so value() then yields an empty text and the
    // comparisons fail without crashing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Stops at the first matching element; any later elements with the same name are ignored.
    QXmlStreamReader xml(&file);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == name)
            return xml.attributes();
    return {};
}

// The text of every element called name in an XML file.
QStringList elementTexts(const QString &path, const QString &name)
{
    QFile file(path);
    QStringList texts;
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&file);
    // Collects every match in document order, trimmed of surrounding whitespace; an unreadable
    // file gives an empty list.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == name)
            texts << xml.readElementText().trimmed();
    return texts;
}

} // namespace

// The Debian package as a user installs it: made by cpack from the install rules, described
// with the libraries dpkg-shlibdeps found, holding every installed file, and a program that
// starts from the unpacked files alone (its libraries, plugins and a map given to it).
class DebianPackageTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_work;
    // m_package is the path of the built .deb; m_root is the folder its contents are extracted
    // into.
    QString m_package;
    QString m_root;

    // Maps a path relative to usr into the unpacked tree, so installed("bin/x") gives m_root +
    // "/usr/bin/x".
    QString installed(const QString &path) const { return m_root + QStringLiteral("/usr/") + path; }

private slots:
    void initTestCase()
    {
        // m_work is a temporary directory, and it holds the build output and the unpacked tree for
        // the whole run.
        QVERIFY(m_work.isValid());
        const QString out = m_work.filePath(QStringLiteral("out"));
        const Run cpack = run(QStringLiteral(CORVANTA_CPACK),
            { QStringLiteral("--config"), QStringLiteral(CORVANTA_CPACK_CONFIG), QStringLiteral("-B"), out });
        QVERIFY2(cpack.exitCode == 0, qPrintable(cpack.output));

        // The architecture text ends with a newline, so it is trimmed before going into the name
        // version_architecture.deb.
        const Run arch = run(QStringLiteral("dpkg"), { QStringLiteral("--print-architecture") });
        QVERIFY2(arch.exitCode == 0, qPrintable(arch.output));
        m_package = QDir(out).filePath(
            QStringLiteral("corvanta_%1_%2.deb").arg(QStringLiteral(CORVANTA_VERSION), arch.output.trimmed()));
        // On failure, the message lists what cpack actually wrote to out, which shows a mismatch
        // in the expected name.
        QVERIFY2(QFileInfo::exists(m_package), qPrintable(QDir(out).entryList().join(u' ')));

        m_root = m_work.filePath(QStringLiteral("root"));
        // dpkg-deb -x only extracts the files into m_root; nothing is installed on the machine
        // running the tests.
        const Run unpack = run(QStringLiteral("dpkg-deb"), { QStringLiteral("-x"), m_package, m_root });
        QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.output));
    }

    void describesThePackage_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected"); // a pattern the field's value matches
        const auto row = [](const char *name, const char *field, const QString &expected) {
            QTest::newRow(name) << QString::fromLatin1(field) << expected;
        };

        row("name", "Package", QStringLiteral("^corvanta$"));
        row("version", "Version", QStringLiteral("^%1$").arg(QStringLiteral(CORVANTA_VERSION)));
        row("section", "Section", QStringLiteral("^editors$"));
        // The Description value includes its continuation lines, so the trailing \n requires a
        // summary line followed by a longer description.
        row("summary", "Description", QStringLiteral("^mind-mapping editor\\n"));
        // Found by dpkg-shlibdeps from the linked libraries.
        row("Qt widgets", "Depends", QStringLiteral("(^|, )libqt6widgets6 \\(>= [^)]+\\)"));
        // (^|, ) anchors each name at the start of the list or after a separator, so it cannot
        // match inside a longer package name. The \(>= ...\) part requires a version bound.
        row("keyring access", "Depends", QStringLiteral("(^|, )libqt6keychain1 \\(>= [^)]+\\)"));
        row("C library", "Depends", QStringLiteral("(^|, )libc6 \\(>= [^)]+\\)"));
        // Loaded at run time without being linked.
        row("Wayland plugin", "Depends", QStringLiteral("(^|, )qt6-wayland(,|$)"));
        // Plugin and font packages carry no version bound: the name must be followed directly by a
        // comma or the end of the value.
        row("SVG icon plugin", "Depends", QStringLiteral("(^|, )libqt6svg6(,|$)"));
        row("WebP and TIFF picture plugins", "Depends", QStringLiteral("(^|, )qt6-image-formats-plugins(,|$)"));
        row("emoji font", "Depends", QStringLiteral("(^|, )fonts-noto-color-emoji(,|$)"));
        row("mono font", "Depends", QStringLiteral("(^|, )fonts-dejavu-core(,|$)"));
        // Its own libraries come with it.
        row("no own library", "Depends", QStringLiteral("^(?!.*corvanta)"));
    }

    void describesThePackage()
    {
        QFETCH(QString, field);
        QFETCH(QString, expected);
        const Run info = run(QStringLiteral("dpkg-deb"), { QStringLiteral("--info"), m_package });
        QVERIFY2(info.exitCode == 0, qPrintable(info.output));
        // " Field: value", continued on lines that start with two spaces.
        const QRegularExpression line(QStringLiteral("^ %1: (.*(?:\\n  .*)*)$").arg(field),
            QRegularExpression::MultilineOption);
        // MultilineOption lets ^ and $ match at each line. Capture 1 takes the value and any
        // continuation lines, so a multi-line value keeps its embedded newlines and leading
        // spaces.
        const QRegularExpressionMatch match = line.match(info.output);
        QVERIFY2(match.hasMatch(), qPrintable(info.output));
        const QString value = match.captured(1);
        QVERIFY2(QRegularExpression(expected).match(value).hasMatch(), qPrintable(value));
    }

    void holdsTheProgramAndItsFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("mode"); // a pattern of the permissions dpkg-deb lists
        const auto row = [](const char *name, const QString &path, const char *mode) {
            QTest::newRow(name) << path << QString::fromLatin1(mode);
        };
        // Plain data files must be readable by everyone and writable only by the owner.
        const char *data = "-rw-r--r--";

        row("program", QStringLiteral("./usr/bin/corvanta"), "-rwxr-xr-x");
#ifdef CORVANTA_SHARED_LIBRARIES
        const QString libraries = QStringLiteral("./usr/%1/corvanta/").arg(QStringLiteral(CORVANTA_LIBDIR));
        // [x-] accepts each execute bit either set or not, so the libraries pass as 644 or 755.
        row("core library", libraries + QStringLiteral("libcorvanta_core.so"), "-rw[x-]r-[x-]r-[x-]");
        row("widgets library", libraries + QStringLiteral("libcorvanta_ui.so"), "-rw[x-]r-[x-]r-[x-]");
#endif
        row("desktop entry", QStringLiteral("./usr/share/applications/app.corvanta.Corvanta.desktop"), data);
        row("icon", QStringLiteral("./usr/share/icons/hicolor/scalable/apps/app.corvanta.Corvanta.svg"), data);
        row("document type", QStringLiteral("./usr/share/mime/packages/app.corvanta.mindmap.xml"), data);
        row("metainfo", QStringLiteral("./usr/share/metainfo/app.corvanta.Corvanta.metainfo.xml"), data);
        row("manual page", QStringLiteral("./usr/share/man/man1/corvanta.1.gz"), data);
        row("licence", QStringLiteral("./usr/share/doc/corvanta/copyright"), data);
        row("README", QStringLiteral("./usr/share/doc/corvanta/README.md"), data);
    }

    void holdsTheProgramAndItsFiles()
    {
        QFETCH(QString, path);
        QFETCH(QString, mode);
        // Each file is listed as one line with its mode, owner/group, size, date and time, and
        // path.
        const Run contents = run(QStringLiteral("dpkg-deb"), { QStringLiteral("--contents"), m_package });
        QVERIFY2(contents.exitCode == 0, qPrintable(contents.output));
        // "-rwxr-xr-x root/root 123456 2026-01-01 00:00 ./usr/bin/corvanta"
        const QRegularExpression entry(
            QStringLiteral("^%1 root/root +\\d+ \\S+ \\S+ %2$").arg(mode, QRegularExpression::escape(path)),
            QRegularExpression::MultilineOption);
        // The mode is inserted as a pattern, while the path is escaped so its dots match
        // literally. " +\\d+" allows padding before the size, and the two \S+ match the date and
        // time. Ownership must be root/root.
        QVERIFY2(entry.match(contents.output).hasMatch(), qPrintable(contents.output));
    }

    // Started from the unpacked folder alone, with nothing of the build's on its paths, the
    // program finds its libraries and the platform plugin, opens the map given to it and paints.
    void startsFromTheUnpackedFiles()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // The map is copied under the name Plan.mindmap because the program's log line names the
        // file, and the check below looks for that exact text.
        const QString map = home.filePath(QStringLiteral("Plan.mindmap"));
        QVERIFY(QFile::copy(TestSupport::fixturePath(QStringLiteral("model/rich-map.json")), map));
        QProcessEnvironment environment = TestSupport::privateHomeEnvironment(home.path());
        environment.remove(QStringLiteral("LD_LIBRARY_PATH"));
        environment.remove(QStringLiteral("QT_PLUGIN_PATH"));

        const Run corvanta
            = run(installed(QStringLiteral("bin/corvanta")), { QStringLiteral("--first-frame"), map }, environment);
        // The run must exit with 0 and print both log lines: one reporting that the three nodes
        // were loaded, and one reporting that the first frame was painted.
        QVERIFY2(corvanta.exitCode == 0, qPrintable(corvanta.output));
        QVERIFY2(corvanta.output.contains(QStringLiteral("Corvanta: loaded 3 nodes from Plan.mindmap")),
            qPrintable(corvanta.output));
        QVERIFY2(corvanta.output.contains(QStringLiteral("Corvanta: first frame painted")), qPrintable(corvanta.output));
    }

    void installsValidDesktopFiles()
    {
        const QString metainfo = installed(QStringLiteral("share/metainfo/app.corvanta.Corvanta.metainfo.xml"));
        const QString desktopEntry = installed(QStringLiteral("share/applications/app.corvanta.Corvanta.desktop"));
        // The screenshot's address is not fetched: the tests reach no other machine.
        const Run appstream = run(QStringLiteral("appstreamcli"),
            { QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--strict"), metainfo });
        // --strict makes appstreamcli fail on issues it would otherwise only report.
        QVERIFY2(appstream.exitCode == 0, qPrintable(appstream.output));
        const Run desktop = run(QStringLiteral("desktop-file-validate"), { desktopEntry });
        // Empty output is required as well as exit code 0, so any message at all fails the check,
        // not only an error.
        QVERIFY2(desktop.exitCode == 0 && desktop.output.isEmpty(), qPrintable(desktop.output));

        // The metainfo names what the package installs: its desktop entry, its document type and
        // a release of this version.
        QCOMPARE(elementTexts(metainfo, QStringLiteral("launchable")), QStringList { QFileInfo(desktopEntry).fileName() });
        // The mediatype list must hold exactly the type attribute of the first mime-type element
        // in the installed MIME file, tying the two files together.
        QCOMPARE(elementTexts(metainfo, QStringLiteral("mediatype")),
            QStringList { firstElement(installed(QStringLiteral("share/mime/packages/app.corvanta.mindmap.xml")),
                QStringLiteral("mime-type"))
                              .value(QStringLiteral("type"))
                              .toString() });
        // Only the first release element is read, and its version must equal the build's version.
        QCOMPARE(firstElement(metainfo, QStringLiteral("release")).value(QStringLiteral("version")).toString(),
            QStringLiteral(CORVANTA_VERSION));
        // The screenshot it names is the one in the repository, at the size it gives.
        const QImage screenshot(QStringLiteral(CORVANTA_SCREENSHOT));
        QVERIFY(!screenshot.isNull());
        const QXmlStreamAttributes image = firstElement(metainfo, QStringLiteral("image"));
        // The width and height given on the first image element must equal the real pixel size of
        // the screenshot in the source tree.
        QCOMPARE(QSize(image.value(QStringLiteral("width")).toInt(), image.value(QStringLiteral("height")).toInt()),
            screenshot.size());
        // value(0) gives an empty text when there is no image element, so the check fails rather
        // than indexing past the end.
        QVERIFY2(elementTexts(metainfo, QStringLiteral("image")).value(0).endsWith(
                     u'/' + QFileInfo(QStringLiteral(CORVANTA_SCREENSHOT)).fileName()),
            qPrintable(elementTexts(metainfo, QStringLiteral("image")).join(u' ')));
    }

    void installsAManualPage()
    {
        // gzip -dc writes the decompressed page to standard output, which becomes page.output.
        const Run page = run(
            QStringLiteral("gzip"), { QStringLiteral("-dc"), installed(QStringLiteral("share/man/man1/corvanta.1.gz")) });
        QVERIFY2(page.exitCode == 0, qPrintable(page.output));
        // The title line must name the section as 1 and carry an empty date field, with the build
        // version last.
        QVERIFY(page.output.startsWith(QStringLiteral(".TH CORVANTA 1 \"\" \"Corvanta %1\"").arg(QStringLiteral(CORVANTA_VERSION))));
        // groff reports every doubtful construct with -ww; a clean page prints nothing.
        const Run groff = run(QStringLiteral("groff"), { QStringLiteral("-man"), QStringLiteral("-ww"), QStringLiteral("-z") },
            QProcessEnvironment::systemEnvironment(), page.output.toUtf8());
        QVERIFY2(groff.exitCode == 0 && groff.output.isEmpty(), qPrintable(groff.output));
    }
};

QTEST_GUILESS_MAIN(DebianPackageTest)
#include "tst_DebianPackage.moc"
