#pragma once

#include "toolkit/Dialog.h"

#include <QDialog>

#include <memory>
#include <string_view>
#include <vector>

class COrvantaDlg;
class TreeList;

// An editor as the benchmarks open it: its name, its template and how to construct it.
struct BenchEditor {
    const char* name;
    int templateId;
    std::unique_ptr<Dialog> (*make)();
};

[[nodiscard]] const std::vector<BenchEditor>& BenchEditors();
[[nodiscard]] const BenchEditor* FindBenchEditor(std::string_view name);

// The main window of this process, built once: a ROM loaded, the window shown and painted.
COrvantaDlg& ShownMainWindow();

// Opens `editor` over the main window and waits for its first finished paint.
bool OpenToFirstPaint(Dialog& editor);

// The least any window like the editor's costs: an empty dialog with the caption, size and font
// that the editor's template gives its window.
struct FloorDialog {
    QString caption;
    QFont font;
    QSize size;
};
[[nodiscard]] FloorDialog FloorFor(const BenchEditor& editor);

// Opens the empty dialog over the main window and waits for its first finished paint.
std::unique_ptr<QDialog> OpenFloorToFirstPaint(const FloorDialog& dialog);

// The least a later opening of the editor costs: the floor dialog, kept over the main window and
// hidden, holding a list with the rows of `list` (the editor's) at the same place.
[[nodiscard]] std::unique_ptr<QDialog> KeptListFloor(const FloorDialog& dialog,
                                                     const TreeList& list);
