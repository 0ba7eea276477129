#pragma once
// The host a benchmark runs against: an offscreen application and one host, started once with
// the built module, for the whole run.

#include "host/runtime/host.h"
#include "host/runtime/loaded_module.h"

#include <QApplication>

#include <stdexcept>
#include <string>

namespace gw::bench {

inline QApplication& offscreenApplication() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "gaugewren-bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// Throws when the module does not load: figures without it would measure nothing real.
inline Host& startHostWithModule(const char* moduleFile) {
    offscreenApplication();
    HostOptions options;
    options.modules = {moduleFile};
    auto* started = new Host(options);
    started->start();
    if (started->modules().size() != 1 || !started->modules().front()->entry)
        throw std::runtime_error(std::string("the module did not load: ") + moduleFile);
    return *started;
}

} // namespace gw::bench
