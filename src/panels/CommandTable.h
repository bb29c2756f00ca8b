#pragma once

#include "panels/CommandItem.h"

#include <QList>

struct Theme;

// Everything the command palette can run: 25 fixed commands, then one command per colour
// theme (classic, then vibrant, then custom themes, each group in the store's order), and the
// palette's filter over them.
namespace CommandTable {

// At most this many rows are listed, highlighted and run from the keyboard.
constexpr qsizetype visibleLimit = 15;

// The 25 fixed commands in table order, each with a new id.
QList<CommandItem> fixedCommands();

// The command of one theme.
CommandItem themeCommand(const Theme &theme);

// The fixed commands followed by the commands of themes (the built-in themes followed by the
// custom ones, as the custom-theme store lists them), sorted by category rank.
QList<CommandItem> allCommands(const QList<Theme> &themes);

// The commands whose title contains query, or failing that whose subtitle does, ignoring case,
// in table order. An empty query matches everything; the query is not trimmed.
QList<CommandItem> filtered(const QList<CommandItem> &commands, const QString &query);

// The first visibleLimit commands.
QList<CommandItem> visible(const QList<CommandItem> &commands);

} // namespace CommandTable
