// The archive and property forms of the tool presets.
#include "src/tools/presets/BrushToolPresets.h"
#include "src/tools/presets/OtherToolPresets.h"
#include "src/tools/presets/SelectionToolPresets.h"
#include "src/tools/presets/ZoomToolPreset.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The inner block ends the archive before Detach, so that whatever it buffered is in the file.
// Serialize is called directly instead of WriteObject, so the bytes begin with the preset's own
// schema and not with a class record.
std::vector<BYTE> Store(CToolPreset& preset)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        preset.Serialize(ar);
    }
    return file.Detach();
}

// The caller makes the preset, so a test chooses its class and the values it has before the stream
// is read.
void Load(CToolPreset& preset, const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    preset.Serialize(ar);
}

// The stream as 32-bit words (it must hold whole words).
std::vector<DWORD> Words(const std::vector<BYTE>& bytes)
{
    // The division drops an incomplete last word: 29 bytes give 7 words and the last byte is left
    // out.
    std::vector<DWORD> words(bytes.size() / 4);
    std::memcpy(words.data(), bytes.data(), words.size() * 4);
    return words;
}

} // namespace

TEST(ToolPresetArchive, EachLevelWritesItsSchemaThenTheMembersFollowFromTheLowestLevel)
{
    CFreehandLassoToolPreset lasso;
    lasso.m_combineMode = 2;
    lasso.m_feather = 7;
    lasso.m_antialias = 1;
    // Each level writes its schema and calls its base before writing its own members. The four
    // tens therefore come first, and the combine mode 2 stands before the feather 7 and the
    // antialias 1.
    EXPECT_EQ(Words(Store(lasso)), (std::vector<DWORD>{10, 10, 10, 10, 2, 7, 1}));

    CMagicWandToolPreset wand; // no combine-mode level
    const std::vector<BYTE> wandBytes = Store(wand);
    // Five words and a single byte, 21 bytes in all. This is an ASSERT because the slice of 20
    // bytes below would run past the end of a shorter stream.
    ASSERT_EQ(wandBytes.size(), 4u * 5 + 1);
    EXPECT_EQ(Words({wandBytes.begin(), wandBytes.begin() + 20}), (std::vector<DWORD>{10, 10, 0, 1, 0}));

    CBgEraserToolPreset eraser; // no brush level
    // Two schema words and 13 bytes of members, 21 in all; a brush level would add at least its
    // own schema word.
    EXPECT_EQ(Store(eraser).size(), 4u * 2 + 4 + 1 + 4 + 4);

    CFreehandLassoToolPreset back;
    Load(back, Store(lasso));
    EXPECT_EQ(back.m_combineMode, 2u);
    EXPECT_EQ(back.m_feather, 7);
    EXPECT_EQ(back.m_antialias, 1);
}

TEST(ToolPresetArchive, ATonePresetOfSchemaTenKeepsItsRangeAndExposure)
{
    CDodgeToolPreset dodge;
    dodge.m_range = 2;
    dodge.m_exposure = 40;
    std::vector<BYTE> bytes = Store(dodge);
    std::vector<DWORD> words = Words(bytes);
    ASSERT_GE(words.size(), 4u);
    EXPECT_EQ((std::vector<DWORD>(words.begin(), words.begin() + 4)), (std::vector<DWORD>{10, 11, 10, 10}));
    // Counted from the end, so the check does not depend on how many bytes the brush members take.
    EXPECT_EQ(Words({bytes.end() - 8, bytes.end()}), (std::vector<DWORD>{2, 40})) << "after the brush members";

    // Byte 4 starts the second word, the schema that was 11 above. With 10 there and the last 8
    // bytes cut off, loading must not look for the two members, which come out as 1 and 100
    // instead of the stored 2 and 40.
    const DWORD ten = 10;
    std::memcpy(bytes.data() + 4, &ten, 4); // an older stream: tone level 10, no range or exposure
    bytes.resize(bytes.size() - 8);
    CDodgeToolPreset older;
    Load(older, bytes);
    EXPECT_EQ(older.m_range, 1);
    EXPECT_EQ(older.m_exposure, 100);
}

TEST(ToolPresetProperties, DefaultEnumerationsAreLeftOutUnlessEveryValueIsAsked)
{
    CFreehandLassoToolPreset lasso; // combine mode 1, the default
    IClassProperty list;
    lasso.GetProperties(list);
    EXPECT_FALSE(list.HasValue("CombineMode"));
    // The feather is at its default too but is written all the same: the omission concerns the
    // enumeration.
    EXPECT_TRUE(list.HasValue("Feather"));
    IClassProperty every;
    every.SetWritesDefaults(true);
    lasso.GetProperties(every);
    EXPECT_EQ(every.FindValue("CombineMode")->AsString(), "SelmodeAdditive");

    // 3 differs from the default 1, so a member that was reset can be told from one that was left
    // alone.
    lasso.m_combineMode = 3;
    IClassProperty reset;
    reset.SetResetsMissing(true);
    lasso.SetProperties(reset);
    EXPECT_EQ(lasso.m_combineMode, 1u) << "absent and reset: the default";
    IClassProperty unknown;
    unknown.SetValue("CombineMode", CVariant("SelmodeSideways"));
    lasso.m_combineMode = 3;
    lasso.SetProperties(unknown);
    EXPECT_EQ(lasso.m_combineMode, 3u) << "an unknown name without reset leaves the member";

    CShapeToolPreset shape;
    IClassProperty shapeList;
    shape.GetProperties(shapeList);
    EXPECT_FALSE(shapeList.HasValue("BlendMode"));
    EXPECT_FALSE(shapeList.HasValue("CombineMode"));
}

TEST(ToolPresetProperties, AFloodFillPatternIsStoredOnlyWithThePatternFill)
{
    CFloodFillToolPreset fill;
    IClassProperty list;
    // Both lists ask for defaults, so the fill type is the one thing that differs between the two
    // halves of this test.
    list.SetWritesDefaults(true);
    fill.GetProperties(list);
    EXPECT_EQ(list.GetChild("Pattern"), nullptr);
    fill.m_fillType = CFloodFillToolPreset::kPatternFill;
    IClassProperty withPattern;
    withPattern.SetWritesDefaults(true);
    fill.GetProperties(withPattern);
    EXPECT_NE(withPattern.GetChild("Pattern"), nullptr);

    CBgEraserToolPreset eraser;
    IClassProperty eraserList;
    eraser.GetProperties(eraserList);
    std::vector<std::string> keys;
    for (const auto& [key, value] : eraserList.Values()) keys.push_back(key);
    // Comparing vectors checks the order of the keys as well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"Tolerance", "FgProtect"}));
}

TEST(ToolPresets, FilesGiveThePresetsOnlyWhatTheyStore)
{
    CBgEraserToolPreset eraser;
    // The level is set on both sides: in the stored preset to show that it is not written, in the
    // reading one to show that loading clears it.
    eraser.m_brushLevelHeld = true;
    CBgEraserToolPreset read;
    read.m_brushLevelHeld = true;
    Load(read, Store(eraser));
    EXPECT_FALSE(read.m_brushLevelHeld) << "no stored form carries the brush level";

    CReplaceColourToolPreset colour;
    colour.m_tolerance = 40;
    CReplaceColourToolPreset fromFile;
    Load(fromFile, Store(colour));
    EXPECT_FALSE(fromFile.m_tolerance.has_value());

    const CLassoToolPreset lasso;
    const CToneToolPreset tone;
    const CQuickLassoToolPreset quickLasso;
    CDeformToolPreset deform;
    // This preset takes its id from a member, so it needs a value first; the other three are used
    // as constructed.
    deform.m_toolId = 12504;
    const std::pair<const CToolPreset*, int> cases[] = {{&lasso, -1}, {&tone, -1}, {&quickLasso, 11838}, {&deform, 12504}};
    for (const auto& [preset, toolId] : cases)
        EXPECT_EQ(preset->GetToolId(), toolId) << preset->GetRuntimeClass()->m_lpszClassName;
}
