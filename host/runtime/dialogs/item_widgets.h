#pragma once
// The widgets that stand for dialog items. Each runs its item's draw procedure in place of
// its own painting when there is one; check boxes and radio buttons leave their state to the
// item's notification, whose default handling sets it.

#include "host/runtime/dialogs/dialog_item.h"
#include "host/runtime/dialogs/drawer.h"
#include "host/runtime/dialogs/item_view.h"

#include <QImage>
#include <QPaintEvent>
#include <QWidget>

namespace gw::dialogs {

template <class Base> class ItemWidget : public Base, public ItemView {
  public:
    ItemWidget(Item& item, QWidget* parent) : Base(parent), item_(&item) {}

    QWidget& widget() override { return *this; }
    void detach() override { item_ = nullptr; }
    void paintDefault(Drawer& drawer) override {
        if (!event_) return;
        drawer.suspend();
        Base::paintEvent(event_);
        drawer.resume();
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        if (!item_ || !item_->hasDrawProc()) return Base::paintEvent(event);
        event_ = event;
        item_->runDrawProc(*this);
        event_ = nullptr;
    }

  private:
    Item* item_;
    QPaintEvent* event_ = nullptr;
};

template <class Base> class ToggleWidget : public ItemWidget<Base> {
  public:
    using ItemWidget<Base>::ItemWidget;

  protected:
    void nextCheckState() override {}
};

// A picture, and its other picture for when it is disabled.
class PictureView : public QWidget {
  public:
    using QWidget::QWidget;
    void setPictures(QImage enabled, QImage disabled);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage enabled_;
    QImage disabled_;
};

} // namespace gw::dialogs
