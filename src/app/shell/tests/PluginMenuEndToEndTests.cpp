// The plug-in menu in the running program, offscreen: the test plug-ins' folder is the plug-in
// folder, and Invert runs on a picture opened from the command line as one undo step.
#include "src/app/shell/MainFrame.h"
#include "src/commands/plugins/PluginCommandIds.h"
#include "platform/ui/core/CmdUI.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/document/layer/Layer.h"
#include "src/document/layer/VectorLayer.h"
#include "src/util/region/Region.h"
#include "src/lifecycle/DocumentPrompts.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/filters/plugins/PluginList.h"
#include "src/filters/plugins/PluginRun.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/view/childframe/DocumentWindows.h"

#include "platform/common/OCRegistry.h"
#include "platform/ui/bars/XTPControlPopup.h"
#include "src/app/shell/tests/RunningProgram.h"

namespace {

struct PluginMenuEndToEnd : RunningProgram {
    void SetUp() override { StartWithPlugins(LUMVEX_TEST_PLUGINS); }
    void StartWithPlugins(const char* folder)
    {
        {
            OCRegistry values(OCRegistry::FileFor(OCRegistryRoot::CurrentUser, "Software\\Ondix\\Lumivex\\16.0"), false);
            values.Set("Directories", "PluginRootDir", folder);
        }
        Start(QSize(6, 4), qRgb(255, 0, 0));
        // Start-up looks beside the program; the test program lives elsewhere.
        SetPluginRunnerPath(LUMVEX_PLUGIN_RUNNER);
    }
};

// The folder of the one RGB-only plug-in that cannot filter any image.
struct RefusingPluginMenu : PluginMenuEndToEnd {
    void SetUp() override { StartWithPlugins(LUMVEX_REFUSING_PLUGINS); }
};

} // namespace

TEST_F(PluginMenuEndToEnd, InvertIsListedUnderItsCategoryAndRunsAsOneUndoStep)
{
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    CLayer* layer = doc.GetActiveLayer();
    ASSERT_TRUE(layer);
    // The older plug-in's file comes first in the folder, so "Invert" is the second plug-in.
    const UINT invertId = kFirstPluginId + 1;
    ASSERT_EQ(GetPluginList()->GetPluginAt(1).GetName(), "Invert");

    CXTPCommandBars* bars = static_cast<CMainFrame*>(app.m_pMainWnd)->GetCommandBars();
    CXTPControl* placeholder = bars->FindControl(0, kPluginMenuId, false, true);
    ASSERT_NE(placeholder, nullptr);
    placeholder->OnCalcDynamicSize();
    CXTPControl* invert = bars->FindControl(0, invertId, false, true);
    ASSERT_NE(invert, nullptr);
    EXPECT_EQ(invert->GetCaption(), "Invert");
    EXPECT_EQ(invert->GetParent()->GetControlPopup()->GetCaption(), "Lumvex Tests");

    Command(invertId);
    EXPECT_EQ(layer->GetPixelAt(CPoint(2, 2)), 0xFFFFFF00u); // cyan
    LumivexCmdStack* stack = GetCommandStack(&doc);
    ASSERT_EQ(stack->UndoSize(), 1);
    EXPECT_EQ(stack->GetUndo(0)->GetDescription(0), "Filter");
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(layer->GetPixelAt(CPoint(2, 2)), 0xFF0000FFu); // red again
}

namespace {

// Takes the messages the program shows instead of message boxes.
struct PluginMessagePrompts : IDocumentPrompts {
    std::vector<std::string> messages;
    bool AskYesNo(const std::string&) override { return false; }
    bool PromptForFileName(const SaveDialogRequest&, SaveDialogResult&) override { return false; }
    bool AskNewImage(CDocParams&) override { return false; }
    void ShowMessage(OCMessageKind, const std::string& text) override { messages.push_back(text); }
};

UINT PluginCommand(const std::string& name)
{
    const CPluginList& list = *GetPluginList();
    for (int i = 0; i < list.GetPluginCount(); ++i)
        if (list.GetPluginAt(i).GetName() == name) return kFirstPluginId + UINT(i);
    ADD_FAILURE() << name;
    return 0;
}

bool IsCommandEnabled(CWnd* frame, UINT id)
{
    CCmdUI state(id);
    state.DoUpdate(frame, true);
    return state.IsEnabled();
}

} // namespace

TEST_F(PluginMenuEndToEnd, AFailedRunLeavesTheLayerAsItWasAndAddsNoStep)
{
    PluginMessagePrompts prompts;
    app.GetDocTemplate()->SetPrompts(&prompts);
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    // A layer smaller than the canvas, which the run grows to the canvas first.
    auto small = std::make_unique<CLayer>();
    ASSERT_TRUE(small->CreateBitmap(CSize(2, 2), ColourMode::RGB, 8, true));
    small->MoveTo(CPoint(1, 1));
    small->FillColour(RGB(0, 255, 0), 100, nullptr, 7);
    CLayer* layer = small.get();
    doc.AddLayer(std::move(small), true);

    Command(PluginCommand("Crash"));

    EXPECT_EQ(layer->GetBounds(), CRect(1, 1, 3, 3));
    EXPECT_EQ(layer->GetPixelAt(CPoint(1, 1)), 0xFF00FF00u);
    EXPECT_EQ(GetCommandStack(&doc)->UndoSize(), 0);
    EXPECT_EQ(prompts.messages.size(), 1u);
    app.GetDocTemplate()->SetPrompts(nullptr);
}

TEST_F(PluginMenuEndToEnd, PluginsAreDisabledForSixteenBitDocuments)
{
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    const UINT invert = PluginCommand("Invert");
    EXPECT_TRUE(IsCommandEnabled(app.m_pMainWnd, invert));
    doc.SetBitsPerChannel(16);
    EXPECT_FALSE(IsCommandEnabled(app.m_pMainWnd, invert));
    doc.SetBitsPerChannel(8);
}

TEST_F(PluginMenuEndToEnd, PluginsAreDisabledForVectorAdjustmentAndGroupLayers)
{
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    const UINT invert = PluginCommand("Invert");
    struct {
        const char* kind;
        std::unique_ptr<CLayer> layer;
    } cases[] = {{"vector", std::make_unique<CVectorLayer>()},
                 {"adjustment", std::make_unique<CAdjustmentLayer>()},
                 {"group", std::make_unique<CCompositeLayer>()}};
    for (auto& c : cases) {
        doc.AddLayer(std::move(c.layer), true);
        EXPECT_FALSE(IsCommandEnabled(app.m_pMainWnd, invert)) << c.kind;
    }
}

TEST_F(RefusingPluginMenu, AnRgbOnlyPluginIsOffOnAMaskAndItsRefusalOfASelectionIsShown)
{
    PluginMessagePrompts prompts;
    app.GetDocTemplate()->SetPrompts(&prompts);
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    CLayer* layer = doc.GetActiveLayer();
    const UINT refuse = PluginCommand("Refuse");
    EXPECT_TRUE(IsCommandEnabled(app.m_pMainWnd, refuse));
    auto mask = std::make_unique<CRegion>(8);
    mask->Create(CRect(0, 0, 6, 4), 255, 8);
    layer->SetMask(std::move(mask));
    doc.SetEditTarget(EditTarget::LayerMask);
    EXPECT_FALSE(IsCommandEnabled(app.m_pMainWnd, refuse)) << "a mask is grey";
    doc.SetEditTarget(EditTarget::LayerPixels);

    auto selection = std::make_unique<CRegion>(8);
    selection->Create(CRect(1, 1, 4, 3), 255, 8);
    doc.SetSelectionRegion(std::move(selection));
    Command(refuse);
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"Plugin filter cannot process the selection"});
    for (const CPoint point : {CPoint(0, 0), CPoint(2, 1), CPoint(5, 3)})
        EXPECT_EQ(layer->GetPixelAt(point), 0xFF0000FFu) << point;
    EXPECT_EQ(GetCommandStack(&doc)->UndoSize(), 0);
    app.GetDocTemplate()->SetPrompts(nullptr);
}
