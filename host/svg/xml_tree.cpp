#include "host/svg/xml_tree.h"

#include "host/svg/svg_names.h"

#include <QXmlStreamReader>

namespace gw::svg {

const std::string* XmlElement::attribute(std::string_view key) const {
    for (auto& [k, v] : attributes)
        if (k == key) return &v;
    return nullptr;
}

namespace {

std::string prefixFor(QStringView uri) {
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
    explicit SourceLocator(std::string_view text) : text_(text) {}

    // Moves to the next markup opening `<` + name, past comments, CDATA, processing instructions
    // and the document type; false (staying put) when there is none.
    bool findMarkup(std::string_view name) {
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
                    const std::size_t subset = text_.find('[', p), close = text_.find('>', p);
                    p = subset < close ? skipPast(subset, "]") : close;
                    continue;
                }
            }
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
    int column() const {
        int column = 1;
        for (std::size_t i = lineStart_; i < pos_; ++i)
            if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++column;
        return column;
    }
    void stepOver() { moveTo(pos_ + 1); }

  private:
    std::size_t skipPast(std::size_t from, std::string_view end) const {
        const std::size_t p = text_.find(end, from);
        return p == std::string_view::npos ? text_.size() : p + end.size();
    }
    void moveTo(std::size_t target) {
        for (; pos_ < target && pos_ < text_.size(); ++pos_)
            if (text_[pos_] == '\n') {
                ++line_;
                lineStart_ = pos_ + 1;
            }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t lineStart_ = 0;
    int line_ = 1;
};

SvgError errorAt(std::string_view file, qint64 line, qint64 column, std::string message) {
    return SvgError{std::string(file), static_cast<int>(line), static_cast<int>(column),
                    std::move(message)};
}

} // namespace

std::variant<std::unique_ptr<XmlElement>, SvgError> readXml(std::string_view bytes,
                                                            std::string_view fileName) {
    QXmlStreamReader reader(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    std::unique_ptr<XmlElement> root;
    std::vector<XmlElement*> open;
    SourceLocator source(bytes);
    auto here = [&](std::string_view markup) {
        const bool found =
            markup.starts_with("&") ? source.findText(markup) : source.findMarkup(markup);
        return found ? std::pair<qint64, qint64>{source.line(), source.column()}
                     : std::pair<qint64, qint64>{reader.lineNumber(), reader.columnNumber()};
    };
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        switch (token) {
        case QXmlStreamReader::DTD:
            // Entities are how XML bombs and external reads get in; drawings do not need them.
            if (!reader.entityDeclarations().isEmpty()) {
                const auto [line, column] = here("!DOCTYPE");
                return errorAt(
                    fileName, line, column,
                    "the document type declares entities; entity declarations are not accepted");
            }
            break;
        case QXmlStreamReader::EntityReference: {
            const std::string name = reader.name().toString().toStdString();
            const auto [line, column] = here("&" + name + ";");
            return errorAt(fileName, line, column,
                           "entity reference '&" + name +
                               ";' is not expanded: only the predefined XML entities are accepted");
        }
        case QXmlStreamReader::StartElement: {
            auto element = std::make_unique<XmlElement>();
            element->prefix = prefixFor(reader.namespaceUri());
            element->name = reader.name().toString().toStdString();
            const auto [line, column] = here(reader.qualifiedName().toString().toStdString());
            source.stepOver();
            element->line = static_cast<int>(line);
            element->column = static_cast<int>(column);
            for (const QXmlStreamAttribute& a : reader.attributes()) {
                const std::string prefix = prefixFor(a.namespaceUri());
                if (prefix == "?") continue;
                std::string key = prefix.empty() ? "" : prefix + ":";
                key += a.name().toString().toStdString();
                element->attributes.emplace_back(std::move(key),
                                                 a.value().toString().toStdString());
            }
            XmlElement* raw = element.get();
            if (open.empty()) {
                root = std::move(element);
            } else {
                XmlNode node;
                node.element = std::move(element);
                open.back()->children.push_back(std::move(node));
            }
            open.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (!open.empty()) {
                auto& children = open.back()->children;
                std::string text = reader.text().toString().toStdString();
                if (!children.empty() && !children.back().element)
                    children.back().text += text; // CDATA next to text is one run
                else
                    children.push_back(XmlNode{std::move(text), nullptr});
            }
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        return errorAt(fileName, reader.lineNumber(), reader.columnNumber(),
                       "not well-formed XML: " + reader.errorString().toStdString());
    if (!root) return errorAt(fileName, 0, 0, "the file holds no XML element");
    return root;
}

} // namespace gw::svg
