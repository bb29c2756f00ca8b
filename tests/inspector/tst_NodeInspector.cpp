#include "FifoTrap.h"
#include "FlatPng.h"
#include "HostilePictures.h"
#include "InspectorTestSupport.h"
#include "ProcessMemory.h"
#include "draw/DecodingThreads.h"
#include "draw/TopicImages.h"
#include "editor/PictureLoading.h"
#include "inspector/BadgeChoices.h"
#include "inspector/ColorWell.h"
#include "inspector/EmojiPicker.h"
#include "inspector/NodeImageSection.h"
#include "inspector/NodeInspector.h"
#include "inspector/NoteFront.h"
#include "inspector/NoteLayoutBudget.h"
#include "inspector/StyleSamplerRow.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

// The form of one topic: every control edits the topic through the editor with its undo rule.
class NodeInspectorTest : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        NamedMap m;
        std::unique_ptr<InspectorHarness> h;
        NodeInspector *form = nullptr;
        Fixture()
        {
            m.topic("Topic", 100, 100).topic("Child", 300, 100).topic("Other", 100, 300);
            m.edge("Topic", "Child");
            m.map.relationships.append(Relationship { QUuid::createUuid(), m["Other"], m["Topic"], {}, "#888888", {} });
            h = std::make_unique<InspectorHarness>(m.map);
            select("Topic");
        }
        void select(const QString &name)
        {
            h->vm().setSelectedNodeIDs(OrderedIdSet { m[name] });
            form = h->panel<NodeInspector>();
        }
        Node topic(const QString &name = QStringLiteral("Topic")) const { return topicOf(h->vm(), m[name]); }
    };

    // A note of count flags, of 40 countries, perLine to a line.
    static QString flags(int count, int perLine)
    {
        const QString countries
            = QStringLiteral("FRDEITESPTNLBECHATSENODKFIIEGBUSCAMXBRARCLPECOJPCNKRINAUNZZAEGNGKEMATRGRPLCZHURO");
        QString note;
        for (int i = 0; i < count; ++i) {
            const QStringView code = QStringView(countries).mid(i % 40 * 2, 2);
            const char32_t pair[]
                = { char32_t(0x1F1E6 + code[0].unicode() - 'A'), char32_t(0x1F1E6 + code[1].unicode() - 'A') };
            note += QString::fromUcs4(pair, 2) + QLatin1Char(i % perLine == perLine - 1 ? '\n' : ' ');
        }
        return note;
    }

    // A note of count emoji with a skin tone, 35 different ones, perLine to a line.
    static QString skinTones(int count, int perLine)
    {
        QString note;
        for (int i = 0; i < count; ++i) {
            const char32_t emoji[] = { char32_t(0x1F44A + i / 5 % 7), char32_t(0x1F3FB + i % 5) };
            note += QString::fromUcs4(emoji, 2) + QLatin1Char(i % perLine == perLine - 1 ? '\n' : ' ');
        }
        return note;
    }

    static QString severalScripts()
    {
        return QString::fromUtf8("English words, \u0440\u0443\u0441\u0441\u043a\u0438\u0435 "
                                 "\u0441\u043b\u043e\u0432\u0430, \u03b5\u03bb\u03bb\u03b7\u03bd\u03b9"
                                 "\u03ba\u03ac, \u05e2\u05d1\u05e8\u05d9\u05ea, \u0627\u0644\u0639\u0631"
                                 "\u0628\u064a\u0629, \u0939\u093f\u0928\u094d\u0926\u0940, \u4e2d\u6587, "
                                 "\u65e5\u672c\u8a9e \u304b\u306a, \ud55c\uad6d\uc5b4.\n");
    }

    static void chooseRow(QComboBox *combo, int row)
    {
        combo->showPopup();
        QAbstractItemView *view = combo->view();
        const QRect r = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    }

    static QString pngFile(const QTemporaryDir &dir, const QString &name, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = dir.filePath(name);
        image.save(path, "PNG");
        return path;
    }

    // Every thread pictures are read on kept busy until let go: meanwhile a picture can only be
    // read on the window's own thread.
    class BusyWorkers
    {
    public:
        BusyWorkers()
            : m_count(PictureLoading::threads().mostThreads())
        {
            for (int i = 0; i < m_count; ++i)
                PictureLoading::threads().start([this] {
                    m_started.release();
                    m_held.acquire();
                });
            m_started.acquire(m_count);
        }
        ~BusyWorkers() { letGo(); }
        void letGo()
        {
            m_held.release(std::exchange(m_count, 0));
            PictureLoading::threads().waitForDone();
        }

    private:
        int m_count;
        QSemaphore m_started;
        QSemaphore m_held;
    };

private slots:
    void typingFourCharactersIsOneStep()
    {
        Fixture f;
        f.h->editor.advance(10000);
        f.form->titleField()->setFocus();
        QTest::keyClicks(f.form->titleField(), "abcd");
        QCOMPARE(f.topic().title, QStringLiteral("Topicabcd"));
        QCOMPARE(f.h->snapshots(), 1);
        f.h->vm().undo();
        QCOMPARE(f.topic().title, QStringLiteral("Topic"));
        // The field is being edited, so it keeps what the user typed.
        QCOMPARE(f.form->titleField()->text(), QStringLiteral("Topicabcd"));
    }

    void boldAndItalicToggle()
    {
        Fixture f;
        const NodeStyle before = f.topic().style;
        QTest::mouseClick(f.form->boldButton(), Qt::LeftButton);
        QVERIFY(f.topic().style.bold);
        QVERIFY(f.form->boldButton()->isChecked());
        QVERIFY(!f.topic().style.italic);
        QVERIFY(!f.form->italicButton()->isChecked());
        f.h->editor.advance(1000);
        QTest::mouseClick(f.form->boldButton(), Qt::LeftButton);
        QCOMPARE(f.topic().style, before);
        QVERIFY(!f.form->boldButton()->isChecked());
        QCOMPARE(f.h->snapshots(), 2);
        QTest::mouseClick(f.form->italicButton(), Qt::LeftButton); // inside the window: no new step
        QVERIFY(f.topic().style.italic);
        QCOMPARE(f.h->snapshots(), 2);
        QVERIFY(f.h->vm().isDirty());
    }

    void badgePicker_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("stored"); // "" for none
        QTest::newRow("P1 - Critical") << 1 << "p1";
        QTest::newRow("P2 - High") << 2 << "p2";
        QTest::newRow("Done") << 4 << "done";
        QTest::newRow("In Progress") << 5 << "in-progress";
        QTest::newRow("Blocked") << 6 << "blocked";
        QTest::newRow("No Badge") << 0 << "";
    }
    void badgePicker()
    {
        QFETCH(int, row);
        QFETCH(QString, stored);
        Fixture f;
        f.h->vm().setBadge(f.m["Topic"], Badge::priority3);
        QCOMPARE(f.form->badgePicker()->currentIndex(), 3);
        chooseRow(f.form->badgePicker(), row);
        QCOMPARE(f.topic().badge ? enumToText(*f.topic().badge) : QString(), stored);
        QCOMPARE(f.h->snapshots(), 2); // setBadge above, then the choice
        QCOMPARE(f.form->badgePicker()->currentText(), BadgeChoices::all().at(row).label);
        chooseRow(f.form->badgePicker(), row); // the same row again changes nothing
        QCOMPARE(f.h->snapshots(), 2);
    }

    void emojiIsSavedLikeAnyEdit()
    {
        Fixture f;
        f.h->vm().recordSave({}, false);
        f.h->editor.advance(5000);
        EmojiPicker *picker = f.form->emojiPicker();
        QTest::mouseClick(picker->faceButton(), Qt::LeftButton);
        QTest::mouseClick(picker->cell(QStringLiteral("🔥")), Qt::LeftButton);
        QCOMPARE(f.topic().emoji, QStringLiteral("🔥"));
        QCOMPARE(picker->faceButton()->text(), QStringLiteral("🔥"));
        QVERIFY(f.h->vm().isDirty());
        QCOMPARE(f.h->vm().mindMap().updatedAt, f.h->editor.clock);
        QCOMPARE(f.h->snapshots(), 1);
        QTest::mouseClick(picker->clearButton(), Qt::LeftButton);
        QCOMPARE(f.topic().emoji, std::nullopt);
        QCOMPARE(f.h->snapshots(), 1); // within the throttle window
        f.h->vm().undo();
        QCOMPARE(f.topic().emoji, std::nullopt); // back to before the emoji was chosen
    }

    void linkField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("button");
        QTest::addColumn<QString>("opened"); // empty: nothing opened
        QTest::newRow("no scheme") << "example.com" << true << true << "https://example.com";
        QTest::newRow("https") << "https://example.com/a" << true << true << "https://example.com/a";
        QTest::newRow("scheme in capitals") << "HTTP://EXAMPLE.COM" << true << true << "http://example.com";
        QTest::newRow("mailto") << "mailto:me@example.com" << true << true << "mailto:me@example.com";
        QTest::newRow("refused scheme") << "file:///etc/passwd" << true << true << "";
        QTest::newRow("only spaces") << "   " << true << true << "";
    }
    void linkField()
    {
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        QFETCH(bool, button);
        QFETCH(QString, opened);
        Fixture f;
        QVERIFY(f.form->openLinkButton()->isHidden());
        f.form->linkField()->setFocus();
        QTest::keyClicks(f.form->linkField(), typed);
        QCOMPARE(f.topic().url.has_value(), stored);
        QCOMPARE(f.topic().url.value_or(QString()), typed); // kept exactly as typed
        QCOMPARE(!f.form->openLinkButton()->isHidden(), button);
        QTest::mouseClick(f.form->openLinkButton(), Qt::LeftButton);
        QCOMPARE(f.h->openedLinks, opened.isEmpty() ? QList<QUrl> {} : QList<QUrl> { QUrl(opened) });
        f.form->linkField()->selectAll();
        QTest::keyClick(f.form->linkField(), Qt::Key_Delete);
        QCOMPARE(f.topic().url, std::nullopt);
        QVERIFY(f.form->openLinkButton()->isHidden());
        QVERIFY(f.h->vm().isDirty());
    }

    void addReplaceAndRemoveImage()
    {
        Fixture f;
        NodeImageSection *image = f.form->imageSection();
        QVERIFY(!image->showsImage());
        QTest::mouseClick(image->addButton(), Qt::LeftButton);
        QCOMPARE(f.h->imageRequests, 1);
        f.h->pendingImageAnswer(QUrl::fromLocalFile(pngFile(f.h->editor.dir, "wide.png", QSize(800, 200))));
        QTRY_VERIFY(f.topic().imageData);
        QCOMPARE(
            QImage::fromData(QByteArray::fromBase64(f.topic().imageData->toLatin1()), "PNG").size(), QSize(400, 100));
        QVERIFY(image->showsImage());
        QCOMPARE(image->thumbnail()->size(), QSize(80, 20));
        QTRY_VERIFY(!image->thumbnail()->pixmap().isNull());
        QCOMPARE(f.h->snapshots(), 1);

        QTest::mouseClick(image->replaceButton(), Qt::LeftButton);
        f.h->pendingImageAnswer(QUrl()); // cancelled
        QCOMPARE(f.h->snapshots(), 1);

        QTest::mouseClick(image->removeButton(), Qt::LeftButton);
        QCOMPARE(f.topic().imageData, std::nullopt);
        QVERIFY(!image->showsImage());
        QCOMPARE(f.h->snapshots(), 2);
    }

    // A chosen picture is read on a worker: while every worker is held the window answers and
    // the map is unchanged; once they are free the picture goes to the topic it was chosen for,
    // in one step, or nowhere when that topic is gone; a refused one shows its reason.
    void chosenPictureIsReadOffTheWindowThread_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("readable");
        QTest::newRow("form stays") << "nothing" << true;
        QTest::newRow("another topic selected") << "select" << true;
        QTest::newRow("topic deleted") << "delete" << true;
        QTest::newRow("not a picture") << "nothing" << false;
    }
    void chosenPictureIsReadOffTheWindowThread()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, readable);
        Fixture f;
        QString path = pngFile(f.h->editor.dir, "chosen.png", QSize(30, 20));
        if (!readable) {
            QFile file(f.h->editor.dir.filePath("chosen.jpg"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture");
            path = file.fileName();
        }
        BusyWorkers workers;
        QTest::mouseClick(f.form->imageSection()->addButton(), Qt::LeftButton);
        f.h->pendingImageAnswer(QUrl::fromLocalFile(path));
        QVERIFY2(!f.topic().imageData, "the picture was read on the window's thread");
        QVERIFY(f.form->imageSection()->errorLabel()->isHidden());
        bool answered = false;
        QTimer::singleShot(0, f.form, [&answered] { answered = true; });
        QTRY_VERIFY(answered);
        QCOMPARE(f.h->snapshots(), 0);

        if (meanwhile == "select")
            f.select("Other");
        else if (meanwhile == "delete")
            f.h->vm().deleteNodes({ f.m["Topic"] });
        const qsizetype steps = f.h->snapshots();
        workers.letGo();
        if (meanwhile == "delete") {
            QCoreApplication::sendPostedEvents();
            QCOMPARE(f.h->snapshots(), steps);
            f.h->vm().undo();
            QVERIFY(!f.topic().imageData);
        } else if (readable) {
            QTRY_VERIFY(f.topic().imageData);
            QCOMPARE(f.h->snapshots(), steps + 1);
            QVERIFY(!f.topic("Other").imageData);
        } else {
            QTRY_VERIFY(!f.form->imageSection()->errorLabel()->isHidden());
            QVERIFY(f.form->imageSection()->errorLabel()->text().startsWith("Could not use the image: "));
            QCOMPARE(f.h->snapshots(), 0);
            QVERIFY(!f.topic().imageData);
        }
    }

    void imageGoesToTheTopicItWasChosenFor()
    {
        Fixture f;
        QTest::mouseClick(f.form->imageSection()->addButton(), Qt::LeftButton);
        f.select("Other");
        f.h->pendingImageAnswer(QUrl::fromLocalFile(pngFile(f.h->editor.dir, "a.png", QSize(30, 20))));
        QTRY_VERIFY(f.topic("Topic").imageData);
        QVERIFY(!f.topic("Other").imageData);
    }

    void unreadableImageIsReportedAndChangesNothing()
    {
        Fixture f;
        QFile broken(f.h->editor.dir.filePath("broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        QTest::mouseClick(f.form->imageSection()->addButton(), Qt::LeftButton);
        f.h->pendingImageAnswer(QUrl::fromLocalFile(broken.fileName()));
        QTRY_VERIFY(!f.form->imageSection()->errorLabel()->isHidden());
        QCOMPARE(f.h->snapshots(), 0);
        QVERIFY(!f.topic().imageData);
    }

    // A chosen picture whose header reads but whose body does not decode, or whose decoding
    // would cost far more than its bytes, leaves the "Add Image..." form with the reason shown.
    void pictureThatDoesNotDecodeIsReported_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QByteArray webp;
        QBuffer buffer(&webp);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "WEBP", 80);
        QTest::newRow("WebP with a damaged body")
            << QStringLiteral("photo.webp") << webp.first(30) + QByteArray(200, 'x');
        QByteArray tiff;
        QBuffer tiffBuffer(&tiff);
        tiffBuffer.open(QIODevice::WriteOnly);
        image.save(&tiffBuffer, "TIFF");
        QTest::newRow("TIFF cut short") << QStringLiteral("scan.tif") << tiff.first(tiff.size() / 2);
        QTest::newRow("GIF of 23 bytes with a huge screen")
            << QStringLiteral("tiny.gif") << HostilePictures::gifScreen(QSize(5700, 5700));
    }
    void pictureThatDoesNotDecodeIsReported()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        Fixture f;
        QFile file(f.h->editor.dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QTest::mouseClick(f.form->imageSection()->addButton(), Qt::LeftButton);
        f.h->pendingImageAnswer(QUrl::fromLocalFile(file.fileName()));
        QTRY_VERIFY(!f.form->imageSection()->errorLabel()->isHidden());
        QCOMPARE(f.h->snapshots(), 0);
        QVERIFY(!f.topic().imageData);
        QVERIFY(!f.form->imageSection()->showsImage());
        QVERIFY(!f.form->imageSection()->addButton()->isHidden());
        QVERIFY(!f.form->imageSection()->errorLabel()->text().isEmpty());
    }

    // A topic whose picture would cost far more to decode than its bytes shows the "Add Image..."
    // form, as one that does not decode does, and nothing decodes it.
    void costlyPictureShowsTheAddForm()
    {
        Fixture f;
        const QString data = QString::fromLatin1(HostilePictures::jpegHeader(QSize(12000, 12000), true).toBase64());
        f.h->vm().editNode(f.m["Topic"], false, [&](Node &n) { n.imageData = data; });
        QVERIFY(!f.form->imageSection()->showsImage());
        QVERIFY(!f.form->imageSection()->addButton()->isHidden());
        QCOMPARE(f.topic().imageData, data);
    }

    // The reason quotes the file's name: a name holding markup that names a pipe as a picture
    // shows as written, and nothing reads the pipe.
    void imageErrorShowsTheFileNameAsWritten()
    {
        Fixture f;
        FifoTrap trap;
        const QString name = QStringLiteral("Scan ") + trap.imageMarkup().replace(QLatin1Char('/'), "&#47;");
        QTest::mouseClick(f.form->imageSection()->addButton(), Qt::LeftButton);
        f.h->pendingImageAnswer(QUrl::fromLocalFile(f.h->editor.dir.filePath(name)));
        const QLabel *error = f.form->imageSection()->errorLabel();
        QTRY_VERIFY(error->isVisible());
        QCOMPARE(error->textFormat(), Qt::PlainText);
        QVERIFY(error->text().contains(name));
        QVERIFY(!trap.wasOpened());
    }

    void undecodableImageDataShowsTheAddForm_data()
    {
        QTest::addColumn<QString>("data");
        QTest::newRow("not base64") << "%%% not base64 %%%";
        QTest::newRow("base64 of text") << QString::fromLatin1(QByteArray("hello").toBase64());
        QTest::newRow("empty") << "";
        QTest::newRow("SVG") << QString::fromLatin1(QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                                               "width=\"40\" height=\"20\"><rect width=\"40\" "
                                                               "height=\"20\" fill=\"red\"/></svg>")
                                                        .toBase64());
    }
    void undecodableImageDataShowsTheAddForm()
    {
        QFETCH(QString, data);
        Fixture f;
        f.h->vm().editNode(f.m["Topic"], false, [&](Node &n) { n.imageData = data; });
        QVERIFY(!f.form->imageSection()->showsImage());
        QVERIFY(!f.form->imageSection()->addButton()->isHidden());
        QCOMPARE(f.topic().imageData, data); // left as it is
    }

    // The preview of a topic's picture comes from the canvas's shared decoder, at the preview's
    // size and off the application's thread: selecting a topic that holds a huge picture never
    // decodes it whole (that took seconds and over 100 MB each time).
    void largeImagePreviewIsDecodedAtItsOwnSize()
    {
        Fixture f;
        // 5600 x 5600 pixels: 125 MB once decoded whole.
        const QString data = flatPngBase64(5600, 5600, QColor(0x30, 0x80, 0xC0));
        f.h->vm().editNode(f.m["Other"], false, [&](Node &n) { n.imageData = data; });
        TopicImages::shared().clear();
        QVERIFY(ProcessMemory::resetPeak());
        const qint64 before = ProcessMemory::residentBytes();

        f.select("Other");
        NodeImageSection *image = f.form->imageSection();
        QVERIFY(image->showsImage());
        QCOMPARE(image->thumbnail()->size(), QSize(60, 60));
        // Decoding runs through every row of the picture: on a busy machine that takes a while.
        QTRY_VERIFY_WITH_TIMEOUT(!image->thumbnail()->pixmap().isNull(), 60000);
        const qint64 growth = ProcessMemory::peakBytes() - before;
        QVERIFY2(growth < 32 * 1024 * 1024, qPrintable(QStringLiteral("grew by %1 MB").arg(growth >> 20)));

        const QSize pixels = (QSizeF(60, 60) * image->devicePixelRatioF()).toSize();
        bool pending = true;
        const QImage decoded = TopicImages::shared().pictureIfReady(data, pixels, &pending);
        QVERIFY(!pending); // the preview's own request, already answered
        QCOMPARE(decoded.size(), pixels);
        const QImage shown = image->thumbnail()->pixmap().toImage();
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(0x30, 0x80, 0xC0));
    }

    // A note the editor lays out at once shows whole and edits, however many emoji it holds
    // across its lines; one too costly to lay out (too long, a paragraph too long, a cluster of
    // endless joined emoji or accents, a paragraph of too many colour glyphs or changes of
    // direction) shows its first lines, read-only, with a line saying so. Showing either changes
    // nothing in the map, and a later change of the note shows as the note then is.
    void noteShowsWholeOrByItsFront_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("whole");
        const QString woman = QString::fromUtf8("\xF0\x9F\x91\xA9");
        const QString joiner(QChar(0x200D));
        QTest::newRow("short note") << "First line\nSecond line" << true;
        QTest::newRow("a thousand lines")
            << QStringLiteral("A line of the note, of some words.\n").repeated(1000) << true;
        QTest::newRow("emoji beside words")
            << (woman + QStringLiteral(" met ") + woman + joiner + woman).repeated(21) << true;
        QTest::newRow("64 emoji") << (woman + QLatin1Char(' ')).repeated(64) << true;
        QTest::newRow("65 emoji") << (woman + QLatin1Char(' ')).repeated(65) << true;
        QTest::newRow("500-line checklist") << QString::fromUtf8("\u2705 done\n").repeated(500) << true;
        QTest::newRow("a thousand emoji, one a line") << (woman + QStringLiteral(" met\n")).repeated(1000) << true;
        QTest::newRow("33 flags") << QString::fromUtf8("\U0001F1EB\U0001F1F7 ").repeated(33) << true;
        QTest::newRow("200 flags, ten a line") << flags(200, 10) << true;
        QTest::newRow("200 flags on one line") << flags(200, 200) << true;
        QTest::newRow("33 thumbs up with a skin tone")
            << QString::fromUtf8("\U0001F44D\U0001F3FD ").repeated(33) << true;
        QTest::newRow("200 emoji with skin tones, ten a line") << skinTones(200, 10) << true;
        QTest::newRow("200 emoji with skin tones on one line") << skinTones(200, 200) << true;
        QTest::newRow("several scripts near the size bound") << severalScripts().repeated(700).left(65000) << true;
        QTest::newRow("words of two directions")
            << QString::fromUtf8("word \u0643\u0644\u0645\u0629 ").repeated(500) << true;
        QTest::newRow("4 MB of words") << QStringLiteral("a long note ").repeated(4 * 1024 * 1024 / 12) << false;
        QTest::newRow("one paragraph of 20,000 letters") << QStringLiteral("word ").repeated(4000) << false;
        QTest::newRow("4 MB of joined emoji") << (woman + joiner).repeated(4 * 1024 * 1024 / 6) << false;
        QTest::newRow("'a' and 2 M combining marks") << QStringLiteral("a") + QString(2000000, QChar(0x301)) << false;
        QTest::newRow("'a' and 100 combining marks") << QStringLiteral("a") + QString(100, QChar(0x301)) << false;
        QTest::newRow("a thousand emoji") << (woman + QLatin1Char(' ')).repeated(1000) << false;
        QTest::newRow("8 paragraphs of alternating directions")
            << (QString::fromUtf8("a\u0628").repeated(4088) + QLatin1Char('\n')).repeated(8) << false;
    }
    void noteShowsWholeOrByItsFront()
    {
        QFETCH(QString, note);
        QFETCH(bool, whole);
        Fixture f;
        f.h->vm().updateNodeNotes(f.m["Other"], note);
        f.h->vm().recordSave({}, false);
        const MindMap before = f.h->vm().mindMap();
        f.select("Other");
        QTRY_VERIFY(f.form->isVisible());
        QCOMPARE(!f.form->notesEditor()->isHidden(), whole);
        QCOMPARE(!f.form->notesFront()->isHidden(), !whole);
        QCOMPARE(!f.form->notesTooLongLine()->isHidden(), !whole);
        if (whole) {
            QCOMPARE(f.form->notesEditor()->toPlainText(), note);
        } else {
            QVERIFY(f.form->notesEditor()->document()->isEmpty());
            QCOMPARE(f.form->notesTooLongLine()->text(), QStringLiteral("This note is too long to edit here."));
            const QString front = f.form->notesFront()->toPlainText();
            QVERIFY(!front.isEmpty());
            // Only a front the text engine lays out as cheaply as a note the field edits.
            QVERIFY(NoteLayoutBudget::affords(front, f.form->notesEditor()->font()));
            QVERIFY(f.form->notesFront()->isReadOnly());
            QVERIFY(note.startsWith(front.left(front.size() - 1))); // before a closing "…"
        }
        QCOMPARE(f.h->vm().mindMap(), before);
        QCOMPARE(f.h->snapshots(), 1);
        QVERIFY(!f.h->vm().isDirty());

        // Another change of the map shows the note as it is, and writes nothing back.
        f.h->editor.advance(1000);
        f.h->vm().updateNodeTitle(f.m["Other"], QStringLiteral("Renamed"));
        QCOMPARE(f.topic("Other").notes, note);
        QCOMPARE(f.h->snapshots(), 2);
        f.h->vm().undo();
        f.h->vm().undo();
        QCOMPARE(f.topic("Other").notes, QString());
        QVERIFY(!f.form->notesEditor()->isHidden());
        QVERIFY(f.form->notesFront()->isHidden());
        QVERIFY(f.form->notesTooLongLine()->isHidden());
        f.form->notesEditor()->setFocus();
        QTest::keyClicks(f.form->notesEditor(), "typed");
        QCOMPARE(f.topic("Other").notes, QStringLiteral("typed"));
    }

    void notesFollowAnUndoWithoutWritingBack()
    {
        Fixture f;
        f.form->notesEditor()->setFocus();
        QTest::keyClicks(f.form->notesEditor(), "first");
        QCOMPARE(f.topic().notes, QStringLiteral("first"));
        QCOMPARE(f.h->snapshots(), 1);
        f.form->notesEditor()->clearFocus();
        f.h->editor.advance(1000);
        f.h->vm().undo();
        QCOMPARE(f.form->notesEditor()->toPlainText(), QString());
        QCOMPARE(f.topic().notes, QString());
        QCOMPARE(f.h->vm().redoStack().size(), 1); // no write-back emptied the redo stack
        QCOMPARE(f.h->snapshots(), 0);
    }

    void colourWellsStoreOpaqueUpperCaseColours()
    {
        Fixture f;
        QTest::mouseClick(f.form->fillWell(), Qt::LeftButton);
        QVERIFY(f.form->fillWell()->isEditing());
        f.form->fillWell()->dialog()->setCurrentColor(QColor(0x12, 0xab, 0xcd, 100));
        QCOMPARE(f.topic().style.fill, QStringLiteral("#12ABCD"));
        f.form->fillWell()->dialog()->setCurrentColor(QColor(0x12, 0xab, 0xce));
        QCOMPARE(f.topic().style.fill, QStringLiteral("#12ABCE"));
        QCOMPARE(f.h->snapshots(), 1); // a drag through colours is one step
        f.form->fillWell()->dialog()->reject(); // cancel puts the colour back
        QCOMPARE(f.topic().style.fill, f.m.map.nodes.at(0).style.fill);
        QVERIFY(!f.form->fillWell()->isEditing());
    }

    void presetThenFillKeepsThePresetsOtherColours()
    {
        Fixture f;
        QTest::mouseClick(f.form->quickStyle()->swatch(3), Qt::LeftButton); // Forest
        QCOMPARE(f.topic().style.fill, QStringLiteral("#1E5631"));
        QCOMPARE(f.form->quickStyle()->ringed(), qsizetype(3));
        // The wells follow the map while nobody edits them.
        QCOMPARE(f.form->strokeWell()->color(), QColor(0x0D, 0x33, 0x20));
        QTest::mouseClick(f.form->fillWell(), Qt::LeftButton);
        f.form->fillWell()->dialog()->setCurrentColor(QColor(0x11, 0x22, 0x33));
        f.form->fillWell()->dialog()->accept();
        QCOMPARE(f.topic().style.fill, QStringLiteral("#112233"));
        QCOMPARE(f.topic().style.stroke, QStringLiteral("#0D3320"));
        QCOMPARE(f.topic().style.textColor, QStringLiteral("#FFFFFF"));
        QCOMPARE(f.form->quickStyle()->ringed(), std::nullopt);
    }

    void deleteTopicIsOneStep()
    {
        Fixture f;
        const MindMap before = f.h->vm().mindMap();
        QTest::mouseClick(f.form->deleteButton(), Qt::LeftButton);
        QVERIFY(!f.h->vm().nodeWithID(f.m["Topic"]));
        QVERIFY(f.h->vm().mindMap().edges.isEmpty());
        QVERIFY(f.h->vm().mindMap().relationships.isEmpty());
        QVERIFY(f.h->vm().selectedNodeIDs().isEmpty());
        QCOMPARE(f.h->snapshots(), 1);
        f.h->vm().undo();
        QCOMPARE(f.h->vm().mindMap(), before);
    }
};

QTEST_MAIN(NodeInspectorTest)
#include "tst_NodeInspector.moc"
