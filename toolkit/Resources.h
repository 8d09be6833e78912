#pragma once

#include <QIcon>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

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
};

struct ControlTemplate {
    int id = -1;  // -1: a control that is never addressed
    ControlKind kind = ControlKind::Static;
    QString text;
    QRect rect;  // dialog units
    QStringList styles;

    [[nodiscard]] bool HasStyle(const QString& style) const { return styles.contains(style); }
};

struct DialogTemplate {
    int id = 0;
    QString caption;
    QSize size;  // client area, dialog units
    QString fontFace;
    int pointSize = 8;
    int menuId = 0;  // 0: no menu
    QStringList styles;
    std::vector<ControlTemplate> controls;  // in template (and tab) order
};

struct MenuEntry {
    QString text;  // empty with command 0: a separator
    int command = 0;
    bool grayed = false;
    std::vector<MenuEntry> entries;  // a pop-up when not empty
};

[[nodiscard]] DialogTemplate LoadDialogTemplate(int id);
[[nodiscard]] std::vector<MenuEntry> LoadMenu(int id);
[[nodiscard]] QString LoadResourceString(int id);  // empty when there is no such string
[[nodiscard]] QIcon LoadAppIcon(int id);
