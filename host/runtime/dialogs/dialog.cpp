/*
 * Dialog owns one Qt window and the items laid out in it, and connects both to the plug-in's draw
 * procedure and to the modal run. build turns a template into items through createItem, which also
 * serves items made later, and destroyItem takes one out again. The order of items_ carries
 * meaning: iteration follows it, and neighbouring radio buttons in it form one group. Items keep a
 * reference to the dialog and ask it about hidden groups and radio neighbours, so they must not
 * outlive it.
 */
#include "host/runtime/dialogs/dialog.h"

#include "host/runtime/dialogs/dialog_item.h"
#include "host/runtime/dialogs/dialog_manager.h"
#include "host/runtime/dialogs/dialog_units.h"
#include "host/runtime/dialogs/dialog_window.h"
#include "host/runtime/dialogs/handles.h"
#include "host/runtime/module_text.h"
#include "host/runtime/resources/resource_types.h"

#include <QJsonArray>

#include <algorithm>

namespace gw::dialogs {
namespace {

// Templates are laid out for a narrow face; at this size the labels of this face fit them.
constexpr int kControlFontPixels = 10;

} // namespace

Dialog::Dialog(DialogManager& manager, PluginRef plugin, std::string name, int resourceId,
               void* userData)
    : manager_(manager), plugin_(plugin), name_(std::move(name)), resourceId_(resourceId),
      userData_(userData), window_(std::make_unique<DialogWindow>(*this, nullptr)) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // The size has to be set in pixels: fitLabelToItem shrinks labels by QFont::pixelSize(), which
    // is -1 for a font sized in points, and would then never shrink one.
    font.setPixelSize(kControlFontPixels);
    window_->setFont(font);
}

Dialog::~Dialog() {
    // Items first: their widgets are children of the window.
    items_.clear();
}

void Dialog::build(const resources::DialogTemplate& dialogTemplate) {
    window_->setWindowTitle(fromModuleResourceText(dialogTemplate.title));
    window_->setFixedSize(unitsToPixelsAcross(dialogTemplate.width),
                          unitsToPixelsDown(dialogTemplate.height));
    for (const auto& templateItem : dialogTemplate.items) {
        // createItem has already made and placed the widget when the text is set, which label
        // fitting relies on. A menuId of 0 means the item has no menu.
        Item* item = createItem(templateItem.id, typeFromTemplate(templateItem.kind),
                                toPixels(templateItem.rect));
        item->setText(fromModuleResourceText(templateItem.text));
        if (templateItem.menuId != 0) item->fillListFromMenu(templateItem.menuId);
    }
}

QDialog& Dialog::window() {
    return *window_;
}

// Items are held by pointer, so an Item* stays valid while the vector grows. Ids are not checked
// for duplicates; item(id) finds the first made.
Item* Dialog::createItem(int id, ItemType type, const ViewRect& bounds) {
    items_.push_back(std::make_unique<Item>(*this, id, type, bounds));
    return items_.back().get();
}

void Dialog::destroyItem(Item* item) {
    // Groups keep plain pointers to their members, so each item must forget this one before it is
    // freed.
    for (const auto& other : items_)
        other->removeMember(*item);
    std::erase_if(items_, [item](const auto& held) { return held.get() == item; });
}

Item* Dialog::item(int id) const {
    for (const auto& held : items_)
        if (held->id() == id) return held.get();
    return nullptr;
}

Item* Dialog::firstItem() const {
    return items_.empty() ? nullptr : items_.front().get();
}

Item* Dialog::nextItem(const Item* item) const {
    auto found = std::find_if(items_.begin(), items_.end(),
                              [item](const auto& held) { return held.get() == item; });
    // The first test guards the increment: an item that is not in this dialog gives null, as does
    // the last one.
    if (found == items_.end() || ++found == items_.end()) return nullptr;
    return found->get();
}

Item* Dialog::firstItemOfType(ItemType type) const {
    for (const auto& held : items_)
        if (held->type() == type) return held.get();
    return nullptr;
}

// Asks each group's isVisible, which in turn asks about the groups around that group. The
// recursion ends because addMember refuses cycles.
bool Dialog::groupsShow(const Item& item) const {
    return std::none_of(items_.begin(), items_.end(), [&item](const auto& held) {
        return held->type() == ItemType::Group && held->holds(item) && !held->isVisible();
    });
}

std::vector<Item*> Dialog::radioGroupOf(const Item& radio) const {
    auto isRadio = [](const auto& held) { return held->type() == ItemType::RadioButton; };
    auto at = std::find_if(items_.begin(), items_.end(),
                           [&radio](const auto& held) { return held.get() == &radio; });
    if (at == items_.end() || !isRadio(*at)) return {};
    // Widens from the button in both directions until another item type or an end of the list.
    // With items check box, R1, R2, label, R3, asking for R2 gives R1 and R2, while R3 is alone.
    auto first = at;
    while (first != items_.begin() && isRadio(*std::prev(first)))
        --first;
    auto last = at;
    while (last != items_.end() && isRadio(*last))
        ++last;
    std::vector<Item*> group;
    for (auto it = first; it != last; ++it)
        group.push_back(it->get());
    return group;
}

void Dialog::setDrawProc(ADMDialogDrawProc proc) {
    drawProc_ = proc;
    window_->update();
}

// Call only when hasDrawProc() is true; the procedure is not tested here.
void Dialog::runDrawProc(Drawer& drawer) {
    drawProc_(toRef(this), toRef(&drawer));
}

void Dialog::defaultDraw(Drawer& drawer) {
    window_->paintDefault(drawer);
}

void Dialog::update() {
    // repaint draws before it returns, unlike the queued update() in setDrawProc.
    window_->repaint();
}

void Dialog::move(int h, int v) {
    window_->move(h, v);
}

int Dialog::runModal() {
    // The flag is set only around exec, so code called from the event loop can tell that the
    // dialog is modal.
    runningModal_ = true;
    const int result = window_->exec();
    runningModal_ = false;
    return result;
}

void Dialog::endModal(int result) {
    window_->done(result);
}

std::optional<QJsonObject> Dialog::drawRecordHead(int itemId) const {
    if (!manager_.recordingDialogDraws()) return std::nullopt;
    QJsonObject head{{"dialog", QString::fromStdString(name_)}};
    // A negative id stands for the dialog itself and leaves "item" out of the record.
    if (itemId >= 0) head["item"] = itemId;
    return head;
}

QJsonObject Dialog::record() const {
    QJsonArray items;
    for (const auto& item : items_)
        items.append(item->describe());
    return {{"ev", "dialog"},
            {"name", QString::fromStdString(name_)},
            {"resource", resourceId_},
            {"items", items}};
}

} // namespace gw::dialogs
