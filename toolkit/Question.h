#pragma once

#include <QString>

#include <functional>

class QWidget;

// A question with two answers, behind a replaceable function so that tests can answer it without
// opening a window. The second answer is the default and what Escape or the close box give.

// True when the user picks `yes`.
using QuestionFunction =
    std::function<bool(QWidget* parent, const QString& text, const QString& caption,
                       const QString& yes, const QString& no)>;

[[nodiscard]] bool AskQuestion(QWidget* parent, const QString& text, const QString& caption,
                               const QString& yes, const QString& no);

// Returns the function it replaces; an empty function restores the real question.
QuestionFunction SetQuestionFunction(QuestionFunction function);
