/*
 * Tests the update check, from reading the feed up to a full check over a loopback socket. The
 * version and feed cases call UpdateFeed's static functions directly. The other tests build an
 * UpdateController, either directly or through UpdaterManager, and set a reporter lambda that
 * collects results into a list. They then call checkForUpdates and spin the event loop until
 * exactly one result arrives. FeedServer answers with one canned reply and records the request
 * count and the Accept-Encoding header. EndlessHttpServer keeps streaming to probe the size bound,
 * refused compression and the time limit, and ProcessMemory measures peak resident growth while
 * the endless feed runs.
 */
#include "BombStream.h"
#include "EndlessHttpServer.h"
#include "ProcessMemory.h"
#include "ai/AIHttpClient.h"
#include "app/UpdateController.h"
#include "app/UpdateFeed.h"
#include "app/UpdaterManager.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

// Wraps item markup in an RSS 2.0 channel that declares the sparkle prefix, so elements and
// attributes written as sparkle:version land in the namespace the feed reader expects. The 'other
// namespace ignored' row relies on that difference. The adjacent literals join into one, and
// adding the QByteArray items makes the whole result a QByteArray.
QByteArray appcast(const QByteArray &items)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
           "<channel><title>Corvanta</title>"
        + items + "</channel></rss>";
}

// An HTTP server on 127.0.0.1 that answers every request with one canned response.
class FeedServer : public QObject
{
public:
    // Sent verbatim to every request, so answer must set it before the client connects.
    QByteArray response;
    // Counts only reads that contained the blank line ending the headers.
    int requests = 0;
    QByteArray acceptEncoding; // of the last request

    FeedServer()
    {
        // Listens on a port the system chooses, on loopback only; url reads that port back.
        m_server.listen(QHostAddress::LocalHost);
        // Drains every pending connection each time, since several may queue before the slot runs.
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                // The socket is the context object, so the lambda goes away when the socket is
                // deleted.
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    // Waits for the blank line that ends the headers. A GET carries no body, so
                    // that line marks the whole request.
                    if (!request.contains("\r\n\r\n"))
                        return;
                    ++requests;
                    // Splitting on \n leaves the trailing \r on each line, and trimmed removes it
                    // along with the space after the colon. Header names are compared in lower
                    // case because HTTP names are case-insensitive.
                    for (const QByteArray &line : request.split('\n'))
                        if (line.toLower().startsWith("accept-encoding:"))
                            acceptEncoding = line.mid(line.indexOf(':') + 1).trimmed();
                    // The reply carries Connection: close and the server closes right after
                    // writing, so each socket serves one request.
                    socket->write(response);
                    socket->disconnectFromHost();
                });
                // Frees each socket once disconnectFromHost or the peer has ended it.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QUrl url(const QString &path = QStringLiteral("/appcast.xml")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    // Composes a complete HTTP/1.1 reply whose reason phrase is just X, since clients go by the
    // code. Each extraHeaders line must end in \r\n because it is spliced in before
    // Content-Length. For status 404 and the body "gone", this yields the status line "HTTP/1.1
    // 404 X" and Content-Length: 4.
    void answer(int status, const QByteArray &body, const QByteArray &extraHeaders = {})
    {
        response = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: application/rss+xml\r\n"
            + extraHeaders + "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n"
            + body;
    }

private:
    QTcpServer m_server;
};

} // namespace

// Registers the enum with the meta-type system, so check_data can hold it in a column and QFETCH
// can read it back.
Q_DECLARE_METATYPE(UpdateController::Result::Kind)

// The update check: reading the feed, comparing versions, when the menu item is enabled, and a
// real check against a feed served on 127.0.0.1.
class UpdateCheckTest : public QObject
{
    Q_OBJECT

    // Checks the feed once and gives the reason the check failed, waiting for it at most waitMs;
    // with the check's own time limit unless one is given.
    static QString failureOfCheck(const QUrl &feed, int waitMs, int timeLimitMs = 0)
    {
        // The current version is 1.0, so any release above 1.0 in the feed is reported as newer.
        UpdateController controller(feed, QStringLiteral("1.0"));
        // Zero keeps the controller's own limit; only a positive value overrides it.
        if (timeLimitMs > 0)
            controller.setTimeLimit(timeLimitMs);
        QList<UpdateController::Result> results;
        // Collecting every call, rather than only the last one, lets a duplicate report show up as
        // well as a missing one.
        controller.setReporter([&](const UpdateController::Result &r) { results << r; });
        controller.checkForUpdates();
        // qWaitFor spins the event loop, which the controller's network reply needs in order to
        // progress, until a result arrives or waitMs passes.
        if (!QTest::qWaitFor([&] { return !results.isEmpty(); }, waitMs))
            return QStringLiteral("(no result in time)");
        // Distinct marker strings make the caller's QCOMPARE show which way the check went wrong,
        // instead of an empty message.
        if (results.size() != 1 || results.first().kind != UpdateController::Result::Kind::failed)
            return QStringLiteral("(no single failure)");
        return results.first().error;
    }

private slots:
    // Each row gives order as -1, 0 or 1 for a below, equal to or above b. For example, "1.10"
    // against "1.9" compares 10 with 9 as numbers and gives 1, whereas a text comparison would
    // rank it lower.
    void compareVersions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("equal") << "1.2.3"
                               << "1.2.3" << 0;
        QTest::newRow("missing parts are 0") << "2.0"
                                             << "2.0.0" << 0;
        QTest::newRow("numbers, not text") << "1.10"
                                           << "1.9" << 1;
        QTest::newRow("older") << "0.1.0"
                               << "0.2" << -1;
        QTest::newRow("longer is newer") << "1.0.1"
                                         << "1.0" << 1;
        // With the numeric parts equal, the suffixes decide by text, and "beta" sorts after
        // "alpha".
        QTest::newRow("suffix as text") << "1.0-beta"
                                        << "1.0-alpha" << 1;
        QTest::newRow("spaces ignored") << " 1.2 "
                                        << "1.2" << 0;
    }

    void compareVersions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(UpdateFeed::compareVersions(a, b), order);
        // Swapping the arguments must negate the result, so each row also checks that the order is
        // antisymmetric.
        QCOMPARE(UpdateFeed::compareVersions(b, a), -order);
    }

    // A row may yield neither a release nor an error, as with no items or with versions outside
    // the sparkle namespace. An error is expected only for unreadable or oversized input.
    void newestRelease_data()
    {
        QTest::addColumn<QByteArray>("feed");
        QTest::addColumn<QString>("version"); // "" when none
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("fails");
        QTest::newRow("elements") << appcast("<item><title>Two</title><link>https://corvanta.app/2</link>"
                                             "<sparkle:version>200</sparkle:version>"
                                             "<sparkle:shortVersionString>2.0</sparkle:shortVersionString></item>")
                                  << "2.0"
                                  << "https://corvanta.app/2" << false;
        // The version may come from an enclosure attribute. The enclosure url is not taken as the
        // release link, which stays empty.
        QTest::newRow("enclosure attributes")
            << appcast("<item><enclosure url=\"https://corvanta.app/c.tar\" sparkle:version=\"1.5\"/></item>") << "1.5"
            << "" << false;
        // The newest is chosen by compareVersions, not by position in the feed or by text, so 1.10
        // beats both 1.9 and 1.2.
        QTest::newRow("newest of several") << appcast("<item><sparkle:version>1.9</sparkle:version></item>"
                                                      "<item><sparkle:version>1.10</sparkle:version></item>"
                                                      "<item><sparkle:version>1.2</sparkle:version></item>")
                                           << "1.10"
                                           << "" << false;
        QTest::newRow("other namespace ignored")
            << QByteArray("<rss xmlns:x=\"urn:other\"><channel><item><x:version>9</x:version></item></channel></rss>")
            << ""
            << "" << false;
        // A link with a non-web scheme is dropped, while the release itself is kept with its
        // version.
        QTest::newRow("script link dropped")
            << appcast("<item><link>javascript:alert(1)</link><sparkle:version>2</sparkle:version></item>") << "2"
            << "" << false;
        QTest::newRow("no items") << appcast("") << ""
                                  << "" << false;
        QTest::newRow("broken xml") << QByteArray("<rss><channel><item>") << ""
                                    << "" << true;
        // A lone 0xff byte is not valid UTF-8, so the whole feed fails instead of yielding a
        // release without its title.
        QTest::newRow("not utf-8") << appcast("<item><title>\xff</title></item>") << ""
                                   << "" << true;
        // One byte over maxFeedBytes fails on size alone, even though the content is only spaces.
        QTest::newRow("too large") << QByteArray(UpdateFeed::maxFeedBytes + 1, ' ') << ""
                                   << "" << true;
    }

    void newestRelease()
    {
        QFETCH(QByteArray, feed);
        QFETCH(QString, version);
        QFETCH(QString, link);
        QFETCH(bool, fails);
        QString error;
        // The error is written through the pointer, and the test expects it to be non-empty
        // exactly when fails is set.
        const std::optional<UpdateFeed::Release> release = UpdateFeed::newestRelease(feed, &error);
        QCOMPARE(!error.isEmpty(), fails);
        QCOMPARE(release ? release->version : QString(), version);
        QCOMPARE(release ? release->link.toString() : QString(), link);
    }

    // Without an identifier or a feed there is no controller and the item stays disabled.
    void controllerExists_data()
    {
        QTest::addColumn<QString>("applicationId");
        QTest::addColumn<QString>("feed");
        QTest::addColumn<bool>("exists");
        QTest::newRow("no feed") << "app.corvanta.Corvanta"
                                 << "" << false;
        QTest::newRow("no identifier") << ""
                                       << "https://corvanta.app/appcast.xml" << false;
        QTest::newRow("both") << "app.corvanta.Corvanta"
                              << "https://corvanta.app/appcast.xml" << true;
        QTest::newRow("plain http elsewhere") << "app.corvanta.Corvanta"
                                              << "http://corvanta.app/appcast.xml" << false;
        QTest::newRow("plain http on loopback") << "app.corvanta.Corvanta"
                                                << "http://127.0.0.1:9/a.xml" << true;
        QTest::newRow("not a web address") << "app.corvanta.Corvanta"
                                           << "file:///etc/passwd" << false;
    }

    // Attaching the item must set its enabled state at once from whether a controller exists,
    // before any menu is shown.
    void controllerExists()
    {
        QFETCH(QString, applicationId);
        QFETCH(QString, feed);
        QFETCH(bool, exists);
        UpdaterManager manager(applicationId, feed, QStringLiteral("1.0"));
        QCOMPARE(manager.controller() != nullptr, exists);
        QMenu menu;
        QAction *item = menu.addAction(QStringLiteral("Check for Updates…"));
        manager.attach(item);
        QCOMPARE(item->isEnabled(), exists);
    }

    // Both HTTP clients speak plain HTTP to the same hosts: this machine only.
    void plainHttpOnlyToLoopback_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("127.0.0.1") << "127.0.0.1" << true;
        QTest::newRow("elsewhere in 127/8") << "127.45.6.7" << true;
        QTest::newRow("::1") << "[::1]" << true;
        QTest::newRow("IPv4-mapped loopback") << "[::ffff:127.0.0.1]" << true;
        QTest::newRow("localhost") << "localhost" << true;
        QTest::newRow("localhost in capitals") << "LocalHost" << true;
        QTest::newRow("a name under localhost") << "evil.localhost" << false;
        QTest::newRow("a name starting like loopback") << "127.0.0.1.example.com" << false;
        QTest::newRow("any address") << "0.0.0.0" << false;
        QTest::newRow("private network") << "192.168.1.5" << false;
        QTest::newRow("IPv6 elsewhere") << "[2001:db8::1]" << false;
        QTest::newRow("public name") << "corvanta.app" << false;
    }
    // isAllowedFeed and AIHttpClient::refusalFor, where an empty refusal means allowed, must agree
    // for each host. Scheme, port and path are fixed, so only the host varies; IPv6 hosts come
    // bracketed in the data, as URLs require.
    void plainHttpOnlyToLoopback()
    {
        QFETCH(QString, host);
        QFETCH(bool, allowed);
        const QUrl url(QStringLiteral("http://%1:8080/feed.xml").arg(host));
        QVERIFY(url.isValid());
        QCOMPARE(UpdateController::isAllowedFeed(url), allowed);
        QCOMPARE(AIHttpClient::refusalFor(url).isEmpty(), allowed);
    }

    // An endless feed ends as too large, and meanwhile the process holds little more than the
    // feed's bound.
    void endlessFeedIsTooLarge()
    {
        EndlessHttpServer server("application/rss+xml");
        // Resetting the peak makes peakBytes cover only this check, measured from the resident
        // size read next.
        QVERIFY(ProcessMemory::resetPeak());
        const qint64 before = ProcessMemory::residentBytes();
        // Sixty seconds is only a ceiling on the wait; the check must end by itself once the feed
        // passes its size bound.
        QCOMPARE(failureOfCheck(server.baseUrl(), 60000), QStringLiteral("The update feed is too large."));
        // The 1 MiB feed, Qt's small read buffer and the sockets' buffers take a few MB; the bound
        // leaves room for a busy machine (unbounded, the process took gigabytes).
        constexpr qint64 bound = 96 * 1024 * 1024;
        // Using the peak rather than a final reading catches memory that was freed again before
        // the check reported.
        const qint64 growth = ProcessMemory::peakBytes() - before;
        // Shifting by 20 turns bytes into MiB for the failure message.
        QVERIFY2(growth < bound, qPrintable(QStringLiteral("grew by %1 MB").arg(growth >> 20)));
    }

    // The feed is asked for uncompressed, and one that comes compressed all the same, in any
    // coding Qt could unpack, is refused as soon as its headers are in: a compression bomb sent
    // for ever ends the check long before the server is done, with nothing of it unpacked.
    void compressedFeedIsRefused_data()
    {
        QTest::addColumn<QByteArray>("coding");
        for (const char *coding : { "gzip", "deflate", "br", "zstd" })
            QTest::newRow(coding) << QByteArray(coding);
    }
    void compressedFeedIsRefused()
    {
        QFETCH(QByteArray, coding);
        // BombStream::of gives an opening and a repeating unit for the coding. An empty unit would
        // mean no bomb for that coding, so the test fails rather than passing vacuously.
        const BombStream bomb = BombStream::of(coding);
        QVERIFY(!bomb.unit.isEmpty());
        constexpr qint64 units = 1 << 16;
        // Labels the stream with the coding and sends 65536 units after the opening with no delay
        // between them.
        EndlessHttpServer server({ "application/rss+xml", coding, bomb.opening, bomb.unit, 0, units });
        QCOMPARE(failureOfCheck(server.baseUrl(), 60000),
            QStringLiteral("The update server sent a compressed feed, which was not asked for."));
        // Fewer bytes than the full stream shows the client dropped the connection before the
        // server had sent every unit.
        QVERIFY(server.bytesSent() < bomb.opening.size() + units * bomb.unit.size());
    }

    // Identity in Accept-Encoding asks for no content coding. The feed offers 1.1 against 1.0, so
    // the check also completes with a newer result.
    void asksForAnUncompressedFeed()
    {
        FeedServer server;
        server.answer(200, appcast("<item><sparkle:version>1.1</sparkle:version></item>"));
        UpdateController controller(server.url(), QStringLiteral("1.0"));
        QList<UpdateController::Result> results;
        controller.setReporter([&](const UpdateController::Result &r) { results << r; });
        controller.checkForUpdates();
        // Spins the event loop until the single result arrives or QTRY's default timeout passes.
        QTRY_COMPARE(results.size(), 1);
        QCOMPARE(results.first().kind, UpdateController::Result::Kind::newer);
        QCOMPARE(server.acceptEncoding, QByteArray("identity"));
    }

    // The time limit holds from sending to the whole feed: a server sending a byte every few
    // moments, far more often than the limit, is cut off at it all the same.
    void drippingFeedTimesOut()
    {
        // A space every 50 ms for ten minutes, far longer than the test waits.
        EndlessHttpServer server({ "application/rss+xml", {}, {}, " ", 50, 12000 });
        // The 1500 ms limit is reported in seconds, so 1500 ms appears as 1.5 in the message. The
        // 60 s wait is far beyond it, so only the limit can end the check.
        QCOMPARE(failureOfCheck(server.baseUrl(), 60000, 1500),
            QStringLiteral("The update server did not answer within 1.5 seconds."));
        // Proves the server was sending, so the failure comes from the overall limit and not from
        // a silent server.
        QVERIFY(server.bytesSent() > 0);
    }

    // This build names no feed: the item is there and disabled.
    void thisBuildHasNoFeed()
    {
        // With no build feed, the shared manager has no controller, which matches the no-feed row
        // of controllerExists.
        QVERIFY(UpdaterManager::buildFeedUrl().isEmpty());
        QVERIFY(!UpdaterManager::shared().controller());
    }

    void check_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<UpdateController::Result::Kind>("kind");
        const QByteArray newer = appcast("<item><sparkle:version>1.1</sparkle:version></item>");
        QTest::newRow("newer") << 200 << newer << QByteArray() << UpdateController::Result::Kind::newer;
        QTest::newRow("same") << 200 << appcast("<item><sparkle:version>1.0</sparkle:version></item>") << QByteArray()
                              << UpdateController::Result::Kind::upToDate;
        QTest::newRow("not found") << 404 << QByteArray("gone") << QByteArray()
                                   << UpdateController::Result::Kind::failed;
        // A 302 pointing elsewhere on loopback must fail rather than be followed; the request
        // count of 1 in check confirms no second request was made.
        QTest::newRow("redirect not followed")
            << 302 << QByteArray() << QByteArray("Location: http://127.0.0.1:9/elsewhere\r\n")
            << UpdateController::Result::Kind::failed;
        // A 200 status with broken XML still ends as a failure.
        QTest::newRow("broken feed") << 200 << QByteArray("<rss><item>") << QByteArray()
                                     << UpdateController::Result::Kind::failed;
    }

    void check()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, headers);
        QFETCH(UpdateController::Result::Kind, kind);
        FeedServer server;
        server.answer(status, body, headers);
        // Going through UpdaterManager exercises the real admission of a loopback http feed and
        // the real menu wiring.
        UpdaterManager manager(QStringLiteral("app.corvanta.Corvanta"), server.url().toString(), QStringLiteral("1.0"));
        QVERIFY(manager.controller());
        QList<UpdateController::Result> results;
        manager.controller()->setReporter([&](const UpdateController::Result &r) { results << r; });
        QMenu menu;
        QAction *item = menu.addAction(QStringLiteral("Check for Updates…"));
        manager.attach(item);

        // trigger starts the check as a menu click would. The reply cannot arrive before the event
        // loop runs, so the check is still running at the next line.
        item->trigger();
        // While the check runs, the item is disabled the next time the menu opens.
        emit menu.aboutToShow();
        QVERIFY(!item->isEnabled());
        QTRY_COMPARE(results.size(), 1);
        QCOMPARE(results.first().kind, kind);
        // Exactly one request means no retry and, for the 302 row, no redirect followed.
        QCOMPARE(server.requests, 1);
        // Once the result is in, the next opening of the menu enables the item again.
        emit menu.aboutToShow();
        QVERIFY(item->isEnabled());
    }
};

// QTEST_MAIN provides main with a QApplication, which the menus and actions need. The moc include
// is required because a Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(UpdateCheckTest)
#include "tst_UpdateCheck.moc"
