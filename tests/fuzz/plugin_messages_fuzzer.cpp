// Random sequences of what reaches the module: the host started with the real module, then
// tool events, timer ticks, notifications, host settings and raw messages in any order (a
// second Startup, Reload without Unload, Shutdown in the middle, dialogs left open), each
// chosen by the input's bytes and run as a session would run it. Nothing may crash the host.
#include "host/session/runner.h"

#include <QApplication>

#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Turns the fuzzer's input into a session script and runs it against the real module. A single
// cursor moves through the input: each command takes one byte to choose its kind and further bytes
// for its operands, and the lines are collected behind a fixed opening. The script goes through a
// file because the runner takes a path. Nothing is compared afterwards, so a finding is a crash or
// whatever else libFuzzer itself reports. The module is loaded once before the first input and
// stays mapped across runs.
class Bytes {
  public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    // Past the end it gives 0 instead of failing, so a command cut short by the input still gets
    // all its operands.
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    int32_t int32() {
        uint32_t value = 0;
        // The first byte is the highest: 00 00 01 02 gives 258, and FF FF FF FF gives -1.
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | byte();
        return static_cast<int32_t>(value);
    }
    // Mostly inside a view, now and then far outside it.
    int pixel() {
        // Kinds 0 to 223, seven in eight, give even steps from -20 to 490, around the 400 wide
        // document of the opening; the rest give the full 16-bit range, negative values included.
        const uint8_t kind = byte();
        return kind < 224 ? int(byte()) * 2 - 20 : int16_t((byte() << 8) | byte());
    }
    // N comes from the array, so the lists can grow without a change here; the remainder keeps the
    // index inside, as with byte 9 and seven entries, which picks index 2.
    template <size_t N> const char* pick(const char* const (&list)[N]) { return list[byte() % N]; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Caller and selector are picked independently, so pairs that don't belong together are sent as
// well, such as "AI Timer" with "AI Mouse Down".
const char* const kCallers[] = {"SP Interface", "SP Access",   "AI Tool", "AI Annotation",
                                "AI Timer",     "AI Notifier", "Bogus"};
const char* const kSelectors[] = {"Startup",       "Shutdown",      "About",
                                  "Unload",        "Reload",        "AI Track Cursor",
                                  "AI Mouse Down", "AI Mouse Drag", "AI Mouse Up",
                                  "AI Select",     "AI Deselect",   "AI Increase Diameter",
                                  "AI Draw",       "AI Invalidate", "AI Go",
                                  "AI Notify",     "Bogus"};
const char* const kNotifiers[] = {"AI Document Closed Notifier",
                                  "AI Document Opened Notifier",
                                  "AI Document Changed Notifier",
                                  "AI Document View Changed Notifier",
                                  "AI Command Notifier: After Show/Hide Rulers",
                                  "AI Document Ruler Unit Changed Notifier",
                                  "AI Preference Changed Notifier",
                                  "AI Current Coordinate System Changed Notifier"};
const char* const kUnits[] = {"inches", "centimeters", "points", "picas", "millimeters", "pixels"};
// The quotes are part of these entries because the tool command adds none; notifiers, callers and
// selectors get theirs in command().
const char* const kTools[] = {"\"Gaugewren Tool\"", "\"Selection Tool\"",
                              "\"Adobe Eyedropper Tool\""};
// Each non-empty entry starts with its own space, so the empty one gives the bare word "keys".
const char* const kKeys[] = {"", " shift", " alt", " shift alt"};
const char* const kOnOff[] = {"on", "off"};

std::string command(Bytes& in) {
    auto number = [](long long n) { return std::to_string(n); };
    // The remainder runs from 0 to 23 and 23 falls to default, so adding a case means raising the
    // 24. Moves hold three of the values and come up more often.
    switch (in.byte() % 24) {
    case 0:
        return "new " + number(1 + in.byte() * 8) + " " + number(1 + in.byte() * 8);
    case 1:
        return std::string("tool ") + in.pick(kTools);
    case 2:
    case 3:
    case 4:
        return "move " + number(in.pixel()) + " " + number(in.pixel());
    case 5:
        return "down " + number(in.pixel()) + " " + number(in.pixel());
    case 6:
        return "up " + number(in.pixel()) + " " + number(in.pixel());
    case 7:
        return "click " + number(in.pixel()) + " " + number(in.pixel());
    case 8:
        return std::string("keys") + in.pick(kKeys);
    case 9:
        return "tick " + number(in.byte() % 4);
    case 10:
        return std::string("notify \"") + in.pick(kNotifiers) + "\"";
    case 11:
        return std::string("send \"") + in.pick(kCallers) + "\" \"" + in.pick(kSelectors) + "\"";
    case 12:
        return std::string("units ") + in.pick(kUnits);
    case 13:
        return std::string("smart-guides ") + in.pick(kOnOff);
    case 14:
        return std::string("grid snap ") + in.pick(kOnOff);
    case 15:
        return "host-pref selectionTolerance int " + number(in.int32());
    case 16:
        return "host-pref constrain/angle real " + number(in.int32());
    case 17:
        return "increase-diameter";
    case 18:
        return "reload";
    case 19:
        return in.byte() % 2 ? "about" : "edit-options";
    case 20:
        return "dialog press " + number(in.byte() % 4);
    case 21:
        return "draw";
    case 22:
        return in.byte() % 2 ? "close" : "undo";
    default:
        return "view " + number(1 + in.byte() * 4) + " " + number(1 + in.byte() * 4) + " zoom " +
               number(1 + in.byte() % 64);
    }
}

std::string scriptFile() {
    // The process id keeps fuzzers running side by side from overwriting each other's script;
    // within one process each run replaces the last.
    return "/tmp/gw-plugin-messages-" + std::to_string(::getpid()) + ".script";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Held open for good: each run's host unloads the module, and unmapping it would take its
    // coverage counters away from under libFuzzer.
    dlopen(GW_MODULE_FILE, RTLD_NOW | RTLD_NODELETE);
    // Must be set before the QApplication is built, which is when Qt chooses its platform;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    std::string script = "start\nnew 400 400\ntool \"Gaugewren Tool\"\n";
    // Each command uses up at least one byte, so the loop ends with the input, or at 64 lines to
    // keep a run short.
    for (int lines = 0; !in.empty() && lines < 64; ++lines)
        script += command(in) + "\n";
    // The temporary stream is closed at the end of this statement, so the script is completely
    // written before runScript opens it.
    std::ofstream(scriptFile(), std::ios::trunc) << script;

    gw::session::RunOptions options;
    options.script = scriptFile();
    options.logFile = "/dev/null";
    options.defaultModule = GW_MODULE_FILE;
    gw::session::runScript(options);
    return 0;
}
