/*
 * Captures log records, manages per-test files and starts Qt on demand, each independently of the
 * others. LogCapture takes over the log's one sink for as long as it is in scope. ScratchTest
 * makes its folder in SetUp and deletes it in TearDown, so a derived fixture that overrides SetUp
 * must call the base version before using path().
 */
#pragma once
// What the host's tests share: the observation log caught in memory, a scratch folder per
// test, and a QApplication for the pieces that need one.

#include "host/runtime/log.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

// Records read as the log shows them when a check fails.
inline void PrintTo(const QJsonObject& record, std::ostream* out) {
    *out << QJsonDocument(record).toJson(QJsonDocument::Compact).toStdString();
}

namespace gw::test {

inline void ensureApplication() {
    // Qt allows one application object per process, so later calls return here.
    if (QCoreApplication::instance()) return;
    // The platform is read while QApplication is constructed, so it must be set first. A value
    // already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps referring to argc and argv for its whole life, hence the statics.
    static int argc = 1;
    static char name[] = "gw-test";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

// Every record logged while it lives.
class LogCapture {
  public:
    LogCapture() {
        // The sink holds this object's address, which is why copying is deleted.
        ObservationLog::setSink([this](const QJsonObject& record) { records_.push_back(record); });
    }
    // Clears the sink rather than restoring an earlier one, so captures must not overlap.
    ~LogCapture() { ObservationLog::setSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<QJsonObject>& all() const { return records_; }
    std::vector<QJsonObject> of(const QString& ev) const {
        std::vector<QJsonObject> matching;
        for (const auto& record : records_)
            if (record.value("ev").toString() == ev) matching.push_back(record);
        return matching;
    }
    void clear() { records_.clear(); }

  private:
    std::vector<QJsonObject> records_;
};

class ScratchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "gw-runtime-" + std::string(test->test_suite_name()) + "-" +
                           test->name() + "-" + std::to_string(::getpid());
        // Parameterized tests have slashes in their names, which would otherwise turn into nested
        // folders.
        for (char& c : name)
            if (c == '/') c = '_';
        folder_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path path(const std::string& name) const { return folder_ / name; }

    static void write(const std::filesystem::path& file, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // write returns.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    std::filesystem::path folder_;
};

} // namespace gw::test
