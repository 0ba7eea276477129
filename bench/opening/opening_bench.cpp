// Opening a drawing as File › Open does: the SVG file read into a document, then the host adds
// it (segment index, bounds, "Document Opened" to the module). The drawings are N paths of 10
// curved anchors in one layer, written as another editor writes them (an id, a style attribute,
// absolute path data), at the density of bench/geometry's generated documents. Each entry's peak
// memory is that of a process of its own that only starts the host and opens the file, so one
// size's memory cannot hide behind another's.

#include "bench/support/bench_host.h"
#include "host/runtime/host_actions.h"
#include "host/svg/svg_import.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr char kOpenOnce[] = "--open-once";

gw::Host& host() {
    static gw::Host& running = gw::bench::startHostWithModule(GW_MODULE_FILE);
    return running;
}

fs::path benchFolder() {
    static const fs::path folder = [] {
        fs::path made =
            fs::temp_directory_path() / ("gw-opening-bench-" + std::to_string(getpid()));
        fs::create_directories(made);
        return made;
    }();
    return folder;
}

void writeDrawing(const fs::path& file, int pathCount) {
    const double side = std::sqrt(static_cast<double>(pathCount)) * 60.0;
    std::mt19937 rng(static_cast<unsigned>(pathCount));
    std::uniform_real_distribution<double> place(0, side), step(-25, 25), handle(-8, 8);
    std::ofstream out(file, std::ios::binary);
    char buffer[256];
    std::snprintf(buffer, sizeof buffer,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                  "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" width=\"%.0fpt\" "
                  "height=\"%.0fpt\" viewBox=\"0 0 %.0f %.0f\">\n"
                  "<g inkscape:groupmode=\"layer\" inkscape:label=\"Layer 1\" id=\"layer1\">\n",
                  side, side, side, side);
    out << buffer;
    for (int p = 0; p < pathCount; ++p) {
        double x = place(rng), y = place(rng);
        double previousOut[2] = {x, y};
        out << "<path id=\"path" << p
            << "\" style=\"fill:none;stroke:#000000;stroke-width:1\" d=\"";
        for (int i = 0; i < 10; ++i, x += step(rng), y += step(rng)) {
            const double hx = handle(rng), hy = handle(rng);
            if (i == 0)
                std::snprintf(buffer, sizeof buffer, "M %.2f,%.2f", x, y);
            else
                std::snprintf(buffer, sizeof buffer, " C %.2f,%.2f %.2f,%.2f %.2f,%.2f",
                              previousOut[0], previousOut[1], x - hx, y - hy, x, y);
            out << buffer;
            previousOut[0] = x + hx;
            previousOut[1] = y + hy;
        }
        out << (p % 4 == 0 ? " Z\"/>\n" : "\"/>\n");
    }
    out << "</g>\n</svg>\n";
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// Written once per run, and read once before timing so every open finds it in the page cache.
const fs::path& drawing(int pathCount) {
    static std::map<int, fs::path> files;
    auto found = files.find(pathCount);
    if (found != files.end()) return found->second;
    fs::path file = benchFolder() / ("drawing-" + std::to_string(pathCount) + ".svg");
    writeDrawing(file, pathCount);
    std::ifstream warm(file, std::ios::binary);
    std::vector<char> block(1 << 20);
    while (warm.read(block.data(), static_cast<std::streamsize>(block.size())))
        ;
    return files.emplace(pathCount, file).first->second;
}

// What File › Open does with the file; false when it could not be read.
bool openDrawing(gw::Host& running, const fs::path& file) {
    gw::svg::ImportResult result =
        gw::svg::importSvgFile(file.string(), gw::actions::pageOrigin(running));
    if (!result) return false;
    gw::actions::openDocument(running, std::move(result.document));
    return true;
}

// The largest resident size in megabytes of a process of this program that opens the file, as
// that process reads it (VmHWM): a spawned child's rusage would count this process's pages too.
double peakMegabytesOpening(const fs::path& file) {
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string flag = kOpenOnce, path = file.string();
    char* argv[] = {self.data(), flag.data(), path.data(), nullptr};
    int report[2];
    if (pipe(report) != 0) throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, report[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, report[0]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(report[1]);
    std::string answer;
    char chunk[256];
    for (ssize_t n; spawned == 0 && (n = read(report[0], chunk, sizeof chunk)) > 0;)
        answer.append(chunk, static_cast<std::size_t>(n));
    close(report[0]);
    if (spawned != 0) throw std::runtime_error("cannot start " + self);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        answer.empty())
        throw std::runtime_error("the process opening " + path + " failed");
    // The figure is the last line: whatever else the host writes comes before it.
    answer.erase(answer.find_last_not_of('\n') + 1);
    return std::stod(answer.substr(answer.find_last_of('\n') + 1)) / 1024.0;
}

// This process's largest resident size so far, in kilobytes.
long highWaterKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    return -1;
}

void BM_Open(benchmark::State& state) {
    const int paths = static_cast<int>(state.range(0));
    const fs::path& file = drawing(paths);
    gw::Host& running = host();
    double readSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        gw::svg::ImportResult result =
            gw::svg::importSvgFile(file.string(), gw::actions::pageOrigin(running));
        const Clock::time_point read = Clock::now();
        if (!result) {
            state.SkipWithError("the drawing could not be read");
            break;
        }
        gw::doc::Document& opened = gw::actions::openDocument(running, std::move(result.document));
        const Clock::time_point done = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(done - start).count());
        readSeconds += std::chrono::duration<double>(read - start).count();
        gw::actions::closeDocument(running, opened);
        running.takeInvalidations();
    }
    state.counters["read_ms"] = 1e3 * readSeconds / static_cast<double>(state.iterations());
    state.counters["file_MB"] = static_cast<double>(fs::file_size(file)) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = peakMegabytesOpening(file);
    state.counters["start_MB"] = peakMegabytesOpening(drawing(1));
}

// Three runs of each size in one go, with their range beside the mean and median.
void openingArgs(benchmark::internal::Benchmark* b) {
    b->ArgName("paths")->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
    b->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    b->ComputeStatistics(
        "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

BENCHMARK(BM_Open)->Apply(openingArgs)->Arg(10000)->Iterations(10);
BENCHMARK(BM_Open)->Apply(openingArgs)->Arg(100000)->Iterations(3);
BENCHMARK(BM_Open)->Apply(openingArgs)->Arg(1000000)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kOpenOnce) == 0) {
        if (!openDrawing(host(), argv[2])) return 1;
        std::printf("%ld\n", highWaterKilobytes());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(benchFolder(), ignored);
    return 0;
}
