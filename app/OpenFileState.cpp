/*
 * Remembers the open file's absolute path and a copy of its content, to compare the working image
 * with.
 */
#include "app/OpenFileState.h"

#include <QFileInfo>

OpenFileState::OpenFileState() : content_(std::make_unique<RomImage>()) {}

void OpenFileState::Set(const QString& path, const RomImage& content) {
    path_ = QFileInfo(path).absoluteFilePath();
    *content_ = content;
}

void OpenFileState::Clear() {
    // The empty path alone means closed; the old content stays but is not compared.
    path_.clear();
}

QString OpenFileState::Name() const {
    return QFileInfo(path_).fileName();
}

bool OpenFileState::HasUnsavedChanges(const RomImage& working) const {
    return IsOpen() && working != *content_;
}
