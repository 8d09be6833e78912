#include "toolkit/Prompts.h"

#include <QFileDialog>
#include <QMessageBox>

#include <utility>

namespace {

void RealMessageBox(QWidget* parent, const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

std::optional<QString> RealFileChooser(QWidget* parent, const QString& filter) {
    QFileDialog chooser(parent);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::AnyFile);  // a typed name is taken as typed
    chooser.setNameFilter(filter);
    // Qt's own chooser accepts names in folders that do not exist; native ones may not.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return chooser.selectedFiles().first();
}

MessageBoxFunction& MessageBoxSlot() {
    static MessageBoxFunction function = RealMessageBox;
    return function;
}

FileChooserFunction& FileChooserSlot() {
    static FileChooserFunction function = RealFileChooser;
    return function;
}

}  // namespace

void ShowInformation(QWidget* parent, const QString& text, const QString& caption) {
    MessageBoxSlot()(parent, text, caption);
}

std::optional<QString> ChooseFile(QWidget* parent, const QString& filter) {
    return FileChooserSlot()(parent, filter);
}

MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function) {
    return std::exchange(MessageBoxSlot(), function ? std::move(function) : RealMessageBox);
}

FileChooserFunction SetFileChooserFunction(FileChooserFunction function) {
    return std::exchange(FileChooserSlot(), function ? std::move(function) : RealFileChooser);
}
