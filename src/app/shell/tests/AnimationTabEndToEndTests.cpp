// The Animation tab in the running program, offscreen: a GIF's frames and delays in the strip,
// frame commands through the main frame's routing as undo steps, the controller's enabled
// states and number boxes, playback on a fake clock, and a tween exported as a GIF.
#include "src/app/shell/tests/StudioTabProgram.h"

#include "platform/ui/dock/DockFarm.h"
#include "src/app/shell/DockTabManager.h"
#include "src/app/shell/StudioTabCommands.h"

#include "platform/gdi/filters/CodecFilter.h"
#include "platform/ui/core/CmdUI.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/commands/animation/AnimationCommandIds.h"
#include "src/commands/animation/frames/FrameContentCmds.h"
#include "src/commands/animation/frames/TweenFramesCmd.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/commands/layers/stack/LayerPropertiesCmds.h"
#include "src/dialogs/frameoptions/FrameOptionDlgs.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/layer/Layer.h"
#include "src/importexport/docexport/DocumentExport.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/panels/animation/AnimationDialog.h"
#include "src/panels/animation/AnimationEffectsDlg.h"
#include "src/panels/animation/FrameCt.h"
#include "src/panels/animation/FramesListCtrl.h"
#include "src/settings/Preferences.h"
#include "src/tools/ToolCommandIds.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/view/toolbase/ToolManager.h"

namespace {

struct FakeClock : IPlaybackTimer {
    std::function<void()> tick;
    bool running = false;
    void Start(int, std::function<void()> onTick) override
    {
        tick = std::move(onTick);
        running = true;
    }
    void Stop() override { running = false; }
};

struct AnimationEndToEnd : StudioTabProgram {
    // Starts the program on a three-frame GIF (red, green, blue) shown 0.1 s a frame.
    void StartOnGif()
    {
        std::vector<Kernel::CPtr<CMemoryBitmap>> frames;
        std::vector<const Kernel::CBaseBitmap*> pointers;
        for (DWORD colour : {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u}) {
            Kernel::CPtr<CMemoryBitmap> frame(new CMemoryBitmap);
            frame->CreateBitmap(6, 4, 32, Kernel::ColourOrder::BGR, 0, true, colour);
            frames.push_back(frame);
            pointers.push_back(frame.get());
        }
        CLumivexFilterManager& manager = *CLumivexFilterManager::GetInstance();
        OndixGDI::Filter::tagExportInfo info = manager.GetDefaultExportInfo(OndixGDI::GUID_FilterGIF);
        info.frameDelays = {0.1, 0.1, 0.1};
        const std::string path = files.path().toStdString() + "/three.gif";
        ASSERT_TRUE(manager.SaveAnimation(path, pointers, OndixGDI::GUID_FilterGIF, info));
        app.m_arguments = {"Lumvex", "-Regression", path};
        ASSERT_TRUE(app.InitInstance());
    }
    CAnimationDialog& Tab() { return StudioTab<CAnimationDialog>(CAnimationDialog::kPaneId, QSize(400, 140)); }
    bool Enabled(UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(&Tab(), true);
        return state.IsEnabled();
    }
    LumivexCmdStack& Stack() { return *GetCommandStack(&Document()); }
    void TypeInto(CEdit& box, const char* text)
    {
        box.SetWindowText(text);
        box.SetWindowText(text); // a repeated text changes nothing
    }
};

} // namespace

TEST_F(AnimationEndToEnd, AGifOpensWithItsDelaysInMillisecondsAndNewFrameIsOneUndoStep)
{
    StartOnGif();
    EXPECT_TRUE(Document().IsLoopForever()) << "the GIF loops for ever";
    CAnimationDialog& tab = Tab();
    CFramesListCtrl& strip = tab.GetStrip();
    ASSERT_EQ(strip.GetEntryCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(strip.GetLabel(i), "Frame " + std::to_string(i + 1) + ", 100ms");

    Command(ID_FRAME_NEW);
    EXPECT_EQ(Document().GetFrameCount(), 4);
    EXPECT_EQ(strip.GetEntryCount(), 4);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Document().GetFrameCount(), 3);
    EXPECT_EQ(strip.GetEntryCount(), 3);
}

TEST_F(AnimationEndToEnd, ConvertToAnimationThroughTheFileMenuShowsTheTabAndUndoesToTheStillPicture)
{
    Start(QSize(6, 4), qRgb(0, 0, 255));
    DockTabManager& dock = Frame().GetStudioTabs()->GetDockTabManager();
    dock.ShowPane(CAnimationDialog::kPaneId, false);
    Command(ID_CONVERT_TO_ANIMATION);
    ASSERT_TRUE(Document().IsAnimated());
    EXPECT_TRUE(dock.IsPaneVisible(CAnimationDialog::kPaneId));
    EXPECT_EQ(Document().GetFrameCount(), 1);
    EXPECT_FALSE(Enabled(ID_FRAME_DELETE));
    EXPECT_FALSE(Enabled(ID_FRAME_SELECT_ALL));
    EXPECT_FALSE(Enabled(ID_FRAME_PLAY));
    EXPECT_FALSE(Enabled(ID_FRAME_PREVIOUS));
    EXPECT_FALSE(Enabled(ID_FRAME_NEXT));
    EXPECT_TRUE(Enabled(ID_FRAME_NEW));
    Command(ID_EDIT_UNDO);
    EXPECT_FALSE(Document().IsAnimated());
    EXPECT_EQ(Document().GetFrameCount(), 0);
}

TEST_F(AnimationEndToEnd, TheNumberBoxesKeepTheirRangesAndLoopChangesLeaveNoUndoStep)
{
    StartOnGif();
    CAnimationDialog& tab = Tab();
    const struct {
        const char* typed;
        DWORD delay;
    } delays[] = {{"1000000", 999999}, {"-5", 0}, {"250", 250}, {"abc", 0}};
    for (const auto& c : delays) {
        TypeInto(tab.GetDelayBox(), c.typed);
        EXPECT_EQ(Document().GetCurrentFrame()->GetDelay(), c.delay) << c.typed;
    }
    const int delaySteps = Stack().UndoSize();
    EXPECT_EQ(delaySteps, 4);

    TypeInto(tab.GetLoopBox(), "0");
    EXPECT_EQ(Document().GetLoopCount(), 1);
    TypeInto(tab.GetLoopBox(), "7");
    Command(ID_FRAME_ENDLESS_LOOP);
    EXPECT_TRUE(Document().IsLoopForever());
    EXPECT_FALSE(Enabled(IDC_FRAME_LOOP_COUNT));
    Command(ID_FRAME_FIXED_LOOP);
    EXPECT_FALSE(Document().IsLoopForever());
    EXPECT_EQ(Document().GetLoopCount(), 7);
    EXPECT_EQ(Stack().UndoSize(), delaySteps);
}

TEST_F(AnimationEndToEnd, PlaybackRunsTheLoopsOnTheClockThenStopsAndRestoresTheTool)
{
    StartOnGif();
    CAnimationDialog& tab = Tab();
    auto clock = std::make_unique<FakeClock>();
    FakeClock& fake = *clock;
    tab.SetPlaybackTimer(std::move(clock));
    Command(ID_TOOL_MOVE);
    const int toolBefore = CToolManager::Instance().GetCurrentToolId();
    Document().SetLoopCount(2);
    Document().SetLoopForever(false);

    Command(ID_FRAME_PLAY);
    ASSERT_TRUE(fake.running);
    EXPECT_TRUE(Document().IsAnimationPlaying());
    EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_ZOOM));
    for (UINT id : {ID_FRAME_NEW, ID_FRAME_DELETE, ID_FRAME_NEXT, ID_FRAME_PREVIOUS, ID_FRAME_FIRST, ID_FRAME_LAST,
                    ID_FRAME_PLAY, ID_FRAME_SELECT_ALL, ID_FRAME_REVERSE, IDC_FRAME_DELAY})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(ID_FRAME_STOP));

    // 100 ms frames advance every second tick; two loops of three frames, then the stop.
    std::vector<int> shown;
    for (int tick = 0; tick < 40 && Document().IsAnimationPlaying(); ++tick) {
        fake.tick();
        if (tick % 2 == 1) shown.push_back(Document().GetCurrentFrameIndex());
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1, 2, 2}));
    EXPECT_FALSE(Document().IsAnimationPlaying());
    EXPECT_FALSE(fake.running);
    EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), toolBefore);
    EXPECT_EQ(Stack().UndoSize(), 0);
}

TEST_F(AnimationEndToEnd, ATweenThroughItsDialogExportsAsAGifWithFramesBetweenTheEnds)
{
    StartOnGif();
    CTavrinDoc& doc = Document();
    // Frame 0 shows the red layer alone at the left, frame 1 the same layer alone, moved right.
    CLayer* red = doc.GetLayer(0);
    doc.SetCurrentLayer(red);
    ASSERT_EQ(doc.GetFrame(1)->GetItem(*red), nullptr);
    doc.GetFrame(1)->AddItem(*red, 4, 0, 100, 0, nullptr, true, true, CPoint());
    doc.GetFrame(1)->MarkItemAbsent(*doc.GetLayer(1));
    doc.GetFrameSelection().Clear();
    doc.GetFrameSelection().AddFrame(doc.GetFrame(0), true);
    doc.SetCurrentFrame(doc.GetFrame(0));
    CDialog::SetRunHook([](CDialog& dialog) {
        ASSERT_NE(dynamic_cast<CTweenDlg*>(&dialog), nullptr);
        dynamic_cast<CButton&>(*dialog.GetDlgItem(CTweenDlg::IDC_POSITION)).SetCheck(BST_CHECKED);
        dialog.SetDlgItemText(CTweenDlg::IDC_FRAMES, "3");
        dynamic_cast<CComboBox&>(*dialog.GetDlgItem(CTweenDlg::IDC_TWEEN_WITH)).SetCurSel(0);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(Enabled(ID_FRAME_TWEEN));
    Command(ID_FRAME_TWEEN);
    CDialog::SetRunHook({});
    ASSERT_EQ(doc.GetFrameCount(), 6);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(doc.GetFrame(k)->GetItem(*red)->m_position, CPoint(k, 0)) << k;

    const std::filesystem::path path = files.path().toStdString() + "/tweened.gif";
    CLumivexFilterManager& manager = *CLumivexFilterManager::GetInstance();
    OndixGDI::Filter::tagExportInfo info = manager.GetDefaultExportInfo(OndixGDI::GUID_FilterGIF);
    info.SetSize(CSize(6, 4));
    doc.SetLoopForever(false);
    doc.SetLoopCount(2);
    ASSERT_TRUE(ExportAnimation(manager, path, info, doc));
    std::vector<Kernel::CPtr<LockedBitmap>> frames;
    OndixGDI::ImageInfo read;
    ASSERT_TRUE(manager.LoadFrames(path, frames, read, nullptr));
    ASSERT_EQ(frames.size(), 6u);
    ASSERT_EQ(read.frameDelays.size(), 6u);
    for (double delay : read.frameDelays) EXPECT_DOUBLE_EQ(delay, 0.1);
    EXPECT_EQ(read.loopCount, 2);
    // Red reaches column k in the k-th inserted frame; left of it shows white.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(frames[size_t(k)]->GetPixelColour(CPoint(k, 1)) & 0xFFFFFF, 0x0000FFu) << k;
        EXPECT_EQ(frames[size_t(k)]->GetPixelColour(CPoint(k - 1, 1)) & 0xFFFFFF, 0xFFFFFFu) << k;
    }
}

TEST_F(AnimationEndToEnd, EffectsOpensItsDialogWhoseOkAddsTheEffectFramesAsOneUndoStep)
{
    StartOnGif();
    CTavrinDoc& doc = Document();
    Tab();
    ASSERT_TRUE(Enabled(ID_FRAME_EFFECTS));
    std::string caption;
    CDialog::SetRunHook([&caption](CDialog& dialog) {
        auto& effects = dynamic_cast<CAnimationEffectsDlg&>(dialog);
        caption = effects.windowTitle().toStdString();
        effects.SetDlgItemText(CAnimationEffectsDlg::IDC_FRAME_COUNT, "3");
        effects.SetDlgItemText(CAnimationEffectsDlg::IDC_DELAY, "70");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(ID_FRAME_EFFECTS);
    EXPECT_EQ(caption, "Animation Effects");
    ASSERT_EQ(doc.GetFrameCount(), 6);
    ASSERT_EQ(doc.GetLayerCount(), 6);
    for (int f = 1; f <= 3; ++f) EXPECT_EQ(doc.GetFrame(f)->GetDelay(), 70u) << f;
    EXPECT_EQ(Stack().UndoSize(), 1);

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(doc.GetFrameCount(), 3);
    EXPECT_EQ(doc.GetLayerCount(), 3);
}

TEST_F(AnimationEndToEnd, TheFrameMenuAndTabCommandsRunThroughTheRouting)
{
    StartOnGif();
    CTavrinDoc& doc = Document();
    Tab();
    const std::vector<CFrame*> before = {doc.GetFrame(0), doc.GetFrame(1), doc.GetFrame(2)};

    Command(ID_FRAME_LAST);
    EXPECT_EQ(doc.GetCurrentFrameIndex(), 2);
    Command(ID_FRAME_PREVIOUS);
    EXPECT_EQ(doc.GetCurrentFrameIndex(), 1);
    Command(ID_FRAME_NEXT);
    Command(ID_FRAME_FIRST);
    EXPECT_EQ(doc.GetCurrentFrameIndex(), 0);
    EXPECT_EQ(Stack().UndoSize(), 0) << "moving through the frames is no undo step";

    Command(ID_FRAME_SELECT_ALL);
    EXPECT_EQ(doc.GetFrameSelection().GetCount(), 3);
    Command(ID_FRAME_REVERSE);
    EXPECT_EQ(doc.GetFrame(0), before[2]);
    EXPECT_EQ(doc.GetFrame(2), before[0]);

    Command(ID_FRAME_FLATTEN);
    EXPECT_EQ(doc.GetLayerCount(), 6);

    CLayer* layer = doc.GetActiveLayer();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(Enabled(ID_FRAME_UNIFY_LAYER));
    // The flattened layer shows in the current frame only; the other frames hold it hidden at
    // full opacity. An opacity edit changes the layer and the frames that show it, and the
    // Layers tab follows (a value the tab still showed would be applied once its typing pause
    // ends, which may be while the dialog runs); Unify carries the opacity into every frame.
    const int currentFrame = doc.GetCurrentFrameIndex();
    for (int f = 0; f < 3; ++f) {
        if (f == currentFrame) continue;
        CFrame& frame = *doc.GetFrame(f);
        frame.AddItem(*layer, 0, 0, 100, 0, nullptr, true, true, CPoint());
        frame.GetItem(*layer)->m_visible = false;
    }
    RunOnActiveDocument(new CSetLayerOpacityCmd(45));
    ASSERT_EQ(layer->GetOpacity(), 45);
    ASSERT_EQ(doc.GetFrame((currentFrame + 1) % 3)->GetItem(*layer)->m_opacity, 100);
    CDialog::SetRunHook([](CDialog& dialog) {
        for (const UINT id : {CUnifyLayerDlg::IDC_POSITION, CUnifyLayerDlg::IDC_BLEND_MODE, CUnifyLayerDlg::IDC_VISIBILITY,
                              CUnifyLayerDlg::IDC_EFFECTS})
            dynamic_cast<CButton&>(*dialog.GetDlgItem(id)).SetCheck(BST_UNCHECKED);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(ID_FRAME_UNIFY_LAYER);
    CDialog::SetRunHook({});
    for (int f = 0; f < 3; ++f) EXPECT_EQ(doc.GetFrame(f)->GetItem(*layer)->m_opacity, 45) << f;

    DockTabManager& dock = Frame().GetStudioTabs()->GetDockTabManager();
    const bool collapsed = dock.IsFieldCollapsed(OUI::Dock::kFieldBottom);
    Command(ID_FRAME_COLLAPSE);
    EXPECT_NE(dock.IsFieldCollapsed(OUI::Dock::kFieldBottom), collapsed);
    Command(ID_FRAME_COLLAPSE);
    EXPECT_EQ(dock.IsFieldCollapsed(OUI::Dock::kFieldBottom), collapsed);

    const bool addLayer = GetPreferences().GetAddLayerToEachNewFrame();
    Command(ID_FRAME_ADD_LAYER_TO_NEW);
    EXPECT_NE(GetPreferences().GetAddLayerToEachNewFrame(), addLayer);
    Command(ID_FRAME_ADD_LAYER_TO_NEW);

    Command(ID_FRAME_SELECT_ALL);
    Command(ID_FRAME_DELETE);
    EXPECT_EQ(doc.GetFrameCount(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(doc.GetFrameCount(), 3);
}
