// The text engine suites: character styles by name, their features, and the text of frames.

#include "host/runtime/document_suites/conversions.h"
#include "host/runtime/document_suites/document_suites.h"
#include "host/runtime/document_suites/text_engine_objects.h"
#include "host/runtime/host.h"
#include "host/runtime/suite_guard.h"

#include <cmath>
#include <cstring>

namespace gw::docsuites {

// Each of the four registries is a function-local static, built on first use and shared by the
// whole program. That is how a range registered by the text frame suite can be found by the
// functions here.
HandleRegistry<TextResourcesObject, TextResourcesRef>& textResourcesObjects() {
    static HandleRegistry<TextResourcesObject, TextResourcesRef> registry;
    return registry;
}
HandleRegistry<CharStyleObject, CharStyleRef>& charStyleObjects() {
    static HandleRegistry<CharStyleObject, CharStyleRef> registry;
    return registry;
}
HandleRegistry<CharFeaturesObject, CharFeaturesRef>& charFeaturesObjects() {
    static HandleRegistry<CharFeaturesObject, CharFeaturesRef> registry;
    return registry;
}
// Ranges are registered by GetTextRange in the text frame suite; the functions here look them up,
// count their references and act on their text.
HandleRegistry<TextRangeObject, TextRangeRef>& textRangeObjects() {
    static HandleRegistry<TextRangeObject, TextRangeRef> registry;
    return registry;
}

// The document pointer kept in a text object can outlast the document, so it is looked up in the
// running host's workspace on each use. Null comes back when no host runs or the document is not
// there; callers must go on with the result, not with the pointer they passed in.
doc::Document* openDocument(doc::Document* document) {
    return Host::running() && Host::current().workspace().contains(document) ? document : nullptr;
}

namespace {

// The enumerator's own number goes out as the error code, so renumbering TextStatus would change
// what modules receive. The callers here treat 0 as success.
TextEngineErr statusCode(doc::TextStatus status) {
    return static_cast<TextEngineErr>(status);
}

// A test's injected failure of the operation of that name.
bool injectedFailure(const char* call) {
    // The running check must come first, because Host::current() throws when there is no host. The
    // names passed in have to match kTextEngineCalls in faults.cpp, or a test could not ask for
    // the failure.
    return Host::running() && Host::current().faults().textEngineCalls.contains(call);
}

// ---- document text resources -----------------------------------------------------------------

TextEngineErr resourcesDocument(TextResourcesRef ref, doc::Document** document) {
    // A reference the registry does not know and a document that has gone are told apart by their
    // codes. On the first, *document is not written, so callers start it at null and return on any
    // error.
    const TextResourcesObject* resources = textResourcesObjects().find(ref);
    if (!resources) return kTextBadReference;
    *document = openDocument(resources->document);
    return *document ? 0 : kTextNoDocument;
}

TextEngineErr AddRefResources(TextResourcesRef ref) {
    return addReference(textResourcesObjects(), ref);
}
TextEngineErr ReleaseResources(TextResourcesRef ref) {
    return releaseReference(textResourcesObjects(), ref);
}

// Looking up a name the document lacks still succeeds: the caller gets a reference to a null
// style, for which IsNull then answers 1. Only bad arguments, an unusable reference, a missing
// document or an injected failure give an error.
TextEngineErr GetCharStyle(TextResourcesRef ref, const char16_t* name, CharStyleRef* style) {
    if (!name || !style) return kTextBadParameter;
    *style = nullptr;
    // The output has been cleared by now, so this failure and the ones below leave the caller a
    // null style, not a stale reference.
    if (injectedFailure("GetCharStyle")) return kInjectedFaultErr;
    doc::Document* document = nullptr;
    if (TextEngineErr err = resourcesDocument(ref, &document)) return err;
    const std::string title = utf16ToUtf8(name);
    // An empty name in the object marks the null style; styleOf relies on it and does not search
    // the document for such a name.
    const bool present = document->charStyle(title) != nullptr;
    *style = newReference(charStyleObjects(), {document, present ? title : std::string()});
    return 0;
}

// The normal style is held by its name like the others, so later calls find it through styleOf
// with no special case.
TextEngineErr GetNormalCharStyle(TextResourcesRef ref, CharStyleRef* style) {
    if (!style) return kTextBadParameter;
    *style = nullptr;
    if (injectedFailure("GetNormalCharStyle")) return kInjectedFaultErr;
    doc::Document* document = nullptr;
    if (TextEngineErr err = resourcesDocument(ref, &document)) return err;
    *style = newReference(charStyleObjects(), {document, document->normalCharStyle().name});
    return 0;
}

TextEngineErr CreateCharStyle(TextResourcesRef ref, const char16_t* name, CharStyleRef* style) {
    if (!name || !style) return kTextBadParameter;
    *style = nullptr;
    if (injectedFailure("CreateCharStyle")) return kInjectedFaultErr;
    doc::Document* document = nullptr;
    if (TextEngineErr err = resourcesDocument(ref, &document)) return err;
    const std::string title = utf16ToUtf8(name);
    const doc::TextStatus status = document->createCharStyle(title);
    // A name already taken is not an error: the call returns 0 with a null style, so the module
    // learns of the clash from IsNull. Other failures return their code and register no object.
    if (status != doc::TextStatus::Ok && status != doc::TextStatus::StyleExists)
        return statusCode(status);
    *style = newReference(charStyleObjects(),
                          {document, status == doc::TextStatus::Ok ? title : std::string()});
    return 0;
}

// The table is built at compile time, and s{} zeroes it first, so a slot that is given no function
// stays null.
constexpr ATEDocumentTextResourcesSuite kResourcesSuite = [] {
    ATEDocumentTextResourcesSuite s{};
    s.AddRef = guarded<AddRefResources>;
    s.Release = guarded<ReleaseResources>;
    s.GetCharStyle = guarded<GetCharStyle>;
    s.GetNormalCharStyle = guarded<GetNormalCharStyle>;
    s.CreateCharStyle = guarded<CreateCharStyle>;
    return s;
}();

// ---- character styles ------------------------------------------------------------------------

// The style's document and name; a null style or one undone since is no style.
TextEngineErr styleOf(CharStyleRef ref, doc::Document** document, const doc::CharStyle** style) {
    // The object holds a name, not a pointer to the style, so the style is searched for again on
    // each call. A style that has been undone is therefore noticed, and no pointer into the
    // document is kept between calls.
    const CharStyleObject* object = charStyleObjects().find(ref);
    if (!object) return kTextBadReference;
    *document = openDocument(object->document);
    if (!*document) return kTextNoDocument;
    *style = object->name.empty() ? nullptr : (*document)->charStyle(object->name);
    return *style ? 0 : statusCode(doc::TextStatus::NoSuchStyle);
}

TextEngineErr AddRefStyle(CharStyleRef ref) {
    return addReference(charStyleObjects(), ref);
}
TextEngineErr ReleaseStyle(CharStyleRef ref) {
    return releaseReference(charStyleObjects(), ref);
}

// Answers from what styleOf finds, so a null style, an undone style and a live one are told apart
// from a bad reference.
TextEngineErr IsNull(CharStyleRef ref, int32_t* isNull) {
    if (!isNull) return kTextBadParameter;
    if (injectedFailure("IsNull")) return kInjectedFaultErr;
    doc::Document* document = nullptr;
    const doc::CharStyle* style = nullptr;
    const TextEngineErr err = styleOf(ref, &document, &style);
    // Only these two codes are failures of the question. NoSuchStyle is itself an answer: it falls
    // through with style still null and gives *isNull = 1.
    if (err == kTextBadReference || err == kTextNoDocument) return err;
    *isNull = style ? 0 : 1;
    return 0;
}

// The features are copied into an object of their own. Changing them with SetFontSize or
// SetLeading leaves the style as it was until SetFeatures hands them back. A null style has no
// features and returns the NoSuchStyle code.
TextEngineErr GetFeatures(CharStyleRef ref, CharFeaturesRef* features) {
    if (!features) return kTextBadParameter;
    *features = nullptr;
    if (injectedFailure("GetFeatures")) return kInjectedFaultErr;
    doc::Document* document = nullptr;
    const doc::CharStyle* style = nullptr;
    if (TextEngineErr err = styleOf(ref, &document, &style)) return err;
    *features = newReference(charFeaturesObjects(), {style->features});
    return 0;
}

TextEngineErr SetFeatures(CharStyleRef ref, CharFeaturesRef featuresRef) {
    if (injectedFailure("SetFeatures")) return kInjectedFaultErr;
    // The features are checked before the style, so when both references are bad nothing has been
    // looked up in a document yet.
    const CharFeaturesObject* features = charFeaturesObjects().find(featuresRef);
    if (!features) return kTextBadReference;
    doc::Document* document = nullptr;
    const doc::CharStyle* style = nullptr;
    if (TextEngineErr err = styleOf(ref, &document, &style)) return err;
    // The style found is const; the change goes through the document, which is given the style's
    // name and the new features.
    return statusCode(document->setCharFeatures(style->name, features->features));
}

constexpr ATECharStyleSuite kStyleSuite = [] {
    ATECharStyleSuite s{};
    s.AddRef = guarded<AddRefStyle>;
    s.Release = guarded<ReleaseStyle>;
    s.IsNull = guarded<IsNull>;
    s.GetFeatures = guarded<GetFeatures>;
    s.SetFeatures = guarded<SetFeatures>;
    return s;
}();

// ---- character features ----------------------------------------------------------------------

TextEngineErr AddRefFeatures(CharFeaturesRef ref) {
    return addReference(charFeaturesObjects(), ref);
}
TextEngineErr ReleaseFeatures(CharFeaturesRef ref) {
    return releaseReference(charFeaturesObjects(), ref);
}

// Makes a default features object that belongs to no style or document. The usual order is
// Initialize, then the setters, then SetFeatures to give the result to a style.
TextEngineErr Initialize(CharFeaturesRef* features) {
    if (!features) return kTextBadParameter;
    *features = nullptr;
    if (injectedFailure("Initialize")) return kInjectedFaultErr;
    *features = newReference(charFeaturesObjects());
    return 0;
}

// A size that was not set is reported as *isAssigned = 0 with *size = 0, so callers must read the
// flag before the size. The reference is checked before the output pointers, so a bad reference
// wins over a null pointer.
TextEngineErr GetFontSize(CharFeaturesRef ref, int32_t* isAssigned, float* size) {
    const CharFeaturesObject* features = charFeaturesObjects().find(ref);
    if (!features) return kTextBadReference;
    if (!isAssigned || !size) return kTextBadParameter;
    if (injectedFailure("GetFontSize")) return kInjectedFaultErr;
    *isAssigned = features->features.fontSize ? 1 : 0;
    *size = features->features.fontSize.value_or(0);
    return 0;
}

// Sizes must be real, positive lengths; anything else would break layout later.
bool validSize(float value) {
    // For example 12 and 0.5 pass, while 0, -3, NaN and infinity are refused. The finite test is
    // needed for infinity, which is greater than 0.
    return std::isfinite(value) && value > 0;
}

TextEngineErr SetFontSize(CharFeaturesRef ref, float size) {
    if (injectedFailure("SetFontSize")) return kInjectedFaultErr;
    CharFeaturesObject* features = charFeaturesObjects().find(ref);
    if (!features) return kTextBadReference;
    // Checked before the assignment, so a refused size leaves the earlier one in place.
    if (!validSize(size)) return kTextBadParameter;
    features->features.fontSize = size;
    return 0;
}

// Leading follows the same rule as the font size, so 0 cannot be used to clear it. Like the size,
// it changes only this features object.
TextEngineErr SetLeading(CharFeaturesRef ref, float leading) {
    if (injectedFailure("SetLeading")) return kInjectedFaultErr;
    CharFeaturesObject* features = charFeaturesObjects().find(ref);
    if (!features) return kTextBadReference;
    if (!validSize(leading)) return kTextBadParameter;
    features->features.leading = leading;
    return 0;
}

constexpr ATECharFeaturesSuite kFeaturesSuite = [] {
    ATECharFeaturesSuite s{};
    s.AddRef = guarded<AddRefFeatures>;
    s.Release = guarded<ReleaseFeatures>;
    s.Initialize = guarded<Initialize>;
    s.GetFontSize = guarded<GetFontSize>;
    s.SetFontSize = guarded<SetFontSize>;
    s.SetLeading = guarded<SetLeading>;
    return s;
}();

// ---- text ranges -----------------------------------------------------------------------------

TextEngineErr rangeOf(TextRangeRef ref, doc::Document** document, TextRangeObject** range) {
    *range = textRangeObjects().find(ref);
    // The range pointer handed back is the registry's own object, so it is used within the call
    // and not kept.
    if (!*range) return kTextBadReference;
    *document = openDocument((*range)->document);
    return *document ? 0 : kTextNoDocument;
}

TextEngineErr AddRefRange(TextRangeRef ref) {
    return addReference(textRangeObjects(), ref);
}
TextEngineErr ReleaseRange(TextRangeRef ref) {
    return releaseReference(textRangeObjects(), ref);
}

// A style that does not exist is a failed application, not an engine error.
TextEngineErr SetNamedCharStyle(TextRangeRef ref, const char16_t* name, int32_t* success) {
    if (!name || !success) return kTextBadParameter;
    *success = 0;
    if (injectedFailure("SetNamedCharStyle")) return kInjectedFaultErr;
    doc::Document* document = nullptr;
    TextRangeObject* range = nullptr;
    if (TextEngineErr err = rangeOf(ref, &document, &range)) return err;
    const doc::TextStatus status = document->applyCharStyle(range->range, utf16ToUtf8(name));
    // Three outcomes: a missing style returns 0 with *success still 0, Ok returns 0 with *success
    // = 1, and another status returns its code with *success = 0. A module has to check both
    // values.
    if (status == doc::TextStatus::NoSuchStyle) return 0;
    *success = status == doc::TextStatus::Ok ? 1 : 0;
    return statusCode(status);
}

// A length of -1 means the text ends at its null byte; otherwise exactly that many bytes are
// taken, so "text" with length 2 inserts "te". The bytes go in as Latin-1, unlike style names,
// which come as UTF-16.
TextEngineErr InsertAfter(TextRangeRef ref, const char* text, int32_t length) {
    // Lengths below -1 are refused here because the cast to size_t further down would turn -2 into
    // an enormous count.
    if (!text || length < -1) return kTextBadParameter;
    if (injectedFailure("InsertAfter")) return kInjectedFaultErr;
    doc::Document* document = nullptr;
    TextRangeObject* range = nullptr;
    if (TextEngineErr err = rangeOf(ref, &document, &range)) return err;
    const std::size_t count = length == -1 ? std::strlen(text) : static_cast<std::size_t>(length);
    return statusCode(document->insertLatin1(range->range, {text, count}));
}

constexpr ATETextRangeSuite kRangeSuite = [] {
    ATETextRangeSuite s{};
    s.AddRef = guarded<AddRefRange>;
    s.Release = guarded<ReleaseRange>;
    s.SetNamedCharStyle = guarded<SetNamedCharStyle>;
    s.InsertAfter = guarded<InsertAfter>;
    return s;
}();

} // namespace

// The tables are constants with static lifetime, so the references these four accessors return
// stay valid while the program runs.
const ATEDocumentTextResourcesSuite& documentTextResourcesSuite() {
    return kResourcesSuite;
}
const ATECharStyleSuite& charStyleSuite() {
    return kStyleSuite;
}
const ATECharFeaturesSuite& charFeaturesSuite() {
    return kFeaturesSuite;
}
const ATETextRangeSuite& textRangeSuite() {
    return kRangeSuite;
}

} // namespace gw::docsuites
