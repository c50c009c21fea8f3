// The brush tools' settings: registry values corrected on loading, and the tip kept in the
// tool's ".tbr" brush file in either stored form.
#include "BrushToolFixture.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCRegistry.h"
#include "platform/kernel/ArchiveMaps.h"
#include "platform/testing/ScratchFolder.h"
#include "src/drawingengine/viruv/VirUVBrush.h"
#include "src/drawingengine/viruv/VirUVBitmapBrushTip.h"
#include "src/drawingengine/viruv/VirUVRoundBrushTip.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/PaintTools.h"
#include "src/tools/brush/RetouchTools.h"
#include "src/tools/brush/ScratchRemoverMt.h"
#include "src/tools/brush/ToneTools.h"

#include <cstdlib>

namespace {

// Gives each test its own registry and user files in a scratch folder. The folder is a member, so
// it is destroyed after the destructor body has shut both services down.
struct BrushSettingsTest : BrushToolTest {
    ScratchFolder folder;

    BrushSettingsTest()
    {
        // The paths are redirected before the services start, so that what they look up there
        // lands in the scratch folder; the last argument replaces a value already set.
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
        OCAppUserFile::InitInstance(folder / "install", "Ondix", "Lumivex", "16.0", false);
    }
    ~BrushSettingsTest() override
    {
        OCAppUserFile::ExitInstance();
        OCAppRegistry::ExitInstance();
    }
    static OCRegistry& Registry() { return *OCAppRegistry::UserRegistry(); }
};

// A brush file whose node "BrushMt" holds a value but no child "BrushTip".
class BsNodeWithoutTip : public CompArchive {
protected:
    bool ReadProperties(OCClassPropertySession&) override { return true; }
    bool WriteProperties(OCClassPropertySession& session) override
    {
        session.OpenFork("BrushMt")->SetValue("Note", CVariant(1));
        return true;
    }
};

} // namespace

TEST_F(BrushSettingsTest, StoredValuesOutsideTheirRangesLoadCorrected)
{
    CPaintbrushMt brush{int(ID_TOOL_PAINTBRUSH)};
    const std::string section = brush.GetDefaultKey();
    struct Case {
        DWORD blend, opacity, flow;
        int wantBlend, wantOpacity, wantFlow;
    };
    // Blend mode 39 falls back to 0 while 38 is kept, so a bad mode is reset and not clamped.
    // Opacity 150 and flow 250 are clamped to 100. DWORD(-5) is 4294967291 unsigned, yet 0 is
    // expected, so the stored value has to be read as signed before clamping.
    const Case cases[] = {{39, 150, 250, 0, 100, 100}, {DWORD(-1), DWORD(-5), 40, 0, 0, 40}, {38, 60, 0, 38, 60, 0}};
    for (const Case& c : cases) {
        Registry().Set(section, "Blend Mode", c.blend);
        Registry().Set(section, "Opacity", c.opacity);
        Registry().Set(section, "Flow", c.flow);
        brush.LoadDefaultConfiguration();
        EXPECT_EQ(brush.GetBlendMode(), c.wantBlend) << c.blend;
        EXPECT_EQ(brush.GetOpacity(), c.wantOpacity) << c.opacity;
        EXPECT_EQ(brush.GetFlow(), c.wantFlow) << c.flow;
    }
    // Without stored values the blur tool starts at its own default opacity.
    CBlurMt blur{int(ID_TOOL_BLUR)};
    blur.LoadDefaultConfiguration();
    EXPECT_EQ(blur.GetOpacity(), 50);
}

TEST_F(BrushSettingsTest, TheTipSurvivesARestartInItsBrushFile)
{
    {
        // The first tool is gone before the second is made, so the tip has to come back through
        // the file.
        CPaintbrushMt before{int(ID_TOOL_PAINTBRUSH)};
        before.GetBrushTip()->SetDiameter(37);
        before.GetBrushTip()->SetHardness(80);
        before.SaveDefaultConfiguration();
        ASSERT_TRUE(std::filesystem::exists(before.GetBrushFilePath()));
        EXPECT_EQ(before.GetBrushFilePath().filename(), "paintbrush.tbr");
    }
    CPaintbrushMt after{int(ID_TOOL_PAINTBRUSH)};
    after.LoadDefaultConfiguration();
    ASSERT_NE(after.GetBrushTip(), nullptr);
    EXPECT_EQ(after.GetBrushTip()->GetDiameter(), 37);
    EXPECT_EQ(after.GetBrushTip()->GetHardness(), 80);
    EXPECT_EQ(after.GetBrushTip()->GetController(VirUVBrushTip::SizeQuantity), DynamicsController::Pressure);

    // Another tool keeps its own file.
    CPencilMt pencil{int(ID_TOOL_PENCIL)};
    // Nothing was saved for the pencil, so it keeps a diameter of 20; reading the paintbrush's
    // file would give 37.
    pencil.LoadDefaultConfiguration();
    EXPECT_EQ(pencil.GetBrushTip()->GetDiameter(), 20);
}

TEST_F(BrushSettingsTest, ABrushFileWithoutATipLeavesTheToolUnableToPaint)
{
    CTavrinView& view = AddView({200, 200});
    auto& dodge = Use<CDodgeMt>(ID_TOOL_DODGE);
    BsNodeWithoutTip file;
    // The file can be read but yields no tip. Loading it clears the tool's tip, unlike a damaged
    // file, which leaves the tip alone.
    ASSERT_TRUE(file.SaveToFile(dodge.GetBrushFilePath()));
    dodge.LoadDefaultConfiguration();
    EXPECT_EQ(dodge.GetBrushTip(), nullptr);
    Mouse(view, QEvent::MouseMove, {100, 100});
    // Starting from the arrow makes sure that the forbidden cursor was set by the call.
    Qt::CursorShape cursor = Qt::ArrowCursor;
    ASSERT_TRUE(dodge.GetCursor(cursor));
    EXPECT_EQ(cursor, Qt::ForbiddenCursor);
    Drag(view, {{50, 100}, {150, 100}});
    EXPECT_EQ(GetCommandStack(&Doc(view))->UndoSize(), 0);
}

TEST_F(BrushSettingsTest, TheOlderFormHoldsOneTipInAFrameworkArchive)
{
    CSmudgeMt smudge{int(ID_TOOL_SMUDGE)};
    const std::filesystem::path path = smudge.GetBrushFilePath();
    ASSERT_FALSE(path.empty());
    {
        Kernel::CPtr<VirUVRoundBrushTip> tip(new VirUVRoundBrushTip(64, 30, 25));
        CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        CArchive ar(&file, CArchive::store);
        // WriteObject works through the archive's maps, so the scope is opened first; being
        // declared last, it also closes before the archive and the file.
        Persist::CArchiveMapsScope maps(ar);
        ar.WriteObject(tip.get());
        ar.Flush();
    }
    smudge.LoadDefaultConfiguration();
    ASSERT_NE(smudge.GetBrushTip(), nullptr);
    EXPECT_EQ(smudge.GetBrushTip()->GetDiameter(), 64);
    EXPECT_EQ(smudge.GetBrushTip()->GetHardness(), 30);

    // A damaged file leaves the tip as it was.
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        // The text holds a zero byte, so its length is taken with sizeof; strlen would stop after
        // one byte.
        const char junk[] = "\x07\x00garbage";
        file.Write(junk, sizeof junk);
    }
    // The same tool loads again, so 64 is the tip from the previous load, and neither a default
    // tip nor a null one may take its place.
    smudge.LoadDefaultConfiguration();
    ASSERT_NE(smudge.GetBrushTip(), nullptr);
    EXPECT_EQ(smudge.GetBrushTip()->GetDiameter(), 64);
}

TEST_F(BrushSettingsTest, ABitmapTipSurvivesARestartWithItsPicture)
{
    Kernel::CPtr<LockedBitmap> mask(new CMemoryBitmap);
    ASSERT_TRUE(mask->CreateBitmap(30, 20, 8, Kernel::ColourOrder::Grey, 0, true, 0));
    // One marked pixel off the diagonal, in a picture wider than high, would move if rows and
    // columns were swapped or the rows flipped.
    mask->GetRow(5)[7] = 255;
    {
        CPaintbrushMt before{int(ID_TOOL_PAINTBRUSH)};
        const Kernel::CPtr<VirUVBrushTip> tip(new VirUVBitmapBrushTip(mask.get(), 25));
        before.SetBrushTip(tip.get());
        before.SaveDefaultConfiguration();
    }
    CPaintbrushMt after{int(ID_TOOL_PAINTBRUSH)};
    after.LoadDefaultConfiguration();
    // The cast also checks that the tip comes back as a bitmap tip and not as a round one; it
    // gives null otherwise, which the next line tests first.
    const auto* restored = dynamic_cast<VirUVBitmapBrushTip*>(after.GetBrushTip());
    ASSERT_TRUE(restored && restored->GetSource());
    EXPECT_EQ(restored->GetSize(), CSize(30, 20));
    EXPECT_EQ(restored->GetSource()->GetRow(5)[7], 255);
}

TEST_F(BrushSettingsTest, TheScratchRemoverAndTheDodgeToolKeepTheirOwnValues)
{
    {
        CScratchRemoverMt scratch{int(ID_TOOL_SCRATCH_REMOVER)};
        CDodgeMt dodge{int(ID_TOOL_DODGE)};
        scratch.SetFlow(30);
        dodge.SetFlow(70);
        // Both tools save before either loads. If they shared a section, the dodge tool's 70 would
        // overwrite the 30 and the scratch remover would read it back.
        scratch.SaveDefaultConfiguration();
        dodge.SaveDefaultConfiguration();
        EXPECT_NE(scratch.GetBrushFilePath(), dodge.GetBrushFilePath());
    }
    CScratchRemoverMt scratch{int(ID_TOOL_SCRATCH_REMOVER)};
    CDodgeMt dodge{int(ID_TOOL_DODGE)};
    scratch.LoadDefaultConfiguration();
    dodge.LoadDefaultConfiguration();
    EXPECT_EQ(scratch.GetFlow(), 30);
    EXPECT_EQ(dodge.GetFlow(), 70);
}
