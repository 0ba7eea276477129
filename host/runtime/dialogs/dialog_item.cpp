/*
 * Item joins one dialog control as the plug-in sees it to the Qt widget that shows it. makeWidget
 * picks the widget by type and connects its signals, so that user input arrives in notify, which
 * calls the plug-in's procedure or, without one, defaultNotify. Check and radio state lives in the
 * widget, numbers in number_, popup entries in list_, and other text in text_. Item groups have no
 * widget and act through their members, so code that touches widget_ has to allow for null. The
 * user functions feed the same notify path without a real click or keystroke.
 */
#include "host/runtime/dialogs/dialog_item.h"

#include "host/runtime/dialogs/dialog.h"
#include "host/runtime/dialogs/dialog_manager.h"
#include "host/runtime/dialogs/drawer.h"
#include "host/runtime/dialogs/handles.h"
#include "host/runtime/dialogs/item_widgets.h"
#include "host/runtime/log.h"
#include "host/runtime/module_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <cmath>
#include <cstring>

namespace gw::dialogs {
namespace {

// Size of the buffer given to the float-to-text procedure, counting the closing zero: at most 255
// bytes of text.
constexpr int kModuleTextLength = 256;

// Buttons would take '&' for a keyboard shortcut marker.
QString buttonLabel(const QString& text) {
    // Qt draws a doubled ampersand as one: "A & B" is passed as "A && B". text_ keeps the single
    // form, which text() returns.
    return QString(text).replace('&', QStringLiteral("&&"));
}

// Templates size single-line controls for a narrower face, and popups by their dropped list;
// the widget keeps the height it needs and its item the rectangle it was given.
QRect widgetGeometry(ItemType type, const ViewRect& bounds, const QWidget& widget) {
    QRect rect(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
    const int needed = widget.sizeHint().height();
    // A popup keeps its top edge and takes only the height of the closed box. Check boxes and
    // radio buttons grow around their middle: at height 12 with 17 needed, the top moves up 2 and
    // the bottom down 3, the odd pixel going below.
    if (type == ItemType::Popup)
        rect.setHeight(needed);
    else if ((type == ItemType::CheckBox || type == ItemType::RadioButton) &&
             needed > rect.height())
        rect.adjust(0, -(needed - rect.height()) / 2, 0, (needed - rect.height() + 1) / 2);
    return rect;
}

constexpr int kSmallestLabelPixels = 8;

// Where the label of a check box or radio button ends, from the left of its item.
int labelEnd(const QAbstractButton& button, const QString& text, bool radio) {
    // Measures the text as the user sees it, so callers must pass it without doubled ampersands.
    const QStyle* style = button.style();
    const int indicator =
        style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth);
    const int spacing = style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                                 : QStyle::PM_CheckBoxLabelSpacing);
    return indicator + spacing + button.fontMetrics().horizontalAdvance(text);
}

// A label wider than its item would run into what lies beside it: it gets a smaller face, down
// to a size still readable. The widget takes what its style needs around the label, so that
// nothing of it is cut.
void fitLabelToItem(QAbstractButton& button, const QString& text, const ViewRect& bounds,
                    bool radio) {
    const int width = bounds.right - bounds.left;
    // Starts again from the window's font each time, so a shorter text set later gets the full
    // size back instead of staying small.
    QFont font = button.parentWidget() ? button.parentWidget()->font() : button.font();
    button.setFont(font);
    // From the window's 10 pixels this takes at most two steps, to 9 and 8. A label still too wide
    // at 8 stays at that size, and the resize below lets the widget reach past its item.
    while (labelEnd(button, text, radio) > width && font.pixelSize() > kSmallestLabelPixels) {
        font.setPixelSize(font.pixelSize() - 1);
        button.setFont(font);
    }
    button.resize(std::max(width, button.sizeHint().width()), button.height());
}

} // namespace

Item::Item(Dialog& dialog, int id, ItemType type, const ViewRect& bounds)
    : dialog_(dialog), id_(id), type_(type), bounds_(bounds) {
    makeWidget();
}

// view_ is a plain pointer into the widget, so the item must go before the widget does. Detaching
// and disconnecting cut the widget's ways back to this item, since the widget itself lives on
// until the event loop deletes it.
Item::~Item() {
    if (view_) view_->detach();
    if (widget_) {
        widget_->disconnect();
        widget_->hide();
        // It may be the widget whose signal is being handled right now.
        widget_->deleteLater();
    }
}

void Item::makeWidget() {
    QWidget* parent = &dialog_.window();
    // The widget classes are both QWidget and ItemView; the two pointers refer to the same object.
    auto install = [this](auto* widget) {
        view_ = widget;
        widget_ = widget;
    };
    switch (type_) {
    case ItemType::PushButton:
    case ItemType::DefaultButton:
    case ItemType::CancelButton: {
        auto* button = new ItemWidget<QPushButton>(*this, parent);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one that is not the default button.
        button->setAutoDefault(false);
        button->setDefault(type_ == ItemType::DefaultButton);
        QObject::connect(button, &QPushButton::clicked, button, [this] { userPress(); });
        install(button);
        break;
    }
    case ItemType::CheckBox: {
        auto* box = new ToggleWidget<QCheckBox>(*this, parent);
        // The wanted state is worked out as the opposite of the present one, so the widget must
        // not have switched itself before this runs. The box changes only when the notification is
        // handled by setBooleanValue.
        QObject::connect(box, &QCheckBox::clicked, box, [this] { userCheck(!booleanValue()); });
        install(box);
        break;
    }
    case ItemType::RadioButton: {
        auto* radio = new ToggleWidget<QRadioButton>(*this, parent);
        // Groups are runs of radio buttons in item order, not all the dialog's radios.
        radio->setAutoExclusive(false);
        QObject::connect(radio, &QRadioButton::clicked, radio, [this] { userChoose(); });
        install(radio);
        break;
    }
    case ItemType::StaticText: {
        auto* label = new ItemWidget<QLabel>(*this, parent);
        // Without this, QLabel guesses the format and could read the module's text as markup.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        install(label);
        break;
    }
    case ItemType::Popup: {
        auto* box = new ItemWidget<QComboBox>(*this, parent);
        list_ = std::make_unique<PopupList>(*box, [this](int menuId) {
            return dialog_.manager().resources().menu(dialog_.plugin(), menuId);
        });
        // activated is sent for a choice by the user, not for changes made by code, so filling the
        // list does not notify the plug-in.
        QObject::connect(box, &QComboBox::activated, box, [this] { notify(Notifier{}); });
        install(box);
        break;
    }
    case ItemType::NumericField: {
        auto* field = new ItemWidget<QLineEdit>(*this, parent);
        number_ = std::make_unique<NumericValue>();
        // This signal can also come when nothing was typed; commitTypedNumber sorts those cases
        // out.
        QObject::connect(field, &QLineEdit::editingFinished, field,
                         [this] { commitTypedNumber(); });
        install(field);
        // Has to follow install, because showNumber finds the field through widget_.
        showNumber();
        break;
    }
    case ItemType::Picture:
        install(new ItemWidget<PictureView>(*this, parent));
        break;
    case ItemType::AlertIcon: {
        auto* icon = new ItemWidget<PictureView>(*this, parent);
        // The icon is square and takes the shorter side: an item of 32 by 40 gets a picture of 32.
        const int size = std::min(bounds_.right - bounds_.left, bounds_.bottom - bounds_.top);
        const QImage picture = QApplication::style()
                                   ->standardIcon(QStyle::SP_MessageBoxWarning)
                                   .pixmap(size, size)
                                   .toImage();
        icon->setPictures(picture, picture);
        install(icon);
        break;
    }
    case ItemType::Frame: {
        auto* frame = new ItemWidget<QGroupBox>(*this, parent);
        // Frames are made after the controls they surround and must not cover them.
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        frame->lower();
        install(frame);
        break;
    }
    case ItemType::Group:
        break;
    }
    // Null for an item group. The explicit show matters for items made while the window is open,
    // as Qt leaves children added to a visible parent hidden.
    if (widget_) {
        widget_->setGeometry(widgetGeometry(type_, bounds_, *widget_));
        widget_->setVisible(true);
    }
}

QString Item::text() const {
    if (type_ == ItemType::Popup) return list_->activeText();
    if (type_ == ItemType::NumericField) return number_->text();
    return text_;
}

void Item::setText(const QString& text) {
    // A numeric field keeps no text of its own: the input goes to number_, and the field then
    // shows what number_ holds.
    if (type_ == ItemType::NumericField) {
        number_->enter(text);
        showNumber();
        return;
    }
    text_ = text;
    // A popup matches none of these casts; its stored text is not shown, and text() gives the
    // active entry instead.
    if (auto* button = qobject_cast<QAbstractButton*>(widget_)) {
        button->setText(buttonLabel(text));
        if (type_ == ItemType::CheckBox || type_ == ItemType::RadioButton)
            fitLabelToItem(*button, text, bounds_, type_ == ItemType::RadioButton);
    } else if (auto* label = qobject_cast<QLabel*>(widget_))
        label->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(widget_))
        frame->setTitle(text);
}

void Item::show(bool visible) {
    visible_ = visible;
    applyVisibility();
    // What the dialog's own draw procedure puts around the items may change with them.
    dialog_.window().update();
}

// visible_ is the item's own wish and is kept apart from the state of its groups, so an item
// hidden by itself stays hidden when its group is shown again.
bool Item::isVisible() const {
    return visible_ && dialog_.groupsShow(*this);
}

void Item::applyVisibility() {
    if (widget_) widget_->setVisible(isVisible());
    // Each member works out its own visibility, down through nested groups.
    for (Item* member : members_)
        member->applyVisibility();
}

void Item::enable(bool enabled) {
    enabled_ = enabled;
    if (widget_) widget_->setEnabled(enabled);
    // Unlike visibility, this overwrites the members' own flags: enabling a group also enables a
    // member that had been disabled by itself.
    for (Item* member : members_)
        member->enable(enabled);
}

bool Item::booleanValue() const {
    const auto* button = qobject_cast<const QAbstractButton*>(widget_);
    return button && button->isCheckable() && button->isChecked();
}

void Item::setBooleanValue(bool value) {
    auto* button = qobject_cast<QAbstractButton*>(widget_);
    if (!button || !button->isCheckable()) return;
    // Only setting to true clears the others. They are called with false, so the recursion stops
    // after one level.
    if (type_ == ItemType::RadioButton && value)
        for (Item* other : dialog_.radioGroupOf(*this))
            if (other != this) other->setBooleanValue(false);
    button->setChecked(value);
}

float Item::floatValue() const {
    return number_ ? number_->value() : 0.0f;
}

void Item::setFloatValue(float value) {
    // number_ exists only for numeric fields, which makes this and the other number setters do
    // nothing on other items.
    if (!number_) return;
    number_->setValue(value);
    showNumber();
}

void Item::setMinimum(float minimum) {
    if (!number_) return;
    number_->setMinimum(minimum);
    showNumber();
}

void Item::setMaximum(float maximum) {
    if (!number_) return;
    number_->setMaximum(maximum);
    showNumber();
}

void Item::setPrecision(int precision) {
    if (!number_) return;
    number_->setPrecision(precision);
    showNumber();
}

void Item::setFloatToTextProc(ADMItemFloatToTextProc proc) {
    if (!number_) return;
    floatToTextProc_ = proc;
    if (!proc)
        number_->setFormatter(nullptr);
    else
        number_->setFormatter([this](float value) -> std::optional<QString> {
            char text[kModuleTextLength] = {};
            if (!floatToTextProc_(toRef(this), value, text, kModuleTextLength)) return std::nullopt;
            // Ends the text even if the procedure filled all 256 bytes.
            text[kModuleTextLength - 1] = '\0';
            return fromModuleText(text);
        });
    showNumber();
}

void Item::showNumber() {
    auto* field = qobject_cast<QLineEdit*>(widget_);
    if (!field || !number_) return;
    field->setText(number_->text());
    // Marks the content as not typed, so a later editingFinished does not report a value that the
    // program put there.
    field->setModified(false);
}

void Item::commitTypedNumber() {
    auto* field = qobject_cast<QLineEdit*>(widget_);
    if (!field || !field->isModified()) return;
    // Text that is no number gives the field back its last value, as if nothing was typed.
    const bool accepted = number_->enter(field->text());
    showNumber();
    // The field already shows the accepted number when the plug-in hears of it. The call comes
    // last because the procedure may destroy this item.
    if (accepted) notify(Notifier{});
}

void Item::fillListFromMenu(int menuId) {
    // Items without a list are passed over silently; a menu that is not found only gives a
    // warning.
    if (list_ && !list_->fillFromMenu(menuId))
        qWarning("dialog \"%s\": the module has no menu %d for item %d", dialog_.name().c_str(),
                 menuId, id_);
}

void Item::setPicture(int resourceId) {
    pictureId_ = resourceId;
    showPictures();
}

void Item::setDisabledPicture(int resourceId) {
    disabledPictureId_ = resourceId;
    showPictures();
}

void Item::showPictures() {
    auto* view = dynamic_cast<PictureView*>(widget_.data());
    if (!view) return;
    PictureCache& pictures = dialog_.manager().pictures();
    // With no disabled picture set, an empty image is handed over in its place.
    view->setPictures(pictures.picture(dialog_.plugin(), pictureId_),
                      disabledPictureId_ ? pictures.picture(dialog_.plugin(), disabledPictureId_)
                                         : QImage());
}

int Item::shownPicture() const {
    if (type_ != ItemType::Picture) return 0;
    // With picture 100 and disabled picture 101, an enabled item gives 100 and a disabled one 101;
    // if the disabled picture is 0 it gives 100 in both states.
    return isEnabled() || disabledPictureId_ == 0 ? pictureId_ : disabledPictureId_;
}

void Item::addMember(Item& member) {
    // A cycle of groups would make holds, enable and applyVisibility recurse without end, so it is
    // refused here, silently.
    if (type_ != ItemType::Group || &member == this || member.holds(*this)) return;
    if (std::find(members_.begin(), members_.end(), &member) == members_.end())
        members_.push_back(&member);
    // A member added to a hidden group disappears at once.
    member.applyVisibility();
}

bool Item::holds(const Item& item) const {
    return std::any_of(members_.begin(), members_.end(), [&item](const Item* member) {
        return member == &item || member->holds(item);
    });
}

void Item::removeMember(const Item& member) {
    std::erase(members_, &member);
}

void Item::setDrawProc(ADMItemDrawProc proc) {
    drawProc_ = proc;
    if (widget_) widget_->update();
}

void Item::runDrawProc(QWidget& widget) {
    // The drawer lives only for this call, so the procedure must not keep its reference. Call this
    // only when hasDrawProc() is true.
    Drawer drawer(widget, kDialogFont, dialog_.drawRecordHead(id_));
    drawProc_(toRef(this), toRef(&drawer));
}

void Item::defaultDraw(Drawer& drawer) {
    if (view_) view_->paintDefault(drawer);
}

void Item::update() {
    if (widget_) widget_->repaint();
}

void Item::notify(const Notifier& notifier) {
    // An installed procedure replaces the default handling: a check box then changes only if
    // setBooleanValue or defaultNotify is called for it.
    if (notifyProc_)
        notifyProc_(toRef(this), toRef(&notifier));
    else
        defaultNotify(notifier);
}

void Item::defaultNotify(const Notifier& notifier) {
    // Compares the characters, not the pointers, and ignores other kinds of notification.
    if (std::strcmp(notifier.type, kADMUserChangedNotifier) != 0) return;
    switch (type_) {
    case ItemType::CheckBox:
    case ItemType::RadioButton:
        setBooleanValue(notifier.newState);
        break;
    case ItemType::DefaultButton:
    case ItemType::CancelButton:
        // The item's id becomes the result of runModal. A plain push button has no default action.
        dialog_.endModal(id_);
        break;
    default:
        break;
    }
}

void Item::userPress() {
    notify(Notifier{});
}

void Item::userCheck(bool on) {
    notify(Notifier{kADMUserChangedNotifier, on});
}

void Item::userChoose() {
    // A choice is always true, so choosing a radio button that is already set leaves it set.
    notify(Notifier{kADMUserChangedNotifier, true});
}

void Item::userSelect(int index) {
    if (!list_) return;
    // Selects before notifying, so the procedure reads the new entry.
    if (Entry* entry = list_->at(index)) list_->select(*entry, true);
    notify(Notifier{});
}

void Item::userEnter(double number) {
    if (!number_) return;
    number_->enter(number);
    // Also clears the field's modified mark, so this number is not reported a second time when
    // editing finishes.
    showNumber();
    notify(Notifier{});
}

QJsonObject Item::describe() const {
    // Stays JSON null for items without a value, such as buttons and labels; a popup with no
    // active entry gives -1.
    QJsonValue value;
    switch (type_) {
    case ItemType::CheckBox:
    case ItemType::RadioButton:
        value = booleanValue();
        break;
    case ItemType::Popup: {
        const Entry* entry = list_->active();
        value = entry ? entry->index : -1;
        break;
    }
    case ItemType::NumericField:
        value = loggable(number_->value());
        break;
    default:
        break;
    }
    QJsonObject description{{"id", id_},      {"kind", logKind(type_)}, {"text", text()},
                            {"value", value}, {"enabled", enabled_},    {"visible", isVisible()}};
    if (type_ == ItemType::Picture) description["picture"] = shownPicture();
    return description;
}

} // namespace gw::dialogs
