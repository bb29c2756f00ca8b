/*
 * Drives the node inspector form through real key presses, mouse clicks, pastes, drops and input
 * method events, and checks what reaches the map through the harness's view model: the stored
 * topic fields, the count of undo snapshots and the dirty flag. Each test builds a fresh Fixture,
 * whose form pointer is fetched again on every selection change. Picture tests hold every picture
 * thread with BusyWorkers to show that reads leave the window's thread. Note tests compare the
 * lines the Notes field shows with those a fresh NoteField shows for the stored note, so every
 * kind of break and the layout budget are checked from both sides.
 */
#include "EastAsianProse.h"
#include "FifoTrap.h"
#include "FlatPng.h"
#include "HostilePictures.h"
#include "InspectorTestSupport.h"
#include "ProcessMemory.h"
#include "RightToLeftProse.h"
#include "draw/DecodingThreads.h"
#include "draw/TopicImages.h"
#include "editor/PictureLoading.h"
#include "inspector/BadgeChoices.h"
#include "inspector/ColorWell.h"
#include "inspector/EmojiPicker.h"
#include "inspector/NodeImageSection.h"
#include "inspector/NodeInspector.h"
#include "inspector/NoteField.h"
#include "inspector/NoteFront.h"
#include "inspector/NoteLayoutBudget.h"
#include "inspector/StyleSamplerRow.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

// The form of one topic: every control edits the topic through the editor with its undo rule.
class NodeInspectorTest : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        // The map the harness is built from; its operator[] gives a topic's id by name, which the
        // tests use to select, edit and read topics back.
        NamedMap m;
        // Owns the view model, the editor clock, the pending image answer and the record of opened
        // links; it is made only once the map is complete.
        std::unique_ptr<InspectorHarness> h;
        // Refreshed by select and nowhere else, so a test that changes the selection must go
        // through select before it uses the form.
        NodeInspector *form = nullptr;
        Fixture()
        {
            // Three topics at separate places; only Topic and Child share an edge, and Other
            // reaches Topic by a relationship, so deleting Topic removes one of each.
            m.topic("Topic", 100, 100).topic("Child", 300, 100).topic("Other", 100, 300);
            m.edge("Topic", "Child");
            // A relationship from Other to Topic with a new id and a grey colour; the empty braces
            // leave its remaining fields at their defaults.
            m.map.relationships.append(Relationship { QUuid::createUuid(), m["Other"], m["Topic"], {}, "#888888", {} });
            // The harness takes the finished map, so m.map keeps the map as first built; the
            // colour well test reads it for the fill Topic started with.
            h = std::make_unique<InspectorHarness>(m.map);
            // Topic starts selected, so a test's form edits Topic unless it selects another topic.
            select("Topic");
        }
        void select(const QString &name)
        {
            h->vm().setSelectedNodeIDs(OrderedIdSet { m[name] });
            form = h->panel<NodeInspector>();
        }
        // Reads the topic back from the view model rather than m.map, so it sees every edit, undo
        // and redo; with no name it reads Topic.
        Node topic(const QString &name = QStringLiteral("Topic")) const { return topicOf(h->vm(), m[name]); }
    };

    // A note of count flags, of 40 countries, perLine to a line.
    static QString flags(int count, int perLine)
    {
        // Two letters per country, read at offset i % 40 * 2, so the sequence starts over after 40
        // flags; for i = 41 the letters at offsets 2 and 3 are used.
        const QString countries
            = QStringLiteral("FRDEITESPTNLBECHATSENODKFIIEGBUSCAMXBRARCLPECOJPCNKRINAUNZZAEGNGKEMATRGRPLCZHURO");
        QString note;
        for (int i = 0; i < count; ++i) {
            const QStringView code = QStringView(countries).mid(i % 40 * 2, 2);
            // Each capital letter maps to a regional indicator symbol counted from U+1F1E6 for A,
            // and two of them form one flag, which takes four UTF-16 code units.
            const char32_t pair[]
                = { char32_t(0x1F1E6 + code[0].unicode() - 'A'), char32_t(0x1F1E6 + code[1].unicode() - 'A') };
            // Flags are separated by a space, and every perLine-th one ends its line instead; a
            // perLine above count writes no line feed at all, while perLine equal to count ends
            // the note with one.
            note += QString::fromUcs4(pair, 2) + QLatin1Char(i % perLine == perLine - 1 ? '\n' : ' ');
        }
        return note;
    }

    // A note of count emoji with a skin tone, 35 different ones, perLine to a line.
    static QString skinTones(int count, int perLine)
    {
        QString note;
        for (int i = 0; i < count; ++i) {
            // The base advances every five emoji through seven code points while the modifier
            // cycles through the five skin tone modifiers from U+1F3FB, so the pairs repeat after
            // 35; for i = 12 the base is 0x1F44A + 2 and the tone 0x1F3FB + 2.
            const char32_t emoji[] = { char32_t(0x1F44A + i / 5 % 7), char32_t(0x1F3FB + i % 5) };
            note += QString::fromUcs4(emoji, 2) + QLatin1Char(i % perLine == perLine - 1 ? '\n' : ' ');
        }
        return note;
    }

    // One line of words in several scripts ending in a line feed; the note rows repeat it as
    // lines, or replace the line feed with a space to make one long paragraph.
    static QString severalScripts()
    {
        return QString::fromUtf8("English words, \u0440\u0443\u0441\u0441\u043a\u0438\u0435 "
                                 "\u0441\u043b\u043e\u0432\u0430, \u03b5\u03bb\u03bb\u03b7\u03bd\u03b9"
                                 "\u03ba\u03ac, \u05e2\u05d1\u05e8\u05d9\u05ea, \u0627\u0644\u0639\u0631"
                                 "\u0628\u064a\u0629, \u0939\u093f\u0928\u094d\u0926\u0940, \u4e2d\u6587, "
                                 "\u65e5\u672c\u8a9e \u304b\u306a, \ud55c\uad6d\uc5b4.\n");
    }

    // Sentences of right-to-left text with prices, dates, Arabic digits, a percentage, a time.
    static QString arabicPrices()
    {
        // Ends in a space, so repeated copies stay separate words and together make one paragraph.
        return QString::fromUtf8("\u0627\u0644\u0633\u0639\u0631 12.50 $ \u0641\u064a 2024/05/12\u060c \u0648 "
                                 "\u0661\u0662\u066b\u0665 \u0631\u064a\u0627\u0644 (15%) ");
    }

    // A sentence with a price, a date and a time; like arabicPrices it ends in a space, so repeats
    // form one paragraph.
    static QString hebrewPrices()
    {
        return QString::fromUtf8(
            "\u05d4\u05de\u05d7\u05d9\u05e8 \u20aa49.90 \u05d1-12/05/2024, \u05e9\u05e2\u05d4 10:30 ");
    }

    // Chooses a row as a user does: it opens the popup and clicks the centre of that row's
    // rectangle in the list's viewport, so the combo reacts as to a real choice rather than to a
    // direct setCurrentIndex.
    static void chooseRow(QComboBox *combo, int row)
    {
        combo->showPopup();
        QAbstractItemView *view = combo->view();
        const QRect r = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    }

    // Writes a solid RGB32 PNG of the given size into dir and returns its path, which the picture
    // tests pass as the file dialog's answer.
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
        // Starts one blocking task per thread the pool allows; each releases m_started and then
        // waits on m_held, and the constructor waits for all of them to have started, so when it
        // returns no thread is left free for a picture read.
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
        // Calling letGo twice is harmless: the first call sets m_count to zero, so the destructor
        // releases nothing more and only waits.
        ~BusyWorkers() { letGo(); }
        void letGo()
        {
            // Releases exactly as many permits as tasks are waiting, then waits until the pool has
            // run every queued task, including a picture read queued behind the held ones.
            m_held.release(std::exchange(m_count, 0));
            PictureLoading::threads().waitForDone();
        }

    private:
        // Declared before the semaphores and set from mostThreads; it is zero after letGo.
        int m_count;
        // Counts started tasks; the constructor takes m_count of them at once.
        QSemaphore m_started;
        // Starts empty, so every held task blocks until letGo releases one permit per task.
        QSemaphore m_held;
    };

private slots:
    void typingFourCharactersIsOneStep()
    {
        Fixture f;
        // Advancing the clock by 10000 puts the first key outside any earlier edit's window, so
        // the four keys, all at the same clock, fold into one snapshot that one undo takes back.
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
        // The 1000 on the clock separates the two bold clicks into two steps; the italic click
        // that follows without advancing joins the second.
        f.h->editor.advance(1000);
        QTest::mouseClick(f.form->boldButton(), Qt::LeftButton);
        // The second click restores the whole style, not only the flag.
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
        // Each row is a picker index with the badge's stored text; row 3 holds priority3, which is
        // never chosen here, so every choice changes the badge, and row 0 clears it.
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
        // Setting the badge through the view model moves the picker to row 3 with no user choice.
        QCOMPARE(f.form->badgePicker()->currentIndex(), 3);
        chooseRow(f.form->badgePicker(), row);
        // A missing badge compares as an empty string, which the No Badge row expects.
        QCOMPARE(f.topic().badge ? enumToText(*f.topic().badge) : QString(), stored);
        QCOMPARE(f.h->snapshots(), 2); // setBadge above, then the choice
        QCOMPARE(f.form->badgePicker()->currentText(), BadgeChoices::all().at(row).label);
        chooseRow(f.form->badgePicker(), row); // the same row again changes nothing
        QCOMPARE(f.h->snapshots(), 2);
    }

    void emojiIsSavedLikeAnyEdit()
    {
        Fixture f;
        // Recording a save makes the map clean, so the emoji must make it dirty again.
        f.h->vm().recordSave({}, false);
        // After the advance the clock differs from the save's, so updatedAt matching it shows the
        // edit stamped the map.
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
        // Because the clear joined the choice's step, one undo takes both back and leaves no
        // emoji.
        f.h->vm().undo();
        QCOMPARE(f.topic().emoji, std::nullopt); // back to before the emoji was chosen
    }

    void linkField_data()
    {
        // Every row stores the text and shows the open button; only what is opened differs: a
        // missing scheme opens as https, a capitalised URL opens lower-cased, and a file URL or
        // blank text opens nothing.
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
        // The open button stays hidden while the topic has no link.
        QVERIFY(f.form->openLinkButton()->isHidden());
        f.form->linkField()->setFocus();
        QTest::keyClicks(f.form->linkField(), typed);
        QCOMPARE(f.topic().url.has_value(), stored);
        QCOMPARE(f.topic().url.value_or(QString()), typed); // kept exactly as typed
        QCOMPARE(!f.form->openLinkButton()->isHidden(), button);
        // The button is clicked even for a refused link; the harness records in openedLinks
        // whatever the form asks to open.
        QTest::mouseClick(f.form->openLinkButton(), Qt::LeftButton);
        QCOMPARE(f.h->openedLinks, opened.isEmpty() ? QList<QUrl> {} : QList<QUrl> { QUrl(opened) });
        // Clearing the field leaves no link at all rather than an empty one, and hides the button
        // again.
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
        // Answers the file dialog the click opened; an 800x200 picture is stored at 400x100 and
        // shown in an 80x20 thumbnail, all at the same 4:1 ratio.
        f.h->pendingImageAnswer(QUrl::fromLocalFile(pngFile(f.h->editor.dir, "wide.png", QSize(800, 200))));
        // Waited for, because the picture is read off the window's thread.
        QTRY_VERIFY(f.topic().imageData);
        QCOMPARE(
            QImage::fromData(QByteArray::fromBase64(f.topic().imageData->toLatin1()), "PNG").size(), QSize(400, 100));
        QVERIFY(image->showsImage());
        QCOMPARE(image->thumbnail()->size(), QSize(80, 20));
        // The pixmap can arrive after the thumbnail has its size, so it is waited for as well.
        QTRY_VERIFY(!image->thumbnail()->pixmap().isNull());
        QCOMPARE(f.h->snapshots(), 1);

        QTest::mouseClick(image->replaceButton(), Qt::LeftButton);
        f.h->pendingImageAnswer(QUrl()); // cancelled
        QCOMPARE(f.h->snapshots(), 1);

        // Removing is a step of its own: imageData goes back to absent and the snapshot count
        // reaches two.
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
        // meanwhile names what happens while the read is held: nothing, Other selected, or Topic
        // deleted; readable false swaps the PNG for a text file under a .jpg name.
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
        // For the unreadable row the path becomes a .jpg holding text, so the read fails only once
        // a worker gets to it.
        if (!readable) {
            QFile file(f.h->editor.dir.filePath("chosen.jpg"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture");
            path = file.fileName();
        }
        // Held from before the click, so no worker can take the read until letGo.
        BusyWorkers workers;
        QTest::mouseClick(f.form->imageSection()->addButton(), Qt::LeftButton);
        f.h->pendingImageAnswer(QUrl::fromLocalFile(path));
        QVERIFY2(!f.topic().imageData, "the picture was read on the window's thread");
        QVERIFY(f.form->imageSection()->errorLabel()->isHidden());
        bool answered = false;
        // A zero-delay timer on the form firing shows the event loop keeps running while the read
        // waits.
        QTimer::singleShot(0, f.form, [&answered] { answered = true; });
        QTRY_VERIFY(answered);
        // Nothing has been written yet, not even a step.
        QCOMPARE(f.h->snapshots(), 0);

        if (meanwhile == "select")
            f.select("Other");
        else if (meanwhile == "delete")
            f.h->vm().deleteNodes({ f.m["Topic"] });
        // Taken after the meanwhile action, since deleting Topic adds a step of its own; the
        // picture may add at most one on top.
        const qsizetype steps = f.h->snapshots();
        workers.letGo();
        if (meanwhile == "delete") {
            // Delivers any result the finished read posted, so a write to the deleted topic would
            // show by now.
            QCoreApplication::sendPostedEvents();
            QCOMPARE(f.h->snapshots(), steps);
            // Undo brings Topic back as it was before the delete, and the picture still must not
            // have reached it.
            f.h->vm().undo();
            QVERIFY(!f.topic().imageData);
        } else if (readable) {
            QTRY_VERIFY(f.topic().imageData);
            QCOMPARE(f.h->snapshots(), steps + 1);
            // Selecting Other did not send the picture to Other.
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
        // The click happens with Topic selected; the selection then moves before the dialog
        // answers, yet the picture must still go to Topic.
        QTest::mouseClick(f.form->imageSection()->addButton(), Qt::LeftButton);
        f.select("Other");
        f.h->pendingImageAnswer(QUrl::fromLocalFile(pngFile(f.h->editor.dir, "a.png", QSize(30, 20))));
        QTRY_VERIFY(f.topic("Topic").imageData);
        QVERIFY(!f.topic("Other").imageData);
    }

    void unreadableImageIsReportedAndChangesNothing()
    {
        Fixture f;
        // The file has a picture's name but text inside; the error shows while neither the topic
        // nor the undo history changes.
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
        // Keeps the first 30 bytes of a real WebP, so its header is recognised, and fills the rest
        // with 200 junk bytes.
        QTest::newRow("WebP with a damaged body")
            << QStringLiteral("photo.webp") << webp.first(30) + QByteArray(200, 'x');
        QByteArray tiff;
        QBuffer tiffBuffer(&tiff);
        tiffBuffer.open(QIODevice::WriteOnly);
        image.save(&tiffBuffer, "TIFF");
        // Half of a real TIFF, so reading fails partway through the body.
        QTest::newRow("TIFF cut short") << QStringLiteral("scan.tif") << tiff.first(tiff.size() / 2);
        // HostilePictures builds the bytes; only the screen size it claims, 5700x5700, is chosen
        // here.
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
        // After the failure the form still offers Add Image, shows no picture and gives a
        // non-empty reason, with nothing written.
        QTRY_VERIFY(!f.form->imageSection()->errorLabel()->isHidden());
        QCOMPARE(f.h->snapshots(), 0);
        QVERIFY(!f.topic().imageData);
        QVERIFY(!f.form->imageSection()->showsImage());
        QVERIFY(!f.form->imageSection()->addButton()->isHidden());
        QVERIFY(!f.form->imageSection()->errorLabel()->text().isEmpty());
    }

    // A topic whose picture would cost far more to decode than its bytes shows the "Add Image..."
    // form, as one that does not decode does, and nothing decodes it; so does one whose header
    // is sound but whose decode is refused, once refused.
    void costlyPictureShowsTheAddForm_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("costly by its header") << HostilePictures::jpegHeader(QSize(12000, 12000), true);
        QTest::newRow("image data failing its checksum")
            << HostilePictures::pngWithImageDataChecksumWrong(QSize(300, 300));
    }
    void costlyPictureShowsTheAddForm()
    {
        QFETCH(QByteArray, bytes);
        Fixture f;
        const QString data = QString::fromLatin1(bytes.toBase64());
        // Writes the bytes straight into the map, past the dialog and the picture read, so only
        // the form's own decode meets them.
        f.h->vm().editNode(f.m["Topic"], false, [&](Node &n) { n.imageData = data; });
        // Waited for, since a decode that is refused can be reported after the form first shows.
        QTRY_VERIFY(!f.form->imageSection()->showsImage());
        QVERIFY(!f.form->imageSection()->addButton()->isHidden());
        // The map keeps the bytes exactly as they were written.
        QCOMPARE(f.topic().imageData, data);
    }

    // The reason quotes the file's name: a name holding markup that names a pipe as a picture
    // shows as written, and nothing reads the pipe.
    void imageErrorShowsTheFileNameAsWritten()
    {
        Fixture f;
        FifoTrap trap;
        // Each slash becomes its HTML character reference, so the whole markup stays within one
        // file name and only a label reading rich text would turn it back into a path.
        const QString name = QStringLiteral("Scan ") + trap.imageMarkup().replace(QLatin1Char('/'), "&#47;");
        QTest::mouseClick(f.form->imageSection()->addButton(), Qt::LeftButton);
        // No file is written at this path here, so the read fails and the reason quotes the name.
        f.h->pendingImageAnswer(QUrl::fromLocalFile(f.h->editor.dir.filePath(name)));
        const QLabel *error = f.form->imageSection()->errorLabel();
        QTRY_VERIFY(error->isVisible());
        // Plain text format is what keeps the label from reading the markup in the name.
        QCOMPARE(error->textFormat(), Qt::PlainText);
        QVERIFY(error->text().contains(name));
        QVERIFY(!trap.wasOpened());
    }

    void undecodableImageDataShowsTheAddForm_data()
    {
        // Data that is not base64, base64 of text, empty data and an SVG; the form shows none of
        // them as a picture.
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
        // Checked without waiting, so this verdict is reached as soon as the form shows.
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
        // Empties the shared decoder so no earlier result can serve the preview without a fresh
        // decode.
        TopicImages::shared().clear();
        // The peak is measured from here, after the data is built, so only the preview's decode
        // counts.
        QVERIFY(ProcessMemory::resetPeak());
        const qint64 before = ProcessMemory::residentBytes();

        f.select("Other");
        NodeImageSection *image = f.form->imageSection();
        QVERIFY(image->showsImage());
        QCOMPARE(image->thumbnail()->size(), QSize(60, 60));
        // Decoding runs through every row of the picture: on a busy machine that takes a while.
        QTRY_VERIFY_WITH_TIMEOUT(!image->thumbnail()->pixmap().isNull(), 60000);
        const qint64 growth = ProcessMemory::peakBytes() - before;
        // 32 MB is about a quarter of a whole decode, so staying under it shows the decode worked
        // at the preview's size.
        QVERIFY2(growth < 32 * 1024 * 1024, qPrintable(QStringLiteral("grew by %1 MB").arg(growth >> 20)));

        // The pixel size the preview asks for: 60x60 scaled by the device pixel ratio, so 120x120
        // at a ratio of 2.
        const QSize pixels = (QSizeF(60, 60) * image->devicePixelRatioF()).toSize();
        bool pending = true;
        // Asking the shared decoder for the same data and size finds the preview's own result
        // ready.
        const QImage decoded = TopicImages::shared().pictureIfReady(data, pixels, &pending);
        QVERIFY(!pending); // the preview's own request, already answered
        QCOMPARE(decoded.size(), pixels);
        const QImage shown = image->thumbnail()->pixmap().toImage();
        // The centre pixel has the flat colour, so the shown pixmap came from this picture's
        // decode.
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(0x30, 0x80, 0xC0));
    }

    // A note the editor lays out at once shows whole and edits, however many emoji it holds
    // across its lines; one too costly to lay out (too long, a paragraph too long, a cluster of
    // endless joined emoji or accents, a paragraph of too many colour glyphs or runs of one
    // direction and script) shows its first lines, read-only, with a line saying so. Showing
    // either changes nothing in the map, and a later change of the note shows as the note then is.
    void noteShowsWholeOrByItsFront_data()
    {
        QTest::addColumn<QString>("note");
        // whole is true when the Notes field must show the note, false when only the front and the
        // too-long line show.
        QTest::addColumn<bool>("whole");
        const QString woman = QString::fromUtf8("\xF0\x9F\x91\xA9");
        const QString joiner(QChar(0x200D));
        QTest::newRow("short note") << "First line\nSecond line" << true;
        QTest::newRow("a thousand lines")
            << QStringLiteral("A line of the note, of some words.\n").repeated(1000) << true;
        QTest::newRow("emoji beside words")
            << (woman + QStringLiteral(" met ") + woman + joiner + woman).repeated(21) << true;
        // 64 and 65 spaced emoji both stay whole, as do a thousand on lines of their own; a
        // thousand in one paragraph does not.
        QTest::newRow("64 emoji") << (woman + QLatin1Char(' ')).repeated(64) << true;
        QTest::newRow("65 emoji") << (woman + QLatin1Char(' ')).repeated(65) << true;
        QTest::newRow("500-line checklist") << QString::fromUtf8("\u2705 done\n").repeated(500) << true;
        QTest::newRow("a thousand emoji, one a line") << (woman + QStringLiteral(" met\n")).repeated(1000) << true;
        // Each flag is four code units; 33 flags, and 200 on one line, stay whole, while the paste
        // test finds 300 in one paragraph too costly.
        QTest::newRow("33 flags") << QString::fromUtf8("\U0001F1EB\U0001F1F7 ").repeated(33) << true;
        QTest::newRow("200 flags, ten a line") << flags(200, 10) << true;
        QTest::newRow("200 flags on one line") << flags(200, 200) << true;
        QTest::newRow("33 thumbs up with a skin tone")
            << QString::fromUtf8("\U0001F44D\U0001F3FD ").repeated(33) << true;
        QTest::newRow("200 emoji with skin tones, ten a line") << skinTones(200, 10) << true;
        QTest::newRow("200 emoji with skin tones on one line") << skinTones(200, 200) << true;
        // Cut to 65,000 code units, just under the 65,536 that the line break row of
        // keyPastTheBudgetShowsTheFront fills exactly.
        QTest::newRow("several scripts near the size bound") << severalScripts().repeated(700).left(65000) << true;
        QTest::newRow("words of two directions")
            << QString::fromUtf8("word \u0643\u0644\u0645\u0629 ").repeated(500) << true;
        QTest::newRow("nine scripts in one paragraph") << severalScripts().replace(u'\n', u' ').repeated(60) << true;
        QTest::newRow("prices and dates in Arabic text") << arabicPrices().repeated(100) << true;
        QTest::newRow("prices and dates in Arabic text, a line each") << (arabicPrices() + u'\n').repeated(500) << true;
        QTest::newRow("prices and dates in Hebrew text") << hebrewPrices().repeated(150) << true;
        // Paragraphs of about 8,000 stay whole: keyPastTheBudgetShowsTheFront treats 8,192 as the
        // longest paragraph allowed, and 20,000 letters in one paragraph are refused below.
        QTest::newRow("Japanese prose, a paragraph of 8,000") << EastAsianProse::japanese(8000) << true;
        QTest::newRow("Japanese prose, 8 paragraphs")
            << (EastAsianProse::japanese(8000) + QLatin1Char('\n')).repeated(8) << true;
        QTest::newRow("Han and Hiragana taking turns, a paragraph of 8,176")
            << QString::fromUtf8("\u65e5\u306e").repeated(4088) << true;
        QTest::newRow("Chinese with Latin words, a paragraph of 8,000")
            << EastAsianProse::chineseWithLatin(8000) << true;
        QTest::newRow("Korean with Han, a paragraph of 8,000") << EastAsianProse::koreanWithHan(8000) << true;
        QTest::newRow("Arabic prose with dates and prices, a paragraph of 8,192")
            << RightToLeftProse::arabic(8192) << true;
        QTest::newRow("Hebrew prose with dates and prices, a paragraph of 8,192")
            << RightToLeftProse::hebrew(8192) << true;
        QTest::newRow("Hebrew and Arabic with English words, 8 paragraphs of 8,000")
            << (RightToLeftProse::mixed(8000) + QLatin1Char('\n')).repeated(8) << true;
        // Each word is 16 pairs of letters in two directions plus a space, 33 units, and 248 of
        // them make 8,184.
        QTest::newRow("words of 32 letters of two directions, a paragraph of 8,184")
            << (QString::fromUtf8("a\u0628").repeated(16) + QLatin1Char(' ')).repeated(248) << true;
        // 349,525 copies of a 12-unit phrase: 4,194,300 code units, far past the note's size
        // bound.
        QTest::newRow("4 MB of words") << QStringLiteral("a long note ").repeated(4 * 1024 * 1024 / 12) << false;
        QTest::newRow("one paragraph of 20,000 letters") << QStringLiteral("word ").repeated(4000) << false;
        // The emoji is a surrogate pair and the joiner one unit, so each copy is three units, all
        // chained into one endless cluster.
        QTest::newRow("4 MB of joined emoji") << (woman + joiner).repeated(4 * 1024 * 1024 / 6) << false;
        QTest::newRow("'a' and 2 M combining marks") << QStringLiteral("a") + QString(2000000, QChar(0x301)) << false;
        // Even 100 marks on one letter are refused, though the note is only 101 code units.
        QTest::newRow("'a' and 100 combining marks") << QStringLiteral("a") + QString(100, QChar(0x301)) << false;
        QTest::newRow("a thousand emoji") << (woman + QLatin1Char(' ')).repeated(1000) << false;
        // Each paragraph changes direction at every letter for 8,176 units; eight of them are
        // refused, while eight mixed paragraphs of 8,000 above stay whole, so the number of
        // direction runs counts beyond the length.
        QTest::newRow("8 paragraphs of alternating directions")
            << (QString::fromUtf8("a\u0628").repeated(4088) + QLatin1Char('\n')).repeated(8) << false;
        QTest::newRow("8 paragraphs of alternating digits and Arabic letters")
            << (QString::fromUtf8("1\u0628").repeated(4088) + QLatin1Char('\n')).repeated(8) << false;
        QTest::newRow("8 paragraphs of alternating digits and Hebrew letters")
            << (QString::fromUtf8("1\u05d0").repeated(4088) + QLatin1Char('\n')).repeated(8) << false;
        QTest::newRow("8 paragraphs of alternating Arabic digits and Latin letters")
            << (QString::fromUtf8("\u0661a").repeated(4088) + QLatin1Char('\n')).repeated(8) << false;
        // Alternating Latin with another script changes the run at every letter even in one
        // direction.
        QTest::newRow("8 paragraphs of alternating Latin and Cyrillic letters")
            << (QString::fromUtf8("a\u0430").repeated(4088) + QLatin1Char('\n')).repeated(8) << false;
        QTest::newRow("8 paragraphs of alternating Latin and Greek letters")
            << (QString::fromUtf8("a\u03b1").repeated(4088) + QLatin1Char('\n')).repeated(8) << false;
        QTest::newRow("8 paragraphs of alternating Latin and Hangul letters")
            << (QString::fromUtf8("a\ud55c").repeated(4088) + QLatin1Char('\n')).repeated(8) << false;
    }
    void noteShowsWholeOrByItsFront()
    {
        QFETCH(QString, note);
        QFETCH(bool, whole);
        Fixture f;
        // The note is written and then saved before Other is shown, so showing it must leave the
        // map equal, clean and at one step.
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
            // The field holds nothing while the front shows, so the whole note is never laid out.
            QVERIFY(f.form->notesEditor()->document()->isEmpty());
            QCOMPARE(f.form->notesTooLongLine()->text(), QStringLiteral("This note is too long to edit here."));
            const QString front = f.form->notesFront()->toPlainText();
            QVERIFY(!front.isEmpty());
            // Only a front the text engine lays out as cheaply as a note the field edits.
            QVERIFY(NoteLayoutBudget::affords(front, f.form->notesEditor()->font()));
            // The front takes no edits; keys typed into it never change the note.
            QVERIFY(f.form->notesFront()->isReadOnly());
            QVERIFY(note.startsWith(front.left(front.size() - 1))); // before a closing "…"
        }
        QCOMPARE(f.h->vm().mindMap(), before);
        QCOMPARE(f.h->snapshots(), 1);
        QVERIFY(!f.h->vm().isDirty());

        // Another change of the map shows the note as it is, and writes nothing back.
        f.h->editor.advance(1000);
        // Renaming Other a second step later must not write the note back, whether it shows whole
        // or by its front.
        f.h->vm().updateNodeTitle(f.m["Other"], QStringLiteral("Renamed"));
        QCOMPARE(f.topic("Other").notes, note);
        QCOMPARE(f.h->snapshots(), 2);
        // Two undos take back the rename and then the note itself, leaving it empty, so the field
        // shows again and takes typing.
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

    // Where the Notes field's document holds the note's code unit at: a CR LF is one separator.
    static int documentPosition(const QString &note, qsizetype at)
    {
        // Subtracts one for each CR LF before at: for "a\r\nb" and at 4, one pair lies before it,
        // giving position 3.
        return int(at - note.left(at).count(QStringLiteral("\r\n")));
    }

    // An offset of the note near its middle that does not split a CR LF.
    static qsizetype middleOf(const QString &note)
    {
        // For "ab\r\ncd" the half is 3, between the CR and the LF, so it moves to 4, after the
        // pair.
        qsizetype at = note.size() / 2;
        if (at > 0 && note.at(at - 1) == u'\r' && at < note.size() && note.at(at) == u'\n')
            ++at;
        return at;
    }

    // The Notes field of the topic "Other", holding note, with the focus as a click gives it.
    static QPlainTextEdit *noteField(Fixture &f, const QString &note)
    {
        // Written through the view model before the selection, so the field shows the note as the
        // map holds it; the focus lets key clicks reach the field.
        f.h->vm().updateNodeNotes(f.m["Other"], note);
        f.select("Other");
        QPlainTextEdit *field = f.form->notesEditor();
        field->setFocus();
        return field;
    }

    static void selectNote(QPlainTextEdit *field, const QString &note, qsizetype from, qsizetype to)
    {
        // Both ends are note offsets converted to document positions, so a CR LF counts once; from
        // becomes the anchor and to the cursor.
        QTextCursor cursor = field->textCursor();
        cursor.setPosition(documentPosition(note, from));
        cursor.setPosition(documentPosition(note, to), QTextCursor::KeepAnchor);
        field->setTextCursor(cursor);
    }

    // Notes as other tools and web pages write them: the field edits each, and every character
    // the user did not touch stays as it was.
    static void notesOfEveryBreak()
    {
        // Shared as the data of three tests; the rows mix CR LF, lone CR, line and paragraph
        // separators, the noncharacters U+FDD0 and U+FDD1, object replacement characters, tabs and
        // no-break spaces.
        QTest::addColumn<QString>("note");
        QTest::newRow("French no-break spaces")
            << QString::fromUtf8("Bonjour\u00a0! Prix\u00a0: 10\u00a0€ ; vraiment\u00a0?");
        QTest::newRow("the note of the window")
            << QString::fromUtf8("Bonjour\u00a0! Prix\u00a0: 10\u00a0€\r\nline two\u2028same paragraph");
        QTest::newRow("CR LF lines") << QStringLiteral("line one\r\nline two\r\n\r\nline four\r\n");
        QTest::newRow("lone CR") << QStringLiteral("one\rtwo\r\rthree");
        QTest::newRow("line separators") << QString::fromUtf8("one\u2028two\u2028three");
        QTest::newRow("paragraph separators") << QString::fromUtf8("one\u2029two\u2029three");
        QTest::newRow("U+FDD0 and U+FDD1") << QString::fromUtf8("one\uFDD0two\uFDD1three");
        QTest::newRow("object replacement") << QString::fromUtf8("one\uFFFCtwo\uFFFC");
        QTest::newRow("tabs") << QStringLiteral("a\tb\t\tc\n\td");
        QTest::newRow("every break at once")
            << QString::fromUtf8("a\r\nb\rc\nd\u2029e\uFDD0f\u2028g\u00a0h\r\n\ri\n\r\nj");
        QTest::newRow("no line feed at the end") << QStringLiteral("first line\nlast line");
    }

    void typingChangesOnlyWhatWasTyped_data() { notesOfEveryBreak(); }
    void typingChangesOnlyWhatWasTyped()
    {
        QFETCH(QString, note);
        Fixture f;
        QPlainTextEdit *field = noteField(f, note);
        // Counts writes to the map, so each key that changes the note must make exactly one.
        QSignalSpy writes(&f.h->vm(), &MindMapViewModel::mindMapChanged);
        const qsizetype middle = middleOf(note);
        selectNote(field, note, middle, middle);
        QTest::keyClicks(field, "x");
        // The note's own units on either side of the insertion stay exactly as they were.
        QString expected = note.left(middle) + u'x' + note.mid(middle);
        QCOMPARE(f.topic("Other").notes, expected);
        QCOMPARE(writes.size(), 1);

        field->moveCursor(QTextCursor::End);
        QTest::keyClicks(field, "yz");
        expected += QStringLiteral("yz");
        QCOMPARE(f.topic("Other").notes, expected);
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClicks(field, "w");
        // Return and Shift+Return both store a plain line feed at the end of the note.
        QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
        expected += QStringLiteral("\nw\n");
        QCOMPARE(f.topic("Other").notes, expected);

        QTest::keyClick(field, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        // Ctrl+Home then Delete removes the note's first code unit.
        expected.remove(0, 1);
        QCOMPARE(f.topic("Other").notes, expected);
        QCOMPARE(writes.size(), 7); // one write for each key that changed the note
    }

    // A paste replaces the selection with the text exactly as the clipboard holds it, breaks
    // and all (the field shows each break as a new line); copying from the field gives the
    // note's own text back.
    void pasteReplacesOnlyTheSelection_data() { notesOfEveryBreak(); }
    void pasteReplacesOnlyTheSelection()
    {
        QFETCH(QString, note);
        Fixture f;
        QPlainTextEdit *field = noteField(f, note);
        QSignalSpy writes(&f.h->vm(), &MindMapViewModel::mindMapChanged);
        // from sits two units in, moved past a LF when it would fall between a CR and its LF; to
        // lies near the middle and never before from.
        qsizetype from = std::min<qsizetype>(2, note.size());
        if (from > 0 && note.at(from - 1) == u'\r' && note.at(from) == u'\n')
            ++from;
        const qsizetype to = std::max(from,
            middleOf(note) + 1 < note.size() && note.at(middleOf(note)) == u'\n' && note.at(middleOf(note) - 1) == u'\r'
                ? middleOf(note) + 1
                : middleOf(note));
        // The paste carries a no-break space, a CR LF, a paragraph separator, a lone CR and a line
        // separator, each of which must be stored as it is.
        const QString pasted = QString::fromUtf8("P\u00a0:\r\nQ\u2029R\rS\u2028");
        QApplication::clipboard()->setText(pasted);
        selectNote(field, note, from, to);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QString expected = note.left(from) + pasted + note.mid(to);
        QCOMPARE(f.topic("Other").notes, expected);
        QCOMPARE(writes.size(), 1);

        QTest::keyClicks(field, "t"); // right after the paste
        // The key lands right after the paste, at from plus the paste's length in the note's
        // units.
        expected.insert(from + pasted.size(), u't');
        QCOMPARE(f.topic("Other").notes, expected);

        field->selectAll();
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        // Copying the whole field gives the stored note with its own breaks, not the field's form
        // of them.
        QCOMPARE(QApplication::clipboard()->text(), expected);
    }

    // The field's own undo and redo (Ctrl+Z and Ctrl+Shift+Z in it) give the note back exactly
    // as it was at each step, separators and all.
    void fieldUndoGivesTheNoteBack_data() { notesOfEveryBreak(); }
    void fieldUndoGivesTheNoteBack()
    {
        QFETCH(QString, note);
        Fixture f;
        QPlainTextEdit *field = noteField(f, note);
        // Three undoable steps follow: deleting everything, typing "new", which the field's undo
        // keeps as one step, and Return.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QCOMPARE(f.topic("Other").notes, QString());
        QTest::keyClicks(field, "new");
        QTest::keyClick(field, Qt::Key_Return);
        const auto key = [field](Qt::KeyboardModifiers modifiers) { QTest::keyClick(field, Qt::Key_Z, modifiers); };
        // One undo takes back the line feed; two more restore the empty note and then the
        // original.
        key(Qt::ControlModifier);
        QCOMPARE(f.topic("Other").notes, QStringLiteral("new"));
        key(Qt::ControlModifier);
        key(Qt::ControlModifier);
        QCOMPARE(f.topic("Other").notes, note);
        // Redo replays the same steps: first the deletion, then "new" and its line feed.
        key(Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.topic("Other").notes, QString());
        key(Qt::ControlModifier | Qt::ShiftModifier);
        key(Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.topic("Other").notes, QStringLiteral("new\n"));
        // Three undos take the note back to its original once more.
        key(Qt::ControlModifier);
        key(Qt::ControlModifier);
        key(Qt::ControlModifier);
        QCOMPARE(f.topic("Other").notes, note);

        // A line joined and split again at a break keeps what the break stands for.
        const qsizetype middle = middleOf(note);
        // Backspace at the middle joins two lines or removes one character; the undo must bring
        // back the exact break form that was there.
        selectNote(field, note, middle, middle);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.topic("Other").notes, note);
    }

    // The lines a Notes field shows.
    static QStringList linesOf(const QPlainTextEdit *field)
    {
        // One entry per text block, that is per line the field shows.
        QStringList lines;
        for (QTextBlock block = field->document()->begin(); block.isValid(); block = block.next())
            lines.append(block.text());
        return lines;
    }

    // The lines a Notes field shows for note when it shows it afresh.
    static QStringList linesShowing(const QString &note)
    {
        // A new NoteField, with no edits behind it, gives the reference lines for note.
        NoteField shown;
        shown.showNote(note);
        return linesOf(&shown);
    }

    // One edit of the Notes field as the user makes it: keys, a paste from the clipboard, a drop
    // at the cursor, or an input method's commit.
    static void editField(QPlainTextEdit *field, const QString &edit, const QString &text)
    {
        // edit names the kind: paste, drop and input method use text, and any other value is read
        // as a key sequence such as Return or Ctrl+X, with text unused.
        if (edit == u"paste") {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        } else if (edit == u"drop") {
            QMimeData dragged;
            dragged.setText(text);
            // Aimed at the centre of the cursor's rectangle, so the drop inserts where the
            // selection left the cursor.
            const QPoint at = field->cursorRect().center();
            // Enter, move and drop are sent in the order a real drag delivers them.
            QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
            QApplication::sendEvent(field->viewport(), &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
            QApplication::sendEvent(field->viewport(), &move);
            QDropEvent drop(QPointF(at), Qt::CopyAction, &dragged, Qt::LeftButton, {});
            QApplication::sendEvent(field->viewport(), &drop);
        } else if (edit == u"input method") {
            // A commit with no preedit, so the text goes in just as committed.
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(field, &commit);
        } else {
            QTest::keySequence(field, QKeySequence::fromString(edit));
        }
    }

    // A lone CR stays a break of its own beside a break the user writes or brings next to it:
    // the new break takes a form that cannot join it (or, when a deletion brings the two
    // together, the line feed does), every other character stays as it was, the field's undo
    // and redo give each note back, and the note shown afresh has the lines the field showed.
    void aBreakBesideALoneCrStaysALine_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("edited");
        // Position 9 is just after the lone CR, at the start of the second line.
        const QString split = QStringLiteral("line one\rline two");
        const QString split2 = QStringLiteral("line one\r\rline two");
        // The new break is written as another lone CR, since a line feed right after the CR would
        // join it into one CR LF.
        QTest::newRow("Return at the start of the next line") << split << 9 << 9 << "Return"
                                                              << "" << split2;
        QTest::newRow("Shift+Return at the start of the next line") << split << 9 << 9 << "Shift+Return"
                                                                    << "" << split2;
        QTest::newRow("Return after a last lone CR") << QStringLiteral("first line\r") << 11 << 11 << "Return"
                                                     << "" << QStringLiteral("first line\r\r");
        QTest::newRow("Return among every break")
            << QString::fromUtf8("a\r\nb\rc\nd\u2029e\uFDD0f") << 5 << 5 << "Return"
            << "" << QString::fromUtf8("a\r\nb\r\rc\nd\u2029e\uFDD0f");
        // Only the paste's leading line feed, the one touching the CR, becomes a CR; the trailing
        // one stays a line feed.
        QTest::newRow("a paste starting with a line feed") << split << 9 << 9 << "paste"
                                                           << "\nnew\n"
                                                           << QStringLiteral("line one\r\rnew\nline two");
        QTest::newRow("a paste of line feeds") << split << 9 << 9 << "paste"
                                               << "\n\n"
                                               << QStringLiteral("line one\r\r\rline two");
        QTest::newRow("a drop starting with a line feed") << split << 9 << 9 << "drop"
                                                          << "\nnew" << QStringLiteral("line one\r\rnewline two");
        QTest::newRow("an input method committing a line feed") << split << 9 << 9 << "input method"
                                                                << "\n"
                                                                << split2;
        // Pasted before the note's LF, the trailing CR becomes a CR LF, so the LF stays a break of
        // its own instead of joining it.
        QTest::newRow("a CR pasted before a line feed") << QStringLiteral("line one\nline two") << 8 << 8 << "paste"
                                                        << "x\r" << QStringLiteral("line onex\r\n\nline two");
        QTest::newRow("a CR committed before a line feed")
            << QStringLiteral("line one\nline two") << 8 << 8 << "input method"
            << "\r" << QStringLiteral("line one\r\n\nline two");
        // Offsets 2 to 4 select "bc", all that lies between the lone CR and the LF.
        const QString between = QStringLiteral("a\rbc\nd");
        // A break in that gap must join neither neighbour, so it is written as CR LF.
        QTest::newRow("Return over all between a lone CR and a line feed") << between << 2 << 4 << "Return"
                                                                           << "" << QStringLiteral("a\r\r\n\nd");
        // Deleting the gap brings the CR and the LF together, so the LF is written as CR LF to
        // stay its own break.
        QTest::newRow("Delete of all between a lone CR and a line feed") << between << 2 << 4 << "Delete"
                                                                         << "" << QStringLiteral("a\r\r\nd");
        QTest::newRow("Cut of all between a lone CR and a line feed") << between << 2 << 4 << "Ctrl+X"
                                                                      << "" << QStringLiteral("a\r\r\nd");
        QTest::newRow("Backspace of all between a lone CR and a line feed")
            << QStringLiteral("a\rb\nd") << 3 << 3 << "Backspace"
            << "" << QStringLiteral("a\r\r\nd");
        // Backspace at 3 removes the paragraph separator that kept the CR and the LF apart.
        QTest::newRow("Backspace of a break between a lone CR and a line feed")
            << QString::fromUtf8("a\r\u2029\nd") << 3 << 3 << "Backspace"
            << "" << QStringLiteral("a\r\r\nd");
    }
    void aBreakBesideALoneCrStaysALine()
    {
        QFETCH(QString, note);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(QString, edited);
        Fixture f;
        QPlainTextEdit *field = noteField(f, note);
        selectNote(field, note, from, to);
        editField(field, edit, text);
        QCOMPARE(f.topic("Other").notes, edited);
        const QStringList shown = linesOf(field);
        // The stored note, shown afresh, must give the same lines the edited field shows.
        QCOMPARE(linesShowing(edited), shown);

        // Undo and redo must each move both the stored note and the shown lines together.
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.topic("Other").notes, note);
        QCOMPARE(linesOf(field), linesShowing(note));
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.topic("Other").notes, edited);
        QCOMPARE(linesOf(field), shown);

        // Shown again from the map, the note has the lines the field showed.
        f.select("Topic");
        // Leaving Other and coming back makes the form show the note from the map.
        f.select("Other");
        QCOMPARE(linesOf(f.form->notesEditor()), shown);
    }

    // A long run of edits of every kind at random places of notes holding every break: after
    // each, the note shown afresh has the very lines the field showed, and the field's undo
    // then redo gives the note back.
    void editsReadBackAsTheLinesShown()
    {
        Fixture f;
        // A fixed seed makes every run the same sequence of edits, so a failure can be repeated.
        QRandomGenerator random(55);
        const QStringList notes { QString::fromUtf8("a\r\nb\rc\nd\u2029e\uFDD0f\u2028g\uFDD1h\r\n\ri\n\r\nj"),
            QStringLiteral("\r\r\n\r\n\r\r"), QStringLiteral("one\rtwo\r\rthree\r"),
            QString::fromUtf8("\n\u2029\r\uFDD0\r\n\uFDD1\r") };
        // undo counts as an edit of its own, taken only when the field has something to undo.
        const QStringList edits { "Return", "Shift+Return", "Backspace", "Delete", "Ctrl+X", "x", "paste",
            "input method", "drop", "undo" };
        const QStringList texts { "\n", "\r", "\r\n", "y", "\ny", "y\r", "\n\n", "\r\r", "\r\ny\r",
            QString::fromUtf8("\u2029"), QString::fromUtf8("\uFDD0\n"), QString::fromUtf8("\u2028") };
        // 24 rounds of 50 steps, each round starting from the next of the four notes in turn.
        for (int round = 0; round < 24; ++round) {
            f.form->notesEditor()->clearFocus(); // so that the field takes the next note
            QPlainTextEdit *field = noteField(f, notes.at(round % notes.size()));
            QCOMPARE(linesOf(field), linesShowing(notes.at(round % notes.size())));
            for (int step = 0; step < 50; ++step) {
                // characterCount includes the document's closing paragraph separator, so end is
                // the last position a cursor can take.
                const int end = field->document()->characterCount() - 1;
                QTextCursor cursor = field->textCursor();
                cursor.setPosition(int(random.bounded(end + 1)));
                // One step in three extends the cursor into a selection from the first position.
                if (random.bounded(3) == 0)
                    cursor.setPosition(int(random.bounded(end + 1)), QTextCursor::KeepAnchor);
                field->setTextCursor(cursor);
                const QString edit = edits.at(random.bounded(edits.size()));
                const QString text = texts.at(random.bounded(texts.size()));
                const QString before = f.topic("Other").notes;
                if (edit == u"undo") {
                    if (!field->document()->isUndoAvailable())
                        continue;
                    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
                } else {
                    editField(field, edit, text);
                }
                const QString after = f.topic("Other").notes;
                // Percent-encoding makes every break visible in the failure message.
                const auto escaped
                    = [](const QString &t) { return QString::fromLatin1(t.toUtf8().toPercentEncoding()); };
                QVERIFY2(linesShowing(after) == linesOf(field),
                    qPrintable(edit + u' ' + escaped(text)
                        + QStringLiteral(" at %1-%2 of ").arg(cursor.anchor()).arg(cursor.position()) + escaped(before)
                        + QStringLiteral(" gave ") + escaped(after)));
                // Undo then redo of the edit just made must land on the note as written after it.
                if (field->document()->isUndoAvailable()) {
                    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
                    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                    QCOMPARE(f.topic("Other").notes, after);
                }
            }
        }
    }

    // Composing with an input method writes only what it commits, once.
    void inputMethodWritesWhatItCommits()
    {
        Fixture f;
        const QString note = QString::fromUtf8("Prix\u00a0:\r\n");
        QPlainTextEdit *field = noteField(f, note);
        field->moveCursor(QTextCursor::End);
        QSignalSpy writes(&f.h->vm(), &MindMapViewModel::mindMapChanged);
        // A preedit string only composes, so nothing is written.
        QInputMethodEvent composing(QStringLiteral("ni"), {});
        QApplication::sendEvent(field, &composing);
        QCOMPARE(writes.size(), 0);
        QInputMethodEvent committed;
        committed.setCommitString(QString::fromUtf8("\u4f60"));
        QApplication::sendEvent(field, &committed);
        QCOMPARE(f.topic("Other").notes, note + QString::fromUtf8("\u4f60"));
        QCOMPARE(writes.size(), 1);
        QInputMethodEvent lines;
        // "a\r\nb" is committed with its CR LF kept, then Return adds a line feed; the replacement
        // start counts from the cursor, which now follows that line feed.
        lines.setCommitString(QStringLiteral("a\r\nb"));
        QApplication::sendEvent(field, &lines);
        QTest::keyClick(field, Qt::Key_Return);
        QInputMethodEvent replacing;
        replacing.setCommitString(QStringLiteral("c"), -2, 1); // the "b" before the line feed
        QApplication::sendEvent(field, &replacing);
        const QString typed = note + QString::fromUtf8("\u4f60a\r\nc\n");
        QCOMPARE(f.topic("Other").notes, typed);

        // A commit that would make the note too costly is kept whole, and shows the front.
        QInputMethodEvent tooLong;
        // The note's last paragraph is empty, so 9000 units there pass the 8,192 a paragraph may
        // hold.
        tooLong.setCommitString(QString(9000, u'q'));
        QApplication::sendEvent(field, &tooLong);
        QCOMPARE(f.topic("Other").notes, typed + QString(9000, u'q'));
        // The field gives way to the front and holds nothing.
        QVERIFY(field->isHidden());
        QVERIFY(field->document()->isEmpty());
        QVERIFY(!f.form->notesFront()->isHidden());
    }

    // An edit no key foresees, such as Cut from the field's own menu, that leaves the note too
    // costly is kept in the map as it is, once, and the field gives way to the front.
    void menuCutJoiningLongParagraphsShowsTheFront()
    {
        Fixture f;
        // Two paragraphs of 5000 fit; joined they make one of 10,000, past 8,192.
        const QString note = QString(5000, u'x') + QStringLiteral("\r\n") + QString(5000, u'z');
        QPlainTextEdit *field = noteField(f, note);
        // The advance puts the cut in a step of its own.
        f.h->editor.advance(10000);
        const qsizetype steps = f.h->snapshots();
        // Units 5000 to 5002 are the CR LF between the two paragraphs.
        selectNote(field, note, 5000, 5002);
        const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
        // Found by its object name in the field's standard context menu, so the cut goes through
        // no key handling.
        QAction *cut = menu->findChild<QAction *>(QStringLiteral("edit-cut"));
        QVERIFY(cut);
        cut->trigger();
        QTRY_VERIFY(!f.form->notesFront()->isHidden());
        QCOMPARE(f.topic("Other").notes, QString(5000, u'x') + QString(5000, u'z'));
        QCOMPARE(f.h->snapshots(), steps + 1);
        QVERIFY(field->isHidden());
        // The clipboard gets the note's own CR LF.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("\r\n"));
    }

    // A paste is weighed as a shown note is: one that makes the note too costly to lay out
    // never reaches the field; the map takes the note with the paste in one step, every
    // character kept, and the field shows its front, read-only, where the next keys stay.
    void costlyPasteShowsTheFront_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("from"); // the selection pasted over, in the note's code units
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("pasted");
        // The note is 20 code units long, so offset 20 is its end, 6 to 9 covers " 10" and 0 to 4
        // covers "Prix".
        const QString french = QString::fromUtf8("Prix\u00a0: 10\u00a0€\r\nsuite\r\n");
        QTest::newRow("1 MB in one paragraph")
            << french << 6 << 9 << QStringLiteral("a long note ").repeated(1024 * 1024 / 12);
        QTest::newRow("300 flags in one paragraph") << french << 0 << 0 << flags(300, 301);
        // perLine one above count keeps all 16,384 flags on one line, pasted at the note's end.
        QTest::newRow("16,384 flags in one paragraph") << french << 20 << 20 << flags(16384, 16385);
        // 131,072 copies of a digit and a letter, 262,144 units, replace "Prix".
        QTest::newRow("256 K units of digits and Arabic letters")
            << french << 0 << 4 << QString::fromUtf8("1\u0628").repeated(128 * 1024);
        QTest::newRow("letters changing direction 2,000 times")
            << french << 4 << 4 << QString::fromUtf8("a\u0628").repeated(1000);
        // 6000 plus 3000 makes one paragraph of 9000 units, past 8,192.
        QTest::newRow("a paragraph made longer than 8,192")
            << QString(6000, u'x') + QStringLiteral("\r\nend") << 3000 << 3000 << QString(3000, u'y');
    }
    void costlyPasteShowsTheFront()
    {
        QFETCH(QString, note);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, pasted);
        Fixture f;
        QPlainTextEdit *field = noteField(f, note);
        f.h->editor.advance(10000);
        const qsizetype steps = f.h->snapshots();
        qsizetype mostTaken = 0;
        // Records the most characters the field's document takes in any one change.
        connect(field->document(), &QTextDocument::contentsChange, field,
            [&](int, int, int added) { mostTaken = std::max<qsizetype>(mostTaken, added); });
        QApplication::clipboard()->setText(pasted);
        selectNote(field, note, from, to);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);

        const QString edited = note.left(from) + pasted + note.mid(to);
        QCOMPARE(f.topic("Other").notes, edited);
        QCOMPARE(f.h->snapshots(), steps + 1);
        QVERIFY(mostTaken < pasted.size()); // the field never held the paste
        QVERIFY(field->isHidden());
        QVERIFY(field->document()->isEmpty());
        QVERIFY(!f.form->notesFront()->isHidden());
        QVERIFY(!f.form->notesTooLongLine()->isHidden());
        // The expected front goes through a QTextDocument as the front's text does, so both are
        // compared in the document's form of breaks.
        QTextDocument front;
        front.setPlainText(NoteLayoutBudget::front(edited, field->font()));
        QCOMPARE(f.form->notesFront()->toPlainText(), front.toPlainText());
        // The focus moves to the front, so the next keys go there and change nothing.
        QVERIFY(f.form->notesFront()->hasFocus());
        QTest::keyClicks(f.form->notesFront(), "typed");
        QTest::keyClick(f.form->notesFront(), Qt::Key_Backspace);
        QCOMPARE(f.topic("Other").notes, edited);

        // One undo takes the note back and brings the field back into view.
        f.h->vm().undo();
        QCOMPARE(f.topic("Other").notes, note);
        QVERIFY(!field->isHidden());
        // The field holds each CR LF as one break, so its text is shorter by one per CR; these
        // notes have no lone CR.
        QCOMPARE(field->toPlainText().size(), note.size() - note.count(u'\r'));
    }

    // A key that would take the note past a bound does the same: the map keeps the note as
    // typed, and the field never lays it out.
    void keyPastTheBudgetShowsTheFront_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("at"); // where the cursor is, in the note's code units
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("edited");
        const QString paragraph(8192, u'x');
        // 8192 letters fill the longest paragraph allowed, and typing y at 8192 makes it 8,193.
        QTest::newRow("a letter past the longest paragraph")
            << paragraph + QStringLiteral("\r\n") << 8192 << int(Qt::Key_Y) << paragraph + QStringLiteral("y\r\n");
        // Eight lines of 8000 letters and a line feed make 64,008 units and the rest brings the
        // note to exactly 65,536; Return at 0 makes it 65,537.
        QTest::newRow("a line break past the size")
            << (QString(8000, u'x') + u'\n').repeated(8) + QString(65536 - 8 * 8001, u'x') << 0 << int(Qt::Key_Return)
            << u'\n' + (QString(8000, u'x') + u'\n').repeated(8) + QString(65536 - 8 * 8001, u'x');
        // Backspace at 5002, just after the CR LF, removes the pair with one key and joins 10,000
        // units.
        QTest::newRow("Backspace joining two long paragraphs")
            << QString(5000, u'x') + QStringLiteral("\r\n") + QString(5000, u'z') << 5002 << int(Qt::Key_Backspace)
            << QString(5000, u'x') + QString(5000, u'z');
        // at is the lone CR's position, 1000 units in, since each of the 200 flags is four units
        // plus a space; Delete removes the CR and makes one paragraph of 400 flags.
        QTest::newRow("Delete joining paragraphs of 200 flags")
            << flags(200, 201) + QStringLiteral("\r") + flags(200, 201) << int(flags(200, 201).size())
            << int(Qt::Key_Delete) << flags(200, 201) + flags(200, 201);
    }
    void keyPastTheBudgetShowsTheFront()
    {
        QFETCH(QString, note);
        QFETCH(int, at);
        QFETCH(int, key);
        QFETCH(QString, edited);
        Fixture f;
        QPlainTextEdit *field = noteField(f, note);
        QVERIFY(!field->isHidden());
        f.h->editor.advance(10000);
        const qsizetype steps = f.h->snapshots();
        int mostTaken = 0;
        connect(field->document(), &QTextDocument::contentsChange, field,
            [&](int, int, int added) { mostTaken = std::max(mostTaken, added); });
        selectNote(field, note, at, at);
        QTest::keyClick(field, Qt::Key(key));
        QCOMPARE(f.topic("Other").notes, edited);
        QCOMPARE(f.h->snapshots(), steps + 1);
        QVERIFY(field->isHidden());
        QVERIFY(field->document()->isEmpty());
        QCOMPARE(mostTaken, 1); // emptied, never edited
        QVERIFY(!f.form->notesFront()->isHidden());
        // The focus follows to the front, so further keys cannot reach the hidden field.
        QVERIFY(f.form->notesFront()->hasFocus());
    }

    void notesFollowAnUndoWithoutWritingBack()
    {
        Fixture f;
        f.form->notesEditor()->setFocus();
        QTest::keyClicks(f.form->notesEditor(), "first");
        QCOMPARE(f.topic().notes, QStringLiteral("first"));
        QCOMPARE(f.h->snapshots(), 1);
        // Without the focus the field follows the map, as it does not while it is being edited.
        f.form->notesEditor()->clearFocus();
        f.h->editor.advance(1000);
        f.h->vm().undo();
        QCOMPARE(f.form->notesEditor()->toPlainText(), QString());
        QCOMPARE(f.topic().notes, QString());
        QCOMPARE(f.h->vm().redoStack().size(), 1); // no write-back emptied the redo stack
        // The step count drops back to zero with the undo.
        QCOMPARE(f.h->snapshots(), 0);
    }

    void colourWellsStoreOpaqueUpperCaseColours()
    {
        Fixture f;
        // A click opens the well's colour dialog and puts the well into editing.
        QTest::mouseClick(f.form->fillWell(), Qt::LeftButton);
        QVERIFY(f.form->fillWell()->isEditing());
        // A colour with alpha 100 is stored opaque, as #RRGGBB in capitals.
        f.form->fillWell()->dialog()->setCurrentColor(QColor(0x12, 0xab, 0xcd, 100));
        QCOMPARE(f.topic().style.fill, QStringLiteral("#12ABCD"));
        f.form->fillWell()->dialog()->setCurrentColor(QColor(0x12, 0xab, 0xce));
        QCOMPARE(f.topic().style.fill, QStringLiteral("#12ABCE"));
        QCOMPARE(f.h->snapshots(), 1); // a drag through colours is one step
        f.form->fillWell()->dialog()->reject(); // cancel puts the colour back
        // m.map still holds the map as built, its first node being Topic, so it gives the fill
        // before editing.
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
        // Accepting keeps the new fill, while the stroke and text colour stay as the swatch set
        // them.
        QTest::mouseClick(f.form->fillWell(), Qt::LeftButton);
        f.form->fillWell()->dialog()->setCurrentColor(QColor(0x11, 0x22, 0x33));
        f.form->fillWell()->dialog()->accept();
        QCOMPARE(f.topic().style.fill, QStringLiteral("#112233"));
        QCOMPARE(f.topic().style.stroke, QStringLiteral("#0D3320"));
        QCOMPARE(f.topic().style.textColor, QStringLiteral("#FFFFFF"));
        // Once the fill departs from the swatch's, no swatch is ringed.
        QCOMPARE(f.form->quickStyle()->ringed(), std::nullopt);
    }

    void deleteTopicIsOneStep()
    {
        Fixture f;
        const MindMap before = f.h->vm().mindMap();
        QTest::mouseClick(f.form->deleteButton(), Qt::LeftButton);
        // Deleting Topic also removes its edge to Child and Other's relationship to it, and
        // empties the selection, all in one step.
        QVERIFY(!f.h->vm().nodeWithID(f.m["Topic"]));
        QVERIFY(f.h->vm().mindMap().edges.isEmpty());
        QVERIFY(f.h->vm().mindMap().relationships.isEmpty());
        QVERIFY(f.h->vm().selectedNodeIDs().isEmpty());
        QCOMPARE(f.h->snapshots(), 1);
        f.h->vm().undo();
        // Undo restores the whole map, edge and relationship included.
        QCOMPARE(f.h->vm().mindMap(), before);
    }
};

// Creates the application object and runs every private slot as a test, with the rows of its _data
// function.
QTEST_MAIN(NodeInspectorTest)
#include "tst_NodeInspector.moc"
