#pragma once
// One item of a dialog: its widget, its value, its procedures, and what happens when the user
// changes it. Item groups have no widget; showing or enabling one does the same to its members.

#include "host/runtime/dialogs/item_type.h"
#include "host/runtime/dialogs/notifier.h"
#include "host/runtime/dialogs/numeric_value.h"
#include "host/runtime/dialogs/popup_list.h"
#include "hostapi/adm_suites.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

namespace gw::dialogs {

class Dialog;
class Drawer;
class ItemView;

class Item {
  public:
    Item(Dialog& dialog, int id, ItemType type, const ViewRect& bounds);
    ~Item();
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    Dialog& dialog() const { return dialog_; }
    int id() const { return id_; }
    ItemType type() const { return type_; }
    ViewRect bounds() const { return bounds_; }
    QWidget* widget() const { return widget_; } // null for an item group

    QString text() const;
    void setText(const QString& text);
    void show(bool visible);
    // Shown by itself and by every item group it belongs to: what a person sees.
    bool isVisible() const;
    void enable(bool enabled);
    bool isEnabled() const { return enabled_; }

    // Check boxes and radio buttons; a radio button set clears the others of its group.
    bool booleanValue() const;
    void setBooleanValue(bool value);

    // Numeric fields; other items read as 0 and ignore what they are given.
    float floatValue() const;
    void setFloatValue(float value);
    void setMinimum(float minimum);
    void setMaximum(float maximum);
    void setPrecision(int precision);
    void setFloatToTextProc(ADMItemFloatToTextProc proc);

    PopupList* list() { return list_.get(); }
    void fillListFromMenu(int menuId);

    void setPicture(int resourceId);
    void setDisabledPicture(int resourceId);
    void setStyle(int style) { style_ = style; }

    // Picture items: the picture they show now, the disabled one while disabled; 0 for none.
    int shownPicture() const;

    // Item groups. A group that holds this one, at any depth, cannot become its member.
    void addMember(Item& member);
    void removeMember(const Item& member);
    bool holds(const Item& item) const;

    void setNotifyProc(ADMItemNotifyProc proc) { notifyProc_ = proc; }
    void setDrawProc(ADMItemDrawProc proc);
    bool hasDrawProc() const { return drawProc_ != nullptr; }
    void runDrawProc(QWidget& widget);
    void defaultDraw(Drawer& drawer);
    void update();

    // The notification procedure, or without one the default handling.
    void notify(const Notifier& notifier);
    void defaultNotify(const Notifier& notifier);

    // What a user does; each change reaches the module as a user-changed notification.
    void userPress();
    void userCheck(bool on);
    void userChoose();
    void userSelect(int index);
    void userEnter(double number);

    // {id, kind, text, value, enabled, visible} for the log.
    QJsonObject describe() const;

  private:
    void makeWidget();
    void applyVisibility();
    void showNumber();
    void commitTypedNumber();
    void showPictures();

    Dialog& dialog_;
    const int id_;
    const ItemType type_;
    const ViewRect bounds_;
    QString text_;
    bool visible_ = true;
    bool enabled_ = true;
    int style_ = 0;
    int pictureId_ = 0;
    int disabledPictureId_ = 0;

    ItemView* view_ = nullptr;
    QPointer<QWidget> widget_;
    std::unique_ptr<NumericValue> number_;
    ADMItemFloatToTextProc floatToTextProc_ = nullptr;
    std::unique_ptr<PopupList> list_;
    std::vector<Item*> members_;
    ADMItemNotifyProc notifyProc_ = nullptr;
    ADMItemDrawProc drawProc_ = nullptr;
};

} // namespace gw::dialogs
