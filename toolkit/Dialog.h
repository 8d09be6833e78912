#pragma once

#include "toolkit/Resources.h"

#include <QDialog>
#include <QObject>
#include <QPointer>

#include <map>

class QAction;
class QMenu;
class QMenuBar;

// The results a dialog ends with.
enum DialogResult : int {
    kIdOk = 1,
    kIdCancel = 2,
};

// A modal dialog built from a template. The object lives as long as its owner; every run builds
// the controls anew from the template, lets the subclass bind and fill them, and destroys them at
// the end. The emptied window is kept for the next run. Controls are found by their template
// numbers. Control 1 runs OnOK(); control 2, Escape and the close box run OnCancel(); Enter presses
// the default button.
class Dialog : public QObject {
    Q_OBJECT
public:
    explicit Dialog(int templateId, QWidget* parentWindow = nullptr);
    ~Dialog() override;

    // Runs the dialog modally and gives kIdOk or kIdCancel.
    int DoModal();
    // Builds and shows the window without a modal run of its own (tests, previews). It stays
    // until EndDialog() hides it; the next Create(), DoModal() or Destroy() destroys its controls,
    // and the window too if it is still shown.
    void Create();
    void Destroy();

    void SetParentWindow(QWidget* parentWindow) { parentWindow_ = parentWindow; }
    [[nodiscard]] QDialog* Window() const;
    [[nodiscard]] bool IsOpen() const;
    [[nodiscard]] int Result() const { return result_; }

    // The open window's control `id` as a T. A missing or differently typed control is a fault in
    // the program or its template, and ends the program naming both.
    template <class T>
    [[nodiscard]] T* Control(int id) const {
        T* control = qobject_cast<T*>(ControlWidget(id));
        if (!control) {
            FailControl(id, T::staticMetaObject.className());
        }
        return control;
    }
    // The open window's control `id`, or nullptr when there is none.
    [[nodiscard]] QWidget* ControlWidget(int id) const;
    // The menu entry that sends `command`, or the system menu entry with that id.
    [[nodiscard]] QAction* MenuAction(int command) const;
    // The pop-up menu numbered `id` in the menu template, for entries the program fills.
    [[nodiscard]] QMenu* MenuPopup(int id) const;
    [[nodiscard]] QAction* SystemMenuAction(int id) const;
    [[nodiscard]] QMenuBar* MenuBar() const { return menuBar_; }

protected:
    virtual void DoDataExchange() {}
    // Runs once the controls exist; the base runs the data exchange. Returning true puts the
    // focus on the first control in tab order.
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel() { EndDialog(kIdCancel); }
    virtual void OnCommand(int /*command*/) {}
    virtual void OnSysCommand(int /*id*/) {}

    void EndDialog(int result);
    void SetIcon(const QIcon& icon, bool big);
    // Linux gives applications no window system menu; its entries go to a "&Help" menu at the
    // end of the menu bar instead. Windows without a menu bar have none (nullptr).
    [[nodiscard]] QMenu* SystemMenu();
    void AppendSystemMenuEntry(QMenu* menu, const QString& text, int id);

private:
    class TemplateWindow;

    [[noreturn]] void FailControl(int id, const char* type) const;
    void Build();
    void BuildMenu(QMenu* menu, const std::vector<MenuEntry>& entries);
    void FocusFirstControl();

    int templateId_;
    QWidget* parentWindow_;
    // Owned here, but a child of the parent window's, which may delete it first.
    QPointer<QDialog> window_;
    QMenuBar* menuBar_ = nullptr;
    QMenu* systemMenu_ = nullptr;
    std::map<int, QWidget*> controls_;
    std::map<int, QAction*> commands_;
    std::map<int, QMenu*> popups_;
    std::map<int, QAction*> systemCommands_;
    int result_ = 0;
};
