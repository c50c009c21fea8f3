// The Tools toolbar's command target in the main frame: tools, fly-out members and groups.
#include "FrameFixture.h"

#include "platform/ui/bars/XTPControlPopup.h"
#include "platform/ui/bars/XTPToolBar.h"
#include "src/app/shell/FrameBars.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathItem.h"
#include "src/document/vector/PathObject.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/toolct/ToolCtRegistration.h"
#include "src/view/scroll/BaseScrollView.h"
#include "src/view/toolbase/ToolView.h"

namespace {

// A scroll view that draws nothing.
class BlankView : public CBaseScrollView {
    void OnDraw(CDC*) override {}
};

// A view of a document standing in for the tools' view.
class DocumentOnlyView : public IToolView {
public:
    // The document is borrowed. The fixture declares it before the view, so the view is destroyed
    // first.
    explicit DocumentOnlyView(CTavrinDoc* document) : m_document(document) {}
    // There is no full view behind this one, so the commands under test have to get along with
    // what GetDocument gives them.
    CTavrinView* GetTavrinView() override { return nullptr; }
    CBaseScrollView& GetScrollView() override { return m_scroll; }
    CTavrinDoc* GetDocument() const override { return m_document; }
    void UpdateCursor(int) override {}
    void StopSelectionTimer() override {}
    void StartSelectionTimer() override {}

private:
    CTavrinDoc* m_document;
    BlankView m_scroll;
};

// Only claims to be a vector layer, which is enough to make the gradient fill command choose the
// vector fill tool.
class VectorLayer : public CLayer {
public:
    bool IsVectorLayer() const override { return true; }
};

struct ToolSelection : FrameTest {
    CTavrinDoc document;
    DocumentOnlyView view{&document};

    void SetUp() override
    {
        FrameTest::SetUp();
        Load();
        // Only the test's tools, whatever the program's registry holds in this process.
        CToolManager::Instance().RemoveAllTools();
        MouseToolRegistry tools;
        // Each id gets a plain test tool that knows only its id, which is all these tests compare.
        // The crop tool is left out on purpose: a later test needs an id without a tool.
        for (int id : {ID_TOOL_PAN, ID_TOOL_PAINTBRUSH, ID_TOOL_PENCIL, ID_TOOL_FLOODFILL, ID_TOOL_GRADIENTFILL, ID_TOOL_VECTORFILL,
                       ID_TOOL_NODE, ID_TOOL_CURVENODE, ID_TOOL_PATHTRANSFORM, ID_TOOL_ZOOM})
            tools.Add(id, [](int toolId) { return std::make_unique<TestTool>(toolId); });
        RegisterToolsWithManager(tools);
        CommandTargetRegistry targets;
        RegisterToolSelectionTarget(targets);
        frame->CreateCommandTargets(targets);
        // The commands look at the active view's document to choose the fill and node tools, so
        // the view is made active before any test sends one.
        CToolManager::Instance().SetActiveView(true, &view, nullptr);
    }
    // Gives null when the toolbar has no control for the id or when the control is not a popup.
    CXTPControlPopup* Flyout(UINT id) const
    {
        return dynamic_cast<CXTPControlPopup*>(
            frame->GetCommandBars()->GetToolBar(kToolsBarId)->GetControls()->FindControl(int(id)));
    }
    int Current() const { return CToolManager::Instance().GetCurrentToolId(); }
    // Whether the item is checked and enabled.
    std::pair<bool, bool> Update(UINT id)
    {
        CCmdUI state(id);
        frame->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        // Only a check value of 1 counts as checked; an indeterminate state would read as
        // unchecked.
        return {state.GetCheck() == 1, state.IsEnabled()};
    }
};

} // namespace

TEST_F(ToolSelection, AChosenMemberIsSelectedRecordedAndShownOnItsFlyout)
{
    Command(ID_TOOL_PENCIL);
    EXPECT_EQ(Current(), int(ID_TOOL_PENCIL));
    EXPECT_EQ(CToolManager::Instance().GetFlyoutMember(ID_TOOLS_BRUSH), int(ID_TOOL_PENCIL));
    ASSERT_NE(Flyout(ID_TOOLS_BRUSH), nullptr);
    // The fly-out button itself takes over the chosen member: a click on it runs the pencil and it
    // shows the pencil's icon.
    EXPECT_EQ(Flyout(ID_TOOLS_BRUSH)->GetExecuteID(), int(ID_TOOL_PENCIL));
    EXPECT_EQ(Flyout(ID_TOOLS_BRUSH)->GetIconId(), int(ID_TOOL_PENCIL));

    // Zoom is not a brush, so the pencil has to be left first. Otherwise the group's command could
    // do nothing and the test would still pass.
    Command(ID_TOOL_ZOOM);
    Command(ID_TOOLS_BRUSH); // the group's own command selects the member again
    EXPECT_EQ(Current(), int(ID_TOOL_PENCIL));
    EXPECT_EQ(Update(ID_TOOLS_BRUSH).first, true);
    EXPECT_EQ(Update(ID_TOOL_PAINTBRUSH).first, false);
}

TEST_F(ToolSelection, TheDocumentChoosesTheFillAndNodeTools)
{
    auto layer = std::make_unique<VectorLayer>();
    document.AddLayer(std::move(layer), true);
    // On a vector layer this id leads to another tool, yet its own item has to stay checked
    // although the current tool's id is different.
    Command(ID_TOOL_GRADIENTFILL);
    EXPECT_EQ(Current(), int(ID_TOOL_VECTORFILL));
    EXPECT_EQ(Update(ID_TOOL_GRADIENTFILL).first, true);
    // Flood fill is not exchanged on the same layer. It also replaces gradient fill as the
    // recorded member, which the group's command then runs.
    Command(ID_TOOL_FLOODFILL);
    Command(ID_TOOLS_FILL);
    EXPECT_EQ(Current(), int(ID_TOOL_FLOODFILL)) << "the recorded member";

    Command(ID_TOOL_NODE); // no path item: the node edit tool itself
    EXPECT_EQ(Current(), int(ID_TOOL_NODE));
    auto path = std::make_unique<CPath>();
    path->AddItem(std::make_unique<CCurveItem>());
    // Taken before the path is moved into its object and on into the document. Only ownership
    // moves, so the item keeps its address and can be made the active one.
    const CDrawObject* curve = path->GetItem(0);
    document.AddPath(std::make_unique<CPathObject>(std::move(path)));
    document.SetActivePathItem(curve);
    // Leaving the node tool makes the next command choose again, now with a curve as the active
    // path item.
    Command(ID_TOOL_PAN);
    Command(ID_TOOL_NODE);
    EXPECT_EQ(Current(), int(ID_TOOL_CURVENODE));
    EXPECT_EQ(CToolManager::Instance().GetFlyoutMember(ID_TOOLS_NODE), int(ID_TOOL_NODE)) << "node edit stays recorded";
    EXPECT_EQ(Update(ID_TOOL_NODE).first, true);
    // Unlike the curve node tool, which only stands in for node edit, path transform is a member
    // of the fly-out and is recorded under its own id.
    Command(ID_TOOL_PATHTRANSFORM);
    EXPECT_EQ(CToolManager::Instance().GetFlyoutMember(ID_TOOLS_NODE), int(ID_TOOL_PATHTRANSFORM));
}

TEST_F(ToolSelection, APlayingAnimationAndAMissingToolDisableTheItems)
{
    EXPECT_TRUE(Update(ID_TOOL_ZOOM).second);
    EXPECT_TRUE(Update(ID_TOOLS_BRUSH).second);
    EXPECT_FALSE(Update(ID_TOOL_CROP).second) << "no crop tool exists";
    document.SetAnimationPlaying(true);
    // Covers a plain tool, a group, a member of a group and a tool the document may exchange,
    // since a playing animation has to disable them all.
    for (UINT id : {ID_TOOL_ZOOM, ID_TOOLS_BRUSH, ID_TOOL_PENCIL, ID_TOOL_GRADIENTFILL})
        EXPECT_FALSE(Update(id).second) << id;
}
