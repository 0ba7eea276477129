#include "shell/plugin_globals.h"
#include "shell/suites.h"
#include "snapping/snapping.h"

namespace {

bool HasAttribute(ArtHandle art, int32_t attribute) {
    int32_t value = 0;
    sArt->GetArtUserAttr(art, attribute, &value);
    return value != 0;
}

void AddPathsAmongChildren(ArtHandle container, ArtSetHandle set) {
    ArtHandle child = nullptr;
    sArt->GetArtFirstChild(container, &child);
    while (child) {
        const int16_t type = ArtTypeOf(child);
        if (type == kPathArt) {
            if (!HasAttribute(child, kArtLocked) && !HasAttribute(child, kArtHidden))
                sArtSet->AddArtToArtSet(set, child);
        } else if (type == kPluginArt) {
            AddPluginArtPaths(child, set);
        } else {
            // Groups are entered whatever their own state; only paths are judged.
            AddPathsAmongChildren(child, set);
        }
        ArtHandle next = nullptr;
        sArt->GetArtSibling(child, &next);
        child = next;
    }
}

bool CandidateSuitesPresent() {
    return sArt && sArtSet;
}

} // namespace

void AddPluginArtPaths(ArtHandle art, ArtSetHandle set) {
    if (!CandidateSuitesPresent() || !sPluginGroup) return;
    ArtHandle resultGroup = nullptr;
    sPluginGroup->GetPluginArtResultArt(art, &resultGroup);
    if (resultGroup) AddPathsAmongChildren(resultGroup, set);
}

void AddChildPaths(ArtHandle container, ArtSetHandle set) {
    if (CandidateSuitesPresent()) AddPathsAmongChildren(container, set);
}

void CollectSelectedCandidates() {
    globals->candidateSet = nullptr;
    globals->candidateCount = 0;
    if (!CandidateSuitesPresent()) return;
    if (sArtSet->NewArtSet(&globals->candidateSet) != kNoErr) {
        globals->candidateSet = nullptr;
        return;
    }
    const ArtSpec selected{kAnyArt, kArtSelected, kArtSelected};
    sArtSet->MatchingArtSet(&selected, 1, globals->candidateSet);
    int32_t count = 0;
    sArtSet->CountArtSet(globals->candidateSet, &count);
    for (int32_t i = 0; i < count; ++i) {
        ArtHandle art = nullptr;
        if (sArtSet->IndexArtSet(globals->candidateSet, i, &art) == kNoErr && art &&
            ArtTypeOf(art) == kPluginArt)
            AddPluginArtPaths(art, globals->candidateSet);
    }
    sArtSet->CountArtSet(globals->candidateSet, &count);
    globals->candidateCount = count;
}

int32_t CollectVisibleCandidates(ArtSetHandle set) {
    if (!CandidateSuitesPresent()) return 0;
    const ArtSpec unlocked{kAnyArt, kArtLocked, 0};
    sArtSet->MatchingArtSet(&unlocked, 1, set);
    int32_t count = 0;
    sArtSet->CountArtSet(set, &count);
    for (int32_t i = 0; i < count; ++i) {
        ArtHandle art = nullptr;
        if (sArtSet->IndexArtSet(set, i, &art) != kNoErr || !art) continue;
        const int16_t type = ArtTypeOf(art);
        if (type == kPluginArt) {
            AddPluginArtPaths(art, set);
        } else if (type == kTextFrameArt && sTextFrame) {
            int32_t frameType = kPointTextFrame;
            sTextFrame->GetType(art, &frameType);
            if (frameType == kInPathTextFrame || frameType == kOnPathTextFrame) {
                ArtHandle path = nullptr;
                sTextFrame->GetPathObject(art, &path);
                if (path) sArtSet->AddArtToArtSet(set, path);
            }
        }
    }
    sArtSet->CountArtSet(set, &count);
    return count;
}

bool IsVisibleCandidatePath(ArtHandle art) {
    if (!IsPathArt(art)) return false;
    for (ArtHandle node = art; node;) {
        if (HasAttribute(node, kArtLocked) || HasAttribute(node, kArtHidden)) return false;
        ArtHandle parent = nullptr;
        sArt->GetArtParent(node, &parent);
        node = parent;
    }
    return true;
}
