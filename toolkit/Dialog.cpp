/*
 * Turns a dialog template into a live window and routes its buttons, menus and closing to the
 * virtual handlers of Dialog. DoModal() and Create() both go through Build(), which clears the
 * previous run, creates the controls and menus, fills the lookup maps and only then calls
 * OnInitDialog(). Every ending passes through EndDialog(), which hides the window. Destroy() then
 * drops the controls while usually keeping the empty window. The maps hold plain pointers to the
 * window's children, so they are valid only between Build() and Destroy().
 */
#include "toolkit/Dialog.h"

#include "toolkit/CheckBox.h"
#include "toolkit/DialogUnits.h"
#include "toolkit/DropList.h"
#include "toolkit/EditControl.h"
#include "toolkit/GroupBox.h"
#include "toolkit/LogPane.h"
#include "toolkit/PushButton.h"
#include "toolkit/ReportList.h"
#include "toolkit/StaticText.h"
#include "toolkit/TreeList.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

// The window of one run. Escape and the close box come here as reject().
class Dialog::TemplateWindow : public QDialog {
public:
    TemplateWindow(Dialog& owner, QWidget* parent) : QDialog(parent), owner_(owner) {}

    // QDialog::reject() is not called, so the window stays open unless OnCancel() ends it.
    // EndDialog() closes through done(), which does not come back here.
    void reject() override { owner_.OnCancel(); }

private:
    Dialog& owner_;
};

namespace {

// The parent owns the widget returned; Build() places it and records its number.
QWidget* CreateControl(const ControlTemplate& t, QWidget* parent) {
    switch (t.kind) {
        case ControlKind::DefPushButton:
        case ControlKind::PushButton: {
            auto* button = new PushButton(t.text, parent);
            // Lets a focused button take over Enter: after tabbing from OK to Cancel, Enter
            // presses Cancel. The default button set below gets Enter while no other push button
            // has the focus.
            button->setAutoDefault(true);
            button->setDefault(t.kind == ControlKind::DefPushButton);
            return button;
        }
        case ControlKind::GroupBox:
            return new GroupBox(t.text, parent);
        case ControlKind::Static:
            return new StaticText(
                t.text, {t.styles.testFlag(Style::NoPrefix), t.styles.testFlag(Style::VScroll)},
                parent);
        case ControlKind::Edit:
            if (t.styles.testFlag(Style::MultiLine)) {
                return new LogPane(parent);
            }
            return new EditControl(parent);
        case ControlKind::CheckBox:
            return new CheckBox(t.text, parent);
        case ControlKind::TreeView:
            return new TreeList(parent);
        case ControlKind::DropList:
            return new DropList(parent);
        case ControlKind::ListView:
            return new ReportList(parent);
    }
    return nullptr;
}

}  // namespace

Dialog::Dialog(int templateId, QWidget* parentWindow)
    : templateId_(templateId), parentWindow_(parentWindow) {}

Dialog::~Dialog() {
    // Null, and so harmless to delete, when the parent window has already destroyed it.
    delete window_;
}

int Dialog::DoModal() {
    Build();
    const int result = window_->exec();
    // Any other ending counts as a cancel, such as the 0 that exec() returns if the window is
    // deleted while it runs.
    result_ = result == kIdOk ? kIdOk : kIdCancel;
    Destroy();
    return result_;
}

void Dialog::Create() {
    Build();
    window_->show();
}

void Dialog::Destroy() {
    // The maps and menu pointers refer to children of the window, so they are cleared before those
    // children go. result_ is left alone, because DoModal() and Result() read it afterwards.
    controls_.clear();
    commands_.clear();
    popups_.clear();
    systemCommands_.clear();
    menuBar_ = nullptr;
    systemMenu_ = nullptr;
    if (window_ && window_->isVisible()) {
        delete window_;
    } else if (window_) {
        // A closed window is kept for the next run, empty: a new one would cost a round of
        // window-system set-up and a fresh backing store, the largest part of an opening.
        while (!window_->children().isEmpty()) {  // one at a time: a child may delete others
            delete window_->children().constFirst();
        }
    }
}

QDialog* Dialog::Window() const {
    return window_;
}

bool Dialog::IsOpen() const {
    // A window kept for the next run still exists but is hidden, so its existence alone does not
    // mean that the dialog is open.
    return window_ && window_->isVisible();
}

QWidget* Dialog::ControlWidget(int id) const {
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
}

void Dialog::FailControl(int id, const char* type) const {
    const QWidget* widget = ControlWidget(id);
    if (!widget) {
        qFatal("template %d has no control %d (wanted as %s)", templateId_, id, type);
    }
    qFatal("control %d of template %d is a %s, not a %s", id, templateId_,
           widget->metaObject()->className(), type);
}

QAction* Dialog::MenuAction(int command) const {
    const auto found = commands_.find(command);
    return found == commands_.end() ? nullptr : found->second;
}

QMenu* Dialog::MenuPopup(int id) const {
    const auto found = popups_.find(id);
    return found == popups_.end() ? nullptr : found->second;
}

QAction* Dialog::SystemMenuAction(int id) const {
    const auto found = systemCommands_.find(id);
    return found == systemCommands_.end() ? nullptr : found->second;
}

bool Dialog::OnInitDialog() {
    // The controls already exist, so an override can reach them through Control().
    DoDataExchange();
    return true;
}

void Dialog::OnOK() {
    // Runs before the dialog ends, because DoModal() destroys the controls as soon as exec()
    // returns. The base OnCancel() skips this exchange, so the subclass's data is not updated on a
    // cancel.
    DoDataExchange();
    EndDialog(kIdOk);
}

void Dialog::EndDialog(int result) {
    // Stored here as well as in DoModal(), so that Result() is also right for a window opened with
    // Create().
    result_ = result;
    if (window_) {
        window_->done(result);
    }
}

void Dialog::SetIcon(const QIcon& icon, bool /*big*/) {
    // One window icon serves both sizes: QIcon carries every image.
    if (window_) {
        window_->setWindowIcon(icon);
    }
}

QMenu* Dialog::SystemMenu() {
    if (!menuBar_) {
        return nullptr;
    }
    if (!systemMenu_) {
        // Added on first use; called from OnInitDialog() or later, it lands after the menus from
        // the template. Later calls in the same run return the same menu.
        systemMenu_ = menuBar_->addMenu(QStringLiteral("&Help"));
    }
    return systemMenu_;
}

void Dialog::AppendSystemMenuEntry(QMenu* menu, const QString& text, int id) {
    QAction* action = menu->addAction(text);
    // If an id is used twice, SystemMenuAction() finds the later entry, but both entries still
    // call OnSysCommand().
    systemCommands_[id] = action;
    connect(action, &QAction::triggered, this, [this, id] { OnSysCommand(id); });
}

void Dialog::Build() {
    Destroy();
    result_ = 0;
    const DialogTemplate t = LoadDialogTemplate(templateId_);
    // A hidden window is reused only under the same parent; after SetParentWindow() names another,
    // a new one is made. Destroy() has already deleted a window that was still visible.
    if (!window_ || window_->parentWidget() != parentWindow_) {
        delete window_;
        window_ = new TemplateWindow(*this, parentWindow_);
        Qt::WindowFlags flags =
            Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (t.styles.testFlag(Style::MinimizeBox)) {
            flags |= Qt::WindowMinimizeButtonHint;
        }
        window_->setWindowFlags(flags);
    }
    QDialog* window = window_;
    // A reused window may have been minimized when its last run ended.
    window->setWindowState(Qt::WindowNoState);
    window->setWindowTitle(t.caption);
    window->setModal(true);

    QFont font = QApplication::font();
    font.setPointSize(t.pointSize);
    // Set before the controls are created, so that they inherit the same font that the units are
    // measured from.
    window->setFont(font);
    const DialogUnits units(font);

    int top = 0;
    if (t.menuId != 0) {
        menuBar_ = new QMenuBar(window);
        BuildMenu(nullptr, LoadMenu(t.menuId));
        // Measured after the menu is filled, since the height depends on the entries. Everything
        // below moves down by it: with a bar of 24 pixels, a control at 10 goes to 34.
        top = menuBar_->sizeHint().height();
        menuBar_->setGeometry(0, 0, units.X(t.size.width()), top);
    }

    std::vector<QGroupBox*> groupBoxes;
    for (const ControlTemplate& c : t.controls) {
        QWidget* widget = CreateControl(c, window);
        QRect rect = units.ToPixels(c.rect).translated(0, top);
        if (c.kind == ControlKind::DropList) {
            // The template height includes the dropped list; the closed box is one line tall.
            rect.setHeight(widget->sizeHint().height());
        }
        widget->setGeometry(rect);
        // Controls with a negative number are shown but cannot be looked up.
        if (c.id >= 0) {
            controls_[c.id] = widget;
        }
        if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            groupBoxes.push_back(box);
        }
        if (c.id == kIdOk || c.id == kIdCancel) {
            auto* button = qobject_cast<PushButton*>(widget);
            const bool ok = c.id == kIdOk;
            connect(button, &PushButton::clicked, this, [this, ok] { ok ? OnOK() : OnCancel(); });
        }
    }
    // Frames stay behind the controls they frame, whatever their place in the template, and
    // a frame inside another (later in the template) stays above it, its title over the line.
    for (auto box = groupBoxes.rbegin(); box != groupBoxes.rend(); ++box) {
        (*box)->lower();
    }
    window->setFixedSize(units.X(t.size.width()), units.Y(t.size.height()) + top);

    // False means that the override has placed the focus itself.
    if (OnInitDialog()) {
        FocusFirstControl();
    }
}

// A null `menu` stands for the menu bar, the top level; each pop-up then fills itself through a
// recursive call.
void Dialog::BuildMenu(QMenu* menu, const std::vector<MenuEntry>& entries) {
    for (const MenuEntry& entry : entries) {
        if (entry.popup) {
            QMenu* popup = menu ? menu->addMenu(entry.text) : menuBar_->addMenu(entry.text);
            if (entry.command != 0) {
                popups_[entry.command] = popup;
            }
            popup->setEnabled(!entry.grayed);
            BuildMenu(popup, entry.entries);
        } else if (entry.text.isEmpty()) {
            menu->addSeparator();
        } else {
            QAction* action = menu ? menu->addAction(entry.text) : menuBar_->addAction(entry.text);
            action->setEnabled(!entry.grayed);
            QList<QKeySequence> keys;
            for (const QString& key : entry.shortcuts) {
                keys.push_back(QKeySequence(key, QKeySequence::PortableText));
            }
            action->setShortcuts(keys);
            // Copied so that the handler does not depend on the entry outliving Build().
            const int command = entry.command;
            commands_[command] = action;
            connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
        }
    }
}

void Dialog::FocusFirstControl() {
    // The focus chain is a ring, so coming back to the window means that no control qualified.
    // Requiring a direct child skips the inner widgets of composite controls.
    for (QWidget* widget = window_->nextInFocusChain(); widget != window_;
         widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() &&
            widget->parentWidget() == window_ && widget != menuBar_) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
