// The packer refuses a broken resource source with its file, line and what is wrong, and
// leaves no archive behind that the build would take as up to date.

#include "module_file_fixture.h"

#include <QProcess>
#include <QStringList>

#include <utility>

namespace gw::resources::testing {
namespace {

// A complete property list for the cases whose fault lies elsewhere. It includes the 'wx86' entry
// point, without which a module is refused.
const char* const kPropertyList = "property ADBE kind 0 SPEA\n"
                                  "property ADBE ivrs 0 2\n"
                                  "property ADBE wx86 0 \"PluginMain\"\n"
                                  "property ADBE pinm 0 \"Test\"\n";

const char* const kDialogHead = "title \"Test\"\nsize 100 50\nfont \"Tahoma\" 9\n";

// The sources are written to the scratch folder and handed to the packer in the order listed. That
// order matters for SameResourceTwice, where the second file is the one to be blamed.
struct PackCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> sources; // file name, text
    const char* error;                                        // expected in the packer's message
};

// Each row ends in a newline. The cases with one bad row add 31 good ones, which makes 32, so the
// number of rows is not a second fault.
std::string cursorRows(int count, const std::string& row) {
    std::string rows;
    for (int i = 0; i < count; ++i)
        rows += row + "\n";
    return rows;
}

const std::string kBlankRow = "|" + std::string(32, ' ') + "|";

const PackCase kPackCases[] = {
    {"UnknownItemKind",
     {{"100-test.dlg", std::string(kDialogHead) + "item 1 knob \"Volume\" 1 2 3 4\n"}},
     "100-test.dlg:4: unknown item kind 'knob'"},
    {"UnclosedQuote",
     {{"100-test.dlg", std::string(kDialogHead) + "item 1 button \"OK 1 2 3 4\n"}},
     "100-test.dlg:4: a quoted text is not closed"},
    {"PopupWithoutMenu",
     {{"100-test.dlg", std::string(kDialogHead) + "item 1 popup \"\" 1 2 3 4\n"}},
     "100-test.dlg:4: a popup needs 'menu ID'"},
    {"DuplicateItemId",
     {{"100-test.dlg", std::string(kDialogHead) + "item 1 button \"A\" 1 2 3 4\n"
                                                  "# a comment between\n"
                                                  "item 1 button \"B\" 1 2 3 4\n"}},
     "100-test.dlg:6: item id 1 is used twice"},
    {"NegativeWidth",
     {{"100-test.dlg", std::string(kDialogHead) + "item 1 button \"A\" 1 2 -3 4\n"}},
     "100-test.dlg:4: the item's width -3 lies outside 0..10000"},
    {"DialogWithoutTitle",
     {{"100-test.dlg", "size 100 50\nfont \"Tahoma\" 9\nitem 1 button \"A\" 1 2 3 4\n"}},
     "100-test.dlg: the dialog has no 'title' line"},
    // A template saved as Latin-1 would hand the host broken texts.
    {"Latin1Text",
     {{"100-test.dlg", std::string(kDialogHead) + "item 1 checkbox \"\xBCX\" 1 2 3 4\n"}},
     "100-test.dlg:4: a quoted text is not valid UTF-8"},
    {"StringsOutOfOrder",
     {{"100-test.str", "0 \"zero\"\n2 \"two\"\n"}},
     "100-test.str:2: entry 2 is out of order, expected entry 1"},
    {"MenuWithoutName",
     {{"100-test.menu", "entry 1 \"A\"\n"}},
     "100-test.menu:1: a menu begins with its name line"},
    {"CursorRowTooShort",
     {{"100-test.cur", "hotspot 1 1\n|   |\n" + cursorRows(31, kBlankRow)}},
     "100-test.cur:2: a row is 32 pixels between two '|'"},
    {"CursorUnknownPixel",
     {{"100-test.cur",
       "hotspot 1 1\n|x" + std::string(31, ' ') + "|\n" + cursorRows(31, kBlankRow)}},
     "100-test.cur:2: pixel 'x' is none of"},
    {"CursorTooFewRows",
     {{"100-test.cur", "hotspot 1 1\n" + cursorRows(30, kBlankRow)}},
     "a cursor has 32 rows, this one has 30"},
    {"HotSpotOutside",
     {{"100-test.cur", "hotspot 32 1\n" + cursorRows(32, kBlankRow)}},
     "100-test.cur:1: the hot spot's x 32 lies outside 0..31"},
    {"NotAPng", {{"100-test.png", "GIF89a"}}, "100-test.png: is not a PNG image"},
    {"NameWithoutId",
     {{"test.menu", "name \"A\"\nentry 1 \"A\"\n"}},
     "test.menu: the file name must begin with the resource id"},
    {"SameResourceTwice",
     {{"100-a.menu", "name \"A\"\nentry 1 \"A\"\n"}, {"100-b.menu", "name \"B\"\nentry 1 \"B\"\n"}},
     "100-b.menu: resource 100 of this kind is already given by another source"},
    {"NoPropertyList", {{"100-test.menu", "name \"A\"\nentry 1 \"A\"\n"}}, "no property list"},
};

void PrintTo(const PackCase& test, std::ostream* out) {
    *out << test.name;
}

class PackerErrors : public ScratchFolder, public ::testing::WithParamInterface<PackCase> {};

TEST_P(PackerErrors, PointAtTheSourceAndWriteNothing) {
    QStringList arguments{"--output", QString::fromStdString(path("out.gwres").string())};
    // Remembers whether a case brings its own property list, so that it is not given a second one
    // below.
    bool hasPropertyList = false;
    for (const auto& [name, text] : GetParam().sources) {
        writeText(path(name), text);
        arguments << QString::fromStdString(path(name).string());
        hasPropertyList |= name.ends_with(".pipl");
    }
    // Every case but the one about it gets a good property list, so that only its own
    // fault is reported.
    if (std::string(GetParam().name) != "NoPropertyList" && !hasPropertyList) {
        writeText(path("16000-test.pipl"), kPropertyList);
        arguments << QString::fromStdString(path("16000-test.pipl").string());
    }
    // The packer runs as a separate process, as in a build, so its exit code and error output are
    // what is tested.
    QProcess packer;
    packer.start(GW_RESPACK, arguments);
    // False if the packer could not be started or is still running after 30 seconds. The test then
    // stops, since there is no exit code to judge.
    ASSERT_TRUE(packer.waitForFinished(30000));
    const std::string message = packer.readAllStandardError().toStdString();
    EXPECT_EQ(packer.exitCode(), 1);
    // The expected text may stand anywhere in the message, so the scratch folder's path in front
    // of the file name does not matter.
    EXPECT_NE(message.find(GetParam().error), std::string::npos) << message;
    // Holds for every case, also for those like NoPropertyList where each source is good by itself
    // and the fault shows only when they are taken together.
    EXPECT_FALSE(std::filesystem::exists(path("out.gwres")));
}

INSTANTIATE_TEST_SUITE_P(Cases, PackerErrors, ::testing::ValuesIn(kPackCases),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace gw::resources::testing
