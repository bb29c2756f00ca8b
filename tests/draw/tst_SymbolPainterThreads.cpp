#include "TestIconTheme.h"

#include "draw/SymbolPainter.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentMap>

#include <memory>

namespace {

// A sheet of symbols at export scale: theme-mapped and bundled ones, at the sizes topics use,
// in opaque and translucent colours, on quarter-pixel positions.
QImage sheet()
{
    QImage image(220, 130, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xFA, 0xF8, 0xF2));
    QPainter painter(&image);
    painter.scale(2, 2);
    const char *names[] = { "checkmark.circle.fill", "link", "star.fill", "note.text", "sparkles", "flag" };
    const QColor colors[] = { Qt::white, QColor(0x3E, 0x27, 0x23), QColor(120, 40, 200, 128) };
    int i = 0;
    for (double side : { 8.0, 10.0, 15.0 }) {
        for (const char *name : names) {
            const QColor &color = colors[i % 3];
            const QRectF box(2 + (i % 6) * 17.25, 2 + (i / 6) * 20.5, side, side);
            SymbolPainter::paint(painter, QLatin1String(name), box, color, i % 2 == 0);
            ++i;
        }
    }
    return image;
}

} // namespace

// Painting symbols is safe on several threads at once, and gives what one thread gives: theme
// icons where a thread was handed icons prepared on the application's thread, the bundled
// drawings on any other thread.
class TestSymbolPainterThreads : public QObject
{
    Q_OBJECT

    QTemporaryDir m_themes;

private slots:
    void initTestCase()
    {
        QVERIFY(installTestIconTheme(m_themes.path()));
        SymbolPainter::setThemeIconsEnabled(true);
    }
    void cleanupTestCase() { removeTestIconTheme(); }

    void manyThreadsPaintWhatOneThreadPaints_data()
    {
        QTest::addColumn<bool>("prepared");
        QTest::newRow("with prepared theme icons") << true;
        QTest::newRow("without: bundled drawings") << false;
    }
    void manyThreadsPaintWhatOneThreadPaints()
    {
        QFETCH(bool, prepared);
        const QImage themed = sheet(); // on the application's thread: theme icons
        SymbolPainter::setThemeIconsEnabled(false);
        const QImage bundled = sheet();
        SymbolPainter::setThemeIconsEnabled(true);
        QVERIFY(themed != bundled);

        const std::shared_ptr<ThemeIconCache> icons
            = prepared ? SymbolPainter::prepareThemeIcons({ 16, 20, 30 }) : nullptr;
        QList<int> jobs(64);
        const QList<QImage> pictures = QtConcurrent::blockingMapped(jobs, [&](int) {
            if (!prepared)
                return sheet();
            SymbolPainter::ThemeIconScope scope(icons);
            return sheet();
        });
        for (const QImage &picture : pictures)
            QCOMPARE(picture, prepared ? themed : bundled);
    }
};

QTEST_MAIN(TestSymbolPainterThreads)
#include "tst_SymbolPainterThreads.moc"
