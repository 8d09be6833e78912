#pragma once

#include <QByteArray>
#include <QFlags>
#include <QIcon>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The program's resources, addressed by number as the windows were designed: dialog templates,
// the menu, the string table and the icon. They live as data in res/ and are compiled in.

enum class ControlKind {
    DefPushButton,
    PushButton,
    GroupBox,
    Static,
    Edit,
    CheckBox,  // automatic two-state
    TreeView,
    DropList,  // drop-down list: the user picks, cannot type
    ListView,  // rows of columns with headings, read only
};

// The window and control styles a template may name; any other name is an error.
enum class Style : unsigned {
    Popup = 1U << 0,
    Caption = 1U << 1,
    SysMenu = 1U << 2,
    ModalFrame = 1U << 3,
    Visible = 1U << 4,
    MinimizeBox = 1U << 5,
    AppWindow = 1U << 6,
    TabStop = 1U << 7,
    Group = 1U << 8,
    Border = 1U << 9,
    HScroll = 1U << 10,
    VScroll = 1U << 11,
    AutoHScroll = 1U << 12,
    AutoVScroll = 1U << 13,
    MultiLine = 1U << 14,
    WantReturn = 1U << 15,
    NoPrefix = 1U << 16,
    Sort = 1U << 17,
    DropDownList = 1U << 18,
    HasLines = 1U << 19,
    HasButtons = 1U << 20,
    LinesAtRoot = 1U << 21,
    TrackSelect = 1U << 22,
};
Q_DECLARE_FLAGS(Styles, Style)
Q_DECLARE_OPERATORS_FOR_FLAGS(Styles)

struct ControlTemplate {
    int id = -1;  // -1: a control that is never addressed
    ControlKind kind = ControlKind::Static;
    QString text;
    QRect rect;  // dialog units
    Styles styles;
};

struct DialogTemplate {
    QString caption;
    QSize size;  // client area, dialog units
    int pointSize = 8;
    int menuId = 0;  // 0: no menu
    Styles styles;
    std::vector<ControlTemplate> controls;  // in template (and tab) order
};

struct MenuEntry {
    QString text;     // empty with command 0: a separator
    int command = 0;  // a pop-up's number lets the program fill it
    bool grayed = false;
    QStringList shortcuts;  // key sequences in portable text ("Ctrl+Shift+Z"), first one shown
    bool popup = false;
    std::vector<MenuEntry> entries;  // a pop-up's entries, perhaps none
};

// Reads the template `name` from its JSON text. Every key, kind and style must be known and every
// required field present; otherwise gives nothing and sets `error` to what is wrong, naming the
// template and the control.
[[nodiscard]] std::optional<DialogTemplate> ParseDialogTemplate(const QByteArray& json,
                                                                const QString& name,
                                                                QString& error);
// The compiled-in template `id`; a template that does not parse ends the program with the error.
[[nodiscard]] DialogTemplate LoadDialogTemplate(int id);
[[nodiscard]] std::vector<MenuEntry> LoadMenu(int id);
[[nodiscard]] QString LoadResourceString(int id);  // empty when there is no such string
// The icon of that id, read once and shared by every window that shows it.
[[nodiscard]] QIcon LoadAppIcon(int id);
