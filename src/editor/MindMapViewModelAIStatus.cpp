/*
 * Setters for the AI status properties. Each one stores the value and emits its change signal even
 * when the value is unchanged.
 */
#include "editor/MindMapViewModel.h"

void MindMapViewModel::setShowAIPrompt(bool show)
{
    m_showAIPrompt = show;
    emit showAIPromptChanged();
}

void MindMapViewModel::setAIIsGenerating(bool generating)
{
    m_aiIsGenerating = generating;
    emit aiIsGeneratingChanged();
}

void MindMapViewModel::setAIProgress(const QString &progress)
{
    m_aiProgress = progress;
    emit aiProgressChanged();
}

void MindMapViewModel::setAIError(const QString &error)
{
    m_aiError = error;
    emit aiErrorChanged();
}
