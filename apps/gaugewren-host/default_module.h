#pragma once

#include <filesystem>

// The module the host loads when neither --module nor --plugins names one: the installed
// lib/gaugewren/plug-ins/Gaugewren.aip beside the executable's bin folder, else the module of
// the build tree the host was built in. Empty when there is neither.
std::filesystem::path defaultModule();
