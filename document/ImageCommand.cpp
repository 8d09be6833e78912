/*
 * Replays one step on two images together, so that they stay in agreement about every byte the
 * step covers.
 */
#include "document/ImageCommand.h"

#include <utility>

ImageCommand::ImageCommand(const QString& name, ImageStep change, RomImage& image,
                           RomImage& recorded)
    : QUndoCommand(name), change_(std::move(change)), image_(image), recorded_(recorded) {}

void ImageCommand::undo() {
    change_.Undo(image_);
    change_.Undo(recorded_);
}

void ImageCommand::redo() {
    // QUndoStack::push calls redo at once, when both images already hold the change.
    if (done_) {
        change_.Redo(image_);
        change_.Redo(recorded_);
    }
    done_ = true;
}
