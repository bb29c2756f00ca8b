#pragma once

#include <QList>
#include <QString>

// The starter prompts the chat panel offers while the conversation is empty: five groups of
// chips, each chip a short label and the prompt it sends.
namespace StarterPrompts {

struct Prompt
{
    QString label;
    QString prompt;
};

struct Group
{
    QString title;
    QString symbol;
    QList<Prompt> prompts;
};

const QList<Group> &groups();

} // namespace StarterPrompts
