#pragma once
// The window of a dialog. It paints through the dialog's draw procedure when there is one,
// and closing it (Escape, the title bar) is the user pressing Cancel, or the only way out.

#include "host/runtime/dialogs/dialog.h"

#include <QDialog>

namespace gw::dialogs {

class DialogWindow : public QDialog {
  public:
    DialogWindow(Dialog& dialog, QWidget* parent);

    // The window's own appearance, inside a paint event that a draw procedure runs in.
    void paintDefault(Drawer& drawer);

    void reject() override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Dialog& dialog_;
    QPaintEvent* event_ = nullptr;
};

} // namespace gw::dialogs
