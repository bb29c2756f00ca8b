#pragma once

#include <QString>

// Installs a small desktop icon theme of our own under root and makes it the current theme, so
// tests paint theme icons for real on any machine. False when it can't be written.
bool installTestIconTheme(const QString &root);
// Goes back to no icon theme.
void removeTestIconTheme();
