#pragma once
// SVG attribute values: numbers, lengths, transforms; and numbers written back exactly.

#include <2geom/affine.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw::svg {

std::string_view trim(std::string_view text);

// One number filling the whole text (surrounding spaces allowed).
std::optional<double> parseNumber(std::string_view text);
// Numbers separated by spaces and/or commas; nullopt on anything else.
std::optional<std::vector<double>> parseNumberList(std::string_view text);

struct Length {
    double value = 0;
    std::string unit; // "", px, pt, pc, mm, cm, in, em, ex, %
};
std::optional<Length> parseLength(std::string_view text);
// User units (CSS pixels) per one of the unit; nullopt for relative units (em, ex, %).
std::optional<double> pixelsPerUnit(std::string_view unit);
// Points per one of the unit, for the page size; nullopt for relative units.
std::optional<double> pointsPerUnit(std::string_view unit);

// The transform attribute's list; nullopt when it cannot be read.
std::optional<Geom::Affine> parseTransform(std::string_view text);

// Shortest text that reads back as the same value.
std::string formatNumber(double value);
std::string formatNumber(float value);
// "matrix(a b c d e f)", each number as formatNumber writes it.
std::string matrixText(const Geom::Affine& m);

} // namespace gw::svg
