// The brush tools' presets: each tool makes a preset of its own class, which carries its
// settings to another tool of the class and is ignored by tools of other classes.
#include "BrushToolFixture.h"

#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/BgEraserMt.h"
#include "src/tools/brush/CloneTools.h"
#include "src/tools/brush/PaintTools.h"
#include "src/tools/brush/RetouchTools.h"
#include "src/tools/brush/ToneTools.h"
#include "src/tools/presets/BrushToolPresets.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/kernel/ColourOrder.h"

#include <functional>

namespace {

// A command id with a factory for its tool, so that one loop can build fresh instances of
// different tool classes through their common base.
struct PresetCase {
    UINT id;
    std::function<std::unique_ptr<CBrushMt>()> make;
};

template <class Tool>
PresetCase PresetCaseOf(UINT id)
{
    // The id is captured by value because the factory is called after this parameter is gone.
    return {id, [id] { return std::make_unique<Tool>(int(id)); }};
}

} // namespace

// For each tool in the table a preset goes from one instance to a second, new one, and then to a
// tool of another class, which must keep its opacity.
TEST_F(BrushToolTest, EachToolsPresetCarriesItsSettingsToItsOwnClassOnly)
{
    const PresetCase cases[] = {PresetCaseOf<CPaintbrushMt>(ID_TOOL_PAINTBRUSH), PresetCaseOf<CPencilMt>(ID_TOOL_PENCIL),
                                PresetCaseOf<CEraserMt>(ID_TOOL_ERASER),         PresetCaseOf<CBlurMt>(ID_TOOL_BLUR),
                                PresetCaseOf<CSharpenMt>(ID_TOOL_SHARPEN),       PresetCaseOf<CSmudgeMt>(ID_TOOL_SMUDGE),
                                PresetCaseOf<CDodgeMt>(ID_TOOL_DODGE),           PresetCaseOf<CBurnMt>(ID_TOOL_BURN),
                                PresetCaseOf<CSpongeMt>(ID_TOOL_SPONGE),         PresetCaseOf<CCloneMt>(ID_TOOL_CLONE),
                                PresetCaseOf<CPatternBrushMt>(ID_TOOL_PATTERN_BRUSH)};
    for (const PresetCase& c : cases) {
        const std::unique_ptr<CBrushMt> source = c.make();
        // Opacity and flow get different numbers, so a preset that swapped the two would be
        // noticed.
        source->SetOpacity(37);
        source->SetFlow(64);
        source->SetAirbrush(true);
        const std::unique_ptr<CToolPreset> preset = source->CreatePreset();
        ASSERT_NE(preset, nullptr) << c.id;
        EXPECT_EQ(preset->GetToolId(), int(c.id));

        const std::unique_ptr<CBrushMt> target = c.make();
        target->ApplyPreset(*preset);
        EXPECT_EQ(target->GetOpacity(), 37) << c.id;
        EXPECT_EQ(target->GetFlow(), 64) << c.id;
        EXPECT_TRUE(target->GetAirbrush()) << c.id;

        // A preset of another tool changes nothing.
        const std::unique_ptr<CBrushMt> other = c.id == ID_TOOL_PAINTBRUSH ? cases[1].make() : cases[0].make();
        // The paintbrush's preset is tried on the pencil and the others on the paintbrush, so the
        // classes differ in every case; the expected opacity is read from the tool itself rather
        // than written here.
        const int opacity = other->GetOpacity();
        other->ApplyPreset(*preset);
        EXPECT_EQ(other->GetOpacity(), opacity) << c.id;
    }

    // The tone level and the tools' own members travel too.
    CDodgeMt dodge{int(ID_TOOL_DODGE)};
    // Both values differ from a new tool's range 1 and exposure 100, so a field missing from the
    // preset would leave the old number behind.
    dodge.SetRange(2);
    dodge.SetExposure(40);
    CDodgeMt dodged{int(ID_TOOL_DODGE)};
    dodged.ApplyPreset(*dodge.CreatePreset());
    EXPECT_EQ(dodged.GetRange(), 2);
    EXPECT_EQ(dodged.GetExposure(), 40);
    CEraserMt eraser{int(ID_TOOL_ERASER)};
    eraser.SetHardEdge(true);
    CEraserMt erased{int(ID_TOOL_ERASER)};
    erased.ApplyPreset(*eraser.CreatePreset());
    EXPECT_TRUE(erased.GetHardEdge());
    // The background eraser is not in the table above, so its preset is exercised here alone.
    CBgEraserMt background{int(ID_TOOL_BGERASER)};
    background.SetTolerance(99);
    background.SetLimits(2);
    CBgEraserMt copied{int(ID_TOOL_BGERASER)};
    copied.ApplyPreset(*background.CreatePreset());
    EXPECT_EQ(copied.GetTolerance(), 99);
    EXPECT_EQ(copied.GetLimits(), 2);
}

TEST_F(BrushToolTest, APatternBrushPresetCarriesACopyOfThePatternThroughItsStoredForm)
{
    CPatternBrushMt source{int(ID_TOOL_PATTERN_BRUSH)};
    Kernel::CPtr<CMemoryBitmap> stripes(new CMemoryBitmap);
    ASSERT_TRUE(stripes->CreateBitmap(2, 1, 32, Kernel::ColourOrder::BGR, 0, true, 0));
    // Two pixels of different colours show up a pattern that was reordered or blanked on its way
    // through the archive.
    reinterpret_cast<DWORD*>(stripes->GetBits())[0] = 0xFF0000FF;
    reinterpret_cast<DWORD*>(stripes->GetBits())[1] = 0xFF00FF00;
    source.SetPattern(stripes.get());
    source.SetAligned(false);
    const std::unique_ptr<CToolPreset> made = source.CreatePreset();

    CMemFile file;
    {
        // The archive buffers its output and writes the rest when it closes, so this block must
        // end before Detach takes the file's contents.
        CArchive ar(&file, CArchive::store);
        made->Serialize(ar);
    }
    CMemFile stored(file.Detach());
    CArchive ar(&stored, CArchive::load);
    CPatternBrushToolPreset read;
    read.Serialize(ar);

    CPatternBrushMt target{int(ID_TOOL_PATTERN_BRUSH)};
    target.ApplyPreset(read);
    EXPECT_FALSE(target.GetAligned());
    const Kernel::CBaseBitmap* pattern = target.GetPattern();
    ASSERT_NE(pattern, nullptr);
    // The preset object is still alive here, so equal pointers would mean that both share one
    // bitmap.
    EXPECT_NE(pattern, read.m_pattern.get()) << "the tool takes a copy of its own";
    ASSERT_EQ(pattern->Width(), 2);
    const DWORD* pixels = reinterpret_cast<const DWORD*>(pattern->GetBits());
    EXPECT_EQ(pixels[0], 0xFF0000FFu);
    EXPECT_EQ(pixels[1], 0xFF00FF00u);

    // Comparing pointers proves that the very same bitmap stays in place, not a new one with equal
    // pixels.
    const Kernel::CBaseBitmap* before = target.GetPattern();
    target.ApplyPreset(CPatternBrushToolPreset()); // one without a pattern keeps the tool's
    EXPECT_EQ(target.GetPattern(), before);
}
