#pragma once
// Runs session scripts through `gaugewren-host run SCRIPT --log FILE` and reads the observation
// log back. Each run gets a fresh working folder (scripts name their files relative to it) and
// a fresh configuration folder, so no test sees another's preferences or the user's own.
// Linking gw_test_support makes a test wait for the host and the module to be built.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QTemporaryDir;

namespace gw::test {

struct SessionOptions {
    std::map<std::string, std::string> files =
        {};                                      // name -> content, written into the working folder
    std::vector<std::string> hostArguments = {}; // more arguments after `run SCRIPT --log FILE`
    int timeoutSeconds = 120;
};

struct SessionRun {
    int exitCode = -1; // -1: the host did not finish
    std::string standardOutput;
    std::string standardError;
    std::filesystem::path workingFolder; // lives as long as the run, for files it wrote
    std::shared_ptr<QTemporaryDir> folder;
    QList<QJsonObject> records; // every log line, in order

    // The records whose "ev" is ev, in order.
    QList<QJsonObject> events(const QString& ev) const;
    // The first record of that kind whose field equals value; empty when there is none.
    QJsonObject first(const QString& ev, const QString& field, const QJsonValue& value) const;
    // The whole log, one record a line, for failure messages.
    std::string describe() const;
};

// Writes script into a fresh working folder and runs it to the end.
SessionRun RunSession(const std::string& script, const SessionOptions& options = {});

// The path of the host program the runs use.
std::filesystem::path HostExecutable();

// A field as text, whatever its JSON type ("" when absent): handy in EXPECT_EQ.
std::string Text(const QJsonObject& record, const QString& field);

// "message" records reduced to what routing tests compare.
struct MessageCall {
    std::string caller;
    std::string selector;
    long long result = 0;
    int depth = 0;
    bool operator==(const MessageCall&) const = default;
};
std::vector<MessageCall> Messages(const SessionRun& run);

// The last value written for each key under prefix by "pref-write" records.
std::map<std::string, QJsonValue> LastPrefWrites(const SessionRun& run, const QString& prefix);

// The item of a "dialog" record with that id; empty when there is none.
QJsonObject DialogItem(const QJsonObject& dialogRecord, int id);

} // namespace gw::test
