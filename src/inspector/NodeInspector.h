#pragma once

#include "inspector/InspectorPanel.h"
#include "inspector/InspectorServices.h"
#include "inspector/NoteField.h"
#include "model/NodeStyle.h"

#include <QUuid>

#include <functional>

class ColorWell;
class EmojiPicker;
class MindMapViewModel;
class NodeImageSection;
class NoteFront;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class StyleSamplerRow;
struct Node;

// The form for one selected topic: title, bold and italic, badge, quick style, emoji, web link,
// image, notes, its three colours, and deleting it. A note too costly to lay out at once shows
// by its front, read-only, and so does one a paste or a key makes so. Every control writes
// through the editor state at once, with its own undo rule; fields follow the map whenever the
// user is not editing them, and following never writes.
class NodeInspector : public InspectorPanel
{
    Q_OBJECT

public:
    NodeInspector(
        MindMapViewModel *vm, const QUuid &nodeId, const InspectorServices &services, QWidget *parent = nullptr);

    QUuid nodeId() const { return m_nodeId; }
    void refresh() override;

    void openURL();

    QLineEdit *titleField() const { return m_title; }
    QToolButton *boldButton() const { return m_bold; }
    QToolButton *italicButton() const { return m_italic; }
    QComboBox *badgePicker() const { return m_badge; }
    StyleSamplerRow *quickStyle() const { return m_presets; }
    EmojiPicker *emojiPicker() const { return m_emoji; }
    QLineEdit *linkField() const { return m_link; }
    QToolButton *openLinkButton() const { return m_openLink; }
    NodeImageSection *imageSection() const { return m_image; }
    NoteField *notesEditor() const { return m_notes; }
    // What shows of a note too costly for the editor: its front, read-only, and a line saying so.
    NoteFront *notesFront() const { return m_notesFront; }
    QLabel *notesTooLongLine() const { return m_notesTooLong; }
    ColorWell *fillWell() const { return m_fill; }
    ColorWell *strokeWell() const { return m_stroke; }
    ColorWell *textWell() const { return m_textColor; }
    QPushButton *deleteButton() const { return m_delete; }

private:
    QWidget *titleSection();
    QWidget *styleRow();
    QWidget *quickStyleSection();
    QWidget *emojiAndLinkRow();
    QWidget *notesSection();
    QWidget *colorsSection();
    void seedFields(const Node &node);
    void showNotes(const QString &notes);
    void notesTooCostly(const QString &notes);
    void editStyle(const std::function<void(NodeStyle &)> &change);

    MindMapViewModel *m_vm;
    QUuid m_nodeId;
    InspectorServices m_services;
    bool m_seeding = false;

    QLineEdit *m_title = nullptr;
    QToolButton *m_bold = nullptr;
    QToolButton *m_italic = nullptr;
    QComboBox *m_badge = nullptr;
    StyleSamplerRow *m_presets = nullptr;
    EmojiPicker *m_emoji = nullptr;
    QLineEdit *m_link = nullptr;
    QToolButton *m_openLink = nullptr;
    NodeImageSection *m_image = nullptr;
    NoteField *m_notes = nullptr;
    NoteFront *m_notesFront = nullptr;
    QLabel *m_notesTooLong = nullptr;
    QString m_shownNotes; // the note as the field last showed or wrote it
    ColorWell *m_fill = nullptr;
    ColorWell *m_stroke = nullptr;
    ColorWell *m_textColor = nullptr;
    QPushButton *m_delete = nullptr;
};
