#include "PictureFiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// PNG and PDF exports short of memory end, and never hang: a helper exports a ten-topic map as the
// application does, with its address space limited before the export starts to what it holds
// plus a headroom, across the whole range from none to a gigabyte. Where the headroom is ample for
// the picture (from 256 MiB up, for these maps of a few megapixels) the file is written whole;
// below that the export either writes it or fails saying memory ran out, and leaves no file. It
// never crashes, nor waits for ever on a thread that never started.
class TestExportShortOfMemory : public QObject
{
    Q_OBJECT

    static constexpr int kAmpleMiB = 256;

private slots:
    void endsWithAFileOrAnError_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("headroomMiB");
        QTest::addColumn<double>("spread");
        for (const char *format : { "png", "pdf" }) {
            for (double spread : { 1.0, 3.0 }) {
                for (int headroom : { 0, 4, 16, 40, 64, 96, 128, 192, 256, 384, 640, 1024 }) {
                    QTest::addRow("%s, spread %g, %d MiB", format, spread, headroom)
                        << QString::fromLatin1(format) << headroom << spread;
                }
            }
        }
    }
    void endsWithAFileOrAnError()
    {
        QFETCH(QString, format);
        QFETCH(int, headroomMiB);
        QFETCH(double, spread);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("map.") + format);
        QProcess helper;
        helper.start(QStringLiteral(EXPORT_UNDER_MEMORY_LIMIT),
            { format, path, QString::number(headroomMiB), QString::number(spread) });
        QVERIFY(helper.waitForStarted());
        // A watchdog, far beyond the seconds an export of ten topics takes: an export, or the
        // application quitting after it, that waits for a thread that never started would wait
        // for ever.
        if (!helper.waitForFinished(120000)) {
            helper.kill();
            helper.waitForFinished();
            QFAIL("the export, or quitting after it, hung");
        }
        const QString output = QString::fromLocal8Bit(helper.readAllStandardOutput());
        const QString errors = QString::fromLocal8Bit(helper.readAllStandardError());
        QVERIFY2(helper.exitStatus() == QProcess::NormalExit, qPrintable(QStringLiteral("crashed: ") + errors));
        if (helper.exitCode() == 0) {
            QVERIFY(output.contains(QStringLiteral("exported")));
            if (format == QLatin1String("png")) {
                const PictureFiles::PngCheck check = PictureFiles::checkPng(path);
                QVERIFY2(check.error.isEmpty(), qPrintable(check.error));
                QVERIFY(!check.size.isEmpty());
            } else {
                const std::optional<PictureFiles::PdfInfo> info = PictureFiles::pdfInfo(path);
                QVERIFY(info);
                QCOMPARE(info->pages, 1);
                QVERIFY2(info->complaints.isEmpty(), qPrintable(info->complaints));
            }
            return;
        }
        QVERIFY2(headroomMiB < kAmpleMiB, qPrintable(QStringLiteral("failed with ample room: ") + errors));
        QCOMPARE(helper.exitCode(), 1);
        QVERIFY2(errors.contains(QStringLiteral("Export failed: Not enough memory to render the picture.")),
            qPrintable(errors));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

QTEST_MAIN(TestExportShortOfMemory)
#include "tst_ExportShortOfMemory.moc"
