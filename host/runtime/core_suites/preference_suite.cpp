// AI Preference: typed values by prefix and key. Reads and writes are logged so that sessions
// can show what a module stored and looked up.
#include "host/runtime/core_suites/core_suites.h"
#include "host/runtime/host.h"
#include "host/runtime/log.h"
#include "host/runtime/module_text.h"
#include "host/runtime/preference_store.h"
#include "host/runtime/suite_guard.h"

#include <cmath>
#include <limits>

namespace gw::core {

namespace {

// A null prefix means the empty one. Store lookups and log entries both go through here, so they
// agree on it.
const char* prefixOf(const char* prefix) {
    return prefix ? prefix : "";
}

// Shared shape of the read and write entries. The callers have refused a null key before they get
// here.
QJsonObject record(const char* ev, const char* prefix, const char* key, PreferenceType type,
                   const QJsonValue& value) {
    return {{"ev", ev},
            {"prefix", fromModuleText(prefixOf(prefix))},
            {"key", fromModuleText(key)},
            {"type", QString::fromUtf8(typeName(type))},
            {"value", value}};
}

// A stored number read as another numeric type; text is read only as text.
std::optional<PreferenceValue> convert(const PreferenceValue& stored, PreferenceType wanted) {
    // A value already of the wanted type passes through untouched, text included. Past the next
    // check both types are numeric, so a stored text "12" never reads as the number 12.
    if (typeOf(stored) == wanted) return stored;
    if (wanted == PreferenceType::Text || typeOf(stored) == PreferenceType::Text) return {};
    // Each numeric type goes through double, which holds every int32_t exactly. The visitor must
    // also compile for the text alternative, hence the fallback return, which is not reached
    // because text has already been turned away.
    const double number = std::visit(
        [](const auto& v) -> double {
            if constexpr (std::is_arithmetic_v<std::decay_t<decltype(v)>>) return double(v);
            return 0;
        },
        stored);
    switch (wanted) {
    case PreferenceType::Bool:
        return PreferenceValue(number != 0);
    case PreferenceType::Int:
        // The range is checked before the cast, since casting an out-of-range double to an integer
        // is undefined behaviour. The negated form also catches NaN, for which every comparison is
        // false. A stored 2.9 reads as 2 and -2.9 as -2, while 3e9 gives nullopt.
        if (!(std::abs(number) <= std::numeric_limits<int32_t>::max())) return {};
        return PreferenceValue(static_cast<int32_t>(number));
    case PreferenceType::Real:
        return PreferenceValue(number);
    // Ruled out above; listed so that the switch names each type.
    case PreferenceType::Text:
        break;
    }
    return {};
}

// The value under prefix/key as type `wanted`, logged as a pref-read; nullopt when the store
// has nothing that reads as that type.
std::optional<PreferenceValue> read(const char* prefix, const char* key, PreferenceType wanted) {
    std::optional<PreferenceValue> value;
    // A missing key and a stored value of an unsuitable type both leave `value` empty, and callers
    // can't tell them apart.
    if (const PreferenceValue* stored = Host::current().preferences().find(prefixOf(prefix), key))
        value = convert(*stored, wanted);
    // The entry names the type asked for, not the stored one, and shows the converted value: a
    // stored integer 5 read as a boolean is logged as true. A failed read is logged with a JSON
    // null.
    ObservationLog::record(
        record("pref-read", prefix, key, wanted, value ? toJson(*value) : QJsonValue()));
    return value;
}

// The common path of the Put functions. The type follows from the value itself, so writing a key
// again with another type replaces both.
HostErr write(const char* prefix, const char* key, PreferenceValue value) {
    if (!key) return kBadParameterErr;
    if (!Host::running()) return kBadParameterErr;
    // Built before the value is moved into the store below, after which it could no longer be
    // logged.
    QJsonObject entry = record("pref-write", prefix, key, typeOf(value), toJson(value));
    // An injected fault returns before the put, so the store keeps its earlier value, as after a
    // real failed write. The key's own error code is used if it has one, otherwise
    // kInjectedFaultErr; only such failed writes carry a "result" in the log.
    const FaultInjection& faults = Host::current().faults();
    if (faults.prefWrites.contains(key)) {
        const auto code = faults.prefWriteErrors.find(key);
        const HostErr error =
            code == faults.prefWriteErrors.end() ? kInjectedFaultErr : code->second;
        entry.insert("result", error);
        ObservationLog::record(entry);
        return error;
    }
    ObservationLog::record(entry);
    Host::current().preferences().put(prefixOf(prefix), key, std::move(value));
    return kNoErr;
}

// `Stored` is the type inside the variant and must match `type`, or std::get throws; `Out` is what
// the module receives. When nothing readable is stored, *out is left alone and the call still
// returns kNoErr, so a module can put its default there beforehand.
template <class Out, class Stored>
HostErr get(const char* prefix, const char* key, Out* out, PreferenceType type) {
    if (!key || !out || !Host::running()) return kBadParameterErr;
    if (auto value = read(prefix, key, type)) *out = static_cast<Out>(std::get<Stored>(*value));
    return kNoErr;
}

// The module sees a boolean as 0 or 1, even if the stored value is a number such as 5.
HostErr GetBooleanPreference(const char* prefix, const char* key, int32_t* value) {
    return get<int32_t, bool>(prefix, key, value, PreferenceType::Bool);
}

// Any non-zero value is stored as true, so the number itself is not kept.
HostErr PutBooleanPreference(const char* prefix, const char* key, int32_t value) {
    return write(prefix, key, PreferenceValue(value != 0));
}

HostErr GetIntegerPreference(const char* prefix, const char* key, int32_t* value) {
    return get<int32_t, int32_t>(prefix, key, value, PreferenceType::Int);
}

HostErr PutIntegerPreference(const char* prefix, const char* key, int32_t value) {
    return write(prefix, key, PreferenceValue(value));
}

// An integer stored under the key reads here as a real: 3 comes back as 3.0.
HostErr GetRealPreference(const char* prefix, const char* key, double* value) {
    return get<double, double>(prefix, key, value, PreferenceType::Real);
}

HostErr PutRealPreference(const char* prefix, const char* key, double value) {
    return write(prefix, key, PreferenceValue(value));
}

// Follows the same rule as get: with no text stored, the buffer keeps what the caller put in it.
// It is separate because text needs a conversion and a size limit.
HostErr GetStringPreference(const char* prefix, const char* key, char* buffer, int32_t size) {
    if (!key || !buffer || size <= 0 || !Host::running()) return kBadParameterErr;
    if (auto value = read(prefix, key, PreferenceType::Text))
        copyToModuleBuffer(toModuleText(QString::fromStdString(std::get<std::string>(*value))),
                           buffer, size);
    return kNoErr;
}

// The null check has to come before the conversion; the key is checked in write.
HostErr PutStringPreference(const char* prefix, const char* key, const char* value) {
    if (!value) return kBadParameterErr;
    return write(prefix, key, PreferenceValue(fromModuleText(value).toStdString()));
}

// Unlike the reads by key, this query leaves no log entry.
HostErr HasPrefix(const char* prefix, int32_t* found) {
    if (!found || !Host::running()) return kBadParameterErr;
    *found = Host::current().preferences().hasPrefix(prefixOf(prefix));
    return kNoErr;
}

} // namespace

// Each Get and Put pair shares one stored type, so what a module puts it can get back through the
// matching entry.
const AIPreferenceSuite kPreferenceTable = [] {
    AIPreferenceSuite s{};
    s.GetBooleanPreference = guarded<GetBooleanPreference>;
    s.PutBooleanPreference = guarded<PutBooleanPreference>;
    s.GetIntegerPreference = guarded<GetIntegerPreference>;
    s.PutIntegerPreference = guarded<PutIntegerPreference>;
    s.GetRealPreference = guarded<GetRealPreference>;
    s.PutRealPreference = guarded<PutRealPreference>;
    s.GetStringPreference = guarded<GetStringPreference>;
    s.PutStringPreference = guarded<PutStringPreference>;
    s.HasPrefix = guarded<HasPrefix>;
    return s;
}();

} // namespace gw::core
