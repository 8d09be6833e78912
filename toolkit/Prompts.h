#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// The answers to the question whether to save changes.
enum class SaveChangesAnswer { Save, Discard, Cancel };

// A file picked in a save-mode chooser.
struct ChosenFile {
    QString path;
    int filter = 0;  // the position of the chosen filter in the list offered
};

// The small modal prompts the program asks the user through. They are shown on screen unless
// others are put in use, as tests do to answer them without opening a window.
class Prompts {
public:
    Prompts() = default;
    virtual ~Prompts() = default;
    Prompts(const Prompts&) = delete;
    Prompts& operator=(const Prompts&) = delete;

    // An information message with a single OK button.
    virtual void ShowInformation(QWidget* parent, const QString& text, const QString& caption) = 0;

    // An open-mode file chooser with one filter; a typed name need not exist, nor its folder.
    // Gives the full path, or nothing when the user cancels.
    [[nodiscard]] virtual std::optional<QString> ChooseFile(QWidget* parent,
                                                            const QString& filter) = 0;

    // A question with Save, Discard and Cancel buttons; Escape and the close box answer Cancel.
    [[nodiscard]] virtual SaveChangesAnswer AskSaveChanges(QWidget* parent, const QString& text,
                                                           const QString& caption) = 0;

    // A save-mode file chooser offering `filters` ("IPS Patches (*.ips)"), which asks before
    // replacing a file. A name typed without an extension gets the chosen filter's first one.
    [[nodiscard]] virtual std::optional<ChosenFile> ChooseSaveFile(QWidget* parent,
                                                                   const QStringList& filters) = 0;

    // A question with two answers: true when the user picks `yes`. The second answer is the
    // default and what Escape or the close box give.
    [[nodiscard]] virtual bool AskQuestion(QWidget* parent, const QString& text,
                                           const QString& caption, const QString& yes,
                                           const QString& no) = 0;
};

// The prompts in use.
[[nodiscard]] Prompts& ActivePrompts();

// Puts `prompts` in use and returns those it replaces; nullptr stands for the prompts shown on
// screen.
Prompts* SetPrompts(Prompts* prompts);
