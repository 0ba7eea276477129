/*
 * Turns the text of one fault, such as suite:NAME or pref-write:KEY=CODE, into an entry of
 * FaultInjection. addFault tries the known forms in turn, and the first that fits decides.
 * Numbers, art types and text engine operations are checked before anything is stored, while
 * suite, preference and notifier names are taken as they come. A refused text therefore leaves the
 * faults as they were.
 */
#include "host/runtime/faults.h"

#include "host/document/art.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace gw {

namespace {

// A whole number, or four characters packed with the first in the most significant byte.
std::optional<HostErr> errorCode(std::string_view text) {
    int32_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must use up the whole text. "1234" is the number 1234, not four packed
    // characters, while "12ab" stops early and is packed instead; "12abc" is neither and gives
    // nothing.
    if (error == std::errc() && end == text.data() + text.size()) return number;
    if (text.size() == 4) return FourCharCode(text[0], text[1], text[2], text[3]);
    return std::nullopt;
}

// The text engine operations a module calls, by their suite slot names.
constexpr std::array<std::string_view, 12> kTextEngineCalls = {
    "GetCharStyle", "GetNormalCharStyle", "CreateCharStyle",   "IsNull",
    "GetFeatures",  "SetFeatures",        "Initialize",        "GetFontSize",
    "SetFontSize",  "SetLeading",         "SetNamedCharStyle", "InsertAfter"};

// Compares with the names artTypeName gives, so the accepted spelling follows it. A type added to
// this list also belongs in the message in addFault.
bool isArtTypeName(std::string_view name) {
    for (doc::ArtType type : {doc::ArtType::Group, doc::ArtType::Path, doc::ArtType::CompoundPath,
                              doc::ArtType::PluginArt, doc::ArtType::TextFrame})
        if (name == doc::artTypeName(type)) return true;
    return false;
}

} // namespace

std::optional<std::string> addFault(FaultInjection& faults, const std::string& what) {
    auto rest = [&](std::string_view prefix) -> std::optional<std::string> {
        // A bare prefix such as "suite:" counts as no match, so it falls through to the last
        // branch and its list of forms.
        if (!what.starts_with(prefix) || what.size() == prefix.size()) return std::nullopt;
        return what.substr(prefix.size());
    };
    if (auto name = rest("suite:")) {
        faults.suites.insert(*name);
    } else if (auto key = rest("pref-write:")) {
        // KEY=CODE fails the write with that code.
        const std::size_t equals = key->find('=');
        // The first equals sign splits key from code: "pref-write:size=-5" gives the key "size"
        // and the code -5. A key that itself holds an equals sign cannot be given.
        if (equals != std::string::npos) {
            const auto code = errorCode(std::string_view(*key).substr(equals + 1));
            if (!code) return "--fail " + what + ": CODE must be a whole number or four characters";
            key->resize(equals);
            faults.prefWriteErrors[*key] = *code;
        }
        // The key is stored with or without a code; prefWriteErrors only adds which code to
        // return.
        faults.prefWrites.insert(*key);
    } else if (auto notifier = rest("notifier-add:")) {
        faults.notifierAdds.insert(*notifier);
    } else if (auto resource = rest("icon:")) {
        int id = 0;
        auto [end, error] =
            std::from_chars(resource->data(), resource->data() + resource->size(), id);
        if (error != std::errc() || end != resource->data() + resource->size())
            return "--fail " + what + ": the icon resource must be a whole number";
        faults.icons.insert(id);
    } else if (what == "tool-add") {
        faults.toolAdd = true;
    } else if (what == "art-create") {
        faults.artCreate = true;
    } else if (auto type = rest("art-create:")) {
        if (!isArtTypeName(*type))
            return "--fail " + what +
                   ": the art type must be group, path, compound-path, plugin-art or text-frame";
        faults.artCreateTypes.insert(*type);
    } else if (auto call = rest("text-engine:")) {
        // A misspelt name would match no call and the test would quietly see no failure, so it is
        // refused.
        if (std::find(kTextEngineCalls.begin(), kTextEngineCalls.end(), *call) ==
            kTextEngineCalls.end())
            return "--fail " + what + ": no text engine operation of that name";
        faults.textEngineCalls.insert(*call);
    } else {
        return "--fail " + what +
               ": expected suite:NAME, icon:RESOURCE, tool-add, pref-write:KEY[=CODE], "
               "notifier-add:HOST-NOTIFIER, art-create[:TYPE] or text-engine:OPERATION";
    }
    return std::nullopt;
}

} // namespace gw
