// The text engine suites and point text, in the order measure-line artwork uses them.

#include "suite_fixture.h"

#include "host/runtime/ledger.h"

namespace gw::test {
namespace {

// Drives the text suites through their C-style tables against a host and document made anew for
// each test. Control runs from a document's text resources to named styles and their features,
// then to a point text frame and its range, and the results are read back from the document model
// as well as through the suites. The suites report failure by return code and hand results out
// through pointers, so the tests check both. Members initialise in the order written, after the
// base has built the host they acquire from.
class TextEngineTest : public SuiteTest {
  protected:
    const AIDocumentSuite& documents =
        acquire<AIDocumentSuite>(kAIDocumentSuite, kAIDocumentSuiteVersion);
    const AITextFrameSuite& frames =
        acquire<AITextFrameSuite>(kAITextFrameSuite, kAITextFrameSuiteVersion);
    const ATEDocumentTextResourcesSuite& resources = acquire<ATEDocumentTextResourcesSuite>(
        kATEDocumentTextResourcesSuite, kATEDocumentTextResourcesSuiteVersion);
    const ATECharStyleSuite& styles =
        acquire<ATECharStyleSuite>(kATECharStyleSuite, kATECharStyleSuiteVersion);
    const ATECharFeaturesSuite& features =
        acquire<ATECharFeaturesSuite>(kATECharFeaturesSuite, kATECharFeaturesSuiteVersion);
    const ATETextRangeSuite& ranges =
        acquire<ATETextRangeSuite>(kATETextRangeSuite, kATETextRangeSuiteVersion);
    doc::Document& document = open(drawing(R"(<g id="layer"><g id="group"/></g>)"));
};

TEST_F(TextEngineTest, StyledPointTextFromTheSuites) {
    TextResourcesRef text = nullptr;
    ASSERT_EQ(documents.GetDocumentTextResources(&text), kNoErr);

    CharStyleRef missing = nullptr;
    int32_t isNull = 0;
    // A name not found is no error: the call returns 0 and hands out a reference that IsNull
    // reports as null.
    ASSERT_EQ(resources.GetCharStyle(text, u"Gaugewren", &missing), 0);
    ASSERT_EQ(styles.IsNull(missing, &isNull), 0);
    EXPECT_EQ(isNull, 1);
    CharFeaturesRef none = nullptr;
    EXPECT_NE(styles.GetFeatures(missing, &none), 0); // a null style has no features

    CharStyleRef style = nullptr;
    CharFeaturesRef sized = nullptr;
    ASSERT_EQ(resources.CreateCharStyle(text, u"Gaugewren", &style), 0);
    ASSERT_EQ(styles.IsNull(style, &isNull), 0);
    EXPECT_EQ(isNull, 0);
    ASSERT_EQ(features.Initialize(&sized), 0);
    ASSERT_EQ(features.SetFontSize(sized, 8), 0);
    ASSERT_EQ(features.SetLeading(sized, 8), 0);
    ASSERT_EQ(styles.SetFeatures(style, sized), 0);
    // The refused size must leave no trace: the text made below with this style still measures 8.
    EXPECT_NE(features.SetFontSize(sized, -1), 0);

    CharStyleRef again = nullptr;
    ASSERT_EQ(resources.CreateCharStyle(text, u"Gaugewren", &again), 0);
    ASSERT_EQ(styles.IsNull(again, &isNull), 0);
    EXPECT_EQ(isNull, 1); // the name is taken

    ArtHandle frame = nullptr;
    ASSERT_EQ(frames.NewPointText(kPlaceInsideOnTop, art(document, "group"), 0, 5, 6, &frame),
              kNoErr);
    TextRangeRef range = nullptr;
    int32_t applied = 0;
    ASSERT_EQ(frames.GetTextRange(frame, &range), kNoErr);
    // The style goes on while the frame is still empty, and the text inserted afterwards must take
    // its size of 8.
    ASSERT_EQ(ranges.SetNamedCharStyle(range, u"Gaugewren", &applied), 0);
    EXPECT_EQ(applied, 1);
    // A length of -1 inserts the whole literal. Its bytes are read as Latin-1, so \xB0 arrives as
    // U+00B0, and \r stays in the contents as it is.
    ASSERT_EQ(ranges.InsertAfter(range, "50\xB0\rdX: 3 pt", -1), 0);
    // An unknown name also returns 0; only applied, which was 1 and must now become 0, tells that
    // nothing was set.
    ASSERT_EQ(ranges.SetNamedCharStyle(range, u"No Such Style", &applied), 0);
    EXPECT_EQ(applied, 0);

    const doc::Art& made = *docsuites::liveArt(frame);
    EXPECT_EQ(made.text().contents, "50\u00B0\rdX: 3 pt");
    EXPECT_FLOAT_EQ(document.fontSize(&made), 8);
    EXPECT_DOUBLE_EQ(made.text().matrix.tx, 5);
    EXPECT_DOUBLE_EQ(made.text().matrix.ty, 6);

    int32_t type = -1;
    // Starts out non-null so that the check below proves the failing call itself cleared it.
    ArtHandle path = frame;
    ASSERT_EQ(frames.GetType(frame, &type), kNoErr);
    EXPECT_EQ(type, kPointTextFrame);
    EXPECT_NE(frames.GetPathObject(frame, &path), kNoErr); // point text owns no path
    EXPECT_EQ(path, nullptr);

    // Each reference counts, in the ledger too; the last release ends it and it is refused
    // from then on.
    const int openRanges = gw::ledger().open("text range");
    // With n ranges open and one reference held, AddRef gives n + 1, the first Release n again and
    // the second n - 1, after which the range is dead.
    ASSERT_EQ(ranges.AddRef(range), 0);
    EXPECT_EQ(gw::ledger().open("text range"), openRanges + 1);
    ASSERT_EQ(ranges.Release(range), 0);
    ASSERT_EQ(ranges.Release(range), 0);
    EXPECT_EQ(gw::ledger().open("text range"), openRanges - 1);
    EXPECT_NE(ranges.InsertAfter(range, "x", -1), 0);
    EXPECT_NE(ranges.Release(range), 0);
    // References to null styles are counted like others and have to be released too.
    for (CharStyleRef ref : {missing, style, again})
        EXPECT_EQ(styles.Release(ref), 0);
    EXPECT_EQ(features.Release(sized), 0);
    EXPECT_EQ(resources.Release(text), 0);
}

TEST_F(TextEngineTest, FeaturesOfTheNormalStyleAndUnassignedSizes) {
    TextResourcesRef text = nullptr;
    CharStyleRef normal = nullptr;
    CharFeaturesRef normalFeatures = nullptr, blank = nullptr;
    ASSERT_EQ(documents.GetDocumentTextResources(&text), kNoErr);
    ASSERT_EQ(resources.GetNormalCharStyle(text, &normal), 0);
    ASSERT_EQ(styles.GetFeatures(normal, &normalFeatures), 0);
    int32_t assigned = 0;
    float size = 0;
    ASSERT_EQ(features.GetFontSize(normalFeatures, &assigned, &size), 0);
    EXPECT_EQ(assigned, 1);
    EXPECT_FLOAT_EQ(size, document.normalCharStyle().features.fontSize.value());
    ASSERT_EQ(features.Initialize(&blank), 0);
    // Asking for an unset size succeeds. assigned still holds 1 from the normal style, so the 0
    // must come from this call.
    ASSERT_EQ(features.GetFontSize(blank, &assigned, &size), 0);
    EXPECT_EQ(assigned, 0);

    // Resources of a document that has been closed answer with an error, not a crash.
    host().workspace().close(&document);
    CharStyleRef style = nullptr;
    EXPECT_NE(resources.GetCharStyle(text, u"Gaugewren", &style), 0);
    // The same call on the same reference succeeded above, so its failure here comes from closing
    // the document.
    EXPECT_NE(styles.GetFeatures(normal, &blank), 0);
}

} // namespace
} // namespace gw::test
