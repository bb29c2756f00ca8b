#pragma once

#include <QString>

class QWidget;

// The questions the file flows ask, as window-modal message boxes over window.
namespace FileQuestions {

// What the user chose for a dirty document that could not be saved.
enum class UnsavedChoice { saveAs, discard, cancel };

// "Save As…", "Discard" or "Cancel" for the map titled title; reason says why it wasn't saved.
UnsavedChoice askAboutUnsavedChanges(QWidget *window, const QString &title, const QString &reason);

// Whether the existing file at path may be replaced ("Replace" or "Cancel", Cancel the default).
bool askToReplace(QWidget *window, const QString &path);

} // namespace FileQuestions
