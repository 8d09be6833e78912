#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// The small modal prompts, each behind a replaceable function so that tests can answer them
// without opening a window.

// An information message with a single OK button.
using MessageBoxFunction =
    std::function<void(QWidget* parent, const QString& text, const QString& caption)>;

// An open-mode file chooser with one filter; a typed name need not exist, nor its folder.
// Gives the full path, or nothing when the user cancels.
using FileChooserFunction =
    std::function<std::optional<QString>(QWidget* parent, const QString& filter)>;

// A question with Save, Discard and Cancel buttons; Escape and the close box answer Cancel.
enum class SaveChangesAnswer { Save, Discard, Cancel };
using SaveChangesQuestionFunction =
    std::function<SaveChangesAnswer(QWidget* parent, const QString& text, const QString& caption)>;

// A save-mode file chooser offering `filters` ("IPS Patches (*.ips)"), which asks before
// replacing a file. A name typed without an extension gets the chosen filter's first one.
struct ChosenFile {
    QString path;
    int filter = 0;  // the position of the chosen filter in the list offered
};
using SaveFileChooserFunction =
    std::function<std::optional<ChosenFile>(QWidget* parent, const QStringList& filters)>;

void ShowInformation(QWidget* parent, const QString& text, const QString& caption);
[[nodiscard]] std::optional<QString> ChooseFile(QWidget* parent, const QString& filter);
[[nodiscard]] SaveChangesAnswer AskSaveChanges(QWidget* parent, const QString& text,
                                               const QString& caption);
[[nodiscard]] std::optional<ChosenFile> ChooseSaveFile(QWidget* parent, const QStringList& filters);

// Each returns the function it replaces; an empty function restores the real prompt.
MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function);
FileChooserFunction SetFileChooserFunction(FileChooserFunction function);
SaveChangesQuestionFunction SetSaveChangesQuestionFunction(SaveChangesQuestionFunction function);
SaveFileChooserFunction SetSaveFileChooserFunction(SaveFileChooserFunction function);
