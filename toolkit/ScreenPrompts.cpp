#include "toolkit/ScreenPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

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

}  // namespace

void ScreenPrompts::ShowInformation(QWidget* parent, const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, parent);
    // QMessageBox sizes itself by its text alone; a wider caption would be cut short.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(TitleBarWidth(caption), 0), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    box.exec();
}

std::optional<QString> ScreenPrompts::ChooseFile(QWidget* parent, const QString& filter) {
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

SaveChangesAnswer ScreenPrompts::AskSaveChanges(QWidget* parent, const QString& text,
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

std::optional<ChosenFile> ScreenPrompts::ChooseSaveFile(QWidget* parent,
                                                        const QStringList& filters) {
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

bool ScreenPrompts::AskQuestion(QWidget* parent, const QString& text, const QString& caption,
                                const QString& yes, const QString& no) {
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::NoButton, parent);
    QPushButton* yesButton = box.addButton(yes, QMessageBox::AcceptRole);
    QPushButton* noButton = box.addButton(no, QMessageBox::RejectRole);
    box.setDefaultButton(noButton);
    box.setEscapeButton(noButton);
    box.exec();
    return box.clickedButton() == yesButton;
}
