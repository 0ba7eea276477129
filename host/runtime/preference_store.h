#pragma once
// The host's preference store: typed values by prefix and key ("" is the host's own prefix),
// kept in one human-readable JSON file. The file is read at start and written atomically at
// quit; a damaged file is put aside, never overwritten.

#include <QJsonObject>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace gw {

enum class PreferenceType { Bool, Int, Real, Text };
using PreferenceValue = std::variant<bool, int32_t, double, std::string>;

PreferenceType typeOf(const PreferenceValue& value);
std::string_view typeName(PreferenceType type); // "bool", "int", "real", "text"
std::optional<PreferenceType> typeFromName(std::string_view name);
// The value as the log and the file show it.
QJsonValue toJson(const PreferenceValue& value);

class PreferenceStore {
  public:
    using Keys = std::map<std::string, PreferenceValue, std::less<>>;
    using Prefixes = std::map<std::string, Keys, std::less<>>;

    const PreferenceValue* find(std::string_view prefix, std::string_view key) const;
    void put(std::string_view prefix, std::string_view key, PreferenceValue value);
    bool hasPrefix(std::string_view prefix) const;
    const Prefixes& prefixes() const { return prefixes_; }

    // {"": {"key": {"type": "int", "value": 3}, ...}, "Gaugewren": {...}}
    QJsonObject toJson() const;

    // The store a file holds, or what is wrong with it ("line 3, column 7: ..." or
    // "prefix "Gaugewren", key "scale": ...").
    static std::variant<PreferenceStore, std::string> parse(const QByteArray& bytes);
    QByteArray serialize() const;

    // Writes through a temporary file that replaces `file` only once it is complete, so a
    // crash mid-write leaves the old file as it was. beforeCommit runs when the new contents
    // are written but not yet in place (tests stop there). Returns what went wrong, if anything.
    std::optional<std::string> save(const std::filesystem::path& file,
                                    const std::function<void()>& beforeCommit = {}) const;

  private:
    Prefixes prefixes_;
};

// What reading the preference file at start found.
struct PreferenceFileReport {
    bool damaged = false;
    std::string problem;          // file name, then what is wrong
    std::filesystem::path keptAs; // where the damaged file was put aside; empty if it could not be
    bool leftAlone = false;       // not a regular file, or far too large: neither moved nor read
};

// Reads `file`; a missing file gives an empty store. A damaged file is renamed to
// FILE.damaged (FILE.damaged.2, ... when that exists) and an empty store is returned. Only a
// regular file of a sane size is read: anything else (a pipe, a device) is reported and left
// where it is.
PreferenceStore readPreferenceFile(const std::filesystem::path& file, PreferenceFileReport& report);

// Where the host keeps its preferences unless told otherwise.
std::filesystem::path defaultPreferenceFile();

} // namespace gw
