// Measurements turned into ordinary document artwork: on a layer of the module's own, a group
// for each with the measure line, two arrowheads and a point-text label, painted with a graphic
// style and a character style the module adds to the document when they are missing.
#include "artwork/measure_art.h"

#include "artwork/text_refs.h"
#include "display/format.h"
#include "display/text_buffer.h"
#include "geometry/measure_line.h"
#include "shell/measurement_list.h"
#include "shell/suites.h"
#include "shell/unicode_names.h"

namespace {

// The layer, the graphic style and the character style all go by this name.
constexpr char kArtName[] = "Gaugewren";
constexpr char kGroupPrefix[] = "Gaugewren ";
constexpr char kLineName[] = "Measure Line";
constexpr char kStartArrowName[] = "Arrowhead Start";
constexpr char kEndArrowName[] = "Arrowhead End";
constexpr char kResourceChangedNotifier[] = "AI ATE Document Resource Changed Notifier";

constexpr RealPoint kArrowWing{7.5f, 1.5f};
constexpr RealPoint kArrowControl{4.75f, 0.25f};
constexpr float kLabelFontSize = 8.0f;
constexpr float kLabelLeading = 8.0f;
constexpr float kLineWidth = 0.25f;
constexpr float kMiterLimit = 4.0f;
constexpr float kResolution = 800.0f;
constexpr int32_t kHorizontalText = 0;
constexpr int32_t kNameUnits = 32;
// Every readout line with a carriage return after it but the last, and the terminator.
constexpr int32_t kLabelTextBytes = kReadoutLines * kReadoutLineBytes;

constexpr char kDeltaSign = char(0xBC);

struct LayerStates {
    int32_t editable;
    int32_t visible;
};

// What one conversion works with.
struct ArtTargets {
    ArtHandle layerArt;
    ArtStyleHandle lineStyle;
    const char16_t* charStyleName;
    float fontSize;
};

bool SuitesPresent() {
    return sUndo && sLayer && sArt && sArtStyle && sPath && sMath && sTransformArt && sTextFrame &&
           sDocument && sUnicodeString && sNotifier && sDocumentTextResources && sCharStyle &&
           sCharFeatures && sTextRange;
}

// A failed creation leaves its object out; the first such failure is what the user hears of.
bool Created(HostErr status, const void* art, HostErr* artError) {
    if (status == kNoErr && art) return true;
    if (*artError == kNoErr) *artError = status != kNoErr ? status : kBadParameterErr;
    return false;
}

// The module's layer, found or inserted above all layers, made editable and visible for the
// conversion. A new layer is to end up locked.
LayerHandle OpenArtLayer(LayerStates* states) {
    LayerHandle layer = nullptr;
    WithUnicodeName(kArtName, [&layer](UnicodeStringHandle title) {
        return sLayer->GetLayerByTitle(&layer, title);
    });
    if (layer) {
        sLayer->GetLayerEditable(layer, &states->editable);
        sLayer->GetLayerVisible(layer, &states->visible);
        sLayer->SetLayerEditable(layer, 1);
        sLayer->SetLayerVisible(layer, 1);
        return layer;
    }
    sLayer->InsertLayer(nullptr, kPlaceAboveAll, &layer);
    if (layer) {
        WithUnicodeName(kArtName, [layer](UnicodeStringHandle title) {
            return sLayer->SetLayerTitle(layer, title);
        });
    }
    *states = {0, 1};
    return layer;
}

HostErr RestoreLayers(LayerHandle layer, const LayerStates& states, LayerHandle current) {
    HostErr status = kNoErr;
    if (layer) {
        status = sLayer->SetLayerEditable(layer, states.editable);
        status = sLayer->SetLayerVisible(layer, states.visible);
    }
    if (current) status = sLayer->SetCurrentLayer(current);
    return status;
}

// A black hairline without fill, printed over what lies below.
PathStyle MeasureLinePaint() {
    PathStyle paint{};
    paint.fillPaint = 0;
    paint.strokePaint = 1;
    paint.stroke.color.kind = kGrayColor;
    paint.stroke.color.gray = 1.0f;
    paint.stroke.overprint = 1;
    paint.stroke.width = kLineWidth;
    paint.stroke.dashCount = 0;
    paint.stroke.cap = 0;
    paint.stroke.join = 0;
    paint.stroke.miterLimit = kMiterLimit;
    paint.clip = 0;
    paint.lockClip = 0;
    paint.evenOdd = 0;
    paint.resolution = kResolution;
    return paint;
}

ArtStyleHandle FindOrAddGraphicStyle() {
    ArtStyleHandle style = nullptr;
    WithUnicodeName(kArtName, [&style](UnicodeStringHandle name) {
        sArtStyle->GetArtStyleByName(&style, name, 1);
        if (style) return kNoErr;
        const PathStyle paint = MeasureLinePaint();
        ArtStyleHandle unnamed = nullptr;
        sArtStyle->CreateArtStyleFromPathStyle(&paint, 0, 0, &unnamed);
        return sArtStyle->AddNamedStyle(unnamed, name, 1, &style);
    });
    return style;
}

// 8 pt on 8 pt, and nothing else, so the label takes the rest from the document.
void GiveLabelFeatures(CharStyleRef style, TextCalls* calls) {
    TextRef<CharFeaturesRef> features;
    calls->Run([&] { return sCharFeatures->Initialize(features.Receive()); });
    calls->Run([&] { return sCharFeatures->SetFontSize(features.Get(), kLabelFontSize); });
    calls->Run([&] { return sCharFeatures->SetLeading(features.Get(), kLabelLeading); });
    calls->Run([&] { return sCharStyle->SetFeatures(style, features.Get()); });
}

// The font size a style gives; assigned is zero when the style leaves it to the document.
float StyleFontSize(CharStyleRef style, int32_t* assigned, TextCalls* calls) {
    TextRef<CharFeaturesRef> features;
    float size = 0.0f;
    *assigned = 0;
    calls->Run([&] { return sCharStyle->GetFeatures(style, features.Receive()); });
    calls->Run([&] { return sCharFeatures->GetFontSize(features.Get(), assigned, &size); });
    return size;
}

// Finds or makes the label's character style; the result is the font size its labels will
// have, which places them.
float PrepareCharStyle(const char16_t* name, TextCalls* calls) {
    float fontSize = kLabelFontSize;
    TextRef<TextResourcesRef> resources;
    sDocument->GetDocumentTextResources(resources.Receive());
    TextRef<CharStyleRef> style;
    int32_t isNull = 1;
    calls->Run([&] {
        return sDocumentTextResources->GetCharStyle(resources.Get(), name, style.Receive());
    });
    calls->Run([&] { return sCharStyle->IsNull(style.Get(), &isNull); });
    if (calls->Failed()) return fontSize;

    if (isNull) {
        TextRef<CharStyleRef> created;
        int32_t createdNull = 1;
        calls->Run([&] {
            return sDocumentTextResources->CreateCharStyle(resources.Get(), name,
                                                           created.Receive());
        });
        calls->Run([&] { return sCharStyle->IsNull(created.Get(), &createdNull); });
        if (!createdNull) GiveLabelFeatures(created.Get(), calls);
        sNotifier->Notify(kResourceChangedNotifier, nullptr);
        return fontSize;
    }

    int32_t assigned = 0;
    const float size = StyleFontSize(style.Get(), &assigned, calls);
    if (assigned) return size;
    TextRef<CharStyleRef> normal;
    calls->Run([&] {
        return sDocumentTextResources->GetNormalCharStyle(resources.Get(), normal.Receive());
    });
    const float normalSize = StyleFontSize(normal.Get(), &assigned, calls);
    return calls->Failed() ? fontSize : normalSize;
}

// The readout's lines joined by carriage returns. Lines past the count are left-overs of an
// earlier readout and never show; with offsets shown, the delta sign becomes a plain "d".
void LabelText(const ReadoutText& readout, char* out) {
    const bool offsets = (globals->settings.annot_fields & (kFieldDeltaX | kFieldDeltaY)) != 0;
    const int32_t count = readout.count < kReadoutLines ? readout.count : kReadoutLines;
    int32_t n = 0;
    for (int32_t j = 0; j < count; ++j) {
        if (j > 0) out[n++] = '\r';
        for (const char* c = readout.lines[j]; *c && c < readout.lines[j] + kReadoutLineBytes - 1;
             ++c)
            out[n++] = offsets && *c == kDeltaSign ? 'd' : *c;
    }
    out[n] = '\0';
}

AnchorRecord CornerAt(RealPoint p) {
    return {p, p, p, 1};
}

void MakePath(ArtHandle group, const char* name, const AnchorRecord* anchors, int16_t count,
              ArtStyleHandle style, HostErr* artError) {
    ArtHandle path = nullptr;
    const HostErr made = sArt->NewArt(kPathArt, kPlaceInsideOnTop, group, &path);
    if (!Created(made, path, artError)) return;
    NameArt(path, name);
    sPath->SetPathSegmentCount(path, count);
    sPath->SetPathSegments(path, 0, count, anchors);
    sArtStyle->SetArtStyle(path, style);
}

// Point text made at the origin, filled, then moved beside the measurement by its bounds.
void MakeLabel(int32_t k, ArtHandle group, const ArtTargets& targets, TextCalls* calls,
               HostErr* artError) {
    ArtHandle frame = nullptr;
    const HostErr made =
        sTextFrame->NewPointText(kPlaceInsideOnTop, group, kHorizontalText, 0.0f, 0.0f, &frame);
    if (!Created(made, frame, artError)) return;
    TextRef<TextRangeRef> range;
    sTextFrame->GetTextRange(frame, range.Receive());
    int32_t applied = 0;
    calls->Run([&] {
        return sTextRange->SetNamedCharStyle(range.Get(), targets.charStyleName, &applied);
    });
    char text[kLabelTextBytes];
    LabelText(globals->measurements[k].text, text);
    calls->Run([&] { return sTextRange->InsertAfter(range.Get(), text, -1); });
    if (calls->Failed()) return;

    RealRect bounds{};
    sArt->GetArtBounds(frame, &bounds);
    RealPoint position{};
    LabelPosition(k, targets.fontSize, &bounds, &position);
    RealMatrix move{};
    sMath->MatrixSetTranslate(&move, position.x, position.y);
    sTransformArt->TransformArt(frame, &move, 1.0f, kTransformObjects);
}

void MakeMeasureGroup(int32_t k, const ArtTargets& targets, TextCalls* calls, HostErr* artError) {
    const Measurement& m = globals->measurements[k];
    ArtHandle group = nullptr;
    const HostErr made = sArt->NewArt(kGroupArt, kPlaceInsideOnBottom, targets.layerArt, &group);
    if (!Created(made, group, artError)) return;
    char name[kTextBytes];
    char distance[kTextBytes];
    FormatLength(sMath->PointLength(&m.start, &m.end), distance);
    CopyText(name, kGroupPrefix);
    AppendText(name, distance);
    NameArt(group, name);

    const AnchorRecord line[2] = {CornerAt(m.start), CornerAt(m.end)};
    MakePath(group, kLineName, line, 2, targets.lineStyle, artError);
    AnchorRecord startArrow[3];
    AnchorRecord endArrow[3];
    ArrowheadAnchors(m.start, m.end, kArrowWing, kArrowControl, startArrow, endArrow);
    MakePath(group, kStartArrowName, startArrow, 3, targets.lineStyle, artError);
    MakePath(group, kEndArrowName, endArrow, 3, targets.lineStyle, artError);
    MakeLabel(k, group, targets, calls, artError);
}

} // namespace

HostErr CreateMeasureArt() {
    if (!SuitesPresent()) return kNoErr;
    LayerHandle current = nullptr;
    sLayer->GetCurrentLayer(&current);
    sUndo->SetUndoText(nullptr);

    LayerStates states{};
    const LayerHandle layer = OpenArtLayer(&states);
    char16_t charStyleName[kNameUnits];
    Utf16Name(kArtName, charStyleName, kNameUnits);
    ArtTargets targets{nullptr, FindOrAddGraphicStyle(), charStyleName, kLabelFontSize};
    TextCalls calls;
    targets.fontSize = PrepareCharStyle(charStyleName, &calls);
    if (layer) sArt->GetFirstArtOfLayer(layer, &targets.layerArt);

    // A text-engine failure ends the conversion; the art made so far stays.
    HostErr artError = kNoErr;
    for (int32_t k = 0; k < globals->measure_count && !calls.Failed(); ++k)
        MakeMeasureGroup(k, targets, &calls, &artError);

    const HostErr restored = RestoreLayers(layer, states, current);
    // Cleared whatever failed: measurements left on screen would be made into art again.
    ClearMeasurements();
    if (calls.Failed()) return calls.Error();
    if (artError != kNoErr) return artError;
    return restored;
}
