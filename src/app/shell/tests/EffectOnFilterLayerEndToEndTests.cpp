// An effect chosen from the Effects menu while a filter layer's pixels are edited becomes a
// filter of that layer, in the running program, offscreen: the layer renders it from its
// source, so it survives a re-render and a save and reopen, and it undoes as one step.
#include "src/app/shell/tests/RunningProgram.h"

#include "platform/raster/filters/EffectParams.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/edit/effect/EffectFilterHooks.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/FilterItem.h"
#include "src/document/layer/FilterLayer.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <filesystem>

namespace {

struct EffectOnFilterLayer : RunningProgram {
    void SetUp() override
    {
        Start(QSize(20, 12), qRgb(200, 40, 40));
        // A black right half gives the blur an edge to soften.
        LockedBitmap* picture = Active()->GetActiveLayer()->GetBitmap();
        for (int y = 0; y < picture->Height(); ++y)
            for (int x = 10; x < picture->Width(); ++x) std::fill_n(picture->GetRow(y) + x * 4, 3, BYTE(0));
        // The dialog answers OK with a blur of radius 3.
        installedEditors = GetEffectFilterHooks();
        GetEffectFilterHooks().filterDialog = [](CTavrinDoc&, const CFilterParams& params) {
            std::unique_ptr<CFilterParams> chosen = params.Clone();
            static_cast<CGaussianBlurParams&>(*chosen).m_radius = 3;
            return EffectEditorOutcome{true, std::move(chosen), nullptr};
        };
    }
    void TearDown() override
    {
        GetEffectFilterHooks() = installedEditors;
        RunningProgram::TearDown();
    }
    // The program's effect editors, put back after each test.
    EffectFilterHooks installedEditors;
    CFilterLayer* MakeFilterLayer()
    {
        CommandAccepted(ID_LAYER_DUPLICATE);
        Command(ID_CONVERT_TO_FILTER_LAYER);
        return dynamic_cast<CFilterLayer*>(Active()->GetActiveLayer());
    }
    static const CFilterParams* Filter(const CFilterLayer& layer, int group, int item)
    {
        return layer.GetFilterParams(group, item);
    }
};

} // namespace

TEST_F(EffectOnFilterLayer, GaussianBlurFromTheMenuBecomesAFilterThatStaysThroughRenderSaveAndReopenAndUndoes)
{
    CFilterLayer* layer = MakeFilterLayer();
    ASSERT_NE(layer, nullptr);
    const CPoint edge(9, 5);
    const DWORD sharp = layer->GetPixelAt(edge);
    LumivexCmdStack* stack = GetCommandStack(Active());
    const int steps = stack->UndoSize();

    Command(ID_IMAGE_BLUR_GAUSSIANBLUR);
    ASSERT_EQ(layer->GetFilterGroupCount(), 1);
    ASSERT_EQ(layer->GetFilterGroup(0)->GetCount(), 1);
    ASSERT_NE(Filter(*layer, 0, 0), nullptr);
    EXPECT_EQ(Filter(*layer, 0, 0)->GetType(), FilterType::GaussianBlur);
    EXPECT_EQ(Active()->GetSelectedFilterGroup(), 0) << "the new group is the selected one";
    EXPECT_EQ(stack->UndoSize(), steps + 1);
    const DWORD blurred = layer->GetPixelAt(edge);
    EXPECT_NE(blurred, sharp);
    ASSERT_TRUE(layer->UpdateFilteredBitmap());
    EXPECT_EQ(layer->GetPixelAt(edge), blurred) << "a re-render keeps the effect";

    // A second effect goes into the selected group, as one more step.
    Command(ID_IMAGE_BLUR_GAUSSIANBLUR);
    EXPECT_EQ(layer->GetFilterGroupCount(), 1);
    EXPECT_EQ(layer->GetFilterGroup(0)->GetCount(), 2);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(layer->GetFilterGroup(0)->GetCount(), 1);

    const std::filesystem::path path = std::filesystem::path(files.path().toStdString()) / "filtered.Vxd";
    Active()->SetNativeFormat(true);
    ASSERT_TRUE(CDocumentFile(*Active(), *app.GetDocTemplate()).OnSaveDocument(path, true));
    CChildFrame* reopened = app.GetDocumentWindows()->OpenDocumentFile(path);
    ASSERT_NE(reopened, nullptr);
    const auto* read = dynamic_cast<const CFilterLayer*>(reopened->GetView()->GetDocument()->GetTopLayer());
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetFilterGroupCount(), 1);
    ASSERT_NE(Filter(*read, 0, 0), nullptr);
    EXPECT_EQ(Filter(*read, 0, 0)->GetType(), FilterType::GaussianBlur);
    EXPECT_EQ(read->GetPixelAt(edge), blurred);
    reopened->close();

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(layer->GetFilterGroupCount(), 0);
    EXPECT_EQ(layer->GetPixelAt(edge), sharp);
    EXPECT_EQ(stack->UndoSize(), steps);
}
