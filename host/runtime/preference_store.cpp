/*
 * Keeps typed preferences in nested maps and moves them to and from a JSON file. At start
 * readPreferenceFile opens the file, checks what it is, and hands the bytes to
 * PreferenceStore::parse, which accepts either the whole file or nothing. A file that fails is
 * renamed or left in place, and the caller gets an empty store with the details in the report. On
 * the way out, save serializes the store and replaces the file in one step. Each value is written
 * with its type name, so that an int and a real holding the same number stay apart.
 */
#include "host/runtime/preference_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

namespace gw {

namespace {

// parse compares both this name and the version exactly. Changing either makes the files already
// written unreadable, and readPreferenceFile would put them aside as damaged.
constexpr const char kFormatName[] = "Gaugewren preferences";
constexpr int kFormatVersion = 1;

// JSON has no infinity or NaN; a real that is one travels as text so that no value is lost.
QJsonValue realToJson(double value) {
    if (std::isnan(value)) return QStringLiteral("nan");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    return value;
}

// The inverse of realToJson: a JSON number is taken directly, the three words stand for the values
// JSON cannot hold, and everything else gives nullopt.
std::optional<double> realFromJson(const QJsonValue& value) {
    if (value.isDouble()) return value.toDouble();
    const QString text = value.toString();
    if (text == "nan") return std::numeric_limits<double>::quiet_NaN();
    if (text == "inf") return std::numeric_limits<double>::infinity();
    if (text == "-inf") return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

// Line and column of a byte offset, counted from 1.
std::string position(const QByteArray& bytes, int offset) {
    int line = 1, column = 1;
    for (int i = 0; i < offset && i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::variant<PreferenceValue, std::string> valueFromJson(const QJsonValue& entry) {
    // The string alternative of the result is an error, worded to continue the sentence that parse
    // begins with the prefix and key.
    if (!entry.isObject()) return std::string("is not an object with \"type\" and \"value\"");
    const QJsonObject object = entry.toObject();
    const QString typeText = object.value("type").toString();
    const auto type = typeFromName(typeText.toStdString());
    if (!type) return "has type \"" + typeText.toStdString() + "\", not bool, int, real or text";
    const QJsonValue value = object.value("value");
    switch (*type) {
    case PreferenceType::Bool:
        if (value.isBool()) return PreferenceValue(value.toBool());
        return std::string("is a bool but its value is not true or false");
    case PreferenceType::Int: {
        // A value that is no number turns into 0.5, which cannot pass the whole-number test. The
        // range is tested before the cast because converting a double outside int32_t is
        // undefined; 3.0 is accepted as 3, and 3.5 is refused.
        const double number = value.toDouble(0.5);
        if (value.isDouble() && number == std::trunc(number) &&
            number >= std::numeric_limits<int32_t>::min() &&
            number <= std::numeric_limits<int32_t>::max())
            return PreferenceValue(static_cast<int32_t>(number));
        return std::string("is an int but its value is not a whole 32-bit number");
    }
    case PreferenceType::Real:
        if (auto number = realFromJson(value)) return PreferenceValue(*number);
        return std::string("is a real but its value is not a number");
    case PreferenceType::Text:
        // The explicit PreferenceValue matters: a bare std::string would select the error
        // alternative of the returned variant, and the text would be reported as a problem.
        if (value.isString()) return PreferenceValue(value.toString().toStdString());
        return std::string("is text but its value is not a string");
    }
    return std::string("cannot be read");
}

std::filesystem::path asideName(const std::filesystem::path& file) {
    std::filesystem::path candidate = file.string() + ".damaged";
    // Looks for a free name, as renaming onto an existing file would replace it: "p.json.damaged"
    // first, then "p.json.damaged.2", "p.json.damaged.3" and so on.
    for (int n = 2; std::filesystem::exists(candidate); ++n)
        candidate = file.string() + ".damaged." + std::to_string(n);
    return candidate;
}

} // namespace

PreferenceType typeOf(const PreferenceValue& value) {
    // Works only while PreferenceType lists its values in the order of the alternatives in
    // PreferenceValue: index 0 is bool, 1 is int32_t, 2 is double, 3 is std::string. Change both
    // together.
    return static_cast<PreferenceType>(value.index());
}

std::string_view typeName(PreferenceType type) {
    switch (type) {
    case PreferenceType::Bool:
        return "bool";
    case PreferenceType::Int:
        return "int";
    case PreferenceType::Real:
        return "real";
    case PreferenceType::Text:
        return "text";
    }
    return "?";
}

std::optional<PreferenceType> typeFromName(std::string_view name) {
    // Searches through typeName, so the spellings exist in one place. A new type has to be added
    // to this list too, or files that contain it will not load.
    for (auto type :
         {PreferenceType::Bool, PreferenceType::Int, PreferenceType::Real, PreferenceType::Text})
        if (typeName(type) == name) return type;
    return std::nullopt;
}

QJsonValue toJson(const PreferenceValue& value) {
    switch (typeOf(value)) {
    case PreferenceType::Bool:
        return std::get<bool>(value);
    case PreferenceType::Int:
        return std::get<int32_t>(value);
    case PreferenceType::Real:
        return realToJson(std::get<double>(value));
    case PreferenceType::Text:
        return QString::fromStdString(std::get<std::string>(value));
    }
    return {};
}

// The pointer leads into the store itself. Adding other keys does not move it, since map nodes
// stay put, but a put of the same key changes the value behind it.
const PreferenceValue* PreferenceStore::find(std::string_view prefix, std::string_view key) const {
    auto keys = prefixes_.find(prefix);
    if (keys == prefixes_.end()) return nullptr;
    auto entry = keys->second.find(key);
    return entry == keys->second.end() ? nullptr : &entry->second;
}

void PreferenceStore::put(std::string_view prefix, std::string_view key, PreferenceValue value) {
    auto keys = prefixes_.find(prefix);
    // The prefix is looked up by string_view first, so a std::string for it is built only when the
    // prefix is new.
    if (keys == prefixes_.end()) keys = prefixes_.emplace(std::string(prefix), Keys{}).first;
    // Replaces an existing value together with its type: a key that held an int may hold text
    // afterwards.
    keys->second.insert_or_assign(std::string(key), std::move(value));
}

bool PreferenceStore::hasPrefix(std::string_view prefix) const {
    auto keys = prefixes_.find(prefix);
    return keys != prefixes_.end() && !keys->second.empty();
}

QJsonObject PreferenceStore::toJson() const {
    QJsonObject result;
    for (const auto& [prefix, keys] : prefixes_) {
        QJsonObject entries;
        // gw:: is needed for the value, because inside this member the plain name toJson finds the
        // class's own function and hides the free one.
        for (const auto& [key, value] : keys)
            entries.insert(QString::fromStdString(key),
                           QJsonObject{{"type", QString::fromUtf8(typeName(typeOf(value)))},
                                       {"value", gw::toJson(value)}});
        result.insert(QString::fromStdString(prefix), entries);
    }
    return result;
}

QByteArray PreferenceStore::serialize() const {
    const QJsonObject file{
        {"format", kFormatName}, {"version", kFormatVersion}, {"prefixes", toJson()}};
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

std::variant<PreferenceStore, std::string> PreferenceStore::parse(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return position(bytes, error.offset) + ": " + error.errorString().toStdString();
    // object() of a document that is not an object is just empty, so it can be taken before
    // isObject is tested.
    const QJsonObject file = document.object();
    if (!document.isObject() || file.value("format").toString() != kFormatName)
        return std::string("not a preference file (no \"format\": \"") + kFormatName + "\")";
    // A version that is missing or not a number reads as -1, and the message then names -1.
    if (file.value("version").toInt(-1) != kFormatVersion)
        return "format version " + std::to_string(file.value("version").toInt(-1)) +
               " is not the version " + std::to_string(kFormatVersion) + " this host reads";
    if (!file.value("prefixes").isObject()) return std::string("\"prefixes\" is not an object");

    PreferenceStore store;
    const QJsonObject prefixes = file.value("prefixes").toObject();
    for (auto prefix = prefixes.begin(); prefix != prefixes.end(); ++prefix) {
        const std::string prefixName = prefix.key().toStdString();
        if (!prefix.value().isObject())
            return "prefix \"" + prefixName + "\" is not an object of keys";
        const QJsonObject keys = prefix.value().toObject();
        for (auto key = keys.begin(); key != keys.end(); ++key) {
            auto value = valueFromJson(key.value());
            // The first bad entry ends the parse and discards what was collected so far, so a
            // caller never receives half a store.
            if (auto* problem = std::get_if<std::string>(&value))
                return "prefix \"" + prefixName + "\", key \"" + key.key().toStdString() + "\" " +
                       *problem;
            store.put(prefixName, key.key().toStdString(), std::get<PreferenceValue>(value));
        }
    }
    return store;
}

std::optional<std::string> PreferenceStore::save(const std::filesystem::path& file,
                                                 const std::function<void()>& beforeCommit) const {
    const QString name = QString::fromStdString(file.string());
    const QString folder = QFileInfo(name).absolutePath();
    // QSaveFile creates its temporary file beside the target, so the folder has to exist before
    // open. mkpath also succeeds when it already does.
    if (!QDir().mkpath(folder)) return "cannot make the folder " + folder.toStdString();
    QSaveFile out(name);
    if (!out.open(QIODevice::WriteOnly)) return out.errorString().toStdString();
    const QByteArray bytes = serialize();
    // A short write must not reach commit. Every return before commit leaves the target untouched,
    // as QSaveFile drops its temporary file when it is destroyed.
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return out.errorString().toStdString();
    }
    if (beforeCommit) beforeCommit();
    if (!out.commit()) return out.errorString().toStdString();
    return std::nullopt;
}

namespace {

// Far more than any store of settings; a larger file is not one.
constexpr qint64 kMaxPreferenceFileBytes = 16 * 1024 * 1024;

const char* kindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// The file's bytes, or why they are not read. Opened without blocking, so that a named pipe
// cannot hold up the start, and checked for what it is before a byte is read.
std::variant<QByteArray, std::string> readRegularFile(const std::filesystem::path& file,
                                                      bool& leaveAlone) {
    // Set to true only when the file is the wrong kind or too large; the caller then does not
    // rename it.
    leaveAlone = false;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::string(std::strerror(errno));
    struct stat info {};
    std::string problem;
    // Asks about the open descriptor, not the path, so the answer holds for the very file that is
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        problem = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        problem = std::string("it is ") + kindOfFile(info.st_mode) + ", not a preference file";
        leaveAlone = true;
    } else if (info.st_size > kMaxPreferenceFileBytes) {
        problem = "it is " + std::to_string(info.st_size) + " bytes long, more than the " +
                  std::to_string(kMaxPreferenceFileBytes) + " a preference file may have";
        leaveAlone = true;
    }
    QByteArray bytes;
    QFile in;
    // DontCloseHandle keeps the descriptor ours, so the single close below serves every path,
    // whether or not QFile was opened.
    if (problem.empty() && !in.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        problem = in.errorString().toStdString();
    if (problem.empty()) {
        // The read has its own bound, since the file may have grown after its size was taken.
        bytes = in.read(kMaxPreferenceFileBytes + 1);
        if (in.error() != QFileDevice::NoError) problem = in.errorString().toStdString();
        in.close();
    }
    ::close(fd);
    if (!problem.empty()) return problem;
    return bytes;
}

} // namespace

PreferenceStore readPreferenceFile(const std::filesystem::path& file,
                                   PreferenceFileReport& report) {
    report = {};
    std::error_code missing;
    // Only a file that is not there counts as a first run, which includes a link whose target is
    // gone. Other errors from status go on to the read below and are reported.
    if (std::filesystem::status(file, missing).type() == std::filesystem::file_type::not_found)
        return {}; // the first run
    bool leaveAlone = false;
    auto bytes = readRegularFile(file, leaveAlone);
    std::string problem;
    if (auto* text = std::get_if<std::string>(&bytes)) {
        problem = *text;
    } else {
        auto parsed = PreferenceStore::parse(std::get<QByteArray>(bytes));
        // The move is needed because the store sits inside a variant; returning it directly would
        // copy all the maps.
        if (auto* store = std::get_if<PreferenceStore>(&parsed)) return std::move(*store);
        problem = std::get<std::string>(parsed);
    }
    report.damaged = true;
    report.problem = file.string() + ": " + problem;
    // What is no preference file at all is not ours to move.
    if (leaveAlone) {
        report.leftAlone = true;
        return {};
    }
    const std::filesystem::path aside = asideName(file);
    std::error_code error;
    // The error_code form does not throw, so a failed rename still lets the host start; keptAs
    // then stays empty.
    std::filesystem::rename(file, aside, error);
    if (!error) report.keptAs = aside;
    return {};
}

std::filesystem::path defaultPreferenceFile() {
    // The generic location has no application folder in it, so the host's own is appended.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::filesystem::path(folder.toStdString()) / "gaugewren" / "preferences.json";
}

} // namespace gw
