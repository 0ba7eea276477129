// AI Runtime (the host's name and version) and AI User (the host's number and length texts,
// which modules exchange length-prefixed).
#include "host/runtime/core_suites/core_suites.h"
#include "host/runtime/host.h"
#include "host/runtime/number_text.h"
#include "host/runtime/preference_store.h"
#include "host/runtime/suite_guard.h"

#include <cstring>

namespace gw::core {

namespace {

constexpr int kDefaultUnitPrecision = 3;

// The name is a string literal, so it needs no running host and the caller must not free it.
HostErr GetAppName(const char** name) {
    if (!name) return kBadParameterErr;
    *name = "Gaugewren Host";
    return kNoErr;
}

// The pointer leads into the host's settings, so it holds only as long as that text exists
// unchanged.
HostErr GetAppVersion(const char** version) {
    if (!version || !Host::running()) return kBadParameterErr;
    *version = Host::current().settings().versionText.c_str();
    return kNoErr;
}

// Writes one length byte and then the characters, with no closing zero: "12.5" becomes 4, '1',
// '2', '.', '5'. The length byte limits a text to 255 characters, so `out` may need 256 bytes. A
// longer text is not cut but gives an empty string and an error.
HostErr toLengthPrefixed(const std::string& text, unsigned char* out) {
    if (text.size() > 255) {
        out[0] = 0;
        return kBadParameterErr;
    }
    out[0] = static_cast<unsigned char>(text.size());
    std::memcpy(out + 1, text.data(), text.size());
    return kNoErr;
}

// Reads the store directly, so these lookups are not logged as module reads. Only a value stored
// as an integer counts; a real or text under the key gives the fallback.
int32_t hostIntegerPreference(const char* key, int32_t fallback) {
    const PreferenceValue* value = Host::current().preferences().find("", key);
    if (value && typeOf(*value) == PreferenceType::Int) return std::get<int32_t>(*value);
    return fallback;
}

// The current document's units win. Otherwise the preference is used, with 2 when it is unset, and
// a number that matches no unit ends up as points.
doc::RulerUnits currentUnits() {
    if (doc::Document* document = Host::current().workspace().current())
        return document->rulerUnits();
    // Without a document the host's own default units apply.
    return rulerUnitsFromType(hostIntegerPreference("rulerType", 2))
        .value_or(doc::RulerUnits::Points);
}

// Decimals outside 0 to 20 give an empty text as well as the error, so a caller that ignores the
// error does not read an uninitialised length byte.
HostErr NumberToText(float value, int16_t decimals, unsigned char* text) {
    if (!text || !Host::running()) return kBadParameterErr;
    if (decimals < 0 || decimals > 20) {
        text[0] = 0;
        return kBadParameterErr;
    }
    return toLengthPrefixed(
        numberText(value, decimals, Host::current().settings().decimalSeparator), text);
}

// The first byte gives the length, so the view starts one byte later and needs no closing zero.
// The separator is the one NumberToText writes with. On text that is no number, *value keeps its
// old content.
HostErr TextToNumber(const unsigned char* text, float* value) {
    if (!text || !value || !Host::running()) return kBadParameterErr;
    const std::string_view body(reinterpret_cast<const char*>(text + 1), text[0]);
    auto number = numberFromText(body, Host::current().settings().decimalSeparator);
    if (!number) return kBadParameterErr;
    *value = static_cast<float>(*number);
    return kNoErr;
}

// The length is given in points and shown in the current units, with as many decimals as the
// preference says, or three when it is unset.
HostErr LengthToText(float points, unsigned char* text) {
    if (!text || !Host::running()) return kBadParameterErr;
    const int precision = hostIntegerPreference("precision/userWithUnits", kDefaultUnitPrecision);
    return toLengthPrefixed(
        lengthText(points, currentUnits(), precision, Host::current().settings().decimalSeparator),
        text);
}

} // namespace

const AIRuntimeSuite kRuntimeTable = [] {
    AIRuntimeSuite s{};
    s.GetAppName = guarded<GetAppName>;
    s.GetAppVersion = guarded<GetAppVersion>;
    return s;
}();

// LengthToText has no reverse entry here; TextToNumber reads plain numbers only through
// numberFromText.
const AIUserSuite kUserTable = [] {
    AIUserSuite s{};
    s.NumberToText = guarded<NumberToText>;
    s.TextToNumber = guarded<TextToNumber>;
    s.LengthToText = guarded<LengthToText>;
    return s;
}();

} // namespace gw::core
