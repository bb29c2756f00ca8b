#pragma once

#include "editor/MindMapViewModel.h"

#include <QUuid>

// The editor state's AI requests as the panels call them: expanding a topic, summarising a
// branch and opening the prompt sheet. The editor state offers the expansion and the summary
// once its AI assistance is built; the checks below pick its methods up by name as soon as
// they exist, and until then those two do nothing.
namespace EditorAIRequests {

// Starts an AI expansion of the topic; a null id expands the first selected topic, and with
// neither nothing happens.
template <typename Editor> void expandNode(Editor &editor, QUuid id)
{
    if (id.isNull())
        id = editor.selectedNodeIDs().first();
    if (id.isNull())
        return;
    if constexpr (requires { editor.expandNodeWithAI(id); })
        editor.expandNodeWithAI(id);
}

// Starts an AI summary of the topic's branch.
template <typename Editor> void summarizeNode(Editor &editor, const QUuid &id)
{
    if constexpr (requires { editor.summarizeNode(id); })
        editor.summarizeNode(id);
}

// Opens the AI prompt sheet.
inline void showPrompt(MindMapViewModel &editor)
{
    editor.setShowAIPrompt(true);
}

} // namespace EditorAIRequests
