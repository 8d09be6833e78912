/*
 * Decides whether the working image may be given up, comparing it with the open file and asking
 * the user only when they differ.
 */
#include "app/UnsavedChangesGuard.h"

#include "toolkit/Prompts.h"
#include "toolkit/Resources.h"

namespace {

constexpr int kQuestionString = 107;

}  // namespace

bool MayCloseWorkingImage(QWidget* parent, const OpenFileState& file, const RomImage& working,
                          const std::function<bool()>& save) {
    if (!file.HasUnsavedChanges(working)) {
        return true;
    }
    const QString question = LoadResourceString(kQuestionString).arg(file.Name());
    switch (AskSaveChanges(parent, question, QStringLiteral("Orvanta"))) {
        case SaveChangesAnswer::Save:
            // The save's own result is the answer, so a failed save keeps the image open.
            return save();
        case SaveChangesAnswer::Discard:
            return true;
        case SaveChangesAnswer::Cancel:
            break;
    }
    return false;
}
