#include "assistant/AISymbolView.h"
#include "assistant/BoundedChatText.h"
#include "assistant/ChatActionButton.h"
#include "assistant/ChatAppliedTag.h"
#include "assistant/ChatBubble.h"
#include "assistant/ChatMessageList.h"
#include "assistant/ChatText.h"
#include "editor/CanvasEventMonitor.h"
#include "editor/ChatReplyParser.h"
#include "widgets/PanelStyle.h"
#include "widgets/TextCost.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QTextBoundaryFinder>

using ChatBubbleLook::Action;
using ChatBubbleLook::Geometry;
using ChatBubbleLook::Look;
Q_DECLARE_METATYPE(ChatMessage)
Q_DECLARE_METATYPE(Look)
Q_DECLARE_METATYPE(Geometry)

// One chat message on screen: its side, icon, fill and action, where each goes, and the
// real widget showing a reply as text.
class ChatBubbleTest : public QObject
{
    Q_OBJECT

    // The left and right ends of what each line of the text draws in the middle of its height
    // (where every letter has ink and no other line's reaches), in the text's coordinates.
    static QList<std::pair<int, int>> inkOfLines(ChatText *text)
    {
        QImage image(text->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        text->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        const qreal spacing = QFontMetricsF(text->font()).lineSpacing();
        QList<std::pair<int, int>> lines;
        for (int i = 0; i < int(qreal(image.height()) / spacing); ++i) {
            int left = image.width();
            int right = -1;
            for (int y = int((qreal(i) + 0.3) * spacing); y < int((qreal(i) + 0.7) * spacing); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (qAlpha(image.pixel(x, y)) > 0) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            lines.append(right < 0 ? std::pair { 0, 0 } : std::pair { left, right + 1 });
        }
        return lines;
    }

    static ChatMessage message(ChatRole role, const QString &content, bool tree = false, bool applied = false)
    {
        ChatMessage m;
        m.id = QUuid::createUuid();
        m.role = role;
        m.content = content;
        if (tree)
            m.actionNode = AITreeNode::withChildren(QStringLiteral("Trip"),
                { AITreeNode::leaf(QStringLiteral("Flights")), AITreeNode::leaf(QStringLiteral("Hotels")) });
        m.actionApplied = applied;
        return m;
    }

    // The list shown at a side panel's size with the reply in it, and the reply's text; nothing
    // when the list never shows.
    static ChatText *showReply(ChatMessageList &list, const QString &content)
    {
        list.resize(360, 800);
        list.show();
        if (!QTest::qWaitForWindowExposed(&list))
            return nullptr;
        list.setConversation({ message(ChatRole::assistant, content) }, false);
        return list.bubbles().first()->textView();
    }

private slots:
    void look_data()
    {
        QTest::addColumn<ChatMessage>("message");
        QTest::addColumn<Look>("look");
        QTest::addColumn<QColor>("fill");
        const QColor secondary(10, 20, 30);
        QTest::newRow("user") << message(ChatRole::user, "hi") << Look { true, "", false, Action::none }
                              << PanelStyle::withAlpha(PanelStyle::systemBlue(), 0.15);
        QTest::newRow("user with a tree: still plain")
            << message(ChatRole::user, "hi", true) << Look { true, "", false, Action::none }
            << PanelStyle::withAlpha(PanelStyle::systemBlue(), 0.15);
        QTest::newRow("reply with a tree")
            << message(ChatRole::assistant, "x", true) << Look { false, "sparkles", true, Action::applyButton }
            << PanelStyle::withAlpha(PanelStyle::systemPurple(), 0.1);
        QTest::newRow("reply with an applied tree")
            << message(ChatRole::assistant, "x", true, true) << Look { false, "sparkles", true, Action::appliedTag }
            << PanelStyle::withAlpha(PanelStyle::systemPurple(), 0.1);
        QTest::newRow("reply without a tree")
            << message(ChatRole::assistant, "x") << Look { false, "bubble.left", false, Action::none }
            << PanelStyle::withAlpha(secondary, 0.08);
    }
    void look()
    {
        QFETCH(ChatMessage, message);
        QFETCH(Look, look);
        QFETCH(QColor, fill);
        QCOMPARE(ChatBubbleLook::of(message), look);
        QCOMPARE(ChatBubbleLook::bubbleColor(message, QColor(10, 20, 30)), fill);
    }

    void geometry_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<Look>("look");
        QTest::addColumn<int>("natural");
        QTest::addColumn<Geometry>("expected");
        const Look user { true, "", false, Action::none };
        const Look reply { false, "bubble.left", false, Action::none };
        const Look offer { false, "sparkles", true, Action::applyButton };
        // Text 20 high per 100 of width it needs beyond the first line: natural / width lines.
        QTest::newRow("short user message at the trailing edge")
            << 260 << user << 50 << Geometry { {}, QRect(178, 0, 70, 34), QRect(188, 7, 50, 20), {}, 34 };
        QTest::newRow("long user message keeps 20 from the leading side")
            << 260 << user << 400 << Geometry { {}, QRect(32, 0, 216, 74), QRect(42, 7, 196, 60), {}, 74 };
        QTest::newRow("reply behind its icon")
            << 260 << reply << 50
            << Geometry { QRect(12, 3, 12, 12), QRect(32, 0, 70, 34), QRect(42, 7, 50, 20), {}, 34 };
        QTest::newRow("offer with its action row") << 260 << offer << 50
                                                   << Geometry { QRect(12, 3, 12, 12), QRect(32, 0, 70, 34),
                                                          QRect(42, 7, 50, 20), QRect(40, 40, 100, 22), 62 };
        QTest::newRow("narrower than the padding")
            << 30 << reply << 50
            << Geometry { QRect(12, 3, 12, 12), QRect(32, 0, 21, 1014), QRect(42, 7, 1, 1000), {}, 1014 };
    }
    void geometry()
    {
        QFETCH(int, width);
        QFETCH(Look, look);
        QFETCH(int, natural);
        QFETCH(Geometry, expected);
        const auto height = [natural](int w) { return 20 * ((natural + w - 1) / w); };
        const Geometry g = ChatBubbleLook::layout(width, look, natural, height, QSize(100, 22));
        QCOMPARE(g.icon, expected.icon);
        QCOMPARE(g.bubble, expected.bubble);
        QCOMPARE(g.text, expected.text);
        QCOMPARE(g.action, expected.action);
        QCOMPARE(g.height, expected.height);
    }

    void summaryTitleInBold()
    {
        ChatMessage offer = message(ChatRole::assistant, QString(), true);
        offer.content = ChatReplyParser::actionSummary(offer.actionNode->title, offer.actionNode->childList());
        const ChatBubbleLook::DisplayText shown = ChatBubbleLook::displayText(offer);
        QCOMPARE(shown.text, QStringLiteral("Here's Trip with: Flights, Hotels"));
        QCOMPARE(shown.text.mid(shown.boldStart, shown.boldLength), QStringLiteral("Trip"));
        // Stars anywhere else, a model's own included, stay as they are.
        const ChatMessage plain = message(ChatRole::assistant, QStringLiteral("Here's **Trip** with: Flights, Hotels"));
        QCOMPARE(ChatBubbleLook::displayText(plain).text, plain.content);
        QCOMPARE(ChatBubbleLook::displayText(plain).boldStart, -1);
        ChatBubble bubble(offer, {});
        QCOMPARE(bubble.textView()->toPlainText(), shown.text);
    }

    // A bubble lays out a bounded form of a message: its front and "…", with no long grapheme
    // cluster. The message stays whole, and copying all of the bubble's text
    // gives all of the text back.
    void longMessageShowsItsFront_data()
    {
        QTest::addColumn<ChatMessage>("chat");
        QTest::addColumn<QString>("whole"); // what the bubble stands for
        QTest::addColumn<bool>("boldToTheCut");
        const QString word(4 * 1024 * 1024, QLatin1Char('w'));
        const QString joined = QString::fromUtf8("👩") + QString::fromUtf8("\u200d👩").repeated(4 * 1024 * 1024 / 3);
        QTest::newRow("a 4 MB word") << message(ChatRole::assistant, word) << word << false;
        QTest::newRow("the user's own") << message(ChatRole::user, word) << word << false;
        QTest::newRow("4 MB of joined emoji") << message(ChatRole::assistant, joined) << joined << false;
        ChatMessage offer = message(ChatRole::assistant, QString(), true);
        offer.actionNode->title = joined;
        offer.content = ChatReplyParser::actionSummary(offer.actionNode->title, offer.actionNode->childList());
        QTest::newRow("an offer with an endless title")
            << offer << QStringLiteral("Here's ") + joined + QStringLiteral(" with: Flights, Hotels") << true;
    }
    void longMessageShowsItsFront()
    {
        QFETCH(ChatMessage, chat);
        QFETCH(QString, whole);
        QFETCH(bool, boldToTheCut);
        QCOMPARE(ChatBubbleLook::displayText(chat).text, whole);
        ChatBubble bubble(chat, {});
        bubble.resize(360, 600); // the front of it, as a window
        bubble.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bubble));
        ChatText *text = bubble.textView();
        const QString shown = text->toPlainText();
        QCOMPARE(shown, BoundedChatText(whole).shown());
        QVERIFY(shown.endsWith(QChar(0x2026)));
        QVERIFY(shown.size() < 2 * BoundedChatText::layoutBudget);
        QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, shown);
        for (qsizetype at = 0, next = 0; (next = clusters.toNextBoundary()) >= 0; at = next)
            QVERIFY2(QStringView(shown).mid(at, next - at).toUcs4().size() <= TextCost::longestCluster,
                qPrintable(QString::number(at)));
        QCOMPARE(text->isBold(shown.size() - 2), boldToTheCut); // the last character before "…"
        text->selectAll();
        text->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), whole);
        QCOMPARE(bubble.message(), chat); // with the tree that "Apply to Map" applies
    }

    // A selection copies the part of the message it shows, as the message has it.
    void selectionCopiesTheMessagesText()
    {
        const QString link = QStringLiteral("https://example.com/") + QString(500, QLatin1Char('a'));
        const QString content = QStringLiteral("Line one\r\nsee ") + link + QStringLiteral(" now");
        ChatBubble bubble(message(ChatRole::assistant, content), {});
        bubble.resize(360, bubble.heightForWidth(360));
        bubble.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bubble));
        ChatText *text = bubble.textView();
        text->select(text->bounded().shownPosition(content.indexOf(QLatin1String("one"))),
            text->bounded().shownPosition(content.indexOf(QLatin1String(" now"))));
        text->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("one\r\nsee ") + link);
    }

    void replyWithMarkupShowsAsText_data()
    {
        QTest::addColumn<QString>("content");
        QTest::newRow("html") << "<b>bold</b> <img src=\"file:///etc/passwd\"> <a href=\"https://x\">link</a>";
        QTest::newRow("markdown") << "**not bold** _nor this_";
        QTest::newRow("entities") << "&lt;tag&gt; &amp;";
    }
    void replyWithMarkupShowsAsText()
    {
        QFETCH(QString, content);
        ChatBubble bubble(message(ChatRole::assistant, content), {});
        QCOMPARE(bubble.textView()->toPlainText(), content);
        // Typing changes nothing.
        QTest::keyClicks(bubble.textView(), QStringLiteral("typed"));
        QCOMPARE(bubble.textView()->toPlainText(), content);
    }

    void textIsSelectableAndCopied()
    {
        ChatBubble bubble(message(ChatRole::assistant, QStringLiteral("copy me")), {});
        bubble.resize(260, bubble.heightForWidth(260));
        bubble.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bubble));
        bubble.textView()->selectAll();
        bubble.textView()->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("copy me"));
        // Dragging over the text selects it, and Ctrl+C copies it.
        QGuiApplication::clipboard()->clear();
        ChatText *text = bubble.textView();
        const int middle = text->heightForTextWidth(text->width()) / 2;
        QTest::mousePress(text, Qt::LeftButton, {}, QPoint(0, middle));
        QTest::mouseMove(text, QPoint(text->widthWithin(text->width()) + 5, middle));
        QTest::mouseRelease(text, Qt::LeftButton, {}, QPoint(text->widthWithin(text->width()) + 5, middle));
        QCOMPARE(text->selectedText(), QStringLiteral("copy me"));
        text->setFocus();
        QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("copy me"));
        // Keys pressed in it are the text's, not the canvas's: it is a (read-only) text field.
        QVERIFY(CanvasEventMonitor::isTextInput(text));
        // Ctrl+C is the text's even where a command has the same shortcut.
        int commands = 0;
        QAction command(QStringLiteral("Copy topics"));
        command.setShortcut(QKeySequence::Copy);
        command.setShortcutContext(Qt::ApplicationShortcut);
        connect(&command, &QAction::triggered, [&] { ++commands; });
        bubble.addAction(&command);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("copy me"));
        QCOMPARE(commands, 0);
    }

    // Every reply a model can send within the tokens asked for shows whole, list marks and all.
    void longRepliesShowWhole_data()
    {
        QTest::addColumn<QString>("content");
        const QStringList marks { QStringLiteral("\u2713"), QStringLiteral("\u2714"), QStringLiteral("\u2605"),
            QStringLiteral("\u2610"), QStringLiteral("\u2705"), QStringLiteral("\u26a0") };
        QString checklist;
        for (int i = 0; i < 120; ++i)
            checklist += marks.at(i % marks.size()) + QStringLiteral(" Step %1 of the plan\n").arg(i + 1);
        QTest::newRow("a checklist of 120 items") << checklist;
        QString marked;
        for (int i = 0; marked.size() < 40000; ++i)
            marked += marks.at(i % marks.size()) + QStringLiteral(" an item of a long answer, with some words\n");
        QTest::newRow("40,000 characters with 1,000 list marks") << marked.left(40000);
        QTest::newRow("8,192 tokens of prose") << QStringLiteral("Words of a long answer go on. ").repeated(1100);
    }
    void longRepliesShowWhole()
    {
        QFETCH(QString, content);
        ChatBubble bubble(message(ChatRole::assistant, content), {});
        QCOMPARE(bubble.textView()->toPlainText(), content);
        QVERIFY(!bubble.textView()->toPlainText().endsWith(QChar(0x2026)));
        // As tall as all of its lines.
        QVERIFY(bubble.heightForWidth(360)
            > content.count(QLatin1Char('\n')) * bubble.textView()->fontMetrics().lineSpacing());
        bubble.textView()->selectAll();
        bubble.textView()->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), content);
    }

    // However a reply is built, a bubble lays out only the lines that show, in the conversation's
    // scrolled list, when shown and when resized; it is as tall as all of its lines.
    void onlyWhatShowsIsLaidOut_data()
    {
        QTest::addColumn<QString>("content");
        QTest::newRow("20,000 circled M") << QStringLiteral("\u24c2").repeated(20000);
        QTest::newRow("20,000 circled congratulation") << QStringLiteral("\u3297").repeated(20000);
        QTest::newRow("20,000 part alternation marks") << QStringLiteral("\u303d ").repeated(20000);
        QTest::newRow("20,000 keycaps") << QStringLiteral("1\u20e3").repeated(20000);
        QTest::newRow("1,000 list marks")
            << QStringLiteral("\u2705 an item of a long answer, with some words\n").repeated(1000);
        QTest::newRow("a 4 MB word") << QString(4 * 1024 * 1024, QLatin1Char('w'));
        QTest::newRow("4 MB of joined emoji")
            << QString::fromUtf8("\U0001F469") + QString::fromUtf8("\u200d\U0001F469").repeated(4 * 1024 * 1024 / 3);
    }
    void onlyWhatShowsIsLaidOut()
    {
        QFETCH(QString, content);
        ChatMessageList list;
        ChatText *text = showReply(list, content);
        QVERIFY(text);
        // Shown whole, unless far longer than any reply.
        QCOMPARE(text->toPlainText().endsWith(QChar(0x2026)), content.size() > BoundedChatText::layoutBudget);
        // A screen of lines, however many characters each holds.
        const qsizetype bound = 4000;
        QTRY_VERIFY(text->laidOutLength() > 0);
        QVERIFY2(text->laidOutLength() <= bound, qPrintable(QString::number(text->laidOutLength())));
        QVERIFY(text->height() > 100 * text->fontMetrics().lineSpacing());
        const qsizetype before = text->laidOutLength();
        // The bubble follows the list's width; a text of narrow lines keeps its own.
        ChatBubble *bubble = list.bubbles().first();
        const int wider = bubble->width();
        list.resize(300, 800);
        QTRY_VERIFY(bubble->width() < wider);
        text->repaint();
        QVERIFY2(text->laidOutLength() - before <= bound, qPrintable(QString::number(text->laidOutLength() - before)));
    }

    // Characters that draw nothing take no room, so no width ends a line of them: of a long run
    // of them, a bubble lays out only the front, and shows the text around it on one line as
    // ever; copying gives the whole reply.
    void runsThatDrawNothingStayOnTheirLine_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("cut");
        QTest::newRow("a letter under 2 M accents") << QStringLiteral("a") + QString(2000000, QChar(0x0301)) << true;
        QTest::newRow("a letter under 30,000 accents")
            << QStringLiteral("a") + QString(30000, QChar(0x0301)) + QStringLiteral(" and words") << false;
        QTest::newRow("30,000 zero-width spaces")
            << QStringLiteral("Hello") + QString(30000, QChar(0x200B)) + QStringLiteral(" world") << false;
    }
    void runsThatDrawNothingStayOnTheirLine()
    {
        QFETCH(QString, content);
        QFETCH(bool, cut);
        ChatMessageList list;
        ChatText *text = showReply(list, content);
        QVERIFY(text);
        QTRY_VERIFY(text->laidOutLength() > 0);
        QVERIFY2(text->laidOutLength() <= 200, qPrintable(QString::number(text->laidOutLength())));
        QCOMPARE(text->toPlainText().endsWith(QChar(0x2026)), cut);
        QCOMPARE(text->heightForTextWidth(text->width()), qCeil(QFontMetricsF(text->font()).lineSpacing()));
        text->selectAll();
        text->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), content);
    }

    // A paragraph whose first strong character goes right to left (Arabic, Hebrew) keeps to the
    // right edge of the text, its wrapped lines too; the others keep to the left. Each line is
    // marked R (ink at the right edge only), r (at the right edge), L (at the left edge only) or l
    // (at the left edge);
    // the last mark stands for all the lines after it too.
    void rightToLeftParagraphsKeepToTheRight_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("sides");
        QTest::addColumn<int>("lines");
        const QString arabic = QStringLiteral("\u0645\u0631\u062d\u0628\u0627");
        const QString hebrew = QStringLiteral("\u05e9\u05dc\u05d5\u05dd");
        const QString english = QStringLiteral("Hello, here is a longer English line");
        QTest::newRow("Arabic, then English") << arabic + QStringLiteral("\n") + english << QStringLiteral("Rl") << 2;
        QTest::newRow("English, then Hebrew") << english + QStringLiteral("\n") + hebrew << QStringLiteral("lR") << 2;
        QTest::newRow("numbers before the Arabic")
            << QStringLiteral("12. ") + arabic + QStringLiteral("\n") + english << QStringLiteral("Rl") << 2;
        QTest::newRow("an Arabic word in English")
            << QStringLiteral("Say ") + arabic + QStringLiteral("\n") + english << QStringLiteral("Ll") << 2;
        QTest::newRow("Windows line ends") << english + QStringLiteral("\r\n") + arabic << QStringLiteral("lR") << 2;
        QTest::newRow("a wrapped Arabic paragraph")
            << english + QStringLiteral("\n") + (arabic + QStringLiteral(" ")).repeated(40) + arabic
            << QStringLiteral("Lr") << 4;
    }
    void rightToLeftParagraphsKeepToTheRight()
    {
        QFETCH(QString, content);
        QFETCH(QString, sides);
        QFETCH(int, lines);
        ChatBubble bubble(message(ChatRole::assistant, content), {});
        bubble.resize(360, bubble.heightForWidth(360));
        bubble.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bubble));
        ChatText *text = bubble.textView();
        const QList<std::pair<int, int>> ink = inkOfLines(text);
        QVERIFY2(ink.size() >= lines, qPrintable(QString::number(ink.size())));
        const int edge = 3; // antialiasing and side bearings
        for (qsizetype line = 0; line < ink.size(); ++line) {
            const QChar side = sides.at(std::min(line, sides.size() - 1));
            const auto [left, right] = ink.at(line);
            const QString where
                = QStringLiteral("line %1: ink from %2 to %3 of %4").arg(line).arg(left).arg(right).arg(text->width());
            QVERIFY2(right > left, qPrintable(where));
            if (side == QLatin1Char('R'))
                QVERIFY2(right >= text->width() - edge && left > 3 * edge, qPrintable(where));
            else if (side == QLatin1Char('r'))
                QVERIFY2(right >= text->width() - edge, qPrintable(where));
            else if (side == QLatin1Char('L'))
                QVERIFY2(left <= edge && right < text->width() - 3 * edge, qPrintable(where));
            else
                QVERIFY2(left <= edge, qPrintable(where));
        }
    }

    // The pointer selects what it is over on a right-to-left line too, and copying gives it.
    void rightToLeftTextIsSelected()
    {
        const QString first = QStringLiteral("\u0645\u0631\u062d\u0628\u0627");
        const QString second = QStringLiteral("\u0628\u0627\u0644\u0639\u0627\u0644\u0645");
        const QString arabic = first + QStringLiteral(" ") + second;
        ChatBubble bubble(
            message(ChatRole::assistant, arabic + QStringLiteral("\nHello, here is a longer English line")), {});
        bubble.resize(360, bubble.heightForWidth(360));
        bubble.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bubble));
        ChatText *text = bubble.textView();
        const auto [left, right] = inkOfLines(text).first();
        const int middle = text->fontMetrics().lineSpacing() / 2;
        // The first word is the rightmost: a double click on it selects it.
        QTest::mouseDClick(text, Qt::LeftButton, {}, QPoint(right - 4, middle));
        QCOMPARE(text->selectedText(), first);
        // Dragging from the right end of the line to its left end selects all of it.
        QTest::mousePress(text, Qt::LeftButton, {}, QPoint(right + 1, middle));
        QTest::mouseMove(text, QPoint(left + 1, middle));
        QTest::mouseRelease(text, Qt::LeftButton, {}, QPoint(std::max(0, left - 1), middle));
        QCOMPARE(text->selectedText(), arabic);
        text->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), arabic);
    }

    // Screen readers read a bubble's text as static text: what it shows, a reply whole, and of a
    // text far longer than any reply only its front.
    void screenReadersReadTheText_data()
    {
        QTest::addColumn<QString>("content");
        QTest::newRow("a reply") << QStringLiteral("Add a branch for risks.\nThen one for the timeline.");
        QTest::newRow("right to left") << QStringLiteral("\u0645\u0631\u062d\u0628\u0627");
        QTest::newRow("a 4 MB word") << QString(4 * 1024 * 1024, QLatin1Char('w'));
    }
    void screenReadersReadTheText()
    {
        QFETCH(QString, content);
        ChatBubble bubble(message(ChatRole::assistant, content), {});
        bubble.resize(360, 400);
        bubble.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bubble));
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(bubble.textView());
        QVERIFY(reader);
        QCOMPARE(reader->role(), QAccessible::StaticText);
        const QString name = reader->text(QAccessible::Name);
        QCOMPARE(name, BoundedChatText(content).shown());
        if (content.size() <= BoundedChatText::layoutBudget)
            QCOMPARE(name, content);
        QVERIFY(name.size() < 2 * BoundedChatText::layoutBudget);
        QVERIFY(reader->state().readOnly);
        QVERIFY(!reader->state().editable);
    }

    void widgetsFollowTheLook()
    {
        ChatBubble user(message(ChatRole::user, QStringLiteral("hello"), true), {});
        QVERIFY(!user.icon() && !user.applyButton() && !user.appliedTag());

        int applied = 0;
        ChatBubble offer(message(ChatRole::assistant, QStringLiteral("x"), true), [&] { ++applied; });
        QVERIFY(offer.icon() && offer.applyButton() && !offer.appliedTag());
        QCOMPARE(offer.icon()->symbol(), QStringLiteral("sparkles"));
        QCOMPARE(offer.icon()->color(), PanelStyle::systemPurple());
        QCOMPARE(offer.applyButton()->text(), QStringLiteral("Apply to Map"));
        offer.resize(260, offer.heightForWidth(260));
        offer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&offer));
        QTest::mouseClick(offer.applyButton(), Qt::LeftButton);
        QCOMPARE(applied, 1);

        ChatBubble done(message(ChatRole::assistant, QStringLiteral("x"), true, true), {});
        QVERIFY(!done.applyButton() && done.appliedTag());
        QCOMPARE(done.appliedTag()->text(), QStringLiteral("Applied"));

        ChatBubble text(message(ChatRole::assistant, QStringLiteral("x")), {});
        QCOMPARE(text.icon()->symbol(), QStringLiteral("bubble.left"));
        QVERIFY(!text.applyButton() && !text.appliedTag());
    }

    void applyWithoutAnActionDoesNothing()
    {
        ChatBubble offer(message(ChatRole::assistant, QStringLiteral("x"), true), {});
        offer.resize(260, offer.heightForWidth(260));
        offer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&offer));
        QTest::mouseClick(offer.applyButton(), Qt::LeftButton);
        QVERIFY(offer.applyButton()->isVisible());
    }

    // A long word wraps inside the bubble instead of running past it.
    void longWordsWrap()
    {
        const QString url = QStringLiteral("https://example.com/") + QString(300, QLatin1Char('a'));
        ChatBubble bubble(message(ChatRole::assistant, url), {});
        bubble.resize(260, bubble.heightForWidth(260));
        bubble.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bubble));
        QVERIFY(bubble.bubbleRect().right() < 260);
        QVERIFY(bubble.bubbleRect().height() > 3 * bubble.textView()->fontMetrics().height());
        QCOMPARE(bubble.height(), bubble.heightForWidth(260));
    }
};

QTEST_MAIN(ChatBubbleTest)
#include "tst_ChatBubble.moc"
