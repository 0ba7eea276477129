// The host's text engine suites. Most serve only the text wrapper classes; the ones below carry
// the operations measure-line artwork needs. Every text engine reference is counted: AddRef and
// Release sit at +0 and +4 of each suite that hands one out. Names pass as UTF-16 texts.
#pragma once

#include "hostapi/suite.h"
#include "hostapi/types.h"

inline constexpr const char kATEDocumentTextResourcesSuite[] = "ATE DocumentTextResources Suite";
inline constexpr int32_t kATEDocumentTextResourcesSuiteVersion = 101;
struct ATEDocumentTextResourcesSuite {
    // +0 adds a reference
    TextEngineErr (*AddRef)(TextResourcesRef resources);
    // +4 drops a reference; the last one frees the resources
    TextEngineErr (*Release)(TextResourcesRef resources);
    GW_RESERVED(16);
    // +72 character style by name; a null style when there is none
    TextEngineErr (*GetCharStyle)(TextResourcesRef resources, const char16_t* name,
                                  CharStyleRef* style);
    GW_RESERVED(1);
    // +80 the document's normal character style
    TextEngineErr (*GetNormalCharStyle)(TextResourcesRef resources, CharStyleRef* style);
    GW_RESERVED(3);
    // +96 creates a character style by name; a null style when the name is taken
    TextEngineErr (*CreateCharStyle)(TextResourcesRef resources, const char16_t* name,
                                     CharStyleRef* style);
};
GW_SLOT(ATEDocumentTextResourcesSuite, GetCharStyle, 72);
GW_SLOT(ATEDocumentTextResourcesSuite, GetNormalCharStyle, 80);
GW_SLOT(ATEDocumentTextResourcesSuite, CreateCharStyle, 96);
GW_SUITE_SIZE(ATEDocumentTextResourcesSuite, 100);

inline constexpr const char kATECharStyleSuite[] = "ATE CharStyle Suite";
inline constexpr int32_t kATECharStyleSuiteVersion = 1;
struct ATECharStyleSuite {
    // +0 adds a reference
    TextEngineErr (*AddRef)(CharStyleRef style);
    // +4 drops a reference; the last one frees the style
    TextEngineErr (*Release)(CharStyleRef style);
    // +8 *isNull non-zero for a null style
    TextEngineErr (*IsNull)(CharStyleRef style, int32_t* isNull);
    GW_RESERVED(5);
    // +32 the style's features
    TextEngineErr (*GetFeatures)(CharStyleRef style, CharFeaturesRef* features);
    // +36 replaces the style's features
    TextEngineErr (*SetFeatures)(CharStyleRef style, CharFeaturesRef features);
};
GW_SLOT(ATECharStyleSuite, IsNull, 8);
GW_SLOT(ATECharStyleSuite, GetFeatures, 32);
GW_SLOT(ATECharStyleSuite, SetFeatures, 36);
GW_SUITE_SIZE(ATECharStyleSuite, 40);

inline constexpr const char kATECharFeaturesSuite[] = "ATE CharFeatures Suite";
inline constexpr int32_t kATECharFeaturesSuiteVersion = 101;
struct ATECharFeaturesSuite {
    // +0 adds a reference
    TextEngineErr (*AddRef)(CharFeaturesRef features);
    // +4 drops a reference; the last one frees the features
    TextEngineErr (*Release)(CharFeaturesRef features);
    GW_RESERVED(1);
    // +12 new features with nothing assigned
    TextEngineErr (*Initialize)(CharFeaturesRef* features);
    GW_RESERVED(2);
    // +24 font size in points; *isAssigned zero when the features leave it open
    TextEngineErr (*GetFontSize)(CharFeaturesRef features, int32_t* isAssigned, float* size);
    GW_RESERVED(63);
    // +280 assigns the font size in points
    TextEngineErr (*SetFontSize)(CharFeaturesRef features, float size);
    GW_RESERVED(3);
    // +296 assigns the leading in points
    TextEngineErr (*SetLeading)(CharFeaturesRef features, float leading);
};
GW_SLOT(ATECharFeaturesSuite, Initialize, 12);
GW_SLOT(ATECharFeaturesSuite, GetFontSize, 24);
GW_SLOT(ATECharFeaturesSuite, SetFontSize, 280);
GW_SLOT(ATECharFeaturesSuite, SetLeading, 296);
GW_SUITE_SIZE(ATECharFeaturesSuite, 300);

inline constexpr const char kATETextRangeSuite[] = "ATE TextRange Suite";
inline constexpr int32_t kATETextRangeSuiteVersion = 1;
struct ATETextRangeSuite {
    // +0 adds a reference
    TextEngineErr (*AddRef)(TextRangeRef range);
    // +4 drops a reference; the last one frees the range
    TextEngineErr (*Release)(TextRangeRef range);
    GW_RESERVED(16);
    // +72 applies a character style by name
    TextEngineErr (*SetNamedCharStyle)(TextRangeRef range, const char16_t* name, int32_t* success);
    GW_RESERVED(21);
    // +160 inserts 8-bit text after the range (length -1: up to the NUL)
    TextEngineErr (*InsertAfter)(TextRangeRef range, const char* text, int32_t length);
};
GW_SLOT(ATETextRangeSuite, SetNamedCharStyle, 72);
GW_SLOT(ATETextRangeSuite, InsertAfter, 160);
GW_SUITE_SIZE(ATETextRangeSuite, 164);
