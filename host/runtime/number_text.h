#pragma once
// How the host writes numbers and lengths for modules, and reads numbers back. Independent of
// the C locale, so a German desktop does not turn "1.5" into "1,5" behind the host's back.

#include "host/document/document.h"

#include <optional>
#include <string>
#include <string_view>

namespace gw {

// Exactly `decimals` decimals (0..20), rounded as printf rounds, with the decimal separator.
std::string numberText(double value, int decimals, char separator);

// Up to `precision` decimals (0..10), trailing zeros dropped: "2.5", "3".
std::string decimalText(double value, int precision, char separator);

// The number a text stands for; either "." or the separator may mark the decimals, spaces
// around it are allowed. nullopt for anything else.
std::optional<double> numberFromText(std::string_view text, char separator);

// A length in points as the host shows it in a ruler unit: the value with up to `precision`
// decimals (trailing zeros dropped) and the unit's notation, "1 in", "2.5 mm", or for picas
// whole picas, "p" and the points left over, "1p6".
std::string lengthText(double points, doc::RulerUnits units, int precision, char separator);

// The ruler units the host preference "rulerType" stands for when no document is open.
std::optional<doc::RulerUnits> rulerUnitsFromType(int32_t rulerType);

} // namespace gw
