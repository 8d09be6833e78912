#pragma once

#include "toolkit/CheckBox.h"
#include "toolkit/Dialog.h"
#include "toolkit/DropList.h"
#include "toolkit/EditControl.h"
#include "toolkit/TreeList.h"

#include <QAbstractButton>
#include <QString>

#include <functional>

// Drives real widgets as a user would: clicks, key presses, picks.
namespace driver {

void Click(QAbstractButton* button);
// Presses the keys of `text`, any characters at all, into the focused `widget`.
void TypeKeys(QWidget* widget, const QString& text);
// Replaces an edit's text by typing: select all, then the keys of `text` (or Backspace).
void Type(EditControl* edit, const QString& text);
// Clicks the item at `row` of the list.
void Select(TreeList* list, int row);
void Pick(DropList* list, int position);
// Clicks the control numbered `id` of an open dialog, which must be a button or check box.
void ClickControl(const Dialog& dialog, int id);
void PressKey(QWidget* widget, int key);

// Runs `action` on the next modal window that opens, once the event loop turns.
void OnNextModal(std::function<void(QWidget* modal)> action);

}  // namespace driver
