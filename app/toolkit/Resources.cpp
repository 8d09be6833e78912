/*
 * Loads dialog templates, menus, strings and icons from the resources built into the program. The
 * JSON ones pass through ReadJson, which ends the program when a file is missing or malformed.
 * Fields are treated more gently: one that is absent becomes empty text, 0, false or the fallback
 * named in the call.
 */
#include "app/toolkit/Resources.h"

#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>

#include <map>

namespace {

QJsonDocument ReadJson(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // qFatal does not return, so the code below can count on an open file.
        qFatal("missing resource %s", qPrintable(path));
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        qFatal("resource %s: %s", qPrintable(path), qPrintable(error.errorString()));
    }
    return document;
}

ControlKind KindFromName(const QString& name) {
    // The table is built once, on the first call; names must match exactly, including case.
    static const std::map<QString, ControlKind> kinds = {
        {"defpushbutton", ControlKind::DefPushButton},
        {"pushbutton", ControlKind::PushButton},
        {"groupbox", ControlKind::GroupBox},
        {"static", ControlKind::Static},
        {"edit", ControlKind::Edit},
        {"checkbox", ControlKind::CheckBox},
        {"treeview", ControlKind::TreeView},
        {"droplist", ControlKind::DropList},
    };
    const auto found = kinds.find(name);
    if (found == kinds.end()) {
        qFatal("unknown control kind %s", qPrintable(name));
    }
    return found->second;
}

// The numbers are x, y, width and height. A missing one reads as 0, so [7, 7, 50] gives a
// rectangle of height 0.
QRect RectFrom(const QJsonArray& a) {
    return QRect(a.at(0).toInt(), a.at(1).toInt(), a.at(2).toInt(), a.at(3).toInt());
}

QStringList StringsFrom(const QJsonArray& a) {
    QStringList list;
    for (const QJsonValue& v : a) {
        list.append(v.toString());
    }
    return list;
}

std::vector<MenuEntry> MenuEntriesFrom(const QJsonArray& array) {
    std::vector<MenuEntry> entries;
    for (const QJsonValue& value : array) {
        const QJsonObject o = value.toObject();
        MenuEntry entry;
        entry.text = o.value("text").toString();
        entry.command = o.value("command").toInt();
        entry.grayed = o.value("grayed").toBool();
        // Submenus nest to any depth; an entry without "entries" yields an empty array, which ends
        // the recursion.
        entry.entries = MenuEntriesFrom(o.value("entries").toArray());
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

DialogTemplate LoadDialogTemplate(int id) {
    const QJsonObject o = ReadJson(QStringLiteral(":/dialogs/%1.json").arg(id)).object();
    DialogTemplate t;
    t.id = id;
    t.caption = o.value("caption").toString();
    const QJsonArray size = o.value("size").toArray();
    t.size = QSize(size.at(0).toInt(), size.at(1).toInt());
    t.fontFace = o.value("font").toString();
    t.pointSize = o.value("pointSize").toInt(8);
    t.menuId = o.value("menu").toInt();
    t.styles = StringsFrom(o.value("styles").toArray());
    for (const QJsonValue& value : o.value("controls").toArray()) {
        const QJsonObject c = value.toObject();
        ControlTemplate control;
        control.id = c.value("id").toInt(-1);
        // Unlike the other fields, the kind is required: without it the name is empty and
        // KindFromName ends the program.
        control.kind = KindFromName(c.value("kind").toString());
        control.text = c.value("text").toString();
        control.rect = RectFrom(c.value("rect").toArray());
        control.styles = StringsFrom(c.value("styles").toArray());
        t.controls.push_back(std::move(control));
    }
    return t;
}

std::vector<MenuEntry> LoadMenu(int id) {
    // The top level must be an array; an object there would give an empty menu, not an error.
    return MenuEntriesFrom(ReadJson(QStringLiteral(":/menus/%1.json").arg(id)).array());
}

QString LoadResourceString(int id) {
    // Read on the first call and kept for the rest of the run. An unknown id gives an empty
    // string.
    static const QJsonObject strings = ReadJson(QStringLiteral(":/strings.json")).object();
    return strings.value(QString::number(id)).toString();
}

QIcon LoadAppIcon(int id) {
    QIcon icon;
    for (int size : {16, 32, 48}) {
        // The images are PNG: naming the format spares loading every image plugin to ask it.
        QImageReader reader(QStringLiteral(":/icons/%1-%2.png").arg(id).arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        // An image that cannot be read gives a null pixmap, which QIcon ignores, so the icon just
        // lacks that size.
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}
