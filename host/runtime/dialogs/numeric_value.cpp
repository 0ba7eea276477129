/*
 * Holds a number inside its limits and converts it to and from text. Each change of value or limit
 * goes through clamped(), while typed input is parsed and rounded first. Text comes from the
 * formatter if it supplies one, otherwise from the precision.
 */
#include "host/runtime/dialogs/numeric_value.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace gw::dialogs {
namespace {

QString shortestText(float value) {
    // Large enough for any float in fixed form: the largest has 39 digits and the tiniest need
    // about 50 characters.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

QString withoutTrailingZeros(QString text) {
    // Without this test a whole number would lose real digits, and "100" would become "1".
    if (!text.contains('.')) return text;
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.')) text.chop(1);
    return text;
}

} // namespace

float NumericValue::clamped(float value) const {
    // The minimum is applied last and wins if the limits cross: with 10 and 5, the result is 10.
    return std::max(minimum_, std::min(value, maximum_));
}

void NumericValue::setValue(float value) {
    value_ = clamped(value);
}

void NumericValue::setMinimum(float minimum) {
    minimum_ = minimum;
    value_ = clamped(value_);
}

void NumericValue::setMaximum(float maximum) {
    maximum_ = maximum;
    value_ = clamped(value_);
}

QString NumericValue::text() const {
    if (formatter_)
        if (auto text = formatter_(value_)) return *text;
    if (precision_ < 0) return shortestText(value_);
    const QString text = withoutTrailingZeros(QString::number(double(value_), 'f', precision_));
    // With precision 1, -0.04 becomes "-0.0", then "-0", and is shown as "0".
    return text == "-0" ? QStringLiteral("0") : text;
}

bool NumericValue::enter(const QString& typed) {
    QString text = typed.trimmed();
    if (!text.contains('.')) text.replace(',', '.');
    bool ok = false;
    const double number = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(number)) return false;
    enter(number);
    return true;
}

void NumericValue::enter(double number) {
    // Rounding precedes the range check, so a limit finer than the precision holds: with precision
    // 0 and maximum 2.5, entering 3.2 gives 3, then 2.5.
    if (precision_ >= 0 && !formatter_) {
        const double scale = std::pow(10.0, precision_);
        number = std::round(number * scale) / scale;
    }
    setValue(float(std::clamp(number, double(-FLT_MAX), double(FLT_MAX))));
}

} // namespace gw::dialogs
