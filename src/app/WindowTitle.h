#pragma once

#include <QString>

// The main window's title: the document's title, " •" while there are unsaved changes, " — ",
// the editor's topic count and " topics" (no singular form).
QString windowTitleText(const QString &documentTitle, bool dirty, qsizetype topicCount);
