#pragma once

#include "ai/AITreeNode.h"

#include <QString>

// A back end's answer to one request: the proposed tree and the reply's raw text (for
// diagnosis only; nothing reads it).
struct AIResponse
{
    AITreeNode treeNode;
    QString rawText;
};
