/*
 * Joins an error's parts into one text, leaving out an unknown line and a column without a line.
 */
#include "host/svg/svg_error.h"

namespace gw::svg {

std::string SvgError::text() const {
    std::string out = file;
    if (line > 0) out.append(":").append(std::to_string(line));
    if (line > 0 && column > 0) out.append(":").append(std::to_string(column));
    out.append(": ").append(message);
    return out;
}

} // namespace gw::svg
