#include "host/svg/xml_tree.h"

#include "host/svg/svg_names.h"

#include <QBuffer>
#include <QXmlStreamReader>

#include <algorithm>

namespace gw::svg {

std::string_view XmlNode::instructionTarget() const {
    return std::string_view(text).substr(0, text.find(' '));
}

std::string_view XmlNode::instructionData() const {
    return std::string_view(text).substr(text.find(' ') + 1);
}

std::string_view XmlElement::key(std::size_t index) const {
    for (auto& [other, written] : otherKeys)
        if (written == index) return other;
    return writtenAttributes[index].first;
}

const std::string* XmlElement::attribute(std::string_view key) const {
    if (key.empty()) return nullptr;
    for (std::size_t i = 0; i < writtenAttributes.size(); ++i)
        if (this->key(i) == key) return &writtenAttributes[i].second;
    return nullptr;
}

void XmlElement::addAttribute(std::string key, std::string value) {
    writtenAttributes.emplace_back(std::move(key), std::move(value));
}

namespace {

// Tab, line feed and carriage return are the only control characters XML allows.
bool onlyXmlCharacters(QStringView text) {
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
    });
}

// Text as UTF-8 without a QString and a QByteArray made on the way, for the usual ASCII text.
std::string utf8(QStringView text) {
    std::string out(static_cast<std::size_t>(text.size()), '\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80) return text.toUtf8().toStdString();
        out[static_cast<std::size_t>(i)] = static_cast<char>(c);
    }
    return out;
}

std::string_view prefixFor(QStringView uri) {
    if (uri.isEmpty() || uri == QLatin1String(ns::kSvg)) return "";
    if (uri == QLatin1String(ns::kXlink)) return "xlink";
    if (uri == QLatin1String(ns::kInkscape)) return "inkscape";
    if (uri == QLatin1String(ns::kSodipodi)) return "sodipodi";
    if (uri == QLatin1String(ns::kXml)) return "xml";
    if (uri == QLatin1String(ns::kGaugewren)) return "gw";
    return "?";
}

// Finds where elements start in the raw text: the reader itself reports positions only after
// it has looked ahead. Columns count characters of UTF-8 text, starting at 1.
class SourceLocator {
  public:
    // Only a view is kept, so the text must outlive the locator.
    explicit SourceLocator(std::string_view text) : text_(text) {}

    // Moves to the next markup opening `<` + name, past comments, CDATA, processing instructions
    // and the document type; false (staying put) when there is none.
    bool findMarkup(std::string_view name) {
        // The search runs on a copy of the position; pos_ moves only on a match, which is what
        // keeps a failed search in place.
        std::size_t p = pos_;
        while ((p = text_.find('<', p)) != std::string_view::npos) {
            const std::string_view rest = text_.substr(p);
            if (name != "!DOCTYPE") {
                if (rest.starts_with("<!--")) {
                    p = skipPast(p, "-->");
                    continue;
                }
                if (rest.starts_with("<![CDATA[")) {
                    p = skipPast(p, "]]>");
                    continue;
                }
                if (rest.starts_with("<?")) {
                    p = skipPast(p, "?>");
                    continue;
                }
                if (rest.starts_with("<!")) {
                    // In `<!DOCTYPE svg [<!ENTITY a "b">]>` the first `>` closes the entity, not
                    // the document type, so a `[` before it means skipping to the `]`. With no
                    // `[`, find gives npos, which is never below close.
                    const std::size_t subset = text_.find('[', p), close = text_.find('>', p);
                    p = subset < close ? skipPast(subset, "]") : close;
                    continue;
                }
            }
            // The character after the name must end it, or a search for "g" would stop at
            // `<glyph`. The size test comes first because that character is then indexed.
            if (rest.substr(1, name.size()) == name && rest.size() > name.size() + 1 &&
                std::string_view(" \t\r\n/>[").find(rest[name.size() + 1]) !=
                    std::string_view::npos) {
                moveTo(p);
                return true;
            }
            ++p;
        }
        return false;
    }

    bool findText(std::string_view needle) {
        const std::size_t p = text_.find(needle, pos_);
        if (p == std::string_view::npos) return false;
        moveTo(p);
        return true;
    }

    int line() const { return line_; }
    int column() const { return column_; }
    // A match leaves the cursor on the `<` itself. Without this step the inner element of `<g><g>`
    // would be found at the outer one's place.
    void stepOver() { moveTo(pos_ + 1); }

  private:
    std::size_t skipPast(std::size_t from, std::string_view end) const {
        const std::size_t p = text_.find(end, from);
        // An unclosed construct skips to the end of the text, where the next find fails and the
        // search stops.
        return p == std::string_view::npos ? text_.size() : p + end.size();
    }
    // Lines and columns are counted on the way, so that a file on one long line reads in time
    // that grows with its size.
    void moveTo(std::size_t target) {
        // A target behind the cursor does nothing, so positions never run backwards.
        for (; pos_ < target && pos_ < text_.size(); ++pos_) {
            const auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '\n') {
                ++line_;
                column_ = 1;
            } else if ((c & 0xC0) != 0x80) { // not a UTF-8 continuation byte
                ++column_;
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int column_ = 1;
};

// One entity may stand for this many characters, and all of them together for this many bytes
// more than the file holds.
constexpr int kMaxEntityExpansion = 1 << 20;
// 16 << 20 is 16,777,216, or 16 MiB on top of the file's own size: a 1 MiB file may grow to 17
// MiB. The entity limit above is 1,048,576 characters.
constexpr qint64 kMaxExpandedSize = 16 << 20;

SvgError errorAt(std::string_view file, qint64 line, qint64 column, std::string message) {
    return SvgError{std::string(file), static_cast<int>(line), static_cast<int>(column),
                    std::move(message)};
}

} // namespace

std::variant<XmlDocument, SvgError> readXml(std::string_view bytes, std::string_view fileName,
                                            std::vector<XmlWarning>* warnings) {
    // Through a device over the bytes rather than a copy of them: the reader then decodes a block
    // at a time, not the whole file into UTF-16 at once.
    QByteArray unowned =
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer device(&unowned);
    device.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&device);
    reader.setEntityExpansionLimit(kMaxEntityExpansion);
    XmlDocument document;
    std::vector<XmlElement*> open;
    SourceLocator source(bytes);
    auto here = [&](std::string_view markup) {
        const bool found =
            markup.starts_with("&") ? source.findText(markup) : source.findMarkup(markup);
        return found ? std::pair<qint64, qint64>{source.line(), source.column()}
                     : std::pair<qint64, qint64>{reader.lineNumber(), reader.columnNumber()};
    };
    // Where the next node goes: the open element's children, or before or after the root.
    auto siblings = [&]() -> std::vector<XmlNode>& {
        if (!open.empty()) return open.back()->children;
        return document.root ? document.epilog : document.prolog;
    };
    // Entities can make a few bytes into gigabytes; what the file holds beyond its own size is
    // bounded.
    qint64 expanded = 0;
    const qint64 expansionCap = static_cast<qint64>(bytes.size()) + kMaxExpandedSize;
    auto grow = [&](qsizetype size) { return (expanded += size) <= expansionCap; };
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        switch (token) {
        case QXmlStreamReader::StartDocument:
            document.version = reader.documentVersion().toString().toStdString();
            document.standalone = reader.isStandaloneDocument();
            break;
        case QXmlStreamReader::DTD:
            document.doctype = reader.text().toString().toStdString();
            break;
        case QXmlStreamReader::EntityReference: {
            // Declared outside the file (never fetched) or not at all: kept by name.
            const std::string name = reader.name().toString().toStdString();
            const auto [line, column] = here("&" + name + ";");
            if (warnings)
                warnings->push_back({static_cast<int>(line), static_cast<int>(column),
                                     "entity reference '&" + name +
                                         ";' is not expanded: its declaration is not in the file"});
            siblings().push_back({XmlNode::Kind::EntityReference, name, nullptr});
            break;
        }
        case QXmlStreamReader::StartElement: {
            auto element = std::make_unique<XmlElement>();
            element->prefix = prefixFor(reader.namespaceUri());
            element->name = utf8(reader.name());
            element->qualifiedName = utf8(reader.qualifiedName());
            const auto [line, column] = here(element->qualifiedName);
            source.stepOver();
            element->line = static_cast<int>(line);
            element->column = static_cast<int>(column);
            for (const QXmlStreamNamespaceDeclaration& d : reader.namespaceDeclarations())
                element->namespaces.emplace_back(d.prefix().toString().toStdString(),
                                                 d.namespaceUri().toString().toStdString());
            const QXmlStreamAttributes attributes = reader.attributes();
            element->writtenAttributes.reserve(static_cast<std::size_t>(attributes.size()));
            for (const QXmlStreamAttribute& a : attributes) {
                if (a.isDefault()) continue; // from the document type, not written here
                if (!grow(a.value().size())) break;
                std::string written = utf8(a.qualifiedName());
                const std::string_view prefix = prefixFor(a.namespaceUri());
                std::string key;
                if (prefix != "?") {
                    if (!prefix.empty()) (key = prefix) += ':';
                    key += utf8(a.name());
                }
                if (key != written)
                    element->otherKeys.emplace_back(std::move(key),
                                                    element->writtenAttributes.size());
                element->writtenAttributes.emplace_back(std::move(written), utf8(a.value()));
            }
            if (open.size() >= kMaxXmlDepth)
                return errorAt(fileName, line, column,
                               "elements are nested more than " + std::to_string(kMaxXmlDepth) +
                                   " deep; no drawing needs that many levels");
            XmlElement* raw = element.get();
            if (open.empty()) {
                document.root = std::move(element);
            } else {
                XmlNode node;
                node.kind = XmlNode::Kind::Element;
                node.element = std::move(element);
                open.back()->children.push_back(std::move(node));
            }
            open.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.back()->children.shrink_to_fit(); // no room left for nodes that never come
            open.pop_back();
            break;
        case QXmlStreamReader::Characters: {
            if (open.empty()) break; // white space around the root
            if (!grow(reader.text().size())) break;
            auto& children = open.back()->children;
            std::string text = utf8(reader.text());
            const auto kind = reader.isCDATA() ? XmlNode::Kind::CData : XmlNode::Kind::Text;
            if (!children.empty() && children.back().kind == kind)
                children.back().text += text; // one run, even where the reader splits it
            else
                children.push_back({kind, std::move(text), nullptr});
            break;
        }
        case QXmlStreamReader::Comment:
            siblings().push_back(
                {XmlNode::Kind::Comment, reader.text().toString().toStdString(), nullptr});
            break;
        case QXmlStreamReader::ProcessingInstruction:
            // The reader lets control characters through here; written back, they would make
            // a file that no XML reader opens again.
            if (!onlyXmlCharacters(reader.processingInstructionTarget()) ||
                !onlyXmlCharacters(reader.processingInstructionData()))
                return errorAt(fileName, reader.lineNumber(), reader.columnNumber(),
                               "not well-formed XML: a processing instruction holds a control "
                               "character");
            siblings().push_back({XmlNode::Kind::ProcessingInstruction,
                                  reader.processingInstructionTarget().toString().toStdString() +
                                      ' ' +
                                      reader.processingInstructionData().toString().toStdString(),
                                  nullptr});
            break;
        default:
            break;
        }
        if (expanded > expansionCap)
            return errorAt(fileName, reader.lineNumber(), reader.columnNumber(),
                           "entities expand the drawing by more than " +
                               std::to_string(kMaxExpandedSize / (1024 * 1024)) + " MiB");
    }
    if (reader.hasError())
        return errorAt(fileName, reader.lineNumber(), reader.columnNumber(),
                       "not well-formed XML: " + reader.errorString().toStdString());
    if (!document.root) return errorAt(fileName, 0, 0, "the file holds no XML element");
    return document;
}

} // namespace gw::svg
