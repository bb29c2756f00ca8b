#include "LinkedArchive.h"
#include "PictureFiles.h"
#include "TestFiles.h"
#include "TestIconTheme.h"
#include "TestSupport.h"

#include "draw/MapLook.h"
#include "draw/NodeView.h"
#include "draw/SymbolPainter.h"
#include "interchange/ExportPictureSize.h"
#include "interchange/ImportDispatcher.h"
#include "interchange/PdfPage.h"
#include "interchange/PictureExportJob.h"
#include "interchange/RasterExport.h"
#include "interchange/StripPlan.h"
#include "layout/LayoutFactory.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <csignal>
#include <limits>
#include <sys/resource.h>

Q_DECLARE_METATYPE(Rect)
Q_DECLARE_METATYPE(ExportFormat)
Q_DECLARE_METATYPE(MindMap::Layout)

namespace {

QString smallPngBase64()
{
    QImage image(24, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            image.setPixel(x, y, qRgba(x * 10, y * 16, 200, 255));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(png.toBase64());
}

// Everything a topic and an edge can show, with edges that cross many rows and an area whose
// doubled size is not whole (the last row and column are partly covered).
MindMap richMap()
{
    MindMap map { MindMap::Blank {} };
    map.title = QStringLiteral("Plan für 2025 — 計画");
    const auto add = [&](const QString &title, Point p) -> Node & {
        map.nodes.append(Node::make(title, p));
        return map.nodes.mutableAt(map.nodes.size() - 1);
    };
    Node &root = add(QStringLiteral("Project\nplan"), Point(150.3, 120.1));
    root.style.bold = true;
    root.badge = Badge::done;
    root.aiGenerated = true;
    Node &first = add(QStringLiteral("Gradient, icon, link and note"), Point(420.7, 60.45));
    first.style = NodeStyle { QStringLiteral("#FFF3E0"), QStringLiteral("#E65100"), QStringLiteral("#3E2723"),
        NodeStyle::Shape::roundedRect, 20, false, true, QStringLiteral("#FFCC80") };
    first.url = QStringLiteral("https://example.org");
    first.notes = QStringLiteral("notes");
    first.icon = IconRef { IconRef::IconType::sfSymbol, QStringLiteral("star.fill") };
    Node &second = add(QStringLiteral("Emoji"), Point(430.2, 190.9));
    second.badge = Badge::priority1;
    second.emoji = QStringLiteral("🚀");
    Node &third = add(QStringLiteral("Image"), Point(140.6, 330.3));
    third.imageData = smallPngBase64();
    third.badge = Badge::blocked;
    add(QStringLiteral("Z̷̢̛a̶͕͝l̵̰̈g̸̯̓o overhangs its box"), Point(380.5, 360.25));
    for (qsizetype i = 1; i < map.nodes.size(); ++i) {
        Edge edge = Edge::make(map.nodes.at(0).id, map.nodes.at(i).id);
        edge.style.dashed = i % 2 == 0;
        edge.style.taper = { 4 + double(i), 1 + double(i) / 2, EdgeStyle::TaperEasing::linear };
        map.edges.append(edge);
    }
    // A long edge back up from the last topic to the second.
    map.edges.append(Edge::make(map.nodes.at(4).id, map.nodes.at(1).id));
    return map;
}

// A root with long dashed edges in every direction, each crossing hundreds of rows: every
// strip dashes only its part of a contour, which must meet the next strip's part seamlessly.
MindMap dashedFan()
{
    MindMap map { MindMap::Blank {} };
    map.nodes.append(Node::make(QStringLiteral("Root"), Point(0, 0)));
    for (int i = 0; i < 16; ++i) {
        const double angle = i * 2 * M_PI / 16 + 0.1;
        const double radius = 250 + 25 * (i % 5);
        map.nodes.append(Node::make(
            QStringLiteral("Topic %1").arg(i), Point(radius * std::cos(angle), 0.8 * radius * std::sin(angle))));
        Edge edge = Edge::make(map.nodes.at(0).id, map.nodes.at(map.nodes.size() - 1).id);
        edge.style.dashed = true;
        edge.style.taper = { 2 + double(i % 4) * 3, 1 + double(i % 3) * 4, EdgeStyle::TaperEasing(i % 3) };
        edge.style.arrowHead = i % 2 ? EdgeStyle::ArrowHead::none : EdgeStyle::ArrowHead::triangle;
        map.edges.append(edge);
    }
    return map;
}

MindMap laidOut(MindMap map, MindMap::Layout layout)
{
    const LayoutResult points = makeLayout(layout)->layout(map.nodes, map.edges, Size(1200, 800));
    for (qsizetype i = 0; i < map.nodes.size(); ++i) {
        if (const auto p = points.value(map.nodes.at(i).id))
            map.nodes.mutableAt(i).position = *p;
    }
    map.layout = layout;
    return map;
}

// A balanced outline of `count` topics, as a large real map is.
MindMap outline(int count)
{
    MindMap map { MindMap::Blank {} };
    for (int i = 0; i < count; ++i) {
        map.nodes.append(Node::make(QStringLiteral("Topic %1 of the outline").arg(i), Point()));
        if (i > 0)
            map.edges.append(Edge::make(map.nodes.at((i - 1) / 4).id, map.nodes.at(i).id));
    }
    return map;
}

PictureExportJob::Result exportTo(const QString &path, ExportFormat format, const MindMap &map,
    std::optional<Rect> bounds = std::nullopt, const PictureExportJob::Control &control = {})
{
    return PictureExportJob(format, map, bounds).writeFile(path, control);
}

// How many pixels differ by more than tolerance in any channel, and the most in any one row.
std::pair<qsizetype, int> differences(const QImage &a, const QImage &b, int tolerance)
{
    qsizetype total = 0;
    int worstRow = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        int row = 0;
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (qAbs(qRed(p) - qRed(q)) > tolerance || qAbs(qGreen(p) - qGreen(q)) > tolerance
                || qAbs(qBlue(p) - qBlue(q)) > tolerance)
                ++row;
        }
        total += row;
        worstRow = std::max(worstRow, row);
    }
    return { total, worstRow };
}

// How many pixels of a differ by more than tolerance in some channel from every pixel of b within
// one pixel of their place.
qsizetype differencesBeyondAPixel(const QImage &a, const QImage &b, int tolerance)
{
    const auto near = [&](QRgb p, QRgb q) {
        return qAbs(qRed(p) - qRed(q)) <= tolerance && qAbs(qGreen(p) - qGreen(q)) <= tolerance
            && qAbs(qBlue(p) - qBlue(q)) <= tolerance;
    };
    qsizetype total = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy) {
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const QPoint q(x + dx, y + dy);
                    found = b.valid(q) && near(a.pixel(x, y), b.pixel(q));
                }
            }
            total += !found;
        }
    }
    return total;
}

} // namespace

// PNG and PDF files of maps rendered in strips on several threads: the same pixels as the picture
// whole, any size the formats allow, progress, cancellation and failed writes.
class TestPictureExport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        SymbolPainter::setThemeIconsEnabled(false);
        QVERIFY(m_dir.isValid());
    }

    void pictureSize_data()
    {
        QTest::addColumn<ExportFormat>("format");
        QTest::addColumn<Rect>("bounds");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QString>("error");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("halves round away from zero")
            << ExportFormat::png << Rect(-5, 7, 160.25, 0.75) << QSize(321, 2) << QString();
        QTest::newRow("largest PNG side")
            << ExportFormat::png << Rect(0, 0, 1073741823.5, 1) << QSize(2147483647, 2) << QString();
        QTest::newRow("PNG side over 2^31 - 1") << ExportFormat::png << Rect(0, 0, 1073741824, 1) << QSize()
                                                << QStringLiteral("2147483648 × 2 pixels, larger than PNG allows");
        QTest::newRow("infinite") << ExportFormat::png << Rect(0, 0, inf, 1) << QSize()
                                  << QStringLiteral("no finite size");
        QTest::newRow("empty") << ExportFormat::pdf << Rect(0, 0, 0.2, 100) << QSize() << QStringLiteral("empty");
        QTest::newRow("largest PDF page")
            << ExportFormat::pdf << Rect(0, 0, 14400, 14400) << QSize(28800, 28800) << QString();
        // A page larger than readers open is scaled to fit; the picture keeps its pixels.
        QTest::newRow("PDF page over 14,400 points")
            << ExportFormat::pdf << Rect(0, 0, 100, 14400.5) << QSize(200, 28801) << QString();
        QTest::newRow("PDF image side over 2^31 - 1")
            << ExportFormat::pdf << Rect(0, 0, 1073741824, 10) << QSize()
            << QStringLiteral("2147483648 × 20 pixels, larger than PDF allows");
        QTest::newRow("PDF page under 3 points")
            << ExportFormat::pdf << Rect(0, 0, 2.5, 100) << QSize() << QStringLiteral("too small for a PDF page");
    }
    void pictureSize()
    {
        QFETCH(ExportFormat, format);
        QFETCH(Rect, bounds);
        QFETCH(QSize, pixels);
        QFETCH(QString, error);
        QString reason;
        const std::optional<QSize> size = exportPictureSize(format, bounds, &reason);
        QCOMPARE(size.value_or(QSize()), pixels);
        QVERIFY2(error.isEmpty() ? reason.isEmpty() : reason.contains(error), qPrintable(reason));
    }

    // The page of a picture: its own size within the largest page readers open; else scaled to
    // fit it, and centred on a side of 3 units where the scaling leaves less.
    void pdfPage_data()
    {
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<QSizeF>("page");
        QTest::addColumn<QRectF>("placed"); // the picture on the page, from its lower-left corner
        QTest::newRow("within") << QSizeF(203.5, 14400) << QSizeF(203.5, 14400) << QRectF(0, 0, 203.5, 14400);
        QTest::newRow("tall") << QSizeF(1000, 28800) << QSizeF(500, 14400) << QRectF(0, 0, 500, 14400);
        QTest::newRow("wide") << QSizeF(57600, 3000) << QSizeF(14400, 750) << QRectF(0, 0, 14400, 750);
        QTest::newRow("thinner than 3 units once scaled")
            << QSizeF(144000, 10) << QSizeF(14400, 3) << QRectF(0, 1, 14400, 1);
    }
    void pdfPage()
    {
        QFETCH(QSizeF, picture);
        QFETCH(QSizeF, page);
        QFETCH(QRectF, placed);
        const PdfPage fit = PdfPage::fit(picture.width(), picture.height());
        QCOMPARE(QSizeF(fit.width, fit.height), page);
        QCOMPARE(QRectF(fit.pictureX, fit.pictureY, fit.pictureWidth, fit.pictureHeight), placed);
    }

    void stripPlan_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("stripRows");
        QTest::addColumn<int>("strips");
        QTest::addColumn<int>("window");
        QTest::newRow("about 4 MiB a strip, two per thread") << 4000 << 3000 << 0 << 262 << 12 << 8;
        QTest::newRow("a picture smaller than one strip") << 320 << 320 << 0 << 320 << 1 << 1;
        QTest::newRow("rows asked for") << 100 << 10 << 3 << 3 << 4 << 4;
        QTest::newRow("a row wider than a strip: strips of one row, two in flight")
            << 20000000 << 5 << 0 << 1 << 5 << 2;
        QTest::newRow("window bounded by memory") << 28800 << 28800 << 0 << 36 << 800 << 8;
    }
    void stripPlan()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, rows);
        QFETCH(int, stripRows);
        QFETCH(int, strips);
        QFETCH(int, window);
        const StripPlan plan = StripPlan::make(width, height, 4, rows);
        QCOMPARE(plan.stripRows, stripRows);
        QCOMPARE(plan.stripCount(), strips);
        QCOMPARE(plan.window, window);
        QCOMPARE(plan.firstRow(strips - 1) + plan.rowCount(strips - 1), height);
        QVERIFY(qint64(plan.window) * plan.stripRows * plan.rowBytes()
            <= std::max(StripPlan::kWindowBytes, 2 * plan.rowBytes() * plan.stripRows));
    }

    // Strip edges run through topics, shadows, glyphs and edges; the file holds exactly the pixels
    // of the picture rendered whole.
    void stripsMatchTheWholePicture_data()
    {
        QTest::addColumn<MindMap>("map");
        QTest::addColumn<int>("stripRows");
        QTest::addColumn<int>("threads");
        const MindMap rich = richMap();
        QTest::newRow("one row a strip") << rich << 1 << 8;
        QTest::newRow("7 rows, one thread") << rich << 7 << 1;
        QTest::newRow("37 rows, 3 threads") << rich << 37 << 3;
        QTest::newRow("64 rows") << rich << 64 << 4;
        QTest::newRow("one strip") << rich << 0 << 2;
        QTest::newRow("dashed edges, 29 rows") << dashedFan() << 29 << 3;
        // Long edges in every direction, crossing dozens of strips.
        const ImportResult real = ImportDispatcher::importData(
            TestSupport::readFile(TestSupport::fixturePath(QStringLiteral("real/freeplaneFunctions.mm"))),
            QStringLiteral("freeplaneFunctions.mm"));
        QVERIFY(std::holds_alternative<MindMap>(real));
        QTest::newRow("real map, radial, 93 rows")
            << laidOut(std::get<MindMap>(real), MindMap::Layout::radial) << 93 << 8;
    }
    void stripsMatchTheWholePicture()
    {
        QFETCH(MindMap, map);
        QFETCH(int, stripRows);
        QFETCH(int, threads);
        const Rect bounds = RasterExport::exportBounds(map, PictureExportJob::kMargin);
        const std::optional<QImage> whole = RasterExport::renderExportBitmap(map, bounds);
        QVERIFY(whole);
        PictureExportJob::Control control;
        control.stripRows = stripRows;
        control.threads = threads;
        const QString png = m_dir.filePath(QStringLiteral("strips.png"));
        QVERIFY(exportTo(png, ExportFormat::png, map, std::nullopt, control).ok());
        const QImage decoded(png);
        QCOMPARE(decoded.size(), whole->size());
        if (QTest::currentDataTag() == QByteArray("one strip"))
            QVERIFY(decoded.size().width() % 2 == 1); // a partly covered last column
        QCOMPARE(decoded.convertToFormat(QImage::Format_ARGB32), whole->convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(decoded.dotsPerMeterX(), 5669);

        // The PDF's strips sit where their rows belong, as a reader shows them at two pixels a
        // point (on a page of whole pixels, so each row lands on one pixel; the reader's own
        // rounding may move an edge by a pixel, but never a strip).
        const Rect page(
            bounds.origin, Size(std::ceil(bounds.size.width * 2) / 2, std::ceil(bounds.size.height * 2) / 2));
        const std::optional<QImage> pageWhole = RasterExport::renderExportBitmap(map, page);
        QVERIFY(pageWhole);
        const QString pdf = m_dir.filePath(QStringLiteral("strips.pdf"));
        QVERIFY(exportTo(pdf, ExportFormat::pdf, map, page, control).ok());
        const QImage rendered = PictureFiles::renderPdf(pdf, 144);
        QCOMPARE(rendered.size(), pageWhole->size());
        const auto [total, worstRow] = differences(rendered, pageWhole->convertToFormat(QImage::Format_RGB32), 24);
        QVERIFY2(total < qsizetype(rendered.width()) * rendered.height() / 30 && worstRow < rendered.width() / 2,
            qPrintable(QStringLiteral("%1 pixels differ, %2 in one row").arg(total).arg(worstRow)));
    }

    // Strips of a PDF meet without a seam: a page of background only shows no other colour.
    void pdfStripsMeetWithoutSeams()
    {
        MindMap map { MindMap::Blank {} };
        map.canvas.background = QStringLiteral("#204060");
        PictureExportJob::Control control;
        control.stripRows = 5;
        const QString pdf = m_dir.filePath(QStringLiteral("seams.pdf"));
        QVERIFY(exportTo(pdf, ExportFormat::pdf, map, Rect(0, 0, 203.5, 101), control).ok());
        for (int dpi : { 144, 100, 301 }) {
            const QImage rendered = PictureFiles::renderPdf(pdf, dpi);
            QVERIFY(!rendered.isNull());
            // The last row and column may be only partly covered by the page.
            const QImage inside = rendered.copy(0, 0, rendered.width() - 1, rendered.height() - 1);
            QImage expected(inside.size(), QImage::Format_RGB32);
            expected.fill(QColor(0x20, 0x40, 0x60));
            const auto [total, worstRow] = differences(inside, expected, 2);
            QVERIFY2(total == 0, qPrintable(QStringLiteral("%1 dpi: %2 pixels differ").arg(dpi).arg(total)));
        }
    }

    // Worker threads paint the desktop's theme icons prepared on the application's thread: the
    // same pixels as the picture painted on the application's thread.
    void themeIconsOnWorkerThreads()
    {
        QTemporaryDir themes;
        QVERIFY(installTestIconTheme(themes.path()));
        SymbolPainter::setThemeIconsEnabled(true);
        const MindMap map = richMap();
        const Rect bounds = RasterExport::exportBounds(map, PictureExportJob::kMargin);
        const std::optional<QImage> whole = RasterExport::renderExportBitmap(map, bounds);
        SymbolPainter::setThemeIconsEnabled(false);
        const std::optional<QImage> bundled = RasterExport::renderExportBitmap(map, bounds);
        SymbolPainter::setThemeIconsEnabled(true);
        QVERIFY(whole && bundled);
        QVERIFY(*whole != *bundled); // the theme's icons were drawn
        PictureExportJob::Control control;
        control.stripRows = 13;
        const QString png = m_dir.filePath(QStringLiteral("themed.png"));
        QVERIFY(exportTo(png, ExportFormat::png, map, std::nullopt, control).ok());
        SymbolPainter::setThemeIconsEnabled(false);
        removeTestIconTheme();
        QCOMPARE(QImage(png).convertToFormat(QImage::Format_ARGB32), whole->convertToFormat(QImage::Format_ARGB32));
    }

    // Every real map, laid out by every layout, exports to both formats; other programs read the
    // files back at the right size.
    void realMapsWithEveryLayout_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<MindMap::Layout>("layout");
        for (const char *file :
            { "real/freeplaneFunctions.mm", "real/freeplaneApplications_ja.mm", "real/feedlist_en.opml",
                "real/mySubscriptions.opml", "model/default-map.json", "model/rich-map.json" }) {
            for (MindMap::Layout layout : { MindMap::Layout::tree, MindMap::Layout::verticalTree,
                     MindMap::Layout::radial, MindMap::Layout::leftRightTree, MindMap::Layout::orgChart }) {
                QTest::addRow("%s %s", file, qPrintable(enumToText(layout))) << QString::fromLatin1(file) << layout;
            }
        }
    }
    void realMapsWithEveryLayout()
    {
        QFETCH(QString, file);
        QFETCH(MindMap::Layout, layout);
        const QByteArray bytes = TestSupport::readFile(TestSupport::fixturePath(file));
        QVERIFY(!bytes.isEmpty());
        const ImportResult imported = ImportDispatcher::importData(bytes, file);
        QVERIFY(std::holds_alternative<MindMap>(imported));
        const MindMap map = laidOut(std::get<MindMap>(imported), layout);
        QVERIFY(!map.nodes.isEmpty());
        const Rect bounds = RasterExport::exportBounds(map, PictureExportJob::kMargin);

        const QString png = m_dir.filePath(QStringLiteral("real.png"));
        const PictureExportJob::Result pngResult = exportTo(png, ExportFormat::png, map);
        QVERIFY2(pngResult.ok(), qPrintable(pngResult.error));
        const PictureFiles::PngCheck check = PictureFiles::checkPng(png);
        QVERIFY2(check.error.isEmpty(), qPrintable(check.error));
        QCOMPARE(check.size, *exportPictureSize(ExportFormat::png, bounds));
        QCOMPARE(check.topLeft, QColor(map.canvas.background).rgba());

        const QString pdf = m_dir.filePath(QStringLiteral("real.pdf"));
        const PictureExportJob::Result pdfResult = exportTo(pdf, ExportFormat::pdf, map);
        QVERIFY2(pdfResult.ok(), qPrintable(pdfResult.error));
        const std::optional<PictureFiles::PdfInfo> info = PictureFiles::pdfInfo(pdf);
        QVERIFY(info);
        QCOMPARE(info->pages, 1);
        QVERIFY2(info->complaints.isEmpty(), qPrintable(info->complaints));
        const PdfPage page = PdfPage::fit(bounds.size.width, bounds.size.height);
        QVERIFY(qAbs(info->pageSize.width() - page.width) < 0.01);
        QVERIFY(qAbs(info->pageSize.height() - page.height) < 0.01);
        if (bounds.size.width <= 14400 && bounds.size.height <= 14400)
            QCOMPARE(QSizeF(page.width, page.height), QSizeF(bounds.size.width, bounds.size.height));
    }

    // Far past what one picture in memory could hold: a tall outline as a tree makes a PNG of
    // hundreds of megapixels and a PDF page near the largest readers open.
    void largeOutline()
    {
        const MindMap map = laidOut(outline(1500), MindMap::Layout::tree);
        const Rect bounds = RasterExport::exportBounds(map, PictureExportJob::kMargin);
        const QSize pixels = *exportPictureSize(ExportFormat::png, bounds);
        QVERIFY2(qint64(pixels.width()) * pixels.height() * 4 > RasterExport::kMaxBytes
                || pixels.height() > RasterExport::kMaxSide,
            qPrintable(QStringLiteral("%1 x %2").arg(pixels.width()).arg(pixels.height())));
        QString reason;
        QVERIFY(!RasterExport::renderExportBitmap(map, bounds, &reason));

        const QString png = m_dir.filePath(QStringLiteral("large.png"));
        const PictureExportJob::Result result = exportTo(png, ExportFormat::png, map);
        QVERIFY2(result.ok(), qPrintable(result.error));
        const PictureFiles::PngCheck check = PictureFiles::checkPng(png);
        QVERIFY2(check.error.isEmpty(), qPrintable(check.error));
        QCOMPARE(check.size, pixels);
        QCOMPARE(check.topLeft, QColor(map.canvas.background).rgba());
        QFile::remove(png);

        const QString pdf = m_dir.filePath(QStringLiteral("large.pdf"));
        const PictureExportJob::Result pdfResult = exportTo(pdf, ExportFormat::pdf, map);
        QVERIFY2(pdfResult.ok(), qPrintable(pdfResult.error));
        const std::optional<PictureFiles::PdfInfo> info = PictureFiles::pdfInfo(pdf);
        QVERIFY(info && info->complaints.isEmpty());
        QVERIFY(qAbs(info->pageSize.height() - std::min(bounds.size.height, PdfPage::kMaxSide)) < 0.01);
        QFile::remove(pdf);
    }

    // A map larger than the largest page readers open, in either direction, is drawn on a page
    // scaled to fit: at most 14,400 points a side, in the map's proportions, showing the map's
    // picture whole.
    void pdfPastTheLargestPage_data()
    {
        QTest::addColumn<MindMap>("map");
        // 150 topics as a tree are taller than the page.
        QTest::newRow("tall tree") << laidOut(outline(150), MindMap::Layout::tree);
        // A left-right tree wider than the page: its topics placed directly, a root between
        // two sides of chains.
        MindMap wide { MindMap::Blank {} };
        wide.layout = MindMap::Layout::leftRightTree;
        wide.nodes.append(Node::make(QStringLiteral("Root"), Point(0, 0)));
        for (int side : { -1, 1 }) {
            QUuid parent = wide.nodes.at(0).id;
            for (int i = 1; i <= 9; ++i) {
                const Node topic
                    = Node::make(QStringLiteral("Step %1").arg(i), Point(side * i * 820.0, (i % 3) * 60.0));
                wide.nodes.append(topic);
                wide.edges.append(Edge::make(parent, topic.id));
                parent = topic.id;
            }
        }
        QTest::newRow("wide left-right tree") << wide;
    }
    void pdfPastTheLargestPage()
    {
        QFETCH(MindMap, map);
        const Rect bounds = RasterExport::exportBounds(map, PictureExportJob::kMargin);
        QVERIFY2(std::max(bounds.size.width, bounds.size.height) > 14400,
            qPrintable(QStringLiteral("%1 x %2").arg(bounds.size.width).arg(bounds.size.height)));
        const QString pdf = m_dir.filePath(QStringLiteral("past.pdf"));
        const PictureExportJob::Result result = exportTo(pdf, ExportFormat::pdf, map);
        QVERIFY2(result.ok(), qPrintable(result.error));

        const std::optional<PictureFiles::PdfInfo> info = PictureFiles::pdfInfo(pdf);
        QVERIFY(info);
        QCOMPARE(info->pages, 1);
        QVERIFY2(info->complaints.isEmpty(), qPrintable(info->complaints));
        QVERIFY(info->pageSize.width() <= 14400 && info->pageSize.height() <= 14400);
        QCOMPARE(std::max(info->pageSize.width(), info->pageSize.height()), 14400.0);
        const double scale = 14400 / std::max(bounds.size.width, bounds.size.height);
        QVERIFY(qAbs(info->pageSize.width() - bounds.size.width * scale) < 0.01);
        QVERIFY(qAbs(info->pageSize.height() - bounds.size.height * scale) < 0.01);

        // The page shows the map's picture: rendered at the resolution that gives the picture's
        // own pixels back, the far end of its long side (where a strip placed wrong would show)
        // is the picture of that part of the map.
        const bool tall = bounds.size.height > bounds.size.width;
        const double dpi = 144 / scale;
        const QSize pixels = *exportPictureSize(ExportFormat::pdf, bounds);
        const int band = 1500;
        const int first = (tall ? pixels.height() : pixels.width()) - band - 1; // whole rows or columns
        const QRect area
            = tall ? QRect(0, first, pixels.width() - 1, band) : QRect(first, 0, band, pixels.height() - 1);
        const QImage rendered = PictureFiles::renderPdf(pdf, dpi, area);
        QCOMPARE(rendered.size(), area.size());
        const Rect part(bounds.origin.x + area.x() / 2.0, bounds.origin.y + area.y() / 2.0, area.width() / 2.0,
            area.height() / 2.0);
        const std::optional<QImage> expected = RasterExport::renderExportBitmap(map, part);
        QVERIFY(expected);

        // The reader places each strip on whole device pixels and resamples it a little, so the
        // picture may move by a pixel and the edges of lines and letters change.
        const qsizetype total = differencesBeyondAPixel(rendered, *expected, 24);
        QImage background(rendered.size(), QImage::Format_RGB32);
        background.fill(QColor(map.canvas.background));
        const qsizetype drawn = differences(rendered, background, 24).first;
        QVERIFY2(drawn > 1000 && total < drawn / 8,
            qPrintable(QStringLiteral("%1 pixels drawn, %2 differ").arg(drawn).arg(total)));
    }

    // A page within the largest readers open is written as it always was, byte for byte: the
    // picture fills a page of the area's size.
    void pdfWithinTheLargestPageIsAsItWas()
    {
        MindMap map { MindMap::Blank {} };
        map.title = QStringLiteral("Within");
        map.canvas.background = QStringLiteral("#204060");
        PictureExportJob::Control control;
        control.stripRows = 5;
        const QString pdf = m_dir.filePath(QStringLiteral("within.pdf"));
        QVERIFY(exportTo(pdf, ExportFormat::pdf, map, Rect(0, 0, 203.5, 101), control).ok());
        const QByteArray bytes = TestSupport::readFile(pdf);
        QCOMPARE(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(),
            QByteArray("a960a8a7af85a52bec166185dfb1e5788133660c2819e211f47f8962db2f266f"));
    }

    // The corner radius and edge width of the settings reach the picture; the plain look is the
    // default (the strip tests above compare against it).
    void lookOfTheSettings()
    {
        MindMap map { MindMap::Blank {} };
        map.nodes.append(Node::make(QStringLiteral("Parent"), Point(0, 0)));
        map.nodes.append(Node::make(QStringLiteral("Child"), Point(600, 0)));
        for (qsizetype i = 0; i < 2; ++i) {
            NodeStyle &style = map.nodes.mutableAt(i).style;
            style.fill = QStringLiteral("#FF0000");
            style.stroke = QStringLiteral("#0000FF");
        }
        map.edges.append(Edge::make(map.nodes.at(0).id, map.nodes.at(1).id));
        map.edges.mutableAt(0).style.color = QStringLiteral("#00AA00");
        const Rect bounds = RasterExport::exportBounds(map, PictureExportJob::kMargin);
        const auto picture = [&](const MapLook &look) {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            const bool ok = PictureExportJob(ExportFormat::png, map, bounds, look).write(&buffer).ok();
            return ok ? QImage::fromData(buffer.data(), "PNG") : QImage();
        };
        const QImage plain = picture(MapLook());
        const QImage square = picture(MapLook { 0, 1 });
        const QImage thick = picture(MapLook { 6, 2 });
        QVERIFY(!plain.isNull() && !square.isNull() && !thick.isNull());
        QCOMPARE(plain, picture(MapLook { 6, 1 }));

        // The top-left corner of the parent's box: cut off by the rounding, drawn without it.
        const QRectF frame = NodeView::topicFrame(map.nodes.at(0));
        const QPoint corner(
            int((frame.left() - bounds.origin.x) * 2) + 1, int((frame.top() - bounds.origin.y) * 2) + 1);
        const QColor rounded = plain.pixelColor(corner), sharp = square.pixelColor(corner);
        QVERIFY2(rounded.red() > 200 && rounded.green() > 200, qPrintable(rounded.name())); // the background
        QVERIFY2(sharp.red() < 80 && sharp.blue() > 200, qPrintable(sharp.name())); // the border

        // Across the edge halfway between the topics: twice the width, twice the green rows.
        const auto greenRows = [&](const QImage &image) {
            const int x = int((300 - bounds.origin.x) * 2);
            int rows = 0;
            for (int y = 0; y < image.height(); ++y) {
                const QColor c = image.pixelColor(x, y);
                rows += c.green() > 120 && c.red() < 120 && c.blue() < 120;
            }
            return rows;
        };
        const int plainRows = greenRows(plain);
        QVERIFY(plainRows >= 6);
        QVERIFY2(qAbs(greenRows(thick) - 2 * plainRows) <= 2, qPrintable(QString::number(greenRows(thick))));
    }

    void pdfNamesTheMap()
    {
        const QString pdf = m_dir.filePath(QStringLiteral("title.pdf"));
        const MindMap map = richMap();
        QVERIFY(exportTo(pdf, ExportFormat::pdf, map, Rect(10.5, 20, 160.3, 161.7)).ok());
        const std::optional<PictureFiles::PdfInfo> info = PictureFiles::pdfInfo(pdf);
        QVERIFY(info);
        QCOMPARE(info->title, map.title);
        QVERIFY(qAbs(info->pageSize.width() - 160.3) < 0.001 && qAbs(info->pageSize.height() - 161.7) < 0.001);
    }

    // Made on the application's thread, run on a worker while the application's thread waits for
    // it: nothing the export does needs the application's thread.
    void runsOnAWorkerThread()
    {
        const PictureExportJob job(ExportFormat::png, richMap());
        const QString onWorker = m_dir.filePath(QStringLiteral("worker.png"));
        const QString here = m_dir.filePath(QStringLiteral("here.png"));
        QFuture<PictureExportJob::Result> running = QtConcurrent::run([&] { return job.writeFile(onWorker); });
        QVERIFY(running.result().ok());
        QVERIFY(job.writeFile(here).ok());
        QCOMPARE(TestSupport::readFile(onWorker), TestSupport::readFile(here));
    }

    void progressCountsStrips()
    {
        QList<std::pair<int, int>> reports;
        PictureExportJob::Control control;
        control.stripRows = 50;
        control.progress = [&](int done, int total) { reports.append({ done, total }); };
        QVERIFY(exportTo(
            m_dir.filePath(QStringLiteral("progress.png")), ExportFormat::png, richMap(), Rect(0, 0, 300, 200), control)
                    .ok());
        QList<std::pair<int, int>> expected;
        for (int done = 0; done <= 8; ++done)
            expected.append({ done, 8 });
        QCOMPARE(reports, expected);
    }

    // Cancelled mid-way from the progress callback (as another thread would set the flag): no file
    // is left, and a file that was there stays as it was.
    void cancelLeavesNoFile_data()
    {
        QTest::addColumn<ExportFormat>("format");
        QTest::addColumn<bool>("oldFile");
        QTest::newRow("PNG, new file") << ExportFormat::png << false;
        QTest::newRow("PDF, new file") << ExportFormat::pdf << false;
        QTest::newRow("PNG over an old file") << ExportFormat::png << true;
    }
    void cancelLeavesNoFile()
    {
        QFETCH(ExportFormat, format);
        QFETCH(bool, oldFile);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("map.") + fileExtension(format));
        if (oldFile) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the old picture");
        }
        std::atomic_bool cancel = false;
        int lastDone = 0;
        PictureExportJob::Control control;
        control.stripRows = 10;
        control.cancel = &cancel;
        control.progress = [&](int done, int) {
            lastDone = done;
            if (done == 2)
                cancel = true;
        };
        const PictureExportJob::Result result = exportTo(path, format, richMap(), Rect(0, 0, 400, 300), control);
        QCOMPARE(result.status, PictureExportJob::Status::cancelled);
        QCOMPARE(lastDone, 2);
        const QStringList left = QDir(dir.path()).entryList(QDir::Files);
        QCOMPARE(left, oldFile ? QStringList { QFileInfo(path).fileName() } : QStringList());
        if (oldFile)
            QCOMPARE(TestSupport::readFile(path), QByteArray("the old picture"));
    }

    // The disk fills up mid-way (here: the file size limit, which fails writes the same way): the
    // export reports it, and the old file stays whole.
    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<ExportFormat>("format");
        QTest::newRow("PNG") << ExportFormat::png;
        QTest::newRow("PDF") << ExportFormat::pdf;
    }
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(ExportFormat, format);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("map.") + fileExtension(format));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the old picture");
        }
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous {};
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit small = previous;
        small.rlim_cur = 16 * 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const PictureExportJob::Result result = exportTo(path, format, laidOut(outline(200), MindMap::Layout::radial));
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
        QCOMPARE(result.status, PictureExportJob::Status::failed);
        QVERIFY2(result.error.contains(QStringLiteral("Could not write")), qPrintable(result.error));
        QCOMPARE(TestSupport::readFile(path), QByteArray("the old picture"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { QFileInfo(path).fileName() });
    }

    // A picture saved through a link lands in the file the kernel reaches through it, never in
    // the one the link's text names once cleaned as words.
    void followsLinksAsTheKernelDoes_data()
    {
        QTest::addColumn<ExportFormat>("format");
        QTest::newRow("PNG") << ExportFormat::png;
        QTest::newRow("PDF") << ExportFormat::pdf;
    }
    void followsLinksAsTheKernelDoes()
    {
        QFETCH(ExportFormat, format);
        QTemporaryDir home;
        LinkedArchive archive(home.path());
        QVERIFY(archive.isValid());
        QVERIFY(archive.addLink(QStringLiteral("map.picture"), QStringLiteral(".profile")));
        QVERIFY(TestFiles::writeFile(archive.named(QStringLiteral(".profile")), "umask 022\n"));
        const QMap<QString, QByteArray> outside = archive.outside();
        const PictureExportJob::Result result
            = exportTo(archive.inside(QStringLiteral("map.picture")), format, richMap());
        QVERIFY2(result.ok(), qPrintable(result.error));
        const QByteArray written = TestSupport::readFile(archive.reached(QStringLiteral(".profile")));
        QVERIFY(written.startsWith(format == ExportFormat::png ? QByteArray("\x89PNG") : QByteArray("%PDF")));
        QCOMPARE(archive.outside(), outside);
    }

    void unwritableFolder()
    {
        const PictureExportJob::Result result
            = exportTo(m_dir.filePath(QStringLiteral("no/such/folder/map.png")), ExportFormat::png, richMap());
        QCOMPARE(result.status, PictureExportJob::Status::failed);
        QVERIFY2(result.error.startsWith(QStringLiteral("Could not write")), qPrintable(result.error));
    }
};

QTEST_MAIN(TestPictureExport)
#include "tst_PictureExport.moc"
