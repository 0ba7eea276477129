/*
 * Turns lengths, numbers and angles into text in a buffer the caller provides. FormatLength first
 * chooses between the scale path (FormatScaled) and the ruler units of the document or host
 * preference. Both mostly end in FormatNumber, which takes precision and decimal separator from
 * globals. Ruler picas and angles go to the host's own formatting when it is available. For a
 * length, that means changing a host preference around the call, so FormatHostLength must put it
 * back before it returns.
 */
#include "display/format.h"

#include "display/text_buffer.h"
#include "shell/length_prefixed.h"
#include "shell/plugin_globals.h"
#include "shell/suites.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kMicroSuffix[] = {' ', char(0xB5), 'm', 0};
constexpr char kDegreeSign[] = {char(0xB0), 0};
constexpr double kPicasGuard = 2147483647.0;

// A compound unit: a whole number, a separator, the rest in a sub-unit and a closing unit.
struct CompoundUnit {
    double subUnits; // sub-units per whole unit
    const char* separator;
    const char* closing;
    const char* tooLarge; // the whole text beyond 32 bits, or null
};

constexpr CompoundUnit kPicasUnit = {12, "p", "", ">2147483647p"};
constexpr CompoundUnit kFeetInchesUnit = {12, " ft ", " in", nullptr};
constexpr CompoundUnit kMilesFeetUnit = {5280, " mi ", " ft", nullptr};

// Splits c into whole units and a rest. With 30 pt at scale 1 in picas, c is 2.5, so w is 2, the
// rest is 0.5 * 12 = 6 and the text is "2p6".
void FormatCompound(double c, const CompoundUnit& unit, char* out) {
    // No whole part to split off: the number as it is.
    if (!std::isfinite(c)) return FormatNumber(c, out);
    if (unit.tooLarge && c > kPicasGuard) return CopyText(out, unit.tooLarge);
    // Whole parts beyond 32 bits have no meaningful text; clamp instead of overflowing, and
    // leave no rest that would not fit a float either.
    double whole = std::trunc(c);
    const bool clamped = whole > 2147483647.0 || whole < -2147483648.0;
    if (whole > 2147483647.0) whole = 2147483647.0;
    if (whole < -2147483648.0) whole = -2147483648.0;
    // The clamp must come first, because converting a double outside the int32_t range is
    // undefined.
    int32_t w = int32_t(whole);
    char wholeText[kTextBytes];
    FormatNumber(w, wholeText);
    float r = clamped ? 0.0f : float(std::fabs((c - w) * unit.subUnits));
    char partText[kTextBytes];
    FormatNumber(r, partText);

    out[0] = 0;
    // The rest is written without a sign, and a whole part of 0 cannot carry one. Without this,
    // -0.5 picas would read "0p6" instead of "-0p6".
    if (c < 0 && w == 0) AppendText(out, "-");
    AppendText(out, wholeText);
    AppendText(out, unit.separator);
    AppendText(out, partText);
    AppendText(out, unit.closing);
}

void FormatWithSuffix(double value, const char* suffix, char* out) {
    FormatNumber(value, out);
    AppendText(out, suffix);
}

// Lengths arrive in points, 72 to the inch, and each case converts before applying the scale. For
// instance, 144 pt at scale 10 in feet and inches is 144 / 72 / 12 * 10 = 1.667 ft, shown as "1 ft
// 8 in".
void FormatScaled(float length, char* out) {
    double v = length;
    double s = globals->settings.scale;
    switch (globals->settings.scale_units) {
    case kScaleMicrometers:
        return FormatWithSuffix(v * 25.4 * 1000 / 72 * s, kMicroSuffix, out);
    case kScalePoints:
        return FormatWithSuffix(v * s, " pt", out);
    case kScaleMillimeters:
        return FormatWithSuffix(v / 72 * 25.4 * s, " mm", out);
    case kScalePicas:
        return FormatCompound(v / 12 * s, kPicasUnit, out);
    case kScaleCentimeters:
        return FormatWithSuffix(v / 72 * 2.54 * s, " cm", out);
    case kScaleInches:
        return FormatWithSuffix(v / 72 * s, " in", out);
    case kScaleFeetInches:
        return FormatCompound(v / 72 / 12 * s, kFeetInchesUnit, out);
    case kScaleKilometers:
        return FormatWithSuffix(v * 25.4 / 72 / 1000000 * s, " km", out);
    case kScaleMilesFeet:
        return FormatCompound(v / 72 / 12 / 5280 * s, kMilesFeetUnit, out);
    case kScaleMiles:
        return FormatWithSuffix(v / 72 / 12 / 5280 * s, " mi", out);
    default:
        return FormatWithSuffix(v * 25.4 / 72 / 1000 * s, " m", out);
    }
}

// The document's ruler unit code, or the one the host preference gives without a document.
int32_t RulerUnitCode() {
    // The count stays 0 without the document list suite, which leads to the preference below.
    int32_t documents = 0;
    if (sDocumentList) sDocumentList->Count(&documents);
    if (documents > 0) {
        int16_t units = kPointsUnits;
        if (sDocument) sDocument->GetDocumentRulerUnits(&units);
        return units;
    }
    int32_t rulerType = 2;
    if (sPreference) sPreference->GetIntegerPreference(nullptr, "rulerType", &rulerType);
    // Maps the preference's own numbering to unit codes. Both 2 and 5 mean points, and 2 is also
    // the starting value above. The range check must match the length of this table.
    static constexpr int32_t kFromRulerType[] = {kInchesUnits, kMillimetersUnits, kPointsUnits,
                                                 kPicasUnits,  kCentimetersUnits, kPointsUnits,
                                                 kPixelsUnits};
    if (rulerType < 0 || rulerType > 6) return 0;
    return kFromRulerType[rulerType];
}

// The host renders picas itself. Without its number formatting the scale path's compound form
// says the same.
void FormatHostPicas(float length, char* out) {
    if (!sUser) return FormatCompound(double(length) / 12, kPicasUnit, out);
    FormatHostLength(length, globals->settings.precision, out);
}

} // namespace

// LengthToText has no precision argument, so the number of decimals travels through the host's
// preference: read the old value, write ours, convert, write the old one back. An early return
// between these steps would leave the user's host setting changed.
void FormatHostLength(float length, int32_t precision, char* out) {
    out[0] = 0;
    if (!sUser) return;
    int32_t kept = 3;
    if (sPreference) {
        sPreference->GetIntegerPreference(nullptr, "precision/userWithUnits", &kept);
        sPreference->PutIntegerPreference(nullptr, "precision/userWithUnits", precision);
    }
    // Room for a length byte and the 255 characters it can count.
    unsigned char text[256] = {0};
    sUser->LengthToText(length, text);
    if (sPreference) sPreference->PutIntegerPreference(nullptr, "precision/userWithUnits", kept);
    CopyText(out, FromLengthPrefixed(text));
}

// With precision 2 the format built here is "%1.2f", so 12.5 becomes "12.50" and then "12.5",
// while 3 becomes "3.00", "3." and then "3".
void FormatNumber(double value, char* out) {
    char format[16];
    std::snprintf(format, sizeof format, "%%1.%df", int(globals->settings.precision));
    std::snprintf(out, kTextBytes, format, value);
    // Zeros are trimmed only behind a decimal point; otherwise 100 at precision 0 would shrink to
    // "1".
    if (std::strchr(out, '.')) {
        size_t n = std::strlen(out);
        while (n > 0 && out[n - 1] == '0')
            out[--n] = 0;
        if (n > 0 && out[n - 1] == '.') out[--n] = 0;
    }
    // Swapped last, because the trimming above looks for '.'. Only the first character of the
    // setting is used, and an empty one keeps the point.
    char separator = globals->decimal_separator[0];
    if (separator && separator != '.') {
        if (char* point = std::strchr(out, '.')) *point = separator;
    }
}

void FormatLength(float length, char* out) {
    if (globals->settings.scale_enabled) return FormatScaled(length, out);

    int32_t code = RulerUnitCode();
    if (code == kPicasUnits) return FormatHostPicas(length, out);

    double v = length;
    // An unknown unit code leaves the value in points, followed by a blank instead of a unit name.
    const char* suffix = " ";
    switch (code) {
    case kInchesUnits:
        v = v / 72, suffix = " in";
        break;
    case kCentimetersUnits:
        v = v * 2.54 / 72, suffix = " cm";
        break;
    case kPointsUnits:
        suffix = " pt";
        break;
    case kMillimetersUnits:
        v = v * 25.4 / 72, suffix = " mm";
        break;
    case kPixelsUnits:
        suffix = " px";
        break;
    default:
        break;
    }
    // Tested after conversion, so the limit applies in the unit shown. It also avoids a stray
    // sign: -0.00001 at two decimals would otherwise come out as "-0".
    if (std::fabs(v) < 0.00004)
        CopyText(out, "0");
    else
        FormatNumber(v, out);
    AppendText(out, suffix);
}

// The number of decimals comes from the caller, not from the precision setting. The fallback keeps
// trailing zeros, so 45 with 3 decimals reads "45.000" before the sign.
void FormatDegrees(float value, int32_t decimals, char* out) {
    unsigned char text[256] = {0};
    if (sUser) {
        sUser->NumberToText(value, int16_t(decimals), text);
        CopyText(out, FromLengthPrefixed(text));
    } else {
        std::snprintf(out, kTextBytes, "%.*f", int(decimals), double(value));
    }
    AppendText(out, kDegreeSign);
}
