/*
 * Turns the compiled-in JSON and PNG data into the structures the windows are built from. Dialog
 * templates are read strictly: the helpers report a fault through Fail, the exception passes up to
 * ParseDialogTemplate, which turns it into an error text, and LoadDialogTemplate ends the program
 * with that text. Menus are read leniently, with absent or mistyped fields falling back to empty
 * values. Strings and icons are kept after their first reading, while templates and menus are read
 * again on each call.
 */
#include "toolkit/Resources.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>

#include <cstddef>
#include <map>
#include <utility>

namespace {

// qFatal ends the program, so a caller gets only a document that was found and parsed. Whether it
// holds an object or an array is left to the caller.
QJsonDocument ReadJson(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("missing resource %s", qPrintable(path));
    }
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        qFatal("resource %s: %s", qPrintable(path), qPrintable(error.errorString()));
    }
    return document;
}

// A fault in a template, with where it is; caught by ParseDialogTemplate.
struct TemplateError {
    // Place and fault in one text, such as: template 7: missing "size".
    QString message;
};

// Never returns, so the code after a check can rely on the check having passed.
[[noreturn]] void Fail(const QString& where, const QString& what) {
    throw TemplateError{where + QStringLiteral(": ") + what};
}

// Catches a misspelt optional key, such as "style" for "styles", which would otherwise be ignored
// and leave the default in place.
void RequireOnlyKeys(const QJsonObject& o, const QStringList& known, const QString& where) {
    for (const QString& key : o.keys()) {
        if (!known.contains(key)) {
            Fail(where, QStringLiteral("unknown key \"%1\"").arg(key));
        }
    }
}

// An absent key reads as undefined; an explicit null passes here and fails in the type check that
// follows. The result refers to the argument, often a temporary, so it must be used or copied
// within the same expression.
const QJsonValue& Required(const QJsonValue& value, const QString& key, const QString& where) {
    if (value.isUndefined()) {
        Fail(where, QStringLiteral("missing \"%1\"").arg(key));
    }
    return value;
}

int IntFrom(const QJsonValue& value, const QString& key, const QString& where) {
    const double number = value.toDouble(0.5);
    // The cast drops the fraction: 12.0 equals 12 and passes, 12.5 differs from 12 and fails.
    if (!value.isDouble() || number != static_cast<int>(number)) {
        Fail(where, QStringLiteral("\"%1\" is not a whole number").arg(key));
    }
    return static_cast<int>(number);
}

QString StringFrom(const QJsonValue& value, const QString& key, const QString& where) {
    if (!value.isString()) {
        Fail(where, QStringLiteral("\"%1\" is not a text").arg(key));
    }
    return value.toString();
}

// Success guarantees exactly `count` numbers, so callers index the result without checking its
// size. A bad element is reported under the key of the whole list.
std::vector<int> IntsFrom(const QJsonValue& value, const QString& key, std::size_t count,
                          const QString& where) {
    const QJsonArray array = value.toArray();
    if (!value.isArray() || static_cast<std::size_t>(array.size()) != count) {
        Fail(where, QStringLiteral("\"%1\" is not %2 whole numbers").arg(key).arg(count));
    }
    std::vector<int> numbers;
    for (const QJsonValue number : array) {
        numbers.push_back(IntFrom(number, key, where));
    }
    return numbers;
}

// The entry of `names` that `name` names; an unknown name fails, saying what it was meant to be.
template <class T>
T Named(const std::map<QString, T>& names, const QString& name, const char* what,
        const QString& where) {
    // Names match exactly, case included: "edit" is a kind, "Edit" is not.
    const auto found = names.find(name);
    if (found == names.end()) {
        Fail(where, QStringLiteral("unknown %1 \"%2\"").arg(QLatin1String(what), name));
    }
    return found->second;
}

ControlKind KindFrom(const QJsonValue& value, const QString& where) {
    static const std::map<QString, ControlKind> kinds = {
        {"defpushbutton", ControlKind::DefPushButton},
        {"pushbutton", ControlKind::PushButton},
        {"groupbox", ControlKind::GroupBox},
        {"static", ControlKind::Static},
        {"edit", ControlKind::Edit},
        {"checkbox", ControlKind::CheckBox},
        {"treeview", ControlKind::TreeView},
        {"droplist", ControlKind::DropList},
        {"listview", ControlKind::ListView},
    };
    return Named(kinds, StringFrom(value, QStringLiteral("kind"), where), "kind", where);
}

Styles StylesFrom(const QJsonValue& value, const QString& where) {
    static const std::map<QString, Style> styles = {
        {"popup", Style::Popup},
        {"caption", Style::Caption},
        {"sysmenu", Style::SysMenu},
        {"modalframe", Style::ModalFrame},
        {"visible", Style::Visible},
        {"minimizebox", Style::MinimizeBox},
        {"appwindow", Style::AppWindow},
        {"tabstop", Style::TabStop},
        {"group", Style::Group},
        {"border", Style::Border},
        {"hscroll", Style::HScroll},
        {"vscroll", Style::VScroll},
        {"autohscroll", Style::AutoHScroll},
        {"autovscroll", Style::AutoVScroll},
        {"multiline", Style::MultiLine},
        {"wantreturn", Style::WantReturn},
        {"noprefix", Style::NoPrefix},
        {"sort", Style::Sort},
        {"dropdownlist", Style::DropDownList},
        {"haslines", Style::HasLines},
        {"hasbuttons", Style::HasButtons},
        {"linesatroot", Style::LinesAtRoot},
        {"trackselect", Style::TrackSelect},
    };
    Styles result;
    // Styles are optional, so an absent key means none. An explicit null is not absent and fails
    // as not being a list.
    if (value.isUndefined()) {
        return result;
    }
    if (!value.isArray()) {
        Fail(where, QStringLiteral("\"styles\" is not a list"));
    }
    for (const QJsonValue style : value.toArray()) {
        // Each name adds its bit: "tabstop" (128) and "border" (512) give 640. Order does not
        // matter and a repeated name changes nothing.
        result |= Named(styles, StringFrom(style, QStringLiteral("styles"), where), "style", where);
    }
    return result;
}

// `position` counts from 0 and locates a control whose id cannot be read.
ControlTemplate ControlFrom(const QJsonValue& value, const QString& name, int position) {
    QString where = QStringLiteral("template %1, control %2").arg(name).arg(position);
    if (!value.isObject()) {
        Fail(where, QStringLiteral("not an object"));
    }
    const QJsonObject c = value.toObject();
    ControlTemplate control;
    // The id is read ahead of the key check so that every later fault in this control can name it
    // along with the position.
    control.id = IntFrom(Required(c.value("id"), "id", where), "id", where);
    where += QStringLiteral(" (id %1)").arg(control.id);
    RequireOnlyKeys(c, {"id", "kind", "text", "rect", "styles"}, where);
    control.kind = KindFrom(Required(c.value("kind"), "kind", where), where);
    if (c.contains("text")) {
        control.text = StringFrom(c.value("text"), "text", where);
    }
    const std::vector<int> rect =
        IntsFrom(Required(c.value("rect"), "rect", where), "rect", 4, where);
    // The numbers are left, top, width and height: 10, 20, 50, 14 covers 10 to 59 across and 20 to
    // 33 down.
    control.rect = QRect(rect[0], rect[1], rect[2], rect[3]);
    control.styles = StylesFrom(c.value("styles"), where);
    return control;
}

// Calls itself for nested pop-ups and stops where "entries" is absent or empty. An element that is
// not an object becomes an entry with no text and command 0, which is a separator.
std::vector<MenuEntry> MenuEntriesFrom(const QJsonArray& array) {
    std::vector<MenuEntry> entries;
    for (const QJsonValue value : array) {
        const QJsonObject o = value.toObject();
        MenuEntry entry;
        entry.text = o.value("text").toString();
        entry.command = o.value("command").toInt();
        entry.grayed = o.value("grayed").toBool();
        for (const QJsonValue key : o.value("shortcuts").toArray()) {
            entry.shortcuts.push_back(key.toString());
        }
        // The presence of the key decides, not its content, so an empty list still makes a pop-up
        // that the program can fill.
        entry.popup = o.contains("entries");
        entry.entries = MenuEntriesFrom(o.value("entries").toArray());
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

std::optional<DialogTemplate> ParseDialogTemplate(const QByteArray& json, const QString& name,
                                                  QString& error) {
    try {
        const QString where = QStringLiteral("template %1").arg(name);
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
        // Checked before the object test, since a failed parse also gives a document that is no
        // object and the parser's own reason would be lost.
        if (parseError.error != QJsonParseError::NoError) {
            Fail(where, parseError.errorString());
        }
        if (!document.isObject()) {
            Fail(where, QStringLiteral("not an object"));
        }
        const QJsonObject o = document.object();
        RequireOnlyKeys(o, {"caption", "size", "pointSize", "menu", "styles", "controls"}, where);
        DialogTemplate t;
        t.caption = StringFrom(Required(o.value("caption"), "caption", where), "caption", where);
        const std::vector<int> size =
            IntsFrom(Required(o.value("size"), "size", where), "size", 2, where);
        t.size = QSize(size[0], size[1]);
        // Without the key the default of DialogTemplate stays; a key of the wrong type is a fault.
        // The menu number works the same way.
        if (o.contains("pointSize")) {
            t.pointSize = IntFrom(o.value("pointSize"), "pointSize", where);
        }
        if (o.contains("menu")) {
            t.menuId = IntFrom(o.value("menu"), "menu", where);
        }
        t.styles = StylesFrom(o.value("styles"), where);
        const QJsonValue controls = Required(o.value("controls"), "controls", where);
        if (!controls.isArray()) {
            Fail(where, QStringLiteral("\"controls\" is not a list"));
        }
        for (const QJsonValue control : controls.toArray()) {
            // The size before the append is the position of the new control, so the first is
            // control 0.
            t.controls.push_back(ControlFrom(control, name, static_cast<int>(t.controls.size())));
        }
        // Clears a message left from an earlier call, so after success `error` is empty.
        error.clear();
        return t;
    } catch (const TemplateError& fault) {
        error = fault.message;
        return std::nullopt;
    }
}

DialogTemplate LoadDialogTemplate(int id) {
    const QString path = QStringLiteral(":/dialogs/%1.json").arg(id);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("missing resource %s", qPrintable(path));
    }
    QString error;
    std::optional<DialogTemplate> t =
        ParseDialogTemplate(file.readAll(), QString::number(id), error);
    if (!t) {
        qFatal("%s", qPrintable(error));
    }
    // The optional is a local whose content is not needed again; moving it out avoids copying the
    // control list.
    return std::move(*t);
}

// A file whose top level is not an array gives a menu without entries.
std::vector<MenuEntry> LoadMenu(int id) {
    return MenuEntriesFrom(ReadJson(QStringLiteral(":/menus/%1.json").arg(id)).array());
}

QString LoadResourceString(int id) {
    // The whole table is read on the first call and serves all later ones. An unknown number finds
    // an undefined value, which converts to an empty string.
    static const QJsonObject strings = ReadJson(QStringLiteral(":/strings.json")).object();
    return strings.value(QString::number(id)).toString();
}

QIcon LoadAppIcon(int id) {
    // Every window shows the same icons: each is read once and shared, until the application
    // ends (its images must not outlive it).
    static QHash<int, QIcon> loaded;
    // Runs before the first entry is added, so the clean-up is registered once and not on each
    // call.
    if (loaded.isEmpty()) {
        qAddPostRoutine([] { loaded.clear(); });
    }
    // Adds a null icon for a new id. The reference stays valid because nothing else is inserted
    // before the return.
    QIcon& icon = loaded[id];
    // An icon for which no image could be read stays null, so the next call tries its files again.
    if (!icon.isNull()) {
        return icon;
    }
    for (int size : {16, 32, 48}) {
        // The images are PNG: naming the format spares loading every image plugin to ask it.
        QImageReader reader(QStringLiteral(":/icons/%1-%2.png").arg(id).arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        // A size that cannot be read gives a null pixmap, which adds nothing, and the icon keeps
        // its other sizes.
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}
