#include "toolkit/Prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include <utility>

namespace {

// The width a title bar needs for `caption`. Window managers draw it in a bold face of about
// the application font, between the window icon and up to three buttons, each about as wide as
// the bar is tall.
int TitleBarWidth(const QString& caption) {
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int buttonWidth = 2 * metrics.height();
    return metrics.horizontalAdvance(caption) + 4 * buttonWidth;
}

void RealMessageBox(QWidget* parent, const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, parent);
    // QMessageBox sizes itself by its text alone; a wider caption would be cut short.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(TitleBarWidth(caption), 0), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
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

SaveChangesAnswer RealSaveChangesQuestion(QWidget* parent, const QString& text,
                                          const QString& caption) {
    QMessageBox box(QMessageBox::Warning, caption, text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Save:
            return SaveChangesAnswer::Save;
        case QMessageBox::Discard:
            return SaveChangesAnswer::Discard;
        default:
            return SaveChangesAnswer::Cancel;
    }
}

// "Name (*.ips)" gives "ips".
QString FirstSuffix(const QString& filter) {
    const qsizetype star = filter.indexOf(QStringLiteral("*."));
    if (star < 0) {
        return {};
    }
    const qsizetype begin = star + 2;
    qsizetype end = begin;
    while (end < filter.size() && filter[end].isLetterOrNumber()) {
        ++end;
    }
    return filter.mid(begin, end - begin);
}

std::optional<ChosenFile> RealSaveFileChooser(QWidget* parent, const QStringList& filters) {
    QFileDialog chooser(parent);
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setFileMode(QFileDialog::AnyFile);
    chooser.setNameFilters(filters);
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setDefaultSuffix(FirstSuffix(filters.value(0)));
    QObject::connect(
        &chooser, &QFileDialog::filterSelected, &chooser,
        [&chooser](const QString& filter) { chooser.setDefaultSuffix(FirstSuffix(filter)); });
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return ChosenFile{chooser.selectedFiles().first(),
                      static_cast<int>(filters.indexOf(chooser.selectedNameFilter()))};
}

MessageBoxFunction& MessageBoxSlot() {
    static MessageBoxFunction function = RealMessageBox;
    return function;
}

FileChooserFunction& FileChooserSlot() {
    static FileChooserFunction function = RealFileChooser;
    return function;
}

SaveChangesQuestionFunction& SaveChangesSlot() {
    static SaveChangesQuestionFunction function = RealSaveChangesQuestion;
    return function;
}

SaveFileChooserFunction& SaveFileChooserSlot() {
    static SaveFileChooserFunction function = RealSaveFileChooser;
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

SaveChangesAnswer AskSaveChanges(QWidget* parent, const QString& text, const QString& caption) {
    return SaveChangesSlot()(parent, text, caption);
}

std::optional<ChosenFile> ChooseSaveFile(QWidget* parent, const QStringList& filters) {
    return SaveFileChooserSlot()(parent, filters);
}

SaveChangesQuestionFunction SetSaveChangesQuestionFunction(SaveChangesQuestionFunction function) {
    return std::exchange(SaveChangesSlot(),
                         function ? std::move(function) : RealSaveChangesQuestion);
}

SaveFileChooserFunction SetSaveFileChooserFunction(SaveFileChooserFunction function) {
    return std::exchange(SaveFileChooserSlot(),
                         function ? std::move(function) : RealSaveFileChooser);
}
