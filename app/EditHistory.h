#pragma once

#include "rom/RomStore.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <memory>

// The working image's history. Each change a user makes is one named step that keeps only the
// bytes it changed, as they were before and after; Undo and Redo put one or the other back.
class EditHistory : public QObject {
    Q_OBJECT
public:
    explicit EditHistory(RomImage& image, QObject* parent = nullptr);
    ~EditHistory() override;

    // Starts afresh from the image as it is now: nothing to undo or redo.
    void Reset();
    // Makes every byte changed since the last step (or Reset) one step named `name`, already
    // done. No step when no byte changed; true when one was added.
    bool Record(const QString& name);
    void Undo();
    void Redo();

    [[nodiscard]] bool CanUndo() const { return stack_.canUndo(); }
    [[nodiscard]] bool CanRedo() const { return stack_.canRedo(); }
    [[nodiscard]] QString UndoName() const { return stack_.undoText(); }
    [[nodiscard]] QString RedoName() const { return stack_.redoText(); }
    [[nodiscard]] int Count() const { return stack_.count(); }
    // The bytes the steps keep, before and after, all told.
    [[nodiscard]] std::size_t KeptBytes() const;

private:
    class Step;

    RomImage& image_;
    // The image as the last step left it; what a new step is told against.
    std::unique_ptr<RomImage> recorded_;
    QUndoStack stack_;
};
