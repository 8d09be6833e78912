/*
 * Implements the Prompts interface with Qt message boxes and file choosers; each call blocks until
 * the user answers, and the class adds no state of its own.
 */
#pragma once

#include "toolkit/Prompts.h"

// The prompts as modal windows on screen.
class ScreenPrompts final : public Prompts {
public:
    void ShowInformation(QWidget* parent, const QString& text, const QString& caption) override;
    [[nodiscard]] std::optional<QString> ChooseFile(QWidget* parent,
                                                    const QString& filter) override;
    // Escape gives Cancel.
    [[nodiscard]] SaveChangesAnswer AskSaveChanges(QWidget* parent, const QString& text,
                                                   const QString& caption) override;
    // Nothing when dismissed; otherwise the file with the position of the chosen filter in
    // `filters`.
    [[nodiscard]] std::optional<ChosenFile> ChooseSaveFile(QWidget* parent,
                                                           const QStringList& filters) override;
    [[nodiscard]] bool AskQuestion(QWidget* parent, const QString& text, const QString& caption,
                                   const QString& yes, const QString& no) override;
};
