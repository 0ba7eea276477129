#pragma once
// The text engine's reference-counted objects. A reference lives from its creation (count 1)
// until its last Release; a released reference is refused.

#include "host/document/document.h"
#include "host/runtime/document_suites/handle_registry.h"
#include "hostapi/types.h"

#include <string>

namespace gw::docsuites {

// Text engine results: the model's TextStatus codes (1..5) pass through; these come on top.
constexpr TextEngineErr kTextBadReference = 10; // a reference that was released or never made
constexpr TextEngineErr kTextBadParameter = 11; // a null out pointer or name
constexpr TextEngineErr kTextNoDocument = 12;   // the reference's document has been closed

struct TextResourcesObject {
    doc::Document* document = nullptr;
    int references = 1;
};

struct CharStyleObject {
    doc::Document* document = nullptr;
    std::string name; // empty: the null style
    int references = 1;
};

// Features are a value of their own until they are set into a style.
struct CharFeaturesObject {
    doc::CharFeatures features;
    int references = 1;
};

struct TextRangeObject {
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

template <class Registry, class Ref> TextEngineErr addReference(Registry& registry, Ref ref) {
    auto* object = registry.find(ref);
    if (!object) return kTextBadReference;
    ++object->references;
    return 0;
}

template <class Registry, class Ref> TextEngineErr releaseReference(Registry& registry, Ref ref) {
    auto* object = registry.find(ref);
    if (!object) return kTextBadReference;
    if (--object->references == 0) registry.dispose(ref);
    return 0;
}

} // namespace gw::docsuites
