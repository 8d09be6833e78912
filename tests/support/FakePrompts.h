#pragma once

#include "toolkit/Prompts.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace driver {

// While alive, every prompt is answered here instead of on screen, with the answers prepared.
class FakePrompts final : public Prompts {
public:
    // A two-answer question as it was asked.
    struct Question {
        QString text;
        QString caption;
        QString yes;
        QString no;
    };

    FakePrompts();
    ~FakePrompts() override;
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
    // The answer to every two-answer question: true for its `yes`. Until set, the other one.
    void AnswerEveryQuestion(bool yes) { questionYes_ = yes; }

    void ShowInformation(QWidget* parent, const QString& text, const QString& caption) override;
    [[nodiscard]] std::optional<QString> ChooseFile(QWidget* parent,
                                                    const QString& filter) override;
    [[nodiscard]] SaveChangesAnswer AskSaveChanges(QWidget* parent, const QString& text,
                                                   const QString& caption) override;
    [[nodiscard]] std::optional<ChosenFile> ChooseSaveFile(QWidget* parent,
                                                           const QStringList& filters) override;
    [[nodiscard]] bool AskQuestion(QWidget* parent, const QString& text, const QString& caption,
                                   const QString& yes, const QString& no) override;

    std::vector<std::pair<QString, QString>> messages;   // (text, caption) of each message box
    QStringList chooserFilters;                          // the filter of each chooser shown
    std::vector<QStringList> saveChooserFilters;         // the filters of each save chooser
    std::vector<std::pair<QString, QString>> questions;  // (text, caption) of each question
    std::vector<Question> asked;                         // each two-answer question

private:
    std::deque<std::optional<QString>> answers_;
    std::deque<std::optional<ChosenFile>> saveAnswers_;
    std::deque<SaveChangesAnswer> questionAnswers_;
    std::optional<SaveChangesAnswer> everyAnswer_;
    bool questionYes_ = false;
    Prompts* previous_ = nullptr;
};

}  // namespace driver
