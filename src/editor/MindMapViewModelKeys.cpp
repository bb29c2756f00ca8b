#include "editor/MindMapViewModel.h"

#include "editor/CanvasEventMonitor.h"
#include "editor/CommandCenter.h"
#include "model/ViewPreferences.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMetaObject>

namespace {

// The plain text on the system clipboard, or nothing without a GUI application.
QString pasteboardText()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    return QGuiApplication::clipboard()->text();
}

} // namespace

void MindMapViewModel::installKeyMonitor()
{
    if (!m_keyMonitor)
        m_keyMonitor.reset(new CanvasEventMonitor(CanvasEventMonitor::Kind::keyDown, this));
}

void MindMapViewModel::removeKeyMonitor()
{
    m_keyMonitor.reset();
}

CanvasKeys::State MindMapViewModel::canvasKeyState() const
{
    CanvasKeys::State state;
    state.windowActive = isInputActive();
    state.textFieldFocused = CanvasEventMonitor::isTextFieldFocused();
    state.editingInline = m_isEditingInline;
    state.presenting = m_isPresentationMode;
    state.hasSelectedTopic = !m_selectedNodeIDs.isEmpty();
    return state;
}

bool MindMapViewModel::handleKeyDown(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const CanvasKeys::Key key = CanvasKeys::fromQtKey(qtKey);
    if (key == CanvasKeys::Key::other)
        return false; // most keys: no need to look at the focus
    if (key == CanvasKeys::Key::tab && !ViewPreferences::createChildOnTab(settings()))
        return false; // "Tab key creates child node" is off: Tab is no canvas key
    return performKeyAction(CanvasKeys::decide(key, modifiers, canvasKeyState()));
}

void MindMapViewModel::later(std::function<void()> work)
{
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

bool MindMapViewModel::performKeyAction(const CanvasKeys::Action &action)
{
    using Kind = CanvasKeys::Action::Kind;
    const QUuid first = m_selectedNodeIDs.first();
    switch (action.kind) {
    case Kind::pass:
        return false;
    case Kind::deleteSelection:
        deleteSelection();
        return true;
    case Kind::presentationPrevious:
        presentationPrevious();
        return true;
    case Kind::presentationNext:
        presentationNext();
        return true;
    case Kind::moveSelection:
        return moveSelection(action.direction);
    case Kind::selectAll:
        later([this] { selectAllNodes(); });
        return true;
    case Kind::smartPaste: {
        const QString text = pasteboardText();
        if (CanvasKeys::isMultiLinePaste(text)) {
            later([this, text] { openSmartPaste(text); });
            return true;
        }
        // Topics copied on the canvas come back as copies; otherwise the key is the application's.
        if (m_copiedNodes.isEmpty() || m_isPresentationMode)
            return false;
        paste();
        return true;
    }
    case Kind::copySelection:
        copySelection();
        return true;
    case Kind::cutSelection:
        cutSelection();
        return true;
    case Kind::addSibling:
        addSibling(first);
        return true;
    case Kind::startInlineEdit:
        // The keys typed before the title editor opens wait for it; with no editor to take them
        // (the topic went meanwhile), they act as typed.
        m_heldKeys.hold();
        later([this, first] {
            postStartInlineEdit(first);
            if (!m_isEditingInline)
                m_heldKeys.release();
        });
        return true;
    case Kind::addChild:
        addChild(first);
        return true;
    case Kind::toggleQuickLook:
        later([this, first] { toggleQuickLook(first); });
        return true;
    }
    return false;
}

void MindMapViewModel::toggleQuickLook(const QUuid &id)
{
    setQuickLookNodeID(m_quickLookNodeID == id ? QUuid() : id);
}

void MindMapViewModel::selectAllNodes()
{
    OrderedIdSet all;
    for (const Node &n : m_mindMap.nodes)
        all.insert(n.id);
    setSelectedNodeIDs(std::move(all));
}

void MindMapViewModel::openSmartPaste(const QString &text)
{
    setSmartPasteText(text);
    setShowSmartPaste(true);
}

void MindMapViewModel::postStartInlineEdit(const QUuid &id)
{
    // A title editor that can never show would leave the keys dead while editing is flagged.
    if (!hasNode(id) || isHiddenByCollapse(id))
        return;
    CommandCenter::shared().post(QStringLiteral("startInlineEdit"), QVariant::fromValue(id));
}

void MindMapViewModel::setShowSmartPaste(bool show)
{
    m_showSmartPaste = show;
    emit showSmartPasteChanged();
}

void MindMapViewModel::setSmartPasteText(const QString &text)
{
    m_smartPasteText = text;
    emit smartPasteTextChanged();
}
