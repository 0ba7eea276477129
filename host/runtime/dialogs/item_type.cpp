/*
 * Ties each ItemType to its module-facing name and its log word in one table, which is scanned by
 * type or by name. Template kinds are mapped separately, by a switch. A new type therefore needs a
 * table row, and a case as well if templates can describe it.
 */
#include "host/runtime/dialogs/item_type.h"

#include "hostapi/adm_suites.h"

#include <array>

namespace gw::dialogs {
namespace {

struct TypeNames {
    ItemType type;
    const char* name;
    const char* kind;
};

// One row for each ItemType. If the size grew without a new row, the spare element would hold null
// names, which typeFromName must not compare with a string_view.
constexpr std::array<TypeNames, 12> kTypes = {{
    {ItemType::PushButton, "ADM Push Button Type", "button"},
    {ItemType::DefaultButton, "ADM Default Button Type", "default-button"},
    {ItemType::CancelButton, "ADM Cancel Button Type", "cancel-button"},
    {ItemType::RadioButton, "ADM Radio Button Type", "radio"},
    {ItemType::CheckBox, "ADM Check Box Type", "checkbox"},
    {ItemType::StaticText, "ADM Text Static Type", "text"},
    {ItemType::Popup, "ADM Popup List Type", "popup"},
    {ItemType::NumericField, "ADM Numeric Edit Type", "numeric"},
    {ItemType::Picture, kADMPictureStaticType, "picture"},
    {ItemType::AlertIcon, "ADM Icon Static Type", "icon"},
    {ItemType::Frame, kADMFrameType, "frame"},
    {ItemType::Group, kADMItemGroupType, "group"},
}};

const TypeNames& namesOf(ItemType type) {
    for (const auto& entry : kTypes)
        if (entry.type == type) return entry;
    // Reached only for a type without a row; it then passes as a push button, so the function can
    // return a reference in every case.
    return kTypes[0];
}

} // namespace

const char* typeName(ItemType type) {
    return namesOf(type).name;
}

const char* logKind(ItemType type) {
    return namesOf(type).kind;
}

std::optional<ItemType> typeFromName(std::string_view name) {
    // The match is exact and case-sensitive, so a name from typeName leads back to its type.
    for (const auto& entry : kTypes)
        if (name == entry.name) return entry.type;
    return std::nullopt;
}

ItemType typeFromTemplate(resources::ItemKind kind) {
    using resources::ItemKind;
    // There is no default label, which lets compilers warn when a new kind has no case.
    switch (kind) {
    case ItemKind::Button:
        return ItemType::PushButton;
    case ItemKind::DefaultButton:
        return ItemType::DefaultButton;
    case ItemKind::CancelButton:
        return ItemType::CancelButton;
    case ItemKind::RadioButton:
        return ItemType::RadioButton;
    case ItemKind::CheckBox:
        return ItemType::CheckBox;
    case ItemKind::Text:
        return ItemType::StaticText;
    case ItemKind::Popup:
        return ItemType::Popup;
    case ItemKind::NumericField:
        return ItemType::NumericField;
    case ItemKind::Picture:
        return ItemType::Picture;
    case ItemKind::Icon:
        return ItemType::AlertIcon;
    }
    return ItemType::StaticText;
}

} // namespace gw::dialogs
