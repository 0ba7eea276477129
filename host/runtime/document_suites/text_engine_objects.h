#pragma once
// The text engine's reference-counted objects. A reference lives from its creation (count 1)
// until its last Release; a released reference is refused. Every reference handed out counts in
// the handle ledger until it is released, so one a module forgets shows as a leak.

#include "host/document/document.h"
#include "host/runtime/document_suites/handle_registry.h"
#include "host/runtime/ledger.h"
#include "hostapi/types.h"

#include <string>
#include <utility>

namespace gw::docsuites {

// Text engine results: the model's TextStatus codes (1..5) pass through; these come on top.
constexpr TextEngineErr kTextBadReference = 10; // a reference that was released or never made
constexpr TextEngineErr kTextBadParameter = 11; // a null out pointer or name
constexpr TextEngineErr kTextNoDocument = 12;   // the reference's document has been closed

struct TextResourcesObject {
    static constexpr const char* kKind = "text resources";
    doc::Document* document = nullptr;
    int references = 1;
};

struct CharStyleObject {
    static constexpr const char* kKind = "character style";
    doc::Document* document = nullptr;
    std::string name; // empty: the null style
    int references = 1;
};

// Features are a value of their own until they are set into a style.
struct CharFeaturesObject {
    static constexpr const char* kKind = "character features";
    doc::CharFeatures features;
    int references = 1;
};

struct TextRangeObject {
    static constexpr const char* kKind = "text range";
    doc::Document* document = nullptr;
    doc::TextRange range;
    int references = 1;
};

HandleRegistry<TextResourcesObject, TextResourcesRef>& textResourcesObjects();
HandleRegistry<CharStyleObject, CharStyleRef>& charStyleObjects();
HandleRegistry<CharFeaturesObject, CharFeaturesRef>& charFeaturesObjects();
HandleRegistry<TextRangeObject, TextRangeRef>& textRangeObjects();

// The object's document when it is still open; null when it has been closed.
doc::Document* openDocument(doc::Document* document);

// A new object with its first reference.
template <class Object, class Ref>
Ref newReference(HandleRegistry<Object, Ref>& registry, Object object = {}) {
    ledger().opened(Object::kKind);
    return registry.create(std::move(object));
}

template <class Object, class Ref>
TextEngineErr addReference(HandleRegistry<Object, Ref>& registry, Ref ref) {
    Object* object = registry.find(ref);
    if (!object) return kTextBadReference;
    ++object->references;
    ledger().opened(Object::kKind);
    return 0;
}

template <class Object, class Ref>
TextEngineErr releaseReference(HandleRegistry<Object, Ref>& registry, Ref ref) {
    Object* object = registry.find(ref);
    if (!object) return kTextBadReference;
    ledger().closed(Object::kKind);
    if (--object->references == 0) registry.dispose(ref);
    return 0;
}

} // namespace gw::docsuites
