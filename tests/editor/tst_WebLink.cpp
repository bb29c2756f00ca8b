#include "editor/WebLink.h"

#include <QTest>

// Which topic links may be opened, and as what address.
class WebLinkTest : public QObject
{
    Q_OBJECT

private slots:
    void resolve_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("opened"); // empty: refused
        QTest::newRow("no scheme") << "example.com"
                                   << "https://example.com";
        QTest::newRow("no scheme, path") << "example.com/a?b=c"
                                         << "https://example.com/a?b=c";
        QTest::newRow("host and port") << "localhost:8080/x"
                                       << "https://localhost:8080/x";
        QTest::newRow("http") << "http://example.com"
                              << "http://example.com";
        QTest::newRow("https") << "https://example.com/x"
                               << "https://example.com/x";
        QTest::newRow("scheme in capitals") << "HTTPS://Example.com"
                                            << "https://example.com";
        QTest::newRow("mailto") << "mailto:someone@example.com"
                                << "mailto:someone@example.com";
        QTest::newRow("mailto with message fields")
            << "mailto:a@b.c?subject=Hi%20there&CC=d@e.f&body=x&bcc=g@h.i&to=j@k.l"
            << "mailto:a@b.c?subject=Hi there&CC=d@e.f&body=x&bcc=g@h.i&to=j@k.l";
        QTest::newRow("mailto attach dropped") << "mailto:a@b.c?attach=/etc/passwd"
                                               << "mailto:a@b.c";
        QTest::newRow("mailto attach among fields") << "mailto:a@b.c?subject=s&attach=/etc/passwd&Attachment=x&body=b"
                                                    << "mailto:a@b.c?subject=s&body=b";
        QTest::newRow("mailto encoded field name") << "mailto:a@b.c?%61ttach=/etc/passwd&subject=s"
                                                   << "mailto:a@b.c?subject=s";
        QTest::newRow("mailto fragment dropped") << "mailto:a@b.c#?attach=/etc/passwd"
                                                 << "mailto:a@b.c";
        QTest::newRow("mailto fields, then a fragment") << "mailto:a@b.c?subject=s#&attach=/etc/passwd"
                                                        << "mailto:a@b.c?subject=s";
        QTest::newRow("mailto empty fragment") << "mailto:a@b.c#"
                                               << "mailto:a@b.c";
        // Mail programs that decode an address before splitting it find the same fields.
        QTest::newRow("mailto encoded question mark in the address") << "mailto:a@example.com%3Fattach=/etc/passwd"
                                                                     << "mailto:a@example.com";
        QTest::newRow("mailto encoded question mark, small letters") << "mailto:a@example.com%3fattach=/etc/passwd"
                                                                     << "mailto:a@example.com";
        QTest::newRow("mailto question mark encoded twice") << "mailto:a@example.com%253Fattach=/etc/passwd"
                                                            << "mailto:a@example.com";
        QTest::newRow("mailto hidden field before real ones") << "mailto:a@b.c%3F%61ttach=/etc/passwd?subject=s"
                                                              << "mailto:a@b.c?subject=s";
        QTest::newRow("mailto only a hidden field") << "mailto:%3Fattach=/etc/passwd"
                                                    << "";
        QTest::newRow("mailto encoded ampersand in a value") << "mailto:a@b.c?subject=s%26attach=/etc/passwd&body=b"
                                                             << "mailto:a@b.c?body=b";
        QTest::newRow("mailto encoded question mark in a value") << "mailto:a@b.c?body=b%3Fattach%3D/etc/passwd"
                                                                 << "mailto:a@b.c";
        QTest::newRow("mailto ampersand encoded twice in a value") << "mailto:a@b.c?body=b%2526attach%253D/etc/passwd"
                                                                   << "mailto:a@b.c";
        QTest::newRow("mailto field name encoded twice") << "mailto:a@b.c?%2561ttach=/etc/passwd&subject=s"
                                                         << "mailto:a@b.c?subject=s";
        QTest::newRow("mailto ampersand in a subject") << "mailto:a@b.c?subject=Tom%20%26%20Jerry"
                                                       << "mailto:a@b.c?subject=Tom %26 Jerry";
        QTest::newRow("mailto equals sign in a body") << "mailto:a@b.c?body=x%3D1"
                                                      << "mailto:a@b.c?body=x%3D1";
        QTest::newRow("mailto message field hidden in a value") << "mailto:a@b.c?subject=s%26cc%3Dd@e.f"
                                                                << "mailto:a@b.c?subject=s%26cc%3Dd@e.f";
        // Encoded a few times over, as some mail programs decode, a link still opens; deeper than
        // that it is refused, since no mail program decodes without end.
        QTest::newRow("mailto subject encoded four times") << "mailto:a@b.c?subject=Tom%25252520and%25252520Jerry"
                                                            << "mailto:a@b.c?subject=Tom%25252520and%25252520Jerry";
        QTest::newRow("mailto question mark encoded four times") << "mailto:a@example.com%2525253Fattach=/etc/passwd"
                                                                 << "mailto:a@example.com";
        QTest::newRow("mailto address encoded five times") << "mailto:a@example.com%252525253Fattach=/etc/passwd"
                                                           << "";
        QTest::newRow("mailto field name encoded five times") << "mailto:a@b.c?%2525252561ttach=/etc/passwd&subject=s"
                                                              << "";
        QTest::newRow("mailto value encoded five times") << "mailto:a@b.c?body=b%252525253Fattach%3D/etc/passwd"
                                                         << "";
        QTest::newRow("mailto of 30,000 encoding levels") << "mailto:%" + QString("25").repeated(30000) << "";
        QTest::newRow("web fragment kept") << "https://example.com/a#part-2"
                                           << "https://example.com/a#part-2";
        QTest::newRow("surrounding spaces") << "  example.com  "
                                            << "https://example.com";
        QTest::newRow("only spaces") << "   "
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << "";
        QTest::newRow("file") << "file:///etc/passwd"
                              << "";
        QTest::newRow("custom scheme") << "steam://run/1"
                                       << "";
        QTest::newRow("scheme-like prefix http") << "httpx://example.com"
                                                 << "";
        QTest::newRow("http without host") << "http://"
                                           << "";
        QTest::newRow("mailto without address") << "mailto:"
                                                << "";
        QTest::newRow("space inside") << "exa mple.com"
                                      << "";
    }
    void resolve()
    {
        QFETCH(QString, typed);
        QFETCH(QString, opened);
        const std::optional<QUrl> url = WebLink::resolve(typed);
        QCOMPARE(url ? url->toString() : QString(), opened);
    }
};

QTEST_APPLESS_MAIN(WebLinkTest)
#include "tst_WebLink.moc"
