/*
 * Keeps the paint event in event_ while a draw procedure runs, so that paintDefault() can hand the
 * same event to QDialog; at other times paintDefault() does nothing.
 */
#include "host/runtime/dialogs/dialog_window.h"

#include "host/runtime/dialogs/dialog_item.h"
#include "host/runtime/dialogs/drawer.h"

#include <QPaintEvent>

namespace gw::dialogs {

DialogWindow::DialogWindow(Dialog& dialog, QWidget* parent) : QDialog(parent), dialog_(dialog) {}

void DialogWindow::paintEvent(QPaintEvent* event) {
    if (!dialog_.hasDrawProc()) return QDialog::paintEvent(event);
    event_ = event;
    Drawer drawer(*this, kDialogFont, dialog_.drawRecordHead(-1));
    dialog_.runDrawProc(drawer);
    event_ = nullptr;
}

void DialogWindow::paintDefault(Drawer& drawer) {
    if (!event_) return;
    // A widget takes one active painter at a time, so the drawer's closes before QDialog may open
    // another.
    drawer.suspend();
    QDialog::paintEvent(event_);
    drawer.resume();
}

void DialogWindow::reject() {
    Item* way = dialog_.firstItemOfType(ItemType::CancelButton);
    if (!way) way = dialog_.firstItemOfType(ItemType::DefaultButton);
    if (!way) return QDialog::reject();
    // A way out the user cannot click is no way out by key either.
    if (way->isEnabled() && way->isVisible()) way->userPress();
}

} // namespace gw::dialogs
