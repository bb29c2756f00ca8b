#include "Suites.h"

#include "editor/MindMapViewModel.h"
#include "inspector/InspectorView.h"
#include "inspector/NodeInspector.h"
#include "model/SettingsStore.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

// Ctrl+V of 1 MB of words in one paragraph into the Notes field of a topic with a short note:
// from the paste to the column painted with the note's front. The goal is absolute: under
// 100 ms.
void benchNotesPaste(Report &report, int runs)
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("settings.ini")));
    MindMap map { MindMap::Blank {} };
    Node noted = Node::make(QStringLiteral("Noted"), Point(0, 0));
    const QString note = QStringLiteral("A short note.");
    noted.notes = note;
    map.nodes = { noted, Node::make(QStringLiteral("Other"), Point(200, 0)) };
    MindMapViewModel vm(map);
    vm.setSettingsStore(&settings);
    InspectorView view(&vm);
    view.resize(300, 900);
    view.show();
    QApplication::setActiveWindow(&view);
    vm.setSelectedNodeIDs(OrderedIdSet { noted.id });
    QApplication::processEvents();
    const QString pasted = QStringLiteral("a long note ").repeated(1024 * 1024 / 12);
    QApplication::clipboard()->setText(pasted);

    QPlainTextEdit *field = nullptr;
    Figure figure(
        QStringLiteral("paste of 1 MB in one paragraph into the Notes field"), QStringLiteral("one paragraph"), 2);
    figure.timing = measure(
        runs,
        [&] {
            field->paste();
            view.repaint();
            QApplication::processEvents();
        },
        [&] {
            vm.updateNodeNotes(noted.id, note);
            QApplication::processEvents();
            field = qobject_cast<NodeInspector *>(view.panel())->notesEditor();
            field->setFocus();
            field->moveCursor(QTextCursor::End);
        });
    if (vm.nodeWithID(noted.id)->notes != note + pasted)
        qWarning("the Notes field did not take the paste");
    figure.note = QStringLiteral("%1 code units; goal: under 100 ms").arg(pasted.size());
    report.add(figure);
}

} // namespace

// The inspector showing a topic whose note is huge, or starts a run at every letter (of another
// direction, digits beside Arabic letters, another script), inside words or where lines may
// start: from selecting the topic to the column painted, on a map of two topics (so that the
// figures are the form's). The goal is absolute: under 50 ms.
void benchInspectorNotes(Report &report, int runs)
{
    const QString woman = QString::fromUtf8("\xF0\x9F\x91\xA9");
    const QString joiner(QChar(0x200D));
    const qsizetype bytes = 4 * 1024 * 1024;
    // Paragraphs of 8,176 code units of English prose and of Japanese prose, whose script changes
    // every two or three characters, where a line may start.
    const QString sentences
        = QString::fromUtf8("今日は良い天気ですね。カタカナとひらがなと漢字を混ぜた文章です。"
                            "私たちは東京駅で新しいコンピューターを買いました。明日、大阪へ行く予定です。");
    const QString japanese = sentences.repeated(8176 / sentences.size() + 1).left(8176);
    const QString words = QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    const QString english = words.repeated(8176 / words.size() + 1).left(8176);
    // Arabic prose whose dates, prices and percentages break runs inside short words, and the
    // most such breaks a paragraph may hold: words of 32 letters broken at every letter.
    const QString arabicSentences
        = QString::fromUtf8("السعر 12.50 $ في 2024/05/12، و ١٢٫٥ ريال (15%) للكيلو. "
                            "وصلت الشحنة رقم 4471ب يوم ١٥/٠٦/٢٠٢٤ الساعة 10:30، بخصم 20% على 3 قطع. ");
    const QString arabic = arabicSentences.repeated(8176 / arabicSentences.size() + 1).left(8176);
    const QString brokenWords = (QString::fromUtf8("a\u0628").repeated(16) + QLatin1Char(' ')).repeated(248);
    const struct
    {
        QString name;
        QString note;
        QString kind;
    } notes[] = {
        { QStringLiteral("inspector shows a 4 MB note"), QStringLiteral("a long note ").repeated(bytes / 12),
            QStringLiteral("words") },
        { QStringLiteral("inspector shows 4 MB of joined emoji"), (woman + joiner).repeated(bytes / 6),
            QStringLiteral("one cluster") },
        { QStringLiteral("inspector shows 'a' + 2 M combining marks"),
            QStringLiteral("a") + QString(2000000, QChar(0x301)), QStringLiteral("one cluster") },
        { QStringLiteral("inspector shows a note of alternating directions"),
            (QString::fromUtf8("a\u0628").repeated(4088) + QLatin1Char('\n')).repeated(8),
            QStringLiteral("8 paragraphs") },
        { QStringLiteral("inspector shows a note of alternating digits and Arabic letters"),
            (QString::fromUtf8("1\u0628").repeated(4088) + QLatin1Char('\n')).repeated(8),
            QStringLiteral("8 paragraphs") },
        { QStringLiteral("inspector shows a note of alternating Latin and Cyrillic letters"),
            (QString::fromUtf8("a\u0430").repeated(4088) + QLatin1Char('\n')).repeated(8),
            QStringLiteral("8 paragraphs") },
        { QStringLiteral("inspector shows a note of alternating Latin and Hangul letters"),
            (QString::fromUtf8("a\ud55c").repeated(4088) + QLatin1Char('\n')).repeated(8),
            QStringLiteral("8 paragraphs") },
        { QStringLiteral("inspector shows a note of English prose"), (english + QLatin1Char('\n')).repeated(8),
            QStringLiteral("8 paragraphs") },
        { QStringLiteral("inspector shows a note of Arabic prose with dates and prices"),
            (arabic + QLatin1Char('\n')).repeated(8), QStringLiteral("8 paragraphs") },
        { QStringLiteral("inspector shows a note of words of 32 letters of two directions"),
            (brokenWords + QLatin1Char('\n')).repeated(8), QStringLiteral("8 paragraphs") },
        { QStringLiteral("inspector shows a note of Japanese prose"), (japanese + QLatin1Char('\n')).repeated(8),
            QStringLiteral("8 paragraphs") },
        { QStringLiteral("inspector shows a note of alternating Han and Hiragana"),
            (QString::fromUtf8("\u65e5\u306e").repeated(4088) + QLatin1Char('\n')).repeated(8),
            QStringLiteral("8 paragraphs") },
    };
    for (const auto &[name, note, kind] : notes) {
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath(QStringLiteral("settings.ini")));
        MindMap map { MindMap::Blank {} };
        Node noted = Node::make(QStringLiteral("Noted"), Point(0, 0));
        noted.notes = note;
        const Node other = Node::make(QStringLiteral("Other"), Point(200, 0));
        map.nodes = { noted, other };
        MindMapViewModel vm(map);
        vm.setSettingsStore(&settings);
        InspectorView view(&vm);
        view.resize(300, 900);
        view.show();
        QApplication::processEvents();

        Figure shown(name, kind, 2);
        shown.timing = measure(
            runs,
            [&] {
                vm.setSelectedNodeIDs(OrderedIdSet { noted.id });
                view.repaint();
                QApplication::processEvents();
            },
            [&] {
                vm.setSelectedNodeIDs(OrderedIdSet { other.id });
                view.repaint();
                QApplication::processEvents();
            });
        shown.note = QStringLiteral("%1 code units; goal: under 50 ms").arg(note.size());
        report.add(shown);
    }
    benchNotesPaste(report, runs);
}
