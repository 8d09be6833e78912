#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The two small modal prompts, each behind a replaceable function so that tests can answer
// them without opening a window.

// An information message with a single OK button.
using MessageBoxFunction =
    std::function<void(QWidget* parent, const QString& text, const QString& caption)>;

// An open-mode file chooser with one filter; a typed name need not exist, nor its folder.
// Gives the full path, or nothing when the user cancels.
using FileChooserFunction =
    std::function<std::optional<QString>(QWidget* parent, const QString& filter)>;

void ShowInformation(QWidget* parent, const QString& text, const QString& caption);
[[nodiscard]] std::optional<QString> ChooseFile(QWidget* parent, const QString& filter);

// Each returns the function it replaces; an empty function restores the real prompt.
MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function);
FileChooserFunction SetFileChooserFunction(FileChooserFunction function);
