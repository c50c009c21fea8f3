/*
 * Runs the effect command on a 16 by 16 RGB document and checks pixels, undo steps, the last
 * filter and the modified flag. The fixture builds the document with one evenly coloured layer;
 * Run executes a command in a session, and Pixel, Bytes and Steps read the outcome. Lambdas in the
 * shared hooks play the editors. The factory's last filter is shared as well and is not reset, so
 * a test that reads it first sets it or runs a command that does. The stored-form test needs no
 * document and works on an archive in memory.
 */
#include "src/commands/edit/effect/EffectFilterCmd.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/schema/OCFF.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/LevelsParams.h"
#include "src/commands/edit/effect/EffectFilterHooks.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/FilterItem.h"
#include "src/document/layer/FilterLayer.h"
#include "src/document/layer/Layer.h"
#include "src/filters/FilterFactory.h"
#include "src/settings/PreferenceSettings.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/records/UndoRecordRegistration.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/progress/EscapeRequest.h"
#include "src/util/progress/ProgressSink.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Runs as the program starts, before a test needs the undo record classes.
const bool kEffectRecordsRegistered = (RegisterUndoRecords(ProgramUndoRecords()), true);

// Asks for Escape as the progress bar shows, as a user pressing Esc during the render.
struct EscapingSink : IProgressSink {
    // Counts only because Apply clears old requests before it starts the progress, not after.
    void SetProgressText(const std::string&) override { RequestEscape(); }
    void SendProgress(long long, long long) override {}
    void EndProgress() override {}
};

struct EffectFilterCmdTest : ::testing::Test {
    CTavrinDoc doc;
    CLayer* layer = nullptr;

    EffectFilterCmdTest()
    {
        InstallCommandStack(doc, kUndoSteps.defaultValue);
        doc.SetSize(CSize(16, 16));
        auto owned = std::make_unique<CLayer>();
        owned->CreateBitmap(CSize(16, 16), ColourMode::RGB, 8, true);
        owned->FillColour(0x204060, 100, nullptr, 7); // R 0x60, G 0x40, B 0x20
        layer = owned.get();
        doc.AddLayer(std::move(owned), true);
        doc.SetCurrentLayer(layer);
    }
    // The hooks are shared by the whole program; left in place, one test's editor would answer in
    // the next.
    ~EffectFilterCmdTest() override { GetEffectFilterHooks() = {}; }

    // Takes over a command made with new. Not interactive unless asked, so that a plain Run
    // reaches Apply without an editor.
    int Run(CEffectFilterCmd* command, bool interactive = false)
    {
        Kernel::CPtr<CCmd> held(command);
        held->SetInteractive(interactive);
        held->SetDocument(&doc);
        CmdSession session(&doc);
        return session.Execute(held);
    }
    int Steps() const { return GetCommandStack(&doc)->UndoSize(); }
    // Bytes of the pixel at (x, y): B, G, R, A.
    const BYTE* Pixel(int x, int y) const { return layer->GetBitmap()->GetRow(y) + x * 4; }
    // Selects columns 0 to 7 of every row; value is how strongly, so 255 is fully and 128 about
    // half.
    void Select(BYTE value)
    {
        auto region = std::make_unique<CRegion>(8);
        region->Create(CRect(0, 0, 8, 16), value, 8);
        doc.SetSelectionRegion(std::move(region));
    }
    // Copies row by row, so that padding between rows does not enter the comparison.
    std::vector<BYTE> Bytes() const
    {
        const LockedBitmap* bitmap = layer->GetBitmap();
        std::vector<BYTE> bytes;
        for (int y = 0; y < bitmap->Height(); ++y)
            bytes.insert(bytes.end(), bitmap->GetRow(y), bitmap->GetRow(y) + bitmap->Width() * 4);
        return bytes;
    }
};

TEST_F(EffectFilterCmdTest, AnInvertThroughAHalfSelectionMovesPixelsHalfWayOnlyInsideIt)
{
    // Red 0x60 is 96 and inverts to 159; 128/255 of the 63 between them brings it to about 127.6.
    // Blue 0x20 is 32 and inverts to 223, which gives about 127.9. Rounding may fall either way,
    // hence the tolerance of 1 below.
    Select(128);
    EXPECT_EQ(Run(new CEffectFilterCmd(std::make_unique<CInvertParams>())), CmdResult::Done);
    // Every channel v inverts to 255 - v; half-way between them is 0x7F or 0x80.
    EXPECT_NEAR(Pixel(2, 2)[2], 0x80, 1);
    EXPECT_NEAR(Pixel(2, 2)[0], 0x80, 1);
    EXPECT_EQ(Pixel(12, 2)[2], 0x60);
    EXPECT_EQ(Steps(), 1);
    GetCommandStack(&doc)->Undo();
    EXPECT_EQ(Pixel(2, 2)[2], 0x60);
}

TEST_F(EffectFilterCmdTest, EffectsInTurnReuseWorkingPixelsAndUndoAndRedoGiveBackEachState)
{
    // Varied pixels and alpha, so that a stale working bitmap or a mixed-up copy shows.
    LockedBitmap* bitmap = layer->GetBitmap();
    // Values wrap at 256: row 1, byte 2 is 37 + 22 = 59, and row 15, byte 63 is 1248, stored as
    // 224.
    for (int y = 0; y < bitmap->Height(); ++y)
        for (int i = 0; i < bitmap->Width() * 4; ++i) bitmap->GetRow(y)[i] = BYTE(y * 37 + i * 11);
    // states[n] is the layer after n steps, with the start at 0.
    std::vector<std::vector<BYTE>> states{Bytes()};
    // A partial selection sends this step through a working copy and a crossfade.
    Select(200);
    ASSERT_EQ(Run(new CEffectFilterCmd(std::make_unique<CInvertParams>())), CmdResult::Done);
    states.push_back(Bytes());
    doc.SetSelectionRegion(nullptr);
    // No selection now, but a blur reads neighbours, so it takes a working copy too, possibly the
    // one the invert left.
    ASSERT_EQ(Run(new CEffectFilterCmd(std::make_unique<CGaussianBlurParams>())), CmdResult::Done);
    states.push_back(Bytes());
    // A per-pixel adjustment renders into the layer itself: the same pixels as into a copy.
    CLevelsParams levels(FilterType::Levels);
    levels.SetInput1(0, 50);
    // Rendered from the layer before the command runs, since the command changes that same bitmap.
    const Kernel::CPtr<LockedBitmap> expected = layer->GetBitmap()->Clone();
    FilterParamBlock block;
    block.input = layer->GetBitmap();
    block.output = expected.get();
    ASSERT_EQ(levels.CreateFilter()->Apply(block), CEffectFilter::kDone);
    ASSERT_EQ(Run(new CEffectFilterCmd(levels.Clone())), CmdResult::Done);
    states.push_back(Bytes());
    for (int y = 0; y < bitmap->Height(); ++y)
        EXPECT_EQ(std::memcmp(expected->GetRow(y), bitmap->GetRow(y), size_t(bitmap->Width()) * 4), 0) << "row " << y;
    // A step that changed nothing would let the undo and redo checks below pass for no reason.
    ASSERT_NE(states[1], states[0]);
    ASSERT_NE(states[2], states[1]);
    ASSERT_NE(states[3], states[2]);

    LumivexCmdStack* stack = GetCommandStack(&doc);
    for (int step = 3; step > 0; --step) {
        stack->Undo();
        EXPECT_EQ(Bytes(), states[size_t(step - 1)]) << "undo to state " << step - 1;
    }
    for (int step = 1; step <= 3; ++step) {
        stack->Redo();
        EXPECT_EQ(Bytes(), states[size_t(step)]) << "redo to state " << step;
    }
}

TEST_F(EffectFilterCmdTest, OnlyTheActiveColourChannelsChangeAndTheFilterIsRemembered)
{
    // SelectChannel counts blue as 2, while Pixel has blue at byte 0.
    doc.SelectChannel(2, false, false); // blue off
    ASSERT_FALSE(doc.IsColourChannelActive(2));
    EXPECT_EQ(Run(new CEffectFilterCmd(std::make_unique<CInvertParams>())), CmdResult::Done);
    // 0xFF - 0x60 = 0x9F for red and 0xFF - 0x40 = 0xBF for green; blue keeps its 0x20.
    EXPECT_EQ(Pixel(5, 5)[2], 0x9F);
    EXPECT_EQ(Pixel(5, 5)[1], 0xBF);
    EXPECT_EQ(Pixel(5, 5)[0], 0x20);
    ASSERT_NE(GetFilterFactory().GetLastFilter(), nullptr);
    EXPECT_EQ(GetFilterFactory().GetLastFilter()->GetType(), FilterType::Invert);
}

TEST_F(EffectFilterCmdTest, EscDuringTheRenderLeavesTheLayerAsItWasAndNoStep)
{
    const std::vector<BYTE> before = Bytes();
    const bool modified = doc.IsModified();
    auto levels = std::make_unique<CLevelsParams>(FilterType::Levels); // rendered in place
    levels->SetInput1(0, 50);
    // The blur is stopped in its working copy, the levels in the layer itself, where the undo
    // record has to give the pixels back.
    std::unique_ptr<CFilterParams> cases[] = {std::make_unique<CGaussianBlurParams>(), std::move(levels)};
    for (std::unique_ptr<CFilterParams>& params : cases) {
        // Read now, because params is moved into the command below.
        const int type = params->GetType();
        EscapingSink sink;
        SetProgressSink(&sink);
        const int result = Run(new CEffectFilterCmd(std::move(params)));
        // sink dies at the end of each turn, so the shared pointer must not outlive it.
        SetProgressSink(nullptr);
        EXPECT_EQ(result, CmdResult::Cancelled) << type;
        EXPECT_EQ(Bytes(), before) << type;
        // The command added its record before the render, so a stopped one must not stay as a
        // step.
        EXPECT_EQ(Steps(), 0) << type;
        EXPECT_EQ(doc.IsModified(), modified) << type;
    }
}

TEST_F(EffectFilterCmdTest, TheFilterDialogsFinishedResultIsBlendedWithoutRenderingAgain)
{
    Select(255);
    GetEffectFilterHooks().filterDialog = [](CTavrinDoc& document, const CFilterParams& params) {
        EffectEditorOutcome outcome;
        outcome.accepted = true;
        outcome.params = params.Clone();
        outcome.result = document.GetEditBitmap()->Clone();
        // Red of the pixel at (1, 1). Blurring an evenly coloured layer could not give 0x11, so
        // finding it shows that the hook's bitmap was used.
        outcome.result->GetRow(1)[1 * 4 + 2] = 0x11; // what the preview rendered
        return outcome;
    };
    EXPECT_EQ(Run(new CEffectFilterCmd(std::make_unique<CGaussianBlurParams>()), true), CmdResult::Done);
    EXPECT_EQ(Pixel(1, 1)[2], 0x11);
    EXPECT_EQ(Pixel(2, 1)[2], 0x60);
    EXPECT_EQ(GetFilterFactory().GetLastFilter()->GetType(), FilterType::GaussianBlur);

    // A default outcome is not accepted, which is how a cancel looks.
    GetEffectFilterHooks().filterDialog = [](CTavrinDoc&, const CFilterParams&) { return EffectEditorOutcome{}; };
    EXPECT_EQ(Run(new CEffectFilterCmd(std::make_unique<CGaussianBlurParams>()), true), CmdResult::Cancelled);
    EXPECT_EQ(Steps(), 1);
}

TEST_F(EffectFilterCmdTest, AnAdjustmentDialogLeavesTheLastFilterAndItsCancelRestoresTheModifiedFlag)
{
    // A known last filter, to be found unchanged at the end.
    GetFilterFactory().SetLastFilter(new CInvertParams);
    doc.SetModifiedFlag(false);
    GetEffectFilterHooks().adjustmentDialog = [](CTavrinDoc& document, const CFilterParams&) {
        document.SetModifiedFlag(true); // the live preview marks the document
        return EffectEditorOutcome{};
    };
    EXPECT_EQ(Run(new CEffectFilterCmd(std::make_unique<CThresholdParams>()), true), CmdResult::Cancelled);
    EXPECT_FALSE(doc.IsModified());

    GetEffectFilterHooks().adjustmentDialog = [](CTavrinDoc&, const CFilterParams& params) {
        return EffectEditorOutcome{true, params.Clone(), nullptr};
    };
    EXPECT_EQ(Run(new CEffectFilterCmd(std::make_unique<CThresholdParams>()), true), CmdResult::Done);
    EXPECT_NE(Pixel(0, 0)[2], 0x60);
    EXPECT_EQ(GetFilterFactory().GetLastFilter()->GetType(), FilterType::Invert);
}

TEST_F(EffectFilterCmdTest, NothingIsDoneForLockedPixelsOrAKindWithoutAFilter)
{
    layer->SetState(layer->GetState() | LayerState::LockPixels);
    EXPECT_EQ(Run(new CEffectFilterCmd(std::make_unique<CInvertParams>())), CmdResult::NothingDone);
    layer->SetState(layer->GetState() & ~LayerState::LockPixels);
    // A command without parameters stands for the kind without a filter.
    EXPECT_EQ(Run(new CEffectFilterCmd(nullptr)), CmdResult::NothingDone);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(EffectFilterCmdTest, OnAFilterLayerTheEffectBecomesAFilterInTheSelectedGroupOrInANewMaskedOne)
{
    auto owned = std::make_unique<CFilterLayer>();
    owned->SetSourceBitmap(layer->GetBitmap()->Clone().get());
    CFilterLayer* filterLayer = owned.get();
    doc.AddLayer(std::move(owned), true);
    doc.SetCurrentLayer(filterLayer);
    // A new command each time, since Run takes the command over.
    const auto blur = [] {
        auto params = std::make_unique<CGaussianBlurParams>();
        params->m_radius = 2;
        return new CEffectFilterCmd(std::move(params));
    };

    // No group exists yet, so one is made, without a mask, and selected.
    ASSERT_EQ(Run(blur()), CmdResult::Done);
    ASSERT_EQ(filterLayer->GetFilterGroupCount(), 1);
    EXPECT_EQ(filterLayer->GetFilterGroup(0)->GetName(), "Filter Group 1");
    EXPECT_EQ(filterLayer->GetItemMask(0), nullptr);
    EXPECT_EQ(doc.GetSelectedFilterGroup(), 0);
    // Group 0 is selected and nothing masks the effect, so it joins that group as item 1.
    ASSERT_EQ(Run(new CEffectFilterCmd(std::make_unique<CInvertParams>())), CmdResult::Done);
    ASSERT_EQ(filterLayer->GetFilterGroup(0)->GetCount(), 2);
    EXPECT_EQ(filterLayer->GetFilterParams(0, 1)->GetType(), FilterType::Invert);

    // With a selection, a new group masked by it.
    Select(255);
    // Group 0 is still selected, but the selection comes first.
    ASSERT_EQ(Run(blur()), CmdResult::Done);
    ASSERT_EQ(filterLayer->GetFilterGroupCount(), 2);
    EXPECT_EQ(filterLayer->GetFilterGroup(1)->GetName(), "Filter Group 2");
    ASSERT_NE(filterLayer->GetItemMask(1), nullptr);
    EXPECT_EQ(filterLayer->GetItemMask(1)->GetBounds(), CRect(0, 0, 8, 16));
    EXPECT_EQ(doc.GetSelectedFilterGroup(), 1);
    EXPECT_EQ(Steps(), 3);

    // Each undo takes away what its step added: the group, then the item.
    GetCommandStack(&doc)->Undo();
    EXPECT_EQ(filterLayer->GetFilterGroupCount(), 1);
    GetCommandStack(&doc)->Undo();
    EXPECT_EQ(filterLayer->GetFilterGroup(0)->GetCount(), 1);
}

TEST(EffectFilterCmdStoredForm, StoredHslColourizeLoadsAsColourizeWithTheSameValues)
{
    auto hsl = std::make_unique<CHSLParams>();
    hsl->m_colourize = true;
    hsl->m_colourizeHue = 200;
    hsl->m_colourizeSaturation = 60;
    hsl->m_colourizeLightness = -10;
    CMemFile file;
    {
        // In a block of its own, so that the archive is closed and its bytes are in the file
        // before the rewind.
        CArchive store(&file, CArchive::store);
        // Stored through the parameters themselves: the form an older macro holds.
        int schema = CEffectFilterCmd::kSchema;
        // Schema, base part, parameters: the order has to match what CEffectFilterCmd::Serialize
        // reads.
        OCFF::SerializeSchema(store, schema);
        CCmd().Serialize(store);
        store.WriteObject(hsl.get());
    }
    file.Seek(0, CFile::begin);
    CArchive load(&file, CArchive::load);
    CEffectFilterCmd command;
    command.Serialize(load);
    const auto* colourize = dynamic_cast<const ColourizeParams*>(command.GetParams());
    ASSERT_NE(colourize, nullptr);
    EXPECT_EQ(colourize->m_hue, 200);
    EXPECT_EQ(colourize->m_saturation, 60);
    EXPECT_EQ(colourize->m_lightness, -10);
}

} // namespace
