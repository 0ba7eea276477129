/*
 * Runs the host program on a script in a temporary folder and turns its JSON-lines log into
 * records that tests can query. RunSession writes the input files, starts the process, waits for
 * it and collects exit code, output and log in a SessionRun. The helpers below it only search or
 * convert those records. Problems with the host or the log are not thrown: they are added as text
 * to standardError, which describe() prints for a failed test.
 */
#include "tests/support/session_log.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>

namespace gw::test {

namespace {

// Creates missing parent folders first, so a name such as "a/b.txt" works. Binary mode keeps line
// ends exactly as the test wrote them.
void WriteFile(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << content;
}

// Unreadable lines are reported in problems and skipped, so the records around them still reach
// the test.
QList<QJsonObject> ReadLog(const std::filesystem::path& path, std::string* problems) {
    QList<QJsonObject> records;
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly)) {
        *problems += "no log written at " + path.string() + "\n";
        return records;
    }
    int line = 0;
    while (!file.atEnd()) {
        const QByteArray text = file.readLine().trimmed();
        // Counted before blank lines are skipped, so the reported number matches the line in the
        // file.
        ++line;
        if (text.isEmpty()) continue;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text, &error);
        if (!document.isObject()) {
            *problems += "log line " + std::to_string(line) +
                         " is not a JSON object: " + error.errorString().toStdString() + "\n";
            continue;
        }
        records.push_back(document.object());
    }
    return records;
}

} // namespace

// The path is fixed at compile time; without the macro it is empty, which RunSession checks before
// starting anything.
std::filesystem::path HostExecutable() {
#ifdef GW_HOST_EXECUTABLE
    return GW_HOST_EXECUTABLE;
#else
    return {};
#endif
}

SessionRun RunSession(const std::string& script, const SessionOptions& options) {
    SessionRun run;
    // Shared ownership lets copies of the run keep the folder; it is removed when the last copy
    // goes.
    run.folder = std::make_shared<QTemporaryDir>();
    run.workingFolder = run.folder->path().toStdString();
    const auto configFolder = run.workingFolder / "config";
    std::filesystem::create_directories(configFolder);
    for (const auto& [name, content] : options.files)
        WriteFile(run.workingFolder / name, content);
    const auto scriptPath = run.workingFolder / "session.gws";
    const auto logPath = run.workingFolder / "session.log";
    // Written after options.files, so the script replaces an entry that is also named
    // "session.gws".
    WriteFile(scriptPath, script);

    // Returns with exitCode still -1 and no records.
    if (HostExecutable().empty()) {
        run.standardError = "gaugewren-host was not built";
        return run;
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(configFolder.string()));
    // Lets Qt run without a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess host;
    host.setProcessEnvironment(environment);
    host.setWorkingDirectory(run.folder->path());
    QStringList arguments = {"run", QString::fromStdString(scriptPath.string()), "--log",
                             QString::fromStdString(logPath.string())};
    for (const std::string& argument : options.hostArguments)
        arguments << QString::fromStdString(argument);
    host.start(QString::fromStdString(HostExecutable().string()), arguments);
    // The wait is in milliseconds: the default of 120 s becomes 120000.
    if (!host.waitForFinished(options.timeoutSeconds * 1000)) {
        host.kill();
        // Gives the killed process time to end before its remaining output is read.
        host.waitForFinished();
        run.standardError =
            "the host did not finish within " + std::to_string(options.timeoutSeconds) + " s\n";
    } else if (host.exitStatus() == QProcess::NormalExit) {
        // After a crash this is not reached, so exitCode stays -1.
        run.exitCode = host.exitCode();
    }
    run.standardOutput = host.readAllStandardOutput().toStdString();
    // Appended, because the timeout message may already be there.
    run.standardError += host.readAllStandardError().toStdString();
    // Read after a timeout too, so records logged before the kill can show how far the script got.
    run.records = ReadLog(logPath, &run.standardError);
    return run;
}

QList<QJsonObject> SessionRun::events(const QString& ev) const {
    QList<QJsonObject> matching;
    for (const QJsonObject& record : records)
        if (record.value("ev").toString() == ev) matching.push_back(record);
    return matching;
}

// The comparison includes the JSON type: the string "3" does not match the number 3.
QJsonObject SessionRun::first(const QString& ev, const QString& field,
                              const QJsonValue& value) const {
    for (const QJsonObject& record : records)
        if (record.value("ev").toString() == ev && record.value(field) == value) return record;
    return {};
}

std::string SessionRun::describe() const {
    std::ostringstream out;
    out << "exit " << exitCode << "\n";
    if (!standardError.empty()) out << "stderr:\n" << standardError << "\n";
    out << "log:\n";
    for (const QJsonObject& record : records)
        out << QJsonDocument(record).toJson(QJsonDocument::Compact).toStdString() << "\n";
    return out.str();
}

// Whole numbers lose their decimals, so 3.0 gives "3"; others get up to 17 significant digits,
// enough to tell doubles apart, so 0.5 gives "0.5" but 0.1 gives "0.10000000000000001". Arrays and
// objects become compact JSON.
std::string Text(const QJsonObject& record, const QString& field) {
    const QJsonValue value = record.value(field);
    if (value.isString()) return value.toString().toStdString();
    if (value.isUndefined() || value.isNull()) return "";
    if (value.isBool()) return value.toBool() ? "true" : "false";
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (number == static_cast<double>(static_cast<long long>(number)))
            return std::to_string(static_cast<long long>(number));
        std::ostringstream out;
        out.precision(17);
        out << number;
        return out.str();
    }
    const QJsonDocument document =
        value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return document.toJson(QJsonDocument::Compact).toStdString();
}

// Missing fields become "" or 0. The result passes through a double, which is exact for whole
// numbers up to 2^53.
std::vector<MessageCall> Messages(const SessionRun& run) {
    std::vector<MessageCall> calls;
    for (const QJsonObject& record : run.events("message"))
        calls.push_back({record.value("caller").toString().toStdString(),
                         record.value("selector").toString().toStdString(),
                         static_cast<long long>(record.value("result").toDouble()),
                         record.value("depth").toInt()});
    return calls;
}

std::map<std::string, QJsonValue> LastPrefWrites(const SessionRun& run, const QString& prefix) {
    std::map<std::string, QJsonValue> values;
    // Records come in log order, so a later write to the same key replaces the earlier one.
    for (const QJsonObject& record : run.events("pref-write"))
        if (record.value("prefix").toString() == prefix)
            values[record.value("key").toString().toStdString()] = record.value("value");
    return values;
}

// If ids repeat, the first item wins.
QJsonObject DialogItem(const QJsonObject& dialogRecord, int id) {
    for (const QJsonValue& item : dialogRecord.value("items").toArray())
        if (item.toObject().value("id").toInt() == id) return item.toObject();
    return {};
}

} // namespace gw::test
