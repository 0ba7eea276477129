#pragma once
// The layout of the resource archive that the packer writes into a module file and the host
// reads back. Both sides include this, so the two can never disagree about a code.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace gw::resources {

// The module file's section that holds the archive (plugin/resources/pack.cmake names it too).
inline constexpr std::string_view kSectionName = ".gwres";

inline constexpr std::array<char, 4> kArchiveMagic = {'G', 'W', 'R', 'S'};
inline constexpr uint32_t kArchiveVersion = 1;
inline constexpr uint32_t kHeaderSize = 16;   // magic, version, entry count, reserved
inline constexpr uint32_t kTocEntrySize = 16; // type, id, offset, size

// Resource types, stored as their four characters in reading order.
using TypeCode = std::array<char, 4>;
inline constexpr TypeCode kPropertyListType = {'P', 'i', 'P', 'L'};
inline constexpr TypeCode kPictureType = {'P', 'N', 'G', 'I'};
inline constexpr TypeCode kCursorType = {'C', 'U', 'R', 'S'};
inline constexpr TypeCode kStringListType = {'S', 'T', 'R', '#'};
inline constexpr TypeCode kDialogType = {'D', 'L', 'O', 'G'};
inline constexpr TypeCode kMenuType = {'M', 'E', 'N', 'U'};

inline constexpr int kPropertyListId = 16000;

enum class ItemKind : uint32_t {
    Button = 1,
    DefaultButton = 2,
    CancelButton = 3,
    RadioButton = 4,
    CheckBox = 5,
    Text = 6,
    Popup = 7,
    NumericField = 8,
    Picture = 9,
    Icon = 10, // the host's own alert icon
};

// The words the dialog sources use for each kind.
struct ItemKindName {
    ItemKind kind;
    std::string_view name;
};
inline constexpr std::array<ItemKindName, 10> kItemKindNames = {{
    {ItemKind::Button, "button"},
    {ItemKind::DefaultButton, "default-button"},
    {ItemKind::CancelButton, "cancel-button"},
    {ItemKind::RadioButton, "radio"},
    {ItemKind::CheckBox, "checkbox"},
    {ItemKind::Text, "text"},
    {ItemKind::Popup, "popup"},
    {ItemKind::NumericField, "numeric"},
    {ItemKind::Picture, "picture"},
    {ItemKind::Icon, "icon"},
}};

constexpr std::optional<ItemKind> itemKindFromName(std::string_view name) {
    for (const auto& entry : kItemKindNames)
        if (entry.name == name) return entry.kind;
    return std::nullopt;
}

constexpr std::optional<ItemKind> itemKindFromCode(uint32_t code) {
    for (const auto& entry : kItemKindNames)
        if (static_cast<uint32_t>(entry.kind) == code) return entry.kind;
    return std::nullopt;
}

constexpr std::string_view itemKindName(ItemKind kind) {
    for (const auto& entry : kItemKindNames)
        if (entry.kind == kind) return entry.name;
    return "?";
}

enum class CursorPixel : uint8_t { Transparent = 0, Black = 1, White = 2 };
inline constexpr int kCursorSize = 32;

} // namespace gw::resources
