// AI Art Set Suite: lists of art the module builds for one operation and disposes of in it.

#include "host/runtime/document_suites/document_access.h"
#include "host/runtime/document_suites/document_index.h"
#include "host/runtime/document_suites/document_suites.h"
#include "host/runtime/document_suites/handle_registry.h"
#include "host/runtime/ledger.h"
#include "host/runtime/suite_guard.h"

#include <vector>

namespace gw::docsuites {

namespace {

// Both ledger calls in this file must use this same text, so that a set's opening and closing are
// booked under one kind.
constexpr const char* kArtSetKind = "art set";

struct ArtSet {
    // Handles in the order they were put in. Nothing here takes one out when its art is removed,
    // so an entry can outlive its art's place in the tree.
    std::vector<ArtHandle> arts;
};

// The module asks for the same matching art on every cursor move; the answer holds until art
// comes, goes or changes its attributes (an edit of a path's geometry leaves it), so the last few
// answers are kept rather than walking the tree each time.
struct MatchAnswer {
    // An answer is used only while both this serial and the version equal the document's own.
    uint32_t document = 0;
    uint64_t version = 0;
    std::vector<doc::MatchSpec> specs;
    std::vector<ArtHandle> arts;
};

// The answer built earliest goes first: with A, B, C and D kept, a request for E drops A, even if
// A was used a moment ago, since a hit does not move an answer.
constexpr std::size_t kKeptAnswers = 4;

std::vector<MatchAnswer>& keptAnswers() {
    static std::vector<MatchAnswer> answers;
    return answers;
}

// The reference points into the kept list and holds only until the next call, which may erase or
// add answers; a caller that needs the arts for longer must copy them.
const std::vector<ArtHandle>& matching(const doc::Document& document,
                                       const std::vector<doc::MatchSpec>& specs) {
    // Outdated answers go first, so the search below cannot hit one. Answers for another document
    // go too, so switching between two documents rebuilds them on each switch.
    std::vector<MatchAnswer>& answers = keptAnswers();
    std::erase_if(answers, [&](const MatchAnswer& answer) {
        return answer.document != document.serial() || answer.version != document.matchVersion();
    });
    // Specs are compared in order, so the same specs listed in another order count as a new
    // question.
    for (const MatchAnswer& answer : answers)
        if (answer.specs == specs) return answer.arts;
    if (answers.size() == kKeptAnswers) answers.erase(answers.begin());
    MatchAnswer& answer = answers.emplace_back();
    answer.document = document.serial();
    answer.version = document.matchVersion();
    answer.specs = specs;
    for (const doc::Art* art : document.matchArt(specs))
        answer.arts.push_back(handleOf(art));
    return answer.arts;
}

HandleRegistry<ArtSet, ArtSetHandle>& sets() {
    static HandleRegistry<ArtSet, ArtSetHandle> registry;
    return registry;
}

ArtSet* liveSet(ArtSetHandle handle) {
    return sets().find(handle);
}

HostErr NewArtSet(ArtSetHandle* artSet) {
    if (!artSet) return kBadParameterErr;
    *artSet = nullptr; // stays null when create() throws
    *artSet = sets().create();
    // Booked after create() has returned, so a throw there leaves no entry without a set.
    ledger().opened(kArtSetKind);
    return kNoErr;
}

HostErr DisposeArtSet(ArtSetHandle* artSet) {
    // Takes the handle's address so that the module's own variable can be nulled. A refused handle
    // is left as it was and books nothing as closed.
    if (!artSet || !sets().dispose(*artSet)) return kBadParameterErr;
    *artSet = nullptr;
    ledger().closed(kArtSetKind);
    return kNoErr;
}

HostErr CountArtSet(ArtSetHandle handle, int32_t* count) {
    if (!count) return kBadParameterErr;
    *count = 0;
    ArtSet* set = liveSet(handle);
    if (!set) return kBadParameterErr;
    *count = static_cast<int32_t>(set->arts.size());
    return kNoErr;
}

HostErr IndexArtSet(ArtSetHandle handle, int32_t index, ArtHandle* art) {
    if (!art) return kBadParameterErr;
    *art = nullptr;
    ArtSet* set = liveSet(handle);
    // With three arts the indexes 0 to 2 are accepted; 3 and -1 are refused, and the module reads
    // back null.
    if (!set || index < 0 || static_cast<std::size_t>(index) >= set->arts.size())
        return kBadParameterErr;
    *art = set->arts[static_cast<std::size_t>(index)];
    return kNoErr;
}

// Replaces what the set held, including art added by AddArtToArtSet. The checks come before the
// assignment, so a refused call leaves the old contents in place.
HostErr MatchingArtSet(const ArtSpec* specs, int16_t numSpecs, ArtSetHandle handle) {
    ArtSet* set = liveSet(handle);
    if (!set || !specs || numSpecs <= 0) return kBadParameterErr;
    doc::Document* document = currentDocument();
    if (!document) return kNoDocumentErr;
    std::vector<doc::MatchSpec> wanted;
    wanted.reserve(static_cast<std::size_t>(numSpecs));
    for (int16_t i = 0; i < numSpecs; ++i)
        wanted.push_back({specs[i].type, static_cast<uint32_t>(specs[i].whichAttr),
                          static_cast<uint32_t>(specs[i].attr)});
    // Copies out of the kept answer, so art added to this set later does not leak into the answer
    // other sets will get.
    set->arts = matching(*document, wanted);
    return kNoErr;
}

HostErr AddArtToArtSet(ArtSetHandle handle, ArtHandle art) {
    ArtSet* set = liveSet(handle);
    if (!set) return kBadParameterErr;
    if (!liveNode(art)) return refusal();
    // No check for duplicates: the same art added twice is counted twice and found at two indexes.
    set->arts.push_back(art);
    return kNoErr;
}

// The table starts zeroed, so an entry of the suite that is not assigned here is null. Each
// assigned one goes through guarded, not straight to the function.
constexpr AIArtSetSuite kSuite = [] {
    AIArtSetSuite s{};
    s.NewArtSet = guarded<NewArtSet>;
    s.DisposeArtSet = guarded<DisposeArtSet>;
    s.CountArtSet = guarded<CountArtSet>;
    s.IndexArtSet = guarded<IndexArtSet>;
    s.MatchingArtSet = guarded<MatchingArtSet>;
    s.AddArtToArtSet = guarded<AddArtToArtSet>;
    return s;
}();

} // namespace

// Asks the kept questions again, so that the answers are ready before the module needs them. Those
// still current are found and cost no walk of the tree.
void prepareMatchingArt(const doc::Document& document) {
    // The specs are copied out first because matching() erases from and adds to the very list they
    // come from; calling it inside the loop below would invalidate the iteration.
    std::vector<std::vector<doc::MatchSpec>> asked;
    for (const MatchAnswer& answer : keptAnswers())
        asked.push_back(answer.specs);
    for (const auto& specs : asked)
        matching(document, specs);
}

const AIArtSetSuite& artSetSuite() {
    return kSuite;
}

} // namespace gw::docsuites
