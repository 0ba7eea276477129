#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace gw::svg {

// 0xRRGGBB of a CSS colour keyword (lower case).
std::optional<uint32_t> namedColor(std::string_view name);

} // namespace gw::svg
