/*
 * Calls FileArgument::localPath directly on a table of command-line arguments and checks either
 * the local path it returns or the error it reports. Plain paths come back absolute with ".."
 * steps kept, and file addresses of this computer are decoded into paths. Other schemes, other
 * hosts, and addresses with an encoded slash or NUL, a query, a fragment or bytes that are not
 * UTF-8 give no path and an error that quotes the argument. A second test shows that a name shaped
 * like an address counts as a file when that file exists in the working folder.
 */
#include "app/FileArgument.h"

#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// File arguments of the command line: paths as written, "file:" addresses of this computer as
// desktops hand them over, and every other address refused with the reason.
class FileArgumentTest : public QObject
{
    Q_OBJECT

private slots:
    void localPath_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("path"); // "@" stands for the working folder; empty when refused
        QTest::addColumn<QString>("reason"); // part of the refusal
        // An empty argument is not refused: it comes back as an empty path.
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "";
        QTest::newRow("absolute path") << "/maps/Plan.mindmap"
                                       << "/maps/Plan.mindmap"
                                       << "";
        // A relative path is joined to the working folder as written, and ".." is not resolved.
        QTest::newRow("relative path, steps kept") << "x/../Plan.mindmap"
                                                   << "@/x/../Plan.mindmap"
                                                   << "";
        QTest::newRow("address") << "file:///maps/Plan.mindmap"
                                 << "/maps/Plan.mindmap"
                                 << "";
        // %25 becomes a literal percent sign and %C3%A9 becomes one character, so decoding runs
        // only once.
        QTest::newRow("percent-encoded") << "file:///maps/My%20Caf%C3%A9%25.mindmap"
                                         << "/maps/My Café%.mindmap"
                                         << "";
        // An unencoded space is accepted, as when an address is typed by hand.
        QTest::newRow("typed with a space") << "file:///maps/My Plan.mindmap"
                                            << "/maps/My Plan.mindmap"
                                            << "";
        QTest::newRow("localhost") << "file://localhost/maps/Plan.mindmap"
                                   << "/maps/Plan.mindmap"
                                   << "";
        // The scheme and the localhost name are matched without regard to case.
        QTest::newRow("capital scheme and host") << "FILE://LocalHost/maps/Plan.mindmap"
                                                 << "/maps/Plan.mindmap"
                                                 << "";
        // A single slash after the scheme still names an absolute local path.
        QTest::newRow("one slash") << "file:/maps/Plan.mindmap"
                                   << "/maps/Plan.mindmap"
                                   << "";
        QTest::newRow("steps kept") << "file:///maps/L/../Plan.mindmap"
                                    << "/maps/L/../Plan.mindmap"
                                    << "";
        // The reason quotes the foreign host.
        QTest::newRow("another computer") << "file://otherhost/maps/Plan.mindmap"
                                          << ""
                                          << "on another computer (\"otherhost\")";
        QTest::newRow("sftp") << "sftp://host/maps/Plan.mindmap"
                              << ""
                              << "not \"sftp:\" addresses";
        QTest::newRow("https") << "https://example.org/Plan.mindmap"
                               << ""
                               << "not \"https:\" addresses";
        // No such file exists in the working folder, so the argument is read as an address with
        // the scheme "notes:". Compare anExistingFileIsAFile.
        QTest::newRow("a name that is no file") << "notes:draft.mindmap"
                                                << ""
                                                << "not \"notes:\" addresses";
        // "file:" without a slash would name a relative path, and that form is refused.
        QTest::newRow("relative address") << "file:Plan.mindmap"
                                          << ""
                                          << "not a valid file address";
        // Decoding %2F would turn one name into several path steps with "..", so an encoded slash
        // is refused rather than decoded.
        QTest::newRow("encoded slash") << "file:///maps/a%2F..%2F..%2Fetc/passwd"
                                       << ""
                                       << "not a valid file address";
        // A decoded NUL cannot be part of a file name, so the address is refused.
        QTest::newRow("encoded nul") << "file:///maps/Plan.mindmap%00.png"
                                     << ""
                                     << "not a valid file address";
        // Bytes that are no UTF-8 would be read as U+FFFD, the name of another file.
        QTest::newRow("byte that is no UTF-8") << "file:///maps/Plan%FF.mindmap"
                                               << ""
                                               << "not UTF-8 text";
        // %C3 starts a two-byte character whose second byte never comes.
        QTest::newRow("half a character") << "file:///maps/Caf%C3.mindmap"
                                          << ""
                                          << "not UTF-8 text";
        // These three bytes encode a UTF-16 surrogate, which UTF-8 text may not contain.
        QTest::newRow("encoded surrogate") << "file:///maps/%ED%A0%80.mindmap"
                                           << ""
                                           << "not UTF-8 text";
        // A query or a fragment is refused rather than stripped off.
        QTest::newRow("query") << "file:///maps/Plan.mindmap?x=1"
                               << ""
                               << "not a valid file address";
        QTest::newRow("fragment") << "file:///maps/Plan.mindmap#top"
                                  << ""
                                  << "not a valid file address";
    }

    void localPath()
    {
        QFETCH(QString, argument);
        QFETCH(QString, path);
        QFETCH(QString, reason);
        QString error;
        const std::optional<QString> local = FileArgument::localPath(argument, &error);
        if (reason.isEmpty()) {
            QVERIFY2(local, qPrintable(error));
            // A leading "@" is replaced by the working folder at run time, since that folder
            // differs from one run to the next.
            QCOMPARE(*local, path.startsWith(u'@') ? QDir::currentPath() + path.mid(1) : path);
            return;
        }
        QVERIFY(!local);
        QVERIFY2(error.contains(reason), qPrintable(error));
        // Each refusal also quotes the argument exactly as it was given.
        QVERIFY2(error.contains(QStringLiteral("\"%1\"").arg(argument)), qPrintable(error));
    }

    // A file whose name looks like an address is the file when it exists.
    void anExistingFileIsAFile()
    {
        QTemporaryDir dir;
        // The working folder is changed only for the lookup. It is put back before any check that
        // could end the test early and leave it changed.
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        // Read back after the change, so the expected path takes the form QDir reports.
        const QString here = QDir::currentPath();
        QVERIFY(TestFiles::writeFile(QStringLiteral("notes:draft.mindmap"), "{}"));
        QString error;
        const std::optional<QString> local = FileArgument::localPath(QStringLiteral("notes:draft.mindmap"), &error);
        QVERIFY(QDir::setCurrent(previous));
        QVERIFY2(local, qPrintable(error));
        // The result is the file joined to the working folder, not an address.
        QCOMPARE(*local, here + QStringLiteral("/notes:draft.mindmap"));
    }
};

QTEST_GUILESS_MAIN(FileArgumentTest)
#include "tst_FileArgument.moc"
