#pragma once
// What the widget of an item does for it beyond being a widget.

class QWidget;

namespace gw::dialogs {

class Drawer;

class ItemView {
  public:
    virtual ~ItemView() = default;
    virtual QWidget& widget() = 0;
    // The widget's own appearance; only inside a paint event that a draw procedure runs in.
    virtual void paintDefault(Drawer& drawer) = 0;
    // The item is going; the widget follows it later and must not reach back meanwhile.
    virtual void detach() = 0;
};

} // namespace gw::dialogs
