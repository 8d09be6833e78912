#pragma once

#include "toolkit/CheckBox.h"
#include "toolkit/Dialog.h"
#include "toolkit/DropList.h"
#include "toolkit/EditControl.h"
#include "toolkit/Prompts.h"
#include "toolkit/TreeList.h"

#include <QAbstractButton>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// Drives real widgets as a user would: clicks, key presses, picks.
namespace driver {

void Click(QAbstractButton* button);
// Presses the keys of `text`, any characters at all, into the focused `widget`.
void TypeKeys(QWidget* widget, const QString& text);
// Replaces an edit's text by typing: select all, then the keys of `text` (or Backspace).
void Type(EditControl* edit, const QString& text);
// Clicks the item at `row` of the list.
void Select(TreeList* list, int row);
void Pick(DropList* list, int position);
// Clicks the control numbered `id` of an open dialog, which must be a button or check box.
void ClickControl(const Dialog& dialog, int id);
void PressKey(QWidget* widget, int key);

// Runs `action` on the next modal window that opens, once the event loop turns.
void OnNextModal(std::function<void(QWidget* modal)> action);

// While alive, the message box and the file chooser are answered here instead of on screen.
class FakePrompts {
public:
    FakePrompts();
    ~FakePrompts();
    FakePrompts(const FakePrompts&) = delete;
    FakePrompts& operator=(const FakePrompts&) = delete;

    // The chooser's next answers, in order: a path, or nothing for Cancel.
    void AnswerChooser(std::optional<QString> answer) { answers_.push_back(std::move(answer)); }
    // The save-mode chooser's next answers, in order: a path and a filter, or nothing.
    void AnswerSaveChooser(std::optional<ChosenFile> answer) {
        saveAnswers_.push_back(std::move(answer));
    }
    // The next answers to the save-changes question, in order.
    void AnswerSaveChanges(SaveChangesAnswer answer) { questionAnswers_.push_back(answer); }
    // The answer to every save-changes question once the prepared ones are used up.
    void AnswerEverySaveChanges(SaveChangesAnswer answer) { everyAnswer_ = answer; }

    std::vector<std::pair<QString, QString>> messages;   // (text, caption) of each message box
    QStringList chooserFilters;                          // the filter of each chooser shown
    std::vector<QStringList> saveChooserFilters;         // the filters of each save chooser
    std::vector<std::pair<QString, QString>> questions;  // (text, caption) of each question

private:
    std::deque<std::optional<QString>> answers_;
    std::deque<std::optional<ChosenFile>> saveAnswers_;
    std::deque<SaveChangesAnswer> questionAnswers_;
    std::optional<SaveChangesAnswer> everyAnswer_;
    MessageBoxFunction previousMessageBox_;
    FileChooserFunction previousChooser_;
    SaveChangesQuestionFunction previousQuestion_;
    SaveFileChooserFunction previousSaveChooser_;
};

}  // namespace driver
