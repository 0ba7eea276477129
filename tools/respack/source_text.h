#pragma once
// The small line-based text sources of the module's resources: words, numbers and quoted
// UTF-8 texts, '#' comments, and errors that point at the file and line.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace gw::respack {

class SourceError : public std::runtime_error {
  public:
    SourceError(const std::filesystem::path& file, int line, const std::string& message);
};

struct SourceLine {
    int number = 0;
    std::string raw;
};

struct SourceFile {
    std::filesystem::path path;
    std::vector<SourceLine> lines; // blank and comment lines left out

    static SourceFile read(const std::filesystem::path& path);
    [[noreturn]] void fail(const SourceLine& line, const std::string& message) const;
    [[noreturn]] void fail(const std::string& message) const; // about the file as a whole
};

// One line split into fields, read left to right.
class LineFields {
  public:
    LineFields(const SourceFile& file, const SourceLine& line);

    bool atEnd() const { return next_ == fields_.size(); }
    std::string word(const char* what);   // a bare word
    std::string quoted(const char* what); // a "text", escapes \" and \\ resolved
    long integer(const char* what, long minimum, long maximum);
    bool nextIsQuoted() const { return !atEnd() && fields_[next_].quoted; }
    void expectEnd();
    [[noreturn]] void fail(const std::string& message) const { file_.fail(line_, message); }

  private:
    struct Field {
        std::string text;
        bool quoted = false;
    };
    const Field& take(const char* what);

    const SourceFile& file_;
    const SourceLine& line_;
    std::vector<Field> fields_;
    size_t next_ = 0;
};

} // namespace gw::respack
