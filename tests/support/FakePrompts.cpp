/*
 * Answers the program's prompts during a test: calls are recorded for later checks, and replies
 * come from queues filled beforehand. A chooser or save-changes prompt that finds no answer
 * records a failure but still returns a value, so the test runs on.
 */
#include "tests/support/FakePrompts.h"

#include <gtest/gtest.h>

namespace driver {

namespace {

// The first of `answers`, taken from them; nothing, and a failure named `prompt`, when there is
// none.
template <class Answer>
std::optional<Answer> NextAnswer(std::deque<std::optional<Answer>>& answers, const char* prompt) {
    std::optional<Answer> answer;
    if (answers.empty()) {
        ADD_FAILURE() << prompt << " shown without a prepared answer";
    } else {
        // A prepared Cancel is an entry holding nothing, so the caller gets the same result as
        // from an exhausted queue; only the recorded failure tells them apart.
        answer.swap(answers.front());
        answers.pop_front();
    }
    return answer;
}

}  // namespace

FakePrompts::FakePrompts() : previous_(SetPrompts(this)) {}

FakePrompts::~FakePrompts() {
    // Nested fakes must end in reverse order, because each puts back the prompts it found.
    SetPrompts(previous_);
}

void FakePrompts::ShowInformation(QWidget*, const QString& text, const QString& caption) {
    messages.emplace_back(text, caption);
}

std::optional<QString> FakePrompts::ChooseFile(QWidget*, const QString& filter) {
    chooserFilters.push_back(filter);
    return NextAnswer(answers_, "file chooser");
}

SaveChangesAnswer FakePrompts::AskSaveChanges(QWidget*, const QString& text,
                                              const QString& caption) {
    questions.emplace_back(text, caption);
    if (questionAnswers_.empty() && everyAnswer_) {
        return *everyAnswer_;
    }
    if (questionAnswers_.empty()) {
        ADD_FAILURE() << "save-changes question asked without a prepared answer";
        return SaveChangesAnswer::Cancel;
    }
    const SaveChangesAnswer answer = questionAnswers_.front();
    questionAnswers_.pop_front();
    return answer;
}

std::optional<ChosenFile> FakePrompts::ChooseSaveFile(QWidget*, const QStringList& filters) {
    saveChooserFilters.push_back(filters);
    return NextAnswer(saveAnswers_, "save chooser");
}

bool FakePrompts::AskQuestion(QWidget*, const QString& text, const QString& caption,
                              const QString& yes, const QString& no) {
    asked.push_back({text, caption, yes, no});
    // This prompt does not fail for want of an answer, so a test that cares must check `asked`.
    return questionYes_;
}

}  // namespace driver
