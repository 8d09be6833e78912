/*
 * Keeps undo steps by comparing the working image with a recorded copy of it. Record turns the
 * difference into a step, and undoing or redoing that step changes both images alike, so the next
 * Record sees only new edits. Edits must therefore be recorded before Undo or Redo runs, or they
 * end up in a later step.
 */
#include "app/EditHistory.h"

#include "changes/ImageStep.h"

#include <QUndoCommand>

// One step: its changed bytes, put back into both the working image and the recorded one.
class EditHistory::Step : public QUndoCommand {
public:
    Step(const QString& name, ImageStep change, RomImage& image, RomImage& recorded)
        : QUndoCommand(name), change_(std::move(change)), image_(image), recorded_(recorded) {}

    void undo() override {
        change_.Undo(image_);
        change_.Undo(recorded_);
    }
    void redo() override {
        // Pushed once it is done: the first redo is the change the user made.
        if (done_) {
            change_.Redo(image_);
            change_.Redo(recorded_);
        }
        done_ = true;
    }
    // Counts each changed byte twice, for its old and new value: 3 changed bytes make 6.
    [[nodiscard]] std::size_t KeptBytes() const { return 2 * change_.ChangedBytes(); }

private:
    ImageStep change_;
    RomImage& image_;
    RomImage& recorded_;
    bool done_ = false;
};

EditHistory::EditHistory(RomImage& image, QObject* parent)
    : QObject(parent), image_(image), recorded_(std::make_unique<RomImage>(image)) {}

EditHistory::~EditHistory() = default;

void EditHistory::Reset() {
    // The old steps describe changes from another starting point, so they go before the recorded
    // copy is replaced.
    stack_.clear();
    *recorded_ = image_;
}

bool EditHistory::Record(const QString& name) {
    ImageStep change(*recorded_, image_);
    if (change.Empty()) {
        return false;
    }
    // The push calls redo once, and that first call changes nothing, so the recorded copy is
    // brought up to date here.
    change.Redo(*recorded_);
    stack_.push(new Step(name, std::move(change), image_, *recorded_));
    return true;
}

void EditHistory::Undo() {
    stack_.undo();
}

void EditHistory::Redo() {
    stack_.redo();
}

std::size_t EditHistory::KeptBytes() const {
    std::size_t bytes = 0;
    for (int i = 0; i < stack_.count(); ++i) {
        // The cast holds because Record is the one place that pushes, and it pushes a Step.
        bytes += static_cast<const Step*>(stack_.command(i))->KeptBytes();
    }
    return bytes;
}
