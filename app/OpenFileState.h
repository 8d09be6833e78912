#pragma once

#include "rom/RomStore.h"

#include <QString>

#include <memory>

// The file the working image belongs to: where File, Save writes it, and the file's content as
// last opened or saved, against which unsaved changes are told.
class OpenFileState {
public:
    OpenFileState();

    // After a successful open or save of `content` at `path`.
    void Set(const QString& path, const RomImage& content);
    // After a failed open: no file any more.
    void Clear();

    [[nodiscard]] bool IsOpen() const { return !path_.isEmpty(); }
    [[nodiscard]] const QString& Path() const { return path_; }
    // The file's name without its folder.
    [[nodiscard]] QString Name() const;
    [[nodiscard]] const RomImage& Content() const { return *content_; }
    [[nodiscard]] bool HasUnsavedChanges(const RomImage& working) const;

private:
    QString path_;
    std::unique_ptr<RomImage> content_;
};
