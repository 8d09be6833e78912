#pragma once

#include "changes/ImageStep.h"
#include "rom/RomStore.h"

#include <QUndoCommand>

// One step of the document's history: the bytes a change wrote, put back into the working image
// and into the image as the history last left it.
class ImageCommand : public QUndoCommand {
public:
    ImageCommand(const QString& name, ImageStep change, RomImage& image, RomImage& recorded);

    void undo() override;
    // Pushed once done: the first redo is the change already made.
    void redo() override;

    // The runs of bytes the step changed, with their bytes before and after.
    [[nodiscard]] const ImageStep& Step() const { return change_; }

private:
    ImageStep change_;
    RomImage& image_;
    RomImage& recorded_;
    bool done_ = false;
};
