/*
 * Asks a yes-or-no question through a replaceable function: AskQuestion calls whatever
 * QuestionSlot holds, which is RealQuestion with its modal message box until SetQuestionFunction
 * swaps in another.
 */
#include "toolkit/Question.h"

#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace {

bool RealQuestion(QWidget* parent, const QString& text, const QString& caption, const QString& yes,
                  const QString& no) {
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::NoButton, parent);
    QPushButton* yesButton = box.addButton(yes, QMessageBox::AcceptRole);
    QPushButton* noButton = box.addButton(no, QMessageBox::RejectRole);
    box.setDefaultButton(noButton);
    box.setEscapeButton(noButton);
    box.exec();
    // With buttons added by text, the value of exec() does not tell which was chosen, so the
    // answer comes from comparing the clicked button.
    return box.clickedButton() == yesButton;
}

QuestionFunction& QuestionSlot() {
    static QuestionFunction function = RealQuestion;
    return function;
}

}  // namespace

bool AskQuestion(QWidget* parent, const QString& text, const QString& caption, const QString& yes,
                 const QString& no) {
    return QuestionSlot()(parent, text, caption, yes, no);
}

QuestionFunction SetQuestionFunction(QuestionFunction function) {
    return std::exchange(QuestionSlot(), function ? std::move(function) : RealQuestion);
}
