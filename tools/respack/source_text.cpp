/*
 * Reads a text source into numbered lines, splits a line into fields and hands these out from left
 * to right. SourceFile::read drops blank and comment lines. LineFields splits the whole line in
 * its constructor, so quoting errors surface before the first field is taken. Callers then take
 * fields in the order their format demands and finish with expectEnd. Each failure is thrown as a
 * SourceError naming the file and, where known, the line.
 */
#include "tools/respack/source_text.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>

namespace gw::respack {
namespace {

bool isBlankOrComment(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}

// Texts reach the host as UTF-8, so a stray Latin-1 byte must be caught here.
bool isValidUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte decides how many continuation bytes follow. Bytes that cannot lead (0x80
        // to 0xC1, 0xF5 and up) get text.size(), a count the next check always rejects.
        const size_t follow = lead < 0x80                   ? 0
                              : lead >= 0xC2 && lead < 0xE0 ? 1
                              : lead >= 0xE0 && lead < 0xF0 ? 2
                              : lead >= 0xF0 && lead < 0xF5 ? 3
                                                            : text.size();
        // Catches a sequence cut off by the end of the text, before the loop below indexes past
        // it: a lone 0xC3 has follow 1 and 1 byte left, so it fails.
        if (follow >= text.size() - i) return false;
        for (size_t k = 1; k <= follow; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += follow + 1;
    }
    return true;
}

// "FILE:LINE: MESSAGE", or "FILE: MESSAGE" about the file as a whole.
std::string located(const std::filesystem::path& file, int line, const std::string& message) {
    std::string text = file.string();
    if (line > 0) text.append(":").append(std::to_string(line));
    return text.append(": ").append(message);
}

} // namespace

SourceError::SourceError(const std::filesystem::path& file, int line, const std::string& message)
    : std::runtime_error(located(file, line, message)) {}

SourceFile SourceFile::read(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in)
        throw SourceError(path, 0, std::string("cannot be read (") + std::strerror(errno) + ")");
    SourceFile file{path, {}};
    std::string raw;
    // Counts skipped lines too, so the stored number matches what an editor shows.
    for (int number = 1; std::getline(in, raw); ++number) {
        // getline may leave the '\r' of a CRLF ending, which would otherwise become part of the
        // last bare word.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (!isBlankOrComment(raw)) file.lines.push_back({number, raw});
    }
    return file;
}

void SourceFile::fail(const SourceLine& line, const std::string& message) const {
    throw SourceError(path, line.number, message);
}

void SourceFile::fail(const std::string& message) const {
    throw SourceError(path, 0, message);
}

// Keeps references to file and line, so both must outlive this object. For example, 5 "a#b" # note
// gives the bare field 5 and the quoted field a#b.
LineFields::LineFields(const SourceFile& file, const SourceLine& line) : file_(file), line_(line) {
    const std::string& raw = line.raw;
    size_t i = 0;
    while (i < raw.size()) {
        if (raw[i] == ' ' || raw[i] == '\t') {
            ++i;
        } else if (raw[i] == '#') {
            break;
        } else if (raw[i] == '"') {
            Field field{"", true};
            for (++i;; ++i) {
                if (i >= raw.size()) fail("a quoted text is not closed");
                if (raw[i] == '"') break;
                if (raw[i] == '\\') {
                    // Tests the length first, as a backslash may be the last character of the
                    // line.
                    if (i + 1 >= raw.size() || (raw[i + 1] != '"' && raw[i + 1] != '\\'))
                        fail("only \\\" and \\\\ may follow a backslash");
                    ++i;
                }
                field.text += raw[i];
            }
            ++i;
            if (!isValidUtf8(field.text)) fail("a quoted text is not valid UTF-8");
            fields_.push_back(std::move(field));
        } else {
            // A quote or '#' ends a bare word even without a space: ab"cd" gives two fields, ab
            // and cd.
            const size_t end = raw.find_first_of(" \t\"#", i);
            fields_.push_back({raw.substr(i, end == std::string::npos ? end : end - i), false});
            i = end == std::string::npos ? raw.size() : end;
        }
    }
}

const LineFields::Field& LineFields::take(const char* what) {
    if (atEnd()) fail(std::string("expected ") + what + " but the line ends");
    return fields_[next_++];
}

std::string LineFields::word(const char* what) {
    const Field& field = take(what);
    if (field.quoted) fail(std::string("expected ") + what + ", not a quoted text");
    return field.text;
}

std::string LineFields::quoted(const char* what) {
    const Field& field = take(what);
    if (!field.quoted)
        fail(std::string("expected ") + what + " in double quotes, found '" + field.text + "'");
    return field.text;
}

long LineFields::integer(const char* what, long minimum, long maximum) {
    const Field& field = take(what);
    long value = 0;
    const char* begin = field.text.data();
    const char* end = begin + field.text.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    // from_chars stops at the first character it cannot use, so 12x is caught by stop != end.
    // Quoted digits are refused as well.
    if (field.quoted || error != std::errc() || stop != end || field.text.empty())
        fail(std::string("expected ") + what + " (a whole number), found '" + field.text + "'");
    // Both bounds are inclusive.
    if (value < minimum || value > maximum)
        fail(std::string(what) + " " + field.text + " lies outside " + std::to_string(minimum) +
             ".." + std::to_string(maximum));
    return value;
}

void LineFields::expectEnd() {
    if (!atEnd()) fail("unexpected '" + fields_[next_].text + "' at the end of the line");
}

} // namespace gw::respack
