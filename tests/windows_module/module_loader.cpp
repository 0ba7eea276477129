// A small Windows host for the built module: it maps the library as data and reads the
// property list and the pictures from its resources without running any of its code, then
// loads it and drives PluginMain through Startup, a few messages and Shutdown with just the
// suites those need, checking every answer. It prints what it did; the exit code says whether
// every check held.
//
// usage: gw_windows_module_loader MODULE RESOURCE-SOURCES-FOLDER

#include "hostapi/hostapi.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// A failed check only raises this count and the run goes on, so one run can report several
// failures; main turns the count into the exit code.
int failures = 0;

// Does not stop the caller. Where later steps depend on the condition, as with a null module
// handle, the caller tests it again and returns.
void Expect(bool holds, const std::string& what) {
    if (holds) return;
    ++failures;
    std::printf("    FAILED: %s\n", what.c_str());
}

// A file that cannot be opened gives an empty vector rather than an error.
Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies instead of casting the pointer, because the bytes may not be aligned for a 32-bit read.
// The order is the machine's own, little-endian on Windows, so 02 00 00 00 reads as 2.
uint32_t LoadU32(const unsigned char* bytes) {
    uint32_t value;
    std::memcpy(&value, bytes, 4);
    return value;
}

// --- Resources, read from the library mapped as data ----------------------------------------

Bytes ResourceBytes(HMODULE module, const char* type, int id) {
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), type);
    // A missing resource comes back as no bytes at all, which GetFromResource turns into an
    // unusable icon.
    if (found == nullptr) return {};
    HGLOBAL loaded = LoadResource(module, found);
    const auto* data = static_cast<const unsigned char*>(LockResource(loaded));
    // LockResource points into the mapped module, so the bytes are copied out and stay valid after
    // FreeLibrary.
    return data ? Bytes(data, data + SizeofResource(module, found)) : Bytes{};
}

// The last argument is the address of CountType's counter, passed through the API as an integer.
// Returning TRUE keeps the enumeration going; FALSE would end it early and leave the count short.
BOOL CALLBACK CountName(HMODULE, LPCSTR, LPSTR, LONG_PTR count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// Runs a second enumeration inside the first, so that each type found ends up in the caller's map
// with its number of resources.
BOOL CALLBACK CountType(HMODULE module, LPSTR type, LONG_PTR counts) {
    int count = 0;
    EnumResourceNamesA(module, type, CountName, reinterpret_cast<LONG_PTR>(&count));
    // A type is either a string or a small integer stored in the pointer itself. The integer must
    // not be read as text: type 16 is listed as "#16".
    const std::string name = IS_INTRESOURCE(type) ? "#" + std::to_string(uintptr_t(type)) : type;
    (*reinterpret_cast<std::map<std::string, int>*>(counts))[name] = count;
    return TRUE;
}

// The resource sources of one kind, by id (each file name begins with its resource id).
std::map<int, std::string> SourceFiles(const std::string& folder, const char* pattern) {
    std::map<int, std::string> files;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "/" + pattern).c_str(), &found);
    // No matching file is an empty map, not a failure; CheckResources tests separately that the
    // pictures were found.
    if (search == INVALID_HANDLE_VALUE) return files;
    // FindFirstFileA has already filled in the first match, so it is recorded before the next is
    // asked for. atoi stops at the first character that is not a digit, and of two files with the
    // same id the later one found stays.
    do
        files[std::atoi(found.cFileName)] = folder + "/" + found.cFileName;
    while (FindNextFileA(search, &found));
    FindClose(search);
    return files;
}

// The vendor and key are four raw characters each; the value excludes the padding that follows it
// in the list.
struct Property {
    std::string vendor, key;
    Bytes value;
};

// Reads a 32-bit count, then one record per property: vendor, key, four bytes that are skipped,
// the value's length, and the value padded to a multiple of four. A list cut short yields the
// properties that were complete up to that point.
std::vector<Property> DecodeProperties(const Bytes& list) {
    std::vector<Property> properties;
    if (list.size() < 4) return properties;
    const uint32_t count = LoadU32(list.data());
    size_t at = 4;
    // The stored count is not enough to go by: a whole 16-byte header must also remain, or the
    // reads below would run past the end.
    for (uint32_t i = 0; i < count && at + 16 <= list.size(); ++i) {
        Property property;
        property.vendor.assign(reinterpret_cast<const char*>(&list[at]), 4);
        property.key.assign(reinterpret_cast<const char*>(&list[at + 4]), 4);
        const uint32_t length = LoadU32(&list[at + 12]);
        at += 16;
        // The loop condition guarantees that at is within the list here, so the subtraction cannot
        // wrap, whereas adding a huge length to at could on a 32-bit build.
        if (length > list.size() - at) break;
        property.value.assign(list.begin() + at, list.begin() + at + length);
        // Rounds up to the next multiple of four: a 10-byte value such as PluginMain takes 12
        // bytes, a 4-byte one takes 4. This may step past the end of the list, which the loop
        // condition then catches.
        at += (length + 3) / 4 * 4;
        properties.push_back(property);
    }
    return properties;
}

// Gives one form for both printing and comparing, quotes included: a four-byte ivrs value 02 00 00
// 00 becomes 2, a kind gets single quotes and the rest double quotes. A terminating zero inside a
// value would stay in the text and make the comparison fail.
std::string PropertyText(const Property& property) {
    const std::string text(property.value.begin(), property.value.end());
    if (property.key == "ivrs" && property.value.size() == 4)
        return std::to_string(LoadU32(property.value.data()));
    if (property.key == "kind") return "'" + text + "'";
    return "\"" + text + "\"";
}

void CheckResources(const std::string& modulePath, const std::string& sources) {
    std::printf("%s mapped as data, none of its code run:\n", modulePath.c_str());
    // With these flags Windows neither runs the module's entry point nor resolves its imports, so
    // the handle serves for resource lookups only.
    HMODULE data = LoadLibraryExA(modulePath.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    Expect(data != nullptr, "the module maps as a data file");
    if (data == nullptr) return;

    std::map<std::string, int> counts;
    EnumResourceTypesA(data, CountType, reinterpret_cast<LONG_PTR>(&counts));
    std::string listed;
    for (const auto& [type, count] : counts)
        listed += " " + type + " " + std::to_string(count);
    std::printf("  resource types:%s\n", listed.c_str());

    // Every source is there under its kind's type, looked up as the host's code spells it:
    // Windows ignores the case of resource names.
    const struct {
        const char* type;
        const char* folder;
        const char* pattern;
    } kinds[] = {{"PiPL", "", "*.pipl"},       {"STR#", "", "*.str"},
                 {"MENU", "menus", "*.menu"},  {"DLOG", "dialogs", "*.dlg"},
                 {"CURS", "cursors", "*.cur"}, {"PNGI", "images", "*.png"}};
    int sourceCount = 0;
    for (const auto& kind : kinds) {
        // An empty folder in the table means that the sources lie directly in the folder given on
        // the command line.
        const std::string folder = *kind.folder ? sources + "/" + kind.folder : sources;
        for (const auto& [id, file] : SourceFiles(folder, kind.pattern)) {
            Expect(FindResourceA(data, MAKEINTRESOURCEA(id), kind.type) != nullptr,
                   std::string(kind.type) + " " + std::to_string(id) + " of " + file);
            ++sourceCount;
        }
    }
    // Together with the lookups above, equal totals also rule out extras: a resource without a
    // source, of whatever type, makes this sum larger than sourceCount.
    int resourceCount = 0;
    for (const auto& [type, count] : counts)
        resourceCount += count;
    Expect(resourceCount == sourceCount,
           "one resource for each of the " + std::to_string(sourceCount) + " sources");

    const std::vector<Property> properties = DecodeProperties(ResourceBytes(data, "PiPL", 16000));
    std::string announced;
    std::map<std::string, std::string> byKey;
    for (const Property& property : properties) {
        announced += " " + property.key + " " + PropertyText(property);
        // Properties of other vendors are printed and counted in the total of four, but cannot
        // satisfy the checks by key.
        if (property.vendor == "ADBE") byKey[property.key] = PropertyText(property);
    }
    std::printf("  PiPL 16000:%s\n", announced.c_str());
    Expect(properties.size() == 4, "four properties");
    // Indexing the map with an absent key yields an empty string, so a missing property shows up
    // as a failed check instead of an exception.
    Expect(byKey["kind"] == "'SPEA'", "kind SPEA");
    Expect(byKey["ivrs"] == "2", "interface version 2");
    Expect(byKey["wx86"] == "\"PluginMain\"", "entry point PluginMain");
    Expect(byKey["pinm"] == "\"Gaugewren\"", "plug-in name Gaugewren");

    int same = 0;
    const auto pictures = SourceFiles(sources + "/images", "*.png");
    for (const auto& [id, file] : pictures) {
        const bool equal = ResourceBytes(data, "PNGI", id) == ReadBytes(file);
        Expect(equal, "picture " + std::to_string(id) + " has the bytes of " + file);
        same += equal;
    }
    std::printf("  PNGI: %d of %d pictures byte for byte as their sources\n", same,
                int(pictures.size()));
    // Without this check an empty or misspelt folder would pass, since the loop above would have
    // nothing to compare.
    Expect(!pictures.empty(), "the picture sources are found");
    FreeLibrary(data);
}

// --- The stand-in host: just the suites Startup, the messages and Shutdown use --------------

constexpr int32_t kDrawableIcon = 1;

// One entry for each picture the module asks for, kept even when the picture is missing so that
// the check on the icon total can tell the two cases apart.
struct Icon {
    int id;
    int32_t type; // kDrawableIcon, or kUnusableIcon when the picture is missing
    int32_t width, height;
};

// Booleans and integers use number and reals use real; the Put functions set the other member to
// zero.
struct PrefValue {
    int32_t number;
    double real;
};

// The suite functions are plain function pointers without a context argument, so they record what
// the module does in this one global object, and the session checks read it from there.
struct Host {
    HMODULE module = nullptr;
    std::map<std::string, int> acquired; // suite name -> acquisitions not yet released
    // Allocations minus frees: 1 after a Startup and 0 after a Shutdown.
    int blocks = 0;
    void* block = nullptr;
    std::string blockName;
    size_t blockSize = 0;
    std::vector<Icon> icons;
    std::vector<std::string> installed; // what the module added, one line each
    ToolHandle tool = nullptr;
    int32_t toolOptions = 0;
    std::vector<int32_t> infoVars;
    TimerHandle timer = nullptr;
    int32_t timerPeriod = 0;
    int timerSwitchedOff = 0;
    std::map<std::string, NotifierHandle> notifiers; // own name -> handle
    std::map<std::string, PrefValue> prefs;          // "prefix/key"
    int prefWrites = 0;
    std::vector<std::string> hostPrefsRead;
} host;

// Distinct handles the module can hold and give back.
template <typename Handle> Handle NewHandle() {
    // The counter belongs to one instantiation of the template, so handles are distinct within a
    // handle type. The first is 0x1010 and the next 0x1020: not null, and not to be dereferenced.
    static uintptr_t next = 0;
    return reinterpret_cast<Handle>(0x1000 + 16 * ++next);
}

// A null prefix counts as empty, so the host's own preferences are stored with a leading slash, as
// in "/selectionTolerance".
std::string PrefName(const char* prefix, const char* key) {
    return std::string(prefix ? prefix : "") + "/" + key;
}

// The block is zeroed. Its address, name and size are kept for FreeBlock and for the checks after
// Startup and Unload.
HostErr AllocateBlock(size_t size, const char* debugName, void** block) {
    *block = std::calloc(1, size);
    ++host.blocks;
    host.block = *block;
    host.blockName = debugName ? debugName : "";
    host.blockSize = size;
    return *block ? kNoErr : kOutOfMemoryErr;
}

HostErr FreeBlock(void* block) {
    Expect(block == host.block, "the block freed is the one allocated");
    std::free(block);
    --host.blocks;
    return kNoErr;
}

template <typename T> HostErr GetPref(const char* prefix, const char* key, T* value) {
    // Reads without a prefix concern the host's own preferences. They are logged before the
    // lookup, so a read of a missing one counts too.
    if (prefix == nullptr || *prefix == 0) host.hostPrefsRead.push_back(key);
    const auto found = host.prefs.find(PrefName(prefix, key));
    if (found == host.prefs.end()) return kNoErr; // missing: *value stays
    // Only reals have a type of their own here; booleans and integers both arrive as int32_t and
    // share number.
    if constexpr (std::is_same_v<T, double>)
        *value = found->second.real;
    else
        *value = found->second.number;
    return kNoErr;
}

// Counts writes, not distinct keys: overwriting a setting counts again, which the check after
// Shutdown relies on.
HostErr PutPref(const char* prefix, const char* key, PrefValue value) {
    ++host.prefWrites;
    host.prefs[PrefName(prefix, key)] = value;
    return kNoErr;
}

// This wrapper and the five after it give the templates and PutPref the exact signatures that the
// suite's function pointers need.
HostErr GetBool(const char* p, const char* k, int32_t* v) {
    return GetPref(p, k, v);
}
HostErr GetInt(const char* p, const char* k, int32_t* v) {
    return GetPref(p, k, v);
}
HostErr GetReal(const char* p, const char* k, double* v) {
    return GetPref(p, k, v);
}
HostErr PutBool(const char* p, const char* k, int32_t v) {
    return PutPref(p, k, {v, 0});
}
HostErr PutInt(const char* p, const char* k, int32_t v) {
    return PutPref(p, k, {v, 0});
}
HostErr PutReal(const char* p, const char* k, double v) {
    return PutPref(p, k, {0, v});
}

HostErr HasPrefix(const char* prefix, int32_t* found) {
    // The slash keeps a shorter name from matching: "Gauge" is not found when only
    // "Gaugewren/precision" is stored.
    const std::string head = std::string(prefix) + "/";
    *found = 0;
    // Finding the text from position 0 only is a test for how the key begins.
    for (const auto& entry : host.prefs)
        if (entry.first.rfind(head, 0) == 0) *found = 1;
    return kNoErr;
}

IconRef GetFromResource(PluginRef self, int32_t base, int32_t index) {
    Expect(self == reinterpret_cast<PluginRef>(host.module), "icons are asked for by the module");
    // The host reads the picture from the loaded module, as it reads any of its resources.
    const int id = base + index;
    const Bytes png = ResourceBytes(host.module, "PNGI", id);
    Icon icon{id, kUnusableIcon, 0, 0};
    // A PNG file has the letters PNG at bytes 1 to 3 and its width and height at bytes 16 and 20,
    // highest byte first, so 24 bytes are needed. A width stored as 00 00 00 24 hexadecimal is 36.
    if (png.size() >= 24 && std::memcmp(png.data() + 1, "PNG", 3) == 0) {
        icon.type = kDrawableIcon;
        icon.width = int32_t(png[16] << 24 | png[17] << 16 | png[18] << 8 | png[19]);
        icon.height = int32_t(png[20] << 24 | png[21] << 16 | png[22] << 8 | png[23]);
    }
    host.icons.push_back(icon);
    // The reference is the icon's position counted from 1, so that the first one is not null. A
    // missing picture gets a reference as well, and IconType reports it as unusable.
    return reinterpret_cast<IconRef>(host.icons.size());
}

// Turns a reference back into its entry, or null if it is out of range. The pointer is good only
// until the next icon is added, and references given out during Startup stop resolving once the
// list is cleared.
const Icon* FindIcon(IconRef icon) {
    const size_t n = reinterpret_cast<uintptr_t>(icon);
    return n >= 1 && n <= host.icons.size() ? &host.icons[n - 1] : nullptr;
}

int32_t IconType(IconRef icon) {
    const Icon* found = FindIcon(icon);
    return found ? found->type : kUnusableIcon;
}

// Handed out by GetToolNumberFromName and expected back by AddTool, which shows that the module
// passed on the number it looked up.
constexpr int32_t kEyedropperNumber = 7;

HostErr GetToolNumberFromName(const char* name, int32_t* number) {
    if (std::strcmp(name, "Adobe Eyedropper Tool") != 0) return kBadParameterErr;
    *number = kEyedropperNumber;
    return kNoErr;
}

HostErr AddTool(PluginRef, const char* name, const ToolDescription* description, int32_t options,
                ToolHandle* tool) {
    const Icon* icon = FindIcon(description->icon);
    char line[256];
    // An unknown icon is printed as icon 0 of 0 x 0, so the line can be written before the checks
    // report the problem.
    std::snprintf(line, sizeof line,
                  "AddTool \"%s\" options 0x%X, icon %d (%d x %d), in the group of tool %d", name,
                  unsigned(options), icon ? icon->id : 0, icon ? int(icon->width) : 0,
                  icon ? int(icon->height) : 0, int(description->sameGroupAs));
    host.installed.push_back(line);
    Expect(std::strcmp(name, "Gaugewren Tool") == 0, "the tool's name");
    Expect(icon != nullptr && icon->id == 16051 && icon->type == kDrawableIcon,
           "the tool icon is picture 16051");
    Expect(description->sameGroupAs == kEyedropperNumber, "the tool joins the eyedropper's group");
    host.toolOptions = options;
    *tool = host.tool = NewHandle<ToolHandle>();
    return kNoErr;
}

HostErr SetToolInfoVars(ToolHandle tool, const int32_t* vars) {
    Expect(tool == host.tool, "info variables for the tool added");
    host.infoVars.clear();
    // The array ends with -1, which is not stored; a list without it would be read past its end.
    for (const int32_t* v = vars; *v != -1; ++v)
        host.infoVars.push_back(*v);
    return kNoErr;
}

HostErr AddAnnotator(PluginRef, const char* name, AnnotatorHandle* annotator) {
    host.installed.push_back(std::string("AddAnnotator \"") + name + "\"");
    *annotator = NewHandle<AnnotatorHandle>();
    return kNoErr;
}

HostErr AddTimer(PluginRef, const char* name, int32_t period, TimerHandle* timer) {
    host.installed.push_back(std::string("AddTimer \"") + name + "\" every " +
                             std::to_string(period) + " ticks");
    host.timerPeriod = period;
    *timer = host.timer = NewHandle<TimerHandle>();
    return kNoErr;
}

HostErr SetTimerActive(TimerHandle timer, int32_t active) {
    Expect(timer == host.timer, "the timer switched is the one added");
    // Counts only the calls that switch the timer off; switching it on leaves no trace.
    host.timerSwitchedOff += active == 0;
    return kNoErr;
}

HostErr AddNotifier(PluginRef, const char* name, const char* type, NotifierHandle* notifier) {
    // Filed by name, so that RunSession can send a notice with the right handle. A second Startup
    // replaces the handles under the same names, and the map stays at eight entries.
    host.installed.push_back(std::string("AddNotifier \"") + name + "\" for \"" + type + "\"");
    *notifier = host.notifiers[name] = NewHandle<NotifierHandle>();
    return kNoErr;
}

// In these tables a null function pointer is an operation this host does not provide. A call
// through it would crash, so a module that comes to use one needs it implemented here first.
SPBlocksSuite blocksSuite = {AllocateBlock, FreeBlock, nullptr, {}};
AIPreferenceSuite preferenceSuite = {GetBool, PutBool, GetInt,  PutInt,   GetReal,
                                     PutReal, nullptr, nullptr, HasPrefix};
ADMIconSuite iconSuite = {GetFromResource, nullptr, IconType, nullptr, nullptr};
AIToolSuite toolSuite = {AddTool, {}, GetToolNumberFromName, {}, SetToolInfoVars, nullptr};
AIAnnotatorSuite annotatorSuite = {AddAnnotator, {}, nullptr};
AITimerSuite timerSuite = {AddTimer, {}, SetTimerActive};
AINotifierSuite notifierSuite = {AddNotifier, {}, nullptr};
// Never called in these messages; but the walk's outcome is that of its last row, so the last
// suite of the table must be there for any message to reach its handler.
ADMNotifierSuite admNotifierSuite = {};

const std::map<std::string, const void*> kOfferedSuites = {
    {kSPBlocksSuite, &blocksSuite},       {kAIPreferenceSuite, &preferenceSuite},
    {kADMIconSuite, &iconSuite},          {kAIToolSuite, &toolSuite},
    {kAIAnnotatorSuite, &annotatorSuite}, {kAITimerSuite, &timerSuite},
    {kAINotifierSuite, &notifierSuite},   {kADMNotifierSuite, &admNotifierSuite},
};

// The requested version is ignored. An unknown name leaves the caller's pointer untouched and
// takes no count.
HostErr AcquireSuite(const char* name, int32_t, const void** suite) {
    const auto offered = kOfferedSuites.find(name);
    if (offered == kOfferedSuites.end()) return kSuiteNotFoundErr;
    *suite = offered->second;
    ++host.acquired[name];
    return kNoErr;
}

// The count goes below zero when a suite is released too often, which Send reports just like a
// missing release.
HostErr ReleaseSuite(const char* name, int32_t) {
    --host.acquired[name];
    return kNoErr;
}

// Returns nonzero for equal strings, the opposite sense of strcmp.
int32_t IsEqual(const char* a, const char* b) {
    return std::strcmp(a, b) == 0;
}

// Every message carries a pointer to this suite, and the module reaches the other suites through
// its AcquireSuite.
SPBasicSuite basicSuite = {AcquireSuite, ReleaseSuite, IsEqual, {}};

// --- The session ----------------------------------------------------------------------------

std::string ErrText(HostErr error) {
    if (error == 0) return "0";
    char text[32];
    // Takes an error code apart into its four characters, highest byte first: 0x41424344 prints as
    // 'ABCD'.
    const auto c = [&](int shift) { return char((uint32_t(error) >> shift) & 0xFF); };
    std::snprintf(text, sizeof text, "'%c%c%c%c'", c(24), c(16), c(8), c(0));
    return text;
}

// The message is passed on by pointer, so the caller can read what the module left in it, such as
// the globals.
HostErr Send(PluginMainProc pluginMain, const char* caller, const char* selector,
             SPMessageData* message) {
    std::printf("  > %s / %s\n", caller, selector);
    const HostErr result = pluginMain(caller, selector, message);
    std::printf("  < %s\n", ErrText(result).c_str());
    // Checked after each message, so a suite still held is reported at the message that leaked it.
    for (const auto& [name, count] : host.acquired)
        Expect(count == 0, name + " is released as often as acquired");
    return result;
}

SPMessageData NewMessage(void* globals) {
    return {kMessageCheck, reinterpret_cast<PluginRef>(host.module), globals, &basicSuite};
}

void StartupInstallsEverything(PluginMainProc pluginMain, SPMessageData& message) {
    // The write count runs on through the whole session, so this Startup's share is found by
    // subtraction.
    const int writes = host.prefWrites;
    Expect(Send(pluginMain, kSPInterfaceCaller, kSPStartupSelector, &message) == kNoErr,
           "Startup succeeds");
    std::printf("    AllocateBlock %u bytes \"%s\"\n", unsigned(host.blockSize),
                host.blockName.c_str());
    // Every Startup adds the same; the first one's list is shown.
    static std::vector<std::string> firstInstalled;
    if (firstInstalled.empty()) {
        firstInstalled = host.installed;
        for (const std::string& line : host.installed)
            std::printf("    %s\n", line.c_str());
    } else {
        std::printf("    the same %d additions as at the first Startup\n",
                    int(host.installed.size()));
        Expect(host.installed == firstInstalled, "Startup adds the same as the first time");
    }
    int drawable = 0;
    for (const Icon& icon : host.icons)
        drawable += icon.type == kDrawableIcon;
    std::printf("    %d icons asked for, %d found in the module; %d settings stored; host "
                "preferences read:",
                int(host.icons.size()), drawable, host.prefWrites - writes);
    for (const std::string& key : host.hostPrefsRead)
        std::printf(" %s", key.c_str());
    std::printf("\n");

    Expect(host.blocks == 1 && host.blockName == "globals", "one block \"globals\" allocated");
    Expect(host.toolOptions == (kToolWantsToTrackCursor | kToolWantsBufferedDragging |
                                kToolWantsAlternateSelection),
           "the tool tracks the cursor, buffers dragging, takes alternate selection");
    Expect(host.infoVars == std::vector<int32_t>{15, 16, 2, 3, 4, 5}, "the Info panel values");
    Expect(host.timerPeriod == 60, "the timer fires once a second");
    Expect(host.notifiers.size() == 8, "eight notifiers");
    Expect(host.notifiers.count("Gaugewren Tool - PreferenceChanged") == 1,
           "the preference notifier");
    // The tool icon, nine rings and markers and 36 arrowheads, every one in the module.
    Expect(host.icons.size() == 46 && drawable == 46, "all 46 icons load from the module");
    // These lists only grow, so they are emptied for the next Startup: the second would otherwise
    // show every addition twice and 92 icons. Clearing the preference log also lets the
    // notification check see its own read alone.
    host.installed.clear();
    host.icons.clear();
    host.hostPrefsRead.clear();
}

void RunSession(const std::string& modulePath) {
    host.module = LoadLibraryA(modulePath.c_str());
    Expect(host.module != nullptr, "the module loads");
    if (host.module == nullptr) return;
    auto pluginMain = reinterpret_cast<PluginMainProc>(
        reinterpret_cast<void*>(GetProcAddress(host.module, kPluginMainName)));
    std::printf("%s loaded, PluginMain found: %s\n", modulePath.c_str(), pluginMain ? "yes" : "no");
    Expect(pluginMain != nullptr, "PluginMain is exported");
    if (pluginMain == nullptr) return;

    // First run: nothing stored, so the module stores its defaults.
    SPMessageData message = NewMessage(nullptr);
    StartupInstallsEverything(pluginMain, message);
    Expect(host.prefs.count("Gaugewren/precision") == 1,
           "a first run stores the defaults under the prefix \"Gaugewren\"");
    Expect(host.prefs["Gaugewren/precision"].number == 3, "the default precision is 3");
    // So far only the first Startup has written, so this is the number of settings it stored.
    // Shutdown must write as many again: with 10 settings the total has to reach 20.
    const int settingCount = host.prefWrites;

    TimerMessage tick = {NewMessage(nullptr), host.timer};
    Expect(Send(pluginMain, kTimerCaller, kGoSelector, &tick.d) == kNoErr, "a timer tick");

    // Set before the notice goes out, under the empty prefix of the host's own preferences.
    host.prefs["/selectionTolerance"] = {5, 0};
    NotifierMessage notice = {NewMessage(nullptr),
                              host.notifiers["Gaugewren Tool - PreferenceChanged"],
                              kPreferenceChangedNotifier, nullptr};
    Expect(Send(pluginMain, kNotifierCaller, kNotifySelector, &notice.d) == kNoErr,
           "a preference notification");
    std::printf("    host preference read: %s\n",
                host.hostPrefsRead.empty() ? "none" : host.hostPrefsRead[0].c_str());
    Expect(host.hostPrefsRead == std::vector<std::string>{"selectionTolerance"},
           "the notification re-reads the selection tolerance");
    host.hostPrefsRead.clear();

    SPMessageData unknown = NewMessage(nullptr);
    // The module must answer a message it does not know with success, not with an error.
    Expect(Send(pluginMain, "Nobody", "Nothing", &unknown) == kNoErr, "an unknown caller");

    // The globals travel through the message across an unload.
    SPMessageData unload = NewMessage(nullptr);
    Expect(Send(pluginMain, kSPAccessCaller, kSPUnloadSelector, &unload) == kNoErr, "Unload");
    Expect(unload.globals == host.block, "Unload hands the globals to the host");
    // The loader plays the host's part here: it takes the globals out of the Unload message and
    // puts them into the Reload message, and the Shutdown message gets them from there.
    SPMessageData reload = NewMessage(unload.globals);
    Expect(Send(pluginMain, kSPAccessCaller, kSPReloadSelector, &reload) == kNoErr, "Reload");

    SPMessageData shutdown = NewMessage(reload.globals);
    Expect(Send(pluginMain, kSPInterfaceCaller, kSPShutdownSelector, &shutdown) == kNoErr,
           "Shutdown succeeds");
    std::printf("    %d settings stored; timer switched off: %s; blocks left: %d\n",
                host.prefWrites - settingCount, host.timerSwitchedOff ? "yes" : "no", host.blocks);
    Expect(host.blocks == 0, "Shutdown frees the globals");
    // The count is not reset between runs, so it is 1 only before the second Shutdown.
    Expect(host.timerSwitchedOff == 1, "Shutdown switches the timer off");
    Expect(host.prefWrites == 2 * settingCount, "Shutdown stores every setting");
    Expect(shutdown.globals == nullptr, "Shutdown empties the globals slot");

    // A later run reads what is stored and forces it into range: precision runs 2..4.
    std::printf("  stored precision set to 9\n");
    host.prefs["Gaugewren/precision"].number = 9;
    SPMessageData second = NewMessage(nullptr);
    // Works as a fresh start because the first Shutdown brought the block count back to 0, while
    // the stored settings remain.
    StartupInstallsEverything(pluginMain, second);
    SPMessageData secondShutdown = NewMessage(second.globals);
    Expect(Send(pluginMain, kSPInterfaceCaller, kSPShutdownSelector, &secondShutdown) == kNoErr,
           "the second Shutdown succeeds");
    // Read after Shutdown, which writes the settings back, so the store shows the value the module
    // was holding.
    std::printf("    stored precision now %d\n", int(host.prefs["Gaugewren/precision"].number));
    Expect(host.prefs["Gaugewren/precision"].number == 4, "a stored precision of 9 comes back 4");
    Expect(host.blocks == 0, "the second Shutdown frees the globals");

    Expect(FreeLibrary(host.module) != 0, "the module unloads");
}

} // namespace

int main(int argc, char** argv) {
    // Without buffering, what was printed before a crash inside the module still reaches the
    // output.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // Wrong usage exits with 2, apart from the 1 for failed checks.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MODULE RESOURCE-SOURCES-FOLDER\n", argv[0]);
        return 2;
    }
    // The data mapping is released before the session loads the module for running.
    CheckResources(argv[1], argv[2]);
    RunSession(argv[1]);
    std::printf("%s\n", failures == 0 ? "every check held" : "some checks FAILED");
    return failures == 0 ? 0 : 1;
}
