// The host application's suites: documents, art, paths, views, preferences, tools and more.
// Each operation's comment starts with its byte offset in the table.
#pragma once

#include "hostapi/suite.h"
#include "hostapi/types.h"

inline constexpr const char kAIPluginSuite[] = "AI Plugin Suite";
inline constexpr int32_t kAIPluginSuiteVersion = 3;
using AIPluginSuite = EmptySuite;

inline constexpr const char kAIPluginGroupSuite[] = "AI Plugin Group Suite";
inline constexpr int32_t kAIPluginGroupSuiteVersion = 4;
struct AIPluginGroupSuite {
    GW_RESERVED(15);
    // +60 the result group of a plug-in art object: the ordinary art that shows it
    HostErr (*GetPluginArtResultArt)(ArtHandle pluginArt, ArtHandle* resultGroup);
};
GW_SLOT(AIPluginGroupSuite, GetPluginArtResultArt, 60);
GW_SUITE_SIZE(AIPluginGroupSuite, 64);

inline constexpr const char kAIMdMemorySuite[] = "AI MdMemory Suite";
inline constexpr int32_t kAIMdMemorySuiteVersion = 1;
using AIMdMemorySuite = EmptySuite;

inline constexpr const char kAIRealMathSuite[] = "AI Real Math Suite";
inline constexpr int32_t kAIRealMathSuiteVersion = 1;
struct AIRealMathSuite {
    GW_RESERVED(7);
    // +28 sine of an angle in radians
    float (*RealSin)(float radians);
    // +32 cosine of an angle in radians
    float (*RealCos)(float radians);
    GW_RESERVED(1);
    // +40 degrees to radians
    float (*DegreeToRadian)(float degrees);
    // +44 radians to degrees
    float (*RadianToDegree)(float radians);
    GW_RESERVED(5);
    // +68 non-zero when the two points are exactly equal
    int32_t (*PointEqual)(const RealPoint* a, const RealPoint* b);
    GW_RESERVED(1);
    // +76 angle of the vector from a to b, radians, -pi..pi
    float (*PointAngle)(const RealPoint* a, const RealPoint* b);
    // +80 distance between a and b
    float (*PointLength)(const RealPoint* a, const RealPoint* b);
    GW_RESERVED(1);
    // +88 the point at t between a (t = 0) and b (t = 1)
    void (*PointInterpolate)(const RealPoint* a, const RealPoint* b, float t, RealPoint* result);
    GW_RESERVED(7);
    // +120 non-zero when the two artwork rectangles overlap
    int32_t (*RectOverlap)(const RealRect* a, const RealRect* b);
    GW_RESERVED(2);
    // +132 non-zero when the point lies inside the artwork rectangle
    int32_t (*PointInRect)(const RealPoint* p, const RealRect* r);
    GW_RESERVED(6);
    // +160 sets the matrix to a translation
    void (*MatrixSetTranslate)(RealMatrix* m, float tx, float ty);
};
GW_SLOT(AIRealMathSuite, RealSin, 28);
GW_SLOT(AIRealMathSuite, RealCos, 32);
GW_SLOT(AIRealMathSuite, DegreeToRadian, 40);
GW_SLOT(AIRealMathSuite, RadianToDegree, 44);
GW_SLOT(AIRealMathSuite, PointEqual, 68);
GW_SLOT(AIRealMathSuite, PointAngle, 76);
GW_SLOT(AIRealMathSuite, PointLength, 80);
GW_SLOT(AIRealMathSuite, PointInterpolate, 88);
GW_SLOT(AIRealMathSuite, RectOverlap, 120);
GW_SLOT(AIRealMathSuite, PointInRect, 132);
GW_SLOT(AIRealMathSuite, MatrixSetTranslate, 160);
GW_SUITE_SIZE(AIRealMathSuite, 164);

inline constexpr const char kAIRealBezierSuite[] = "AI Real Bezier Suite";
inline constexpr int32_t kAIRealBezierSuiteVersion = 2;
struct AIRealBezierSuite {
    GW_RESERVED(6);
    // +24 splits at t: first is 0..t, second is t..1
    void (*Divide)(const Bezier* b, float t, Bezier* first, Bezier* second);
    GW_RESERVED(1);
    // +32 arc length, accurate to about the flatness
    float (*Length)(const Bezier* b, float flatness);
};
GW_SLOT(AIRealBezierSuite, Divide, 24);
GW_SLOT(AIRealBezierSuite, Length, 32);
GW_SUITE_SIZE(AIRealBezierSuite, 36);

inline constexpr const char kAIArtSuite[] = "AI Art Suite";
inline constexpr int32_t kAIArtSuiteVersion = 15;
struct AIArtSuite {
    // +0 new art of a type, placed by paint order relative to prep
    HostErr (*NewArt)(int16_t type, int16_t paintOrder, ArtHandle prep, ArtHandle* newArt);
    // +4 removes art from its document
    HostErr (*DisposeArt)(ArtHandle art);
    GW_RESERVED(2);
    // +16 the layer's first art: its layer group
    HostErr (*GetFirstArtOfLayer)(LayerHandle layer, ArtHandle* art);
    GW_RESERVED(1);
    // +24 art type code
    HostErr (*GetArtType)(ArtHandle art, int16_t* type);
    // +28 the attributes of art masked by whichAttr
    HostErr (*GetArtUserAttr)(ArtHandle art, int32_t whichAttr, int32_t* attr);
    // +32 sets the attributes in whichAttr to attr
    HostErr (*SetArtUserAttr)(ArtHandle art, int32_t whichAttr, int32_t attr);
    // +36 parent art; null above the top
    HostErr (*GetArtParent)(ArtHandle art, ArtHandle* parent);
    // +40 first child; null when there is none
    HostErr (*GetArtFirstChild)(ArtHandle art, ArtHandle* child);
    // +44 next sibling; null ends the list
    HostErr (*GetArtSibling)(ArtHandle art, ArtHandle* sibling);
    GW_RESERVED(1);
    // +52 bounds in artwork coordinates
    HostErr (*GetArtBounds)(ArtHandle art, RealRect* bounds);
    GW_RESERVED(18);
    // +128 the art's name as 8-bit text
    HostErr (*GetArtName)(ArtHandle art, char* buffer, int32_t size);
    // +132 names the art
    HostErr (*SetArtName)(ArtHandle art, UnicodeStringHandle name);
};
GW_SLOT(AIArtSuite, NewArt, 0);
GW_SLOT(AIArtSuite, GetFirstArtOfLayer, 16);
GW_SLOT(AIArtSuite, GetArtType, 24);
GW_SLOT(AIArtSuite, GetArtUserAttr, 28);
GW_SLOT(AIArtSuite, GetArtParent, 36);
GW_SLOT(AIArtSuite, GetArtFirstChild, 40);
GW_SLOT(AIArtSuite, GetArtSibling, 44);
GW_SLOT(AIArtSuite, GetArtBounds, 52);
GW_SLOT(AIArtSuite, SetArtName, 132);
GW_SUITE_SIZE(AIArtSuite, 136);

inline constexpr const char kAIArtSetSuite[] = "AI Art Set Suite";
inline constexpr int32_t kAIArtSetSuiteVersion = 6;
struct AIArtSetSuite {
    // +0 a new, empty art set
    HostErr (*NewArtSet)(ArtSetHandle* artSet);
    // +4 disposes the set and nulls the handle
    HostErr (*DisposeArtSet)(ArtSetHandle* artSet);
    // +8 number of entries
    HostErr (*CountArtSet)(ArtSetHandle artSet, int32_t* count);
    // +12 entry by index
    HostErr (*IndexArtSet)(ArtSetHandle artSet, int32_t index, ArtHandle* art);
    GW_RESERVED(2);
    // +24 fills the set with the current document's art that matches any of the specs
    HostErr (*MatchingArtSet)(const ArtSpec* specs, int16_t numSpecs, ArtSetHandle artSet);
    GW_RESERVED(5);
    // +48 appends art
    HostErr (*AddArtToArtSet)(ArtSetHandle artSet, ArtHandle art);
};
GW_SLOT(AIArtSetSuite, NewArtSet, 0);
GW_SLOT(AIArtSetSuite, DisposeArtSet, 4);
GW_SLOT(AIArtSetSuite, CountArtSet, 8);
GW_SLOT(AIArtSetSuite, IndexArtSet, 12);
GW_SLOT(AIArtSetSuite, MatchingArtSet, 24);
GW_SLOT(AIArtSetSuite, AddArtToArtSet, 48);
GW_SUITE_SIZE(AIArtSetSuite, 52);

inline constexpr const char kAILayerSuite[] = "AI Layer Suite";
inline constexpr int32_t kAILayerSuiteVersion = 11;
struct AILayerSuite {
    GW_RESERVED(2);
    // +8 the current layer of the current document
    HostErr (*GetCurrentLayer)(LayerHandle* layer);
    // +12 makes a layer current
    HostErr (*SetCurrentLayer)(LayerHandle layer);
    GW_RESERVED(2);
    // +24 inserts a layer relative to prep (null with kPlaceAboveAll)
    HostErr (*InsertLayer)(LayerHandle prep, int16_t paintOrder, LayerHandle* layer);
    GW_RESERVED(2);
    // +36 sets the layer's title
    HostErr (*SetLayerTitle)(LayerHandle layer, UnicodeStringHandle title);
    GW_RESERVED(2);
    // +48 visible flag
    HostErr (*GetLayerVisible)(LayerHandle layer, int32_t* visible);
    // +52 sets the visible flag
    HostErr (*SetLayerVisible)(LayerHandle layer, int32_t visible);
    GW_RESERVED(2);
    // +64 editable flag (clear: locked)
    HostErr (*GetLayerEditable)(LayerHandle layer, int32_t* editable);
    // +68 sets the editable flag
    HostErr (*SetLayerEditable)(LayerHandle layer, int32_t editable);
    GW_RESERVED(6);
    // +96 the layer with a title; null when there is none
    HostErr (*GetLayerByTitle)(LayerHandle* layer, UnicodeStringHandle title);
};
GW_SLOT(AILayerSuite, GetCurrentLayer, 8);
GW_SLOT(AILayerSuite, SetCurrentLayer, 12);
GW_SLOT(AILayerSuite, InsertLayer, 24);
GW_SLOT(AILayerSuite, SetLayerTitle, 36);
GW_SLOT(AILayerSuite, GetLayerVisible, 48);
GW_SLOT(AILayerSuite, SetLayerVisible, 52);
GW_SLOT(AILayerSuite, GetLayerEditable, 64);
GW_SLOT(AILayerSuite, SetLayerEditable, 68);
GW_SLOT(AILayerSuite, GetLayerByTitle, 96);
GW_SUITE_SIZE(AILayerSuite, 100);

inline constexpr const char kAIRuntimeSuite[] = "AI Runtime Suite";
inline constexpr int32_t kAIRuntimeSuiteVersion = 7;
struct AIRuntimeSuite {
    // +0 the host's name
    HostErr (*GetAppName)(const char** name);
    // +4 the host's version as text, for example "16.0"
    HostErr (*GetAppVersion)(const char** version);
};
GW_SLOT(AIRuntimeSuite, GetAppVersion, 4);
GW_SUITE_SIZE(AIRuntimeSuite, 8);

inline constexpr const char kAIUserSuite[] = "AI User Suite";
inline constexpr int32_t kAIUserSuiteVersion = 5;
struct AIUserSuite {
    GW_RESERVED(6);
    // +24 the host's text of a number with that many decimals (length-prefixed, <= 255)
    HostErr (*NumberToText)(float value, int16_t decimals, unsigned char* text);
    // +28 the number a length-prefixed text stands for
    HostErr (*TextToNumber)(const unsigned char* text, float* value);
    // +32 the host's text of a length in points, in the document's units (length-prefixed)
    HostErr (*LengthToText)(float points, unsigned char* text);
};
GW_SLOT(AIUserSuite, NumberToText, 24);
GW_SLOT(AIUserSuite, TextToNumber, 28);
GW_SLOT(AIUserSuite, LengthToText, 32);
GW_SUITE_SIZE(AIUserSuite, 36);

inline constexpr const char kAIPathSuite[] = "AI Path Suite";
inline constexpr int32_t kAIPathSuiteVersion = 9;
struct AIPathSuite {
    // +0 number of anchors
    HostErr (*GetPathSegmentCount)(ArtHandle path, int16_t* count);
    // +4 sets the number of anchors
    HostErr (*SetPathSegmentCount)(ArtHandle path, int16_t count);
    // +8 reads count anchor records from first on
    HostErr (*GetPathSegments)(ArtHandle path, int16_t first, int16_t count, AnchorRecord* out);
    // +12 writes count anchor records from first on
    HostErr (*SetPathSegments)(ArtHandle path, int16_t first, int16_t count,
                               const AnchorRecord* records);
    GW_RESERVED(2);
    // +24 closed flag
    HostErr (*GetPathClosed)(ArtHandle path, int32_t* closed);
    // +28 sets the closed flag
    HostErr (*SetPathClosed)(ArtHandle path, int32_t closed);
    GW_RESERVED(2);
    // +40 selection state of an anchor (kAnchorNotSelected .. kBothHandlesSelected)
    HostErr (*GetPathSegmentSelected)(ArtHandle path, int16_t index, int16_t* state);
    GW_RESERVED(3);
    // +56 length of the whole path
    HostErr (*GetPathLength)(ArtHandle path, float* length, float flatness);
    // +60 segment i as a Bezier
    HostErr (*GetPathBezier)(ArtHandle path, int16_t segment, Bezier* bezier);
};
GW_SLOT(AIPathSuite, GetPathSegmentCount, 0);
GW_SLOT(AIPathSuite, SetPathSegmentCount, 4);
GW_SLOT(AIPathSuite, GetPathSegments, 8);
GW_SLOT(AIPathSuite, SetPathSegments, 12);
GW_SLOT(AIPathSuite, GetPathClosed, 24);
GW_SLOT(AIPathSuite, GetPathSegmentSelected, 40);
GW_SLOT(AIPathSuite, GetPathLength, 56);
GW_SLOT(AIPathSuite, GetPathBezier, 60);
GW_SUITE_SIZE(AIPathSuite, 64);

inline constexpr const char kAIPathStyleSuite[] = "AI Path Style Suite";
inline constexpr int32_t kAIPathStyleSuiteVersion = 11;
struct AIPathStyleSuite {
    // +0 the style of a path
    HostErr (*GetPathStyle)(ArtHandle path, PathStyle* style);
    // +4 applies a style to a path
    HostErr (*SetPathStyle)(ArtHandle path, const PathStyle* style);
    GW_RESERVED(9);
    // +44 the style new paths get
    HostErr (*GetCurrentPathStyle)(PathStyle* style);
};
GW_SLOT(AIPathStyleSuite, SetPathStyle, 4);
GW_SLOT(AIPathStyleSuite, GetCurrentPathStyle, 44);
GW_SUITE_SIZE(AIPathStyleSuite, 48);

inline constexpr const char kAIPreferenceSuite[] = "AI Preference Suite";
inline constexpr int32_t kAIPreferenceSuiteVersion = 4;
// A prefix of null (or "") names the host's own preferences. A missing key is not an error:
// the get operations then leave *value as it was.
struct AIPreferenceSuite {
    // +0 *value = the stored flag
    HostErr (*GetBooleanPreference)(const char* prefix, const char* key, int32_t* value);
    // +4 stores a flag
    HostErr (*PutBooleanPreference)(const char* prefix, const char* key, int32_t value);
    // +8 *value = the stored whole number
    HostErr (*GetIntegerPreference)(const char* prefix, const char* key, int32_t* value);
    // +12 stores a whole number
    HostErr (*PutIntegerPreference)(const char* prefix, const char* key, int32_t value);
    // +16 *value = the stored real number
    HostErr (*GetRealPreference)(const char* prefix, const char* key, double* value);
    // +20 stores a real number
    HostErr (*PutRealPreference)(const char* prefix, const char* key, double value);
    // +24 text into buffer of size bytes, NUL-terminated
    HostErr (*GetStringPreference)(const char* prefix, const char* key, char* buffer, int32_t size);
    // +28 stores NUL-terminated text
    HostErr (*PutStringPreference)(const char* prefix, const char* key, const char* value);
    // +32 *found = non-zero when any key under the prefix is stored
    HostErr (*HasPrefix)(const char* prefix, int32_t* found);
};
GW_SLOT(AIPreferenceSuite, GetBooleanPreference, 0);
GW_SLOT(AIPreferenceSuite, PutBooleanPreference, 4);
GW_SLOT(AIPreferenceSuite, GetIntegerPreference, 8);
GW_SLOT(AIPreferenceSuite, PutIntegerPreference, 12);
GW_SLOT(AIPreferenceSuite, GetRealPreference, 16);
GW_SLOT(AIPreferenceSuite, PutRealPreference, 20);
GW_SUITE_SIZE(AIPreferenceSuite, 36);

inline constexpr const char kAIDocumentSuite[] = "AI Document Suite";
inline constexpr int32_t kAIDocumentSuiteVersion = 12;
struct AIDocumentSuite {
    GW_RESERVED(4);
    // +16 ruler unit code of the current document
    HostErr (*GetDocumentRulerUnits)(int16_t* units);
    GW_RESERVED(21);
    // +104 the current document's area (its largest artboard bounds)
    HostErr (*GetDocumentMaxArtboardBounds)(RealRect* bounds);
    GW_RESERVED(29);
    // +224 the current document's text resources (a text engine reference; release it)
    HostErr (*GetDocumentTextResources)(TextResourcesRef* resources);
};
GW_SLOT(AIDocumentSuite, GetDocumentRulerUnits, 16);
GW_SLOT(AIDocumentSuite, GetDocumentMaxArtboardBounds, 104);
GW_SLOT(AIDocumentSuite, GetDocumentTextResources, 224);
GW_SUITE_SIZE(AIDocumentSuite, 228);

inline constexpr const char kAIDocumentViewSuite[] = "AI Document View Suite";
inline constexpr int32_t kAIDocumentViewSuiteVersion = 10;
struct AIDocumentViewSuite {
    // +0 the part of the artwork the view shows (null view: the first view)
    HostErr (*GetDocumentViewBounds)(DocumentViewHandle view, RealRect* bounds);
    GW_RESERVED(4);
    // +20 artwork point to view pixels; a coordinate that does not fit comes back as -32768
    HostErr (*ArtworkPointToViewPoint)(DocumentViewHandle view, const RealPoint* artPoint,
                                       ViewPoint* viewPoint);
    // +24 view pixels to artwork point
    HostErr (*ViewPointToArtworkPoint)(DocumentViewHandle view, const ViewPoint* viewPoint,
                                       RealPoint* artPoint);
    // +28 number of views of the current document
    HostErr (*CountDocumentViews)(int32_t* count);
    // +32 view n (0 is the first) of the current document
    HostErr (*GetNthDocumentView)(int32_t n, DocumentViewHandle* view);
    GW_RESERVED(13);
    // +88 grid options of the view
    HostErr (*GetDocumentViewGridOptions)(DocumentViewHandle view, int32_t* showGrid,
                                          int32_t* snapToGrid);
    GW_RESERVED(1);
    // +96 redraws an artwork area of the view
    HostErr (*SetDocumentViewInvalidDocumentRect)(DocumentViewHandle view, const RealRect* rect);
};
GW_SLOT(AIDocumentViewSuite, GetDocumentViewBounds, 0);
GW_SLOT(AIDocumentViewSuite, ArtworkPointToViewPoint, 20);
GW_SLOT(AIDocumentViewSuite, ViewPointToArtworkPoint, 24);
GW_SLOT(AIDocumentViewSuite, CountDocumentViews, 28);
GW_SLOT(AIDocumentViewSuite, GetNthDocumentView, 32);
GW_SLOT(AIDocumentViewSuite, GetDocumentViewGridOptions, 88);
GW_SLOT(AIDocumentViewSuite, SetDocumentViewInvalidDocumentRect, 96);
GW_SUITE_SIZE(AIDocumentViewSuite, 100);

inline constexpr const char kAIDocumentListSuite[] = "AI Document List Suite";
inline constexpr int32_t kAIDocumentListSuiteVersion = 6;
struct AIDocumentListSuite {
    // +0 number of open documents
    HostErr (*Count)(int32_t* count);
    // +4 document n
    HostErr (*GetNthDocument)(DocumentHandle* document, int32_t n);
};
GW_SLOT(AIDocumentListSuite, Count, 0);
GW_SUITE_SIZE(AIDocumentListSuite, 8);

inline constexpr const char kAIUndoSuite[] = "AI Undo Suite";
inline constexpr int32_t kAIUndoSuiteVersion = 5;
struct AIUndoSuite {
    GW_RESERVED(5);
    // +20 starts a new undo step: everything until the next call undoes as one
    HostErr (*SetUndoText)(const char* text);
};
GW_SLOT(AIUndoSuite, SetUndoText, 20);
GW_SUITE_SIZE(AIUndoSuite, 24);

inline constexpr const char kAIAnnotatorSuite[] = "AI Annotator Suite";
inline constexpr int32_t kAIAnnotatorSuiteVersion = 4;
struct AIAnnotatorSuite {
    // +0 adds an annotator that draws over document windows
    HostErr (*AddAnnotator)(PluginRef self, const char* name, AnnotatorHandle* annotator);
    GW_RESERVED(6);
    // +28 the host redraws that area of the view's annotations later
    HostErr (*InvalAnnotationRect)(DocumentViewHandle view, const ViewRect* rect);
};
GW_SLOT(AIAnnotatorSuite, AddAnnotator, 0);
GW_SLOT(AIAnnotatorSuite, InvalAnnotationRect, 28);
GW_SUITE_SIZE(AIAnnotatorSuite, 32);

inline constexpr const char kAIHitTestSuite[] = "AI Hit Test Suite";
inline constexpr int32_t kAIHitTestSuiteVersion = 4;
// The tolerance is the host's selection tolerance in screen pixels.
struct AIHitTestSuite {
    // +0 hit test at point over art (null: all art) with a request code; release the hit
    HostErr (*HitTest)(ArtHandle art, const RealPoint* point, int32_t request, HitHandle* hit);
    GW_RESERVED(2);
    // +12 releases a hit
    HostErr (*Release)(HitHandle hit);
    GW_RESERVED(1);
    // +20 non-zero when something was hit
    int32_t (*IsHit)(HitHandle hit);
    // +24 hit type (kAnchorHit .. kTextHit)
    int32_t (*GetType)(HitHandle hit);
    // +28 the art hit
    ArtHandle (*GetArt)(HitHandle hit);
    GW_RESERVED(1);
    // +36 the point hit
    RealPoint (*GetPoint)(HitHandle hit);
    // +40 anchor index; for a segment the anchor that ends it
    int16_t (*GetSegment)(HitHandle hit);
    // +44 curve parameter on the segment
    float (*GetT)(HitHandle hit);
};
GW_SLOT(AIHitTestSuite, HitTest, 0);
GW_SLOT(AIHitTestSuite, Release, 12);
GW_SLOT(AIHitTestSuite, IsHit, 20);
GW_SLOT(AIHitTestSuite, GetType, 24);
GW_SLOT(AIHitTestSuite, GetArt, 28);
GW_SLOT(AIHitTestSuite, GetPoint, 36);
GW_SLOT(AIHitTestSuite, GetSegment, 40);
GW_SLOT(AIHitTestSuite, GetT, 44);
GW_SUITE_SIZE(AIHitTestSuite, 48);

inline constexpr const char kAICursorSnapSuite[] = "AI Cursor Snap Suite";
inline constexpr int32_t kAICursorSnapSuiteVersion = 3;
struct AICursorSnapSuite {
    // +0 non-zero when the host's Smart Guides snapping is in effect in the view
    int32_t (*UseSmartGuides)(DocumentViewHandle view);
    // +4 removes the guide lines the plug-in installed
    HostErr (*ClearCustom)();
    GW_RESERVED(1);
    // +12 installs guide lines
    HostErr (*SetCustom)(int32_t count, const ConstraintRecord* constraints);
    // +16 snaps a point as the control string asks ("ATP v i o", "ATP i")
    HostErr (*Track)(DocumentViewHandle view, const RealPoint* source, ToolEventHandle event,
                     const char* control, RealPoint* snapped);
};
GW_SLOT(AICursorSnapSuite, UseSmartGuides, 0);
GW_SLOT(AICursorSnapSuite, ClearCustom, 4);
GW_SLOT(AICursorSnapSuite, SetCustom, 12);
GW_SLOT(AICursorSnapSuite, Track, 16);
GW_SUITE_SIZE(AICursorSnapSuite, 20);

inline constexpr const char kAIUnicodeStringSuite[] = "AI Unicode String Suite";
inline constexpr int32_t kAIUnicodeStringSuiteVersion = 6;
struct AIUnicodeStringSuite {
    // +0 a new string from 8-bit (ISO 8859-1) text
    HostErr (*NewFromLatin1)(const char* text, UnicodeStringHandle* string);
    // +4 disposes a string
    HostErr (*Dispose)(UnicodeStringHandle string);
    // +8 the string as UTF-16, NUL-terminated, into buffer of size units
    HostErr (*ToUTF16)(UnicodeStringHandle string, char16_t* buffer, int32_t size);
};
GW_SLOT(AIUnicodeStringSuite, NewFromLatin1, 0);
GW_SLOT(AIUnicodeStringSuite, Dispose, 4);
GW_SUITE_SIZE(AIUnicodeStringSuite, 12);

inline constexpr const char kAITextFrameSuite[] = "AI Text Frame Suite";
inline constexpr int32_t kAITextFrameSuiteVersion = 2;
struct AITextFrameSuite {
    // +0 new point text anchored at (x, y)
    HostErr (*NewPointText)(int16_t paintOrder, ArtHandle prep, int32_t orientation, float x,
                            float y, ArtHandle* frame);
    GW_RESERVED(3);
    // +16 kPointTextFrame, kInPathTextFrame or kOnPathTextFrame
    HostErr (*GetType)(ArtHandle frame, int32_t* type);
    GW_RESERVED(5);
    // +40 the path a frame of text in or on a path owns
    HostErr (*GetPathObject)(ArtHandle frame, ArtHandle* path);
    GW_RESERVED(2);
    // +52 the frame's text range (a text engine reference; release it)
    HostErr (*GetTextRange)(ArtHandle frame, TextRangeRef* range);
};
GW_SLOT(AITextFrameSuite, NewPointText, 0);
GW_SLOT(AITextFrameSuite, GetType, 16);
GW_SLOT(AITextFrameSuite, GetPathObject, 40);
GW_SLOT(AITextFrameSuite, GetTextRange, 52);
GW_SUITE_SIZE(AITextFrameSuite, 56);

inline constexpr const char kAIFontSuite[] = "AI Font Suite";
inline constexpr int32_t kAIFontSuiteVersion = 4;
using AIFontSuite = EmptySuite;

inline constexpr const char kAITransformArtSuite[] = "AI Transform Art Suite";
inline constexpr int32_t kAITransformArtSuiteVersion = 1;
constexpr int32_t kTransformObjects = 1;
struct AITransformArtSuite {
    // +0 transforms art by a matrix
    HostErr (*TransformArt)(ArtHandle art, const RealMatrix* matrix, float lineScale,
                            int32_t flags);
};
GW_SLOT(AITransformArtSuite, TransformArt, 0);
GW_SUITE_SIZE(AITransformArtSuite, 4);

inline constexpr const char kAIArtStyleSuite[] = "AI Art Style Suite";
inline constexpr int32_t kAIArtStyleSuiteVersion = 5;
struct AIArtStyleSuite {
    GW_RESERVED(3);
    // +12 the named graphic style of the current document; null when there is none
    HostErr (*GetArtStyleByName)(ArtStyleHandle* style, UnicodeStringHandle name,
                                 int32_t searchAll);
    GW_RESERVED(2);
    // +24 applies a graphic style to art
    HostErr (*SetArtStyle)(ArtHandle art, ArtStyleHandle style);
    GW_RESERVED(4);
    // +44 an unnamed graphic style from paint attributes
    HostErr (*CreateArtStyleFromPathStyle)(const PathStyle* style, int32_t reserved1,
                                           int32_t reserved2, ArtStyleHandle* artStyle);
    // +48 adds a style to the document's graphic styles under a name
    HostErr (*AddNamedStyle)(ArtStyleHandle style, UnicodeStringHandle name, int32_t uniquify,
                             ArtStyleHandle* namedStyle);
};
GW_SLOT(AIArtStyleSuite, GetArtStyleByName, 12);
GW_SLOT(AIArtStyleSuite, SetArtStyle, 24);
GW_SLOT(AIArtStyleSuite, CreateArtStyleFromPathStyle, 44);
GW_SLOT(AIArtStyleSuite, AddNamedStyle, 48);
GW_SUITE_SIZE(AIArtStyleSuite, 52);

inline constexpr const char kAIArtboardSuite[] = "AI Artboard Suite";
inline constexpr int32_t kAIArtboardSuiteVersion = 1;
struct AIArtboardSuite {
    GW_RESERVED(2);
    // +8 releases artboard properties
    HostErr (*DisposeArtboardProperties)(ArtboardPropertiesHandle props);
    // +12 artboard bounds
    HostErr (*GetPosition)(ArtboardPropertiesHandle props, RealRect* bounds);
    GW_RESERVED(7);
    // +44 the current document's artboard list
    HostErr (*GetArtboardList)(ArtboardListHandle* list);
    // +48 releases the list
    HostErr (*ReleaseArtboardList)(ArtboardListHandle list);
    GW_RESERVED(3);
    // +64 index of the active artboard
    HostErr (*GetActive)(ArtboardListHandle list, int32_t* index);
    GW_RESERVED(2);
    // +76 properties of artboard index
    HostErr (*GetArtboardProperties)(ArtboardListHandle list, int32_t index,
                                     ArtboardPropertiesHandle* props);
    // +80 ruler origin of the artboard
    HostErr (*GetRulerOrigin)(ArtboardPropertiesHandle props, RealPoint* origin);
};
GW_SLOT(AIArtboardSuite, DisposeArtboardProperties, 8);
GW_SLOT(AIArtboardSuite, GetPosition, 12);
GW_SLOT(AIArtboardSuite, GetArtboardList, 44);
GW_SLOT(AIArtboardSuite, ReleaseArtboardList, 48);
GW_SLOT(AIArtboardSuite, GetActive, 64);
GW_SLOT(AIArtboardSuite, GetArtboardProperties, 76);
GW_SLOT(AIArtboardSuite, GetRulerOrigin, 80);
GW_SUITE_SIZE(AIArtboardSuite, 84);

inline constexpr const char kAIMenuSuite[] = "AI Menu Suite";
inline constexpr int32_t kAIMenuSuiteVersion = 7;
using AIMenuSuite = EmptySuite;

inline constexpr const char kAIToolSuite[] = "AI Tool Suite";
inline constexpr int32_t kAIToolSuiteVersion = 11;
// Tool option bits given to AddTool.
constexpr int32_t kToolWantsToTrackCursor = 0x01;
constexpr int32_t kToolWantsBufferedDragging = 0x02;
constexpr int32_t kToolWantsAlternateSelection = 0x20;
struct AIToolSuite {
    // +0 adds a tool to the toolbox
    HostErr (*AddTool)(PluginRef self, const char* name, const ToolDescription* description,
                       int32_t options, ToolHandle* tool);
    GW_RESERVED(3);
    // +16 the tool number of a tool by name (the host's own tools included)
    HostErr (*GetToolNumberFromName)(const char* name, int32_t* number);
    GW_RESERVED(1);
    // +24 the Info panel values the tool fills, ended by -1
    HostErr (*SetToolInfoVars)(ToolHandle tool, const int32_t* infoVars);
    // +28 values for Info variables: vars ended by -1, one value each
    HostErr (*SetToolInfoVarValues)(const int32_t* infoVars, const float* values);
};
GW_SLOT(AIToolSuite, AddTool, 0);
GW_SLOT(AIToolSuite, GetToolNumberFromName, 16);
GW_SLOT(AIToolSuite, SetToolInfoVars, 24);
GW_SLOT(AIToolSuite, SetToolInfoVarValues, 28);
GW_SUITE_SIZE(AIToolSuite, 32);

inline constexpr const char kAITimerSuite[] = "AI Timer Suite";
inline constexpr int32_t kAITimerSuiteVersion = 3;
struct AITimerSuite {
    // +0 adds a timer firing every period ticks (1/60 s); active from then on
    HostErr (*AddTimer)(PluginRef self, const char* name, int32_t period, TimerHandle* timer);
    GW_RESERVED(1);
    // +8 switches the timer on or off
    HostErr (*SetTimerActive)(TimerHandle timer, int32_t active);
};
GW_SLOT(AITimerSuite, AddTimer, 0);
GW_SLOT(AITimerSuite, SetTimerActive, 8);
GW_SUITE_SIZE(AITimerSuite, 12);

inline constexpr const char kAINotifierSuite[] = "AI Notifier Suite";
inline constexpr int32_t kAINotifierSuiteVersion = 2;
struct AINotifierSuite {
    // +0 listens to a host notifier under a name of the plug-in's own
    HostErr (*AddNotifier)(PluginRef self, const char* name, const char* type,
                           NotifierHandle* notifier);
    GW_RESERVED(7);
    // +32 sends a notification to everybody listening to type
    HostErr (*Notify)(const char* type, void* notifyData);
};
GW_SLOT(AINotifierSuite, AddNotifier, 0);
GW_SLOT(AINotifierSuite, Notify, 32);
GW_SUITE_SIZE(AINotifierSuite, 36);
