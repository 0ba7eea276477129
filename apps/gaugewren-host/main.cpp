// gaugewren-host: opens a window on a drawing, or runs a session script without one.
#include "apps/gaugewren-host/default_module.h"
#include "host/runtime/faults.h"
#include "host/runtime/host.h"
#include "host/runtime/preference_store.h"
#include "host/session/runner.h"
#include "host/ui/window_app.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

#include <clocale>
#include <cstdlib>
#include <filesystem>

namespace {

// Printed as it stands after a usage error and, trimmed, inside the help text, so a change here
// shows in both.
constexpr const char kUsage[] =
    "Usage:\n"
    "  gaugewren-host [options] [FILE.svg]            open the host's window\n"
    "  gaugewren-host [options] run SCRIPT [--log FILE]  run a session script without a window\n";

void describeOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        "The Gaugewren host: an illustration host that loads the Gaugewren module.\n\n" +
        QString(kUsage).trimmed() +
        "\n\nSession scripts and their logs are described in docs/session-scripts.md.");
    parser.addHelpOption();
    parser.addOptions({
        {"module",
         "Load the module FILE (repeatable). Default: the module installed with the host, or "
         "built with it.",
         "FILE"},
        {"plugins", "Load every module file in the plug-ins folder DIR.", "DIR"},
        {"prefs",
         "Keep preferences in FILE. Default: the user's configuration folder for the window, "
         "none (a fresh store that is not kept) for run.",
         "FILE"},
        {"fail",
         "Inject a fault (repeatable): suite:NAME, icon:RESOURCE, tool-add, "
         "pref-write:KEY[=CODE], notifier-add:HOST-NOTIFIER, art-create.",
         "WHAT"},
        {"log", "run: write the observation log to FILE instead of standard output.", "FILE"},
    });
    parser.addPositionalArgument("run", "Run the session script SCRIPT.",
                                 "[run SCRIPT | FILE.svg]");
}

// A variable that is set but empty still counts as a display, since getenv returns null only for
// an unset one.
bool hasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    // The arguments are converted by hand because parsing comes before any application object
    // exists. argv[0] stays in the list, since the parser takes the first entry as the program's
    // name.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    describeOptions(parser);
    QTextStream err(stderr);
    // parse() only reports a problem and returns, where process() would exit by itself, so the
    // error text, the exit code 2 and --help are all handled here.
    if (!parser.parse(arguments)) {
        err << "gaugewren-host: " << parser.errorText() << "\n" << kUsage;
        return 2;
    }
    const QStringList positional = parser.positionalArguments();
    // Only the first positional counts: a drawing that is itself named run has to be given as
    // ./run.
    const bool runMode = !positional.isEmpty() && positional.front() == "run";
    if (parser.isSet("help")) {
        QCoreApplication app(argc, argv); // the help names the executable through it
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    // A run needs exactly two positionals, "run" and the script; a window takes none or one
    // drawing. --log without run is refused rather than ignored.
    if ((runMode && positional.size() != 2) || (!runMode && positional.size() > 1) ||
        (!runMode && parser.isSet("log"))) {
        err << kUsage;
        return 2;
    }

    gw::HostOptions options;
    for (const QString& file : parser.values("module"))
        options.modules.push_back(file.toStdString());
    if (parser.isSet("plugins")) options.pluginsFolder = parser.value("plugins").toStdString();
    // Looked up once for both modes but kept out of options here: a run hands it over separately,
    // and a window adds it only when no module or folder was named.
    const std::filesystem::path builtModule = defaultModule();
    if (parser.isSet("prefs"))
        options.preferencesFile = parser.value("prefs").toStdString();
    else if (!runMode)
        options.preferencesFile = gw::defaultPreferenceFile();
    // The first fault that cannot be understood ends the program with 2, before a window or
    // session starts.
    for (const QString& what : parser.values("fail")) {
        if (auto problem = gw::addFault(options.faults, what.toStdString())) {
            err << "gaugewren-host: " << QString::fromStdString(*problem) << "\n";
            return 2;
        }
    }

    if (runMode) {
        // Qt picks its platform plugin while QApplication is constructed, so this must be set
        // first. A value already in the environment wins.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        // Modules format numbers with printf and expect a "." from it, whatever the desktop's
        // language.
        std::setlocale(LC_NUMERIC, "C");
        gw::session::RunOptions run;
        // Index 1 exists because the check above let a run through only with two positionals.
        run.script = positional[1].toStdString();
        run.logFile = parser.value("log").toStdString();
        run.hostDefaults = options;
        run.defaultModule = builtModule; // unless the script's start names its own
        return gw::session::runScript(run);
    }

    // Either --module or --plugins is enough to keep the default out, even if the folder turns out
    // to hold no module.
    if (options.modules.empty() && options.pluginsFolder.empty() && !builtModule.empty())
        options.modules.push_back(builtModule);
    // Tested before QApplication is constructed, because Qt aborts the process when it cannot
    // reach a display. An explicit QT_QPA_PLATFORM, such as offscreen, skips the test.
    if (!hasDisplay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        err << "gaugewren-host: there is no display to open a window on; "
               "`gaugewren-host run SCRIPT` runs a session without one.\n";
        return 2;
    }
    QApplication app(argc, argv);
    // Has to follow the QApplication, whose constructor on Unix sets the locale from the
    // environment and would undo it.
    std::setlocale(LC_NUMERIC, "C"); // as for run: modules expect printf's "."
    return gw::ui::runWindow(options, positional.isEmpty() ? QString() : positional.front());
}
