#pragma once

#include <string>

namespace gw::svg {

// Where and why a drawing could not be read; line and column start at 1 (0 when unknown).
struct SvgError {
    std::string file;
    int line = 0;
    int column = 0;
    std::string message;

    std::string text() const; // "file:line:column: message"
};

} // namespace gw::svg
