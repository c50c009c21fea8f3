// Scripts run against a document with its history, the real layer and colour commands and the
// tool manager's tools; the main window is a fake that writes down the commands it is sent
// and selects a tool when a tool's command reaches it.
#include "src/scripting/doit/DoItParser.h"
#include "src/scripting/doit/program/DoItProgramSteps.h"
#include "src/scripting/doit/program/DoItProgramStrings.h"
#include "src/scripting/doit/program/DoItRun.h"

#include "platform/common/OCMessage.h"
#include "platform/kernel/Gradient.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/drawingengine/viruv/VirUVRoundBrushTip.h"
#include "src/settings/Preferences.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/PaintTools.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/view/toolbase/ToolManager.h"

#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The tool manager and the preferences are shared by the whole process. The fixture therefore
// empties the manager at both ends and sets the foreground to black, so that no test depends on
// what ran before it. The paintbrush is handed to the manager, and the pointer is kept only to
// inspect its settings.
struct DoItProgramTest : ::testing::Test {
    CTavrinDoc doc;
    CToolManager& manager = CToolManager::Instance();
    CPaintbrushMt* paintbrush = new CPaintbrushMt(int(ID_TOOL_PAINTBRUSH));
    std::vector<UINT> sent;
    std::vector<UINT> told;

    DoItProgramTest()
    {
        doc.SetSize(CSize(8, 8));
        auto layer = std::make_unique<CLayer>();
        layer->CreateBitmap(CSize(8, 8), ColourMode::RGB, 8, false);
        doc.AddLayer(std::move(layer), true);
        doc.SetCommandStack(std::make_unique<LumivexCmdStack>(&doc, 25));
        manager.RemoveAllTools();
        manager.AddTool(paintbrush);
        GetPreferences().SetForeColour(0x000000, EditTarget::LayerPixels);
    }
    ~DoItProgramTest() override { manager.RemoveAllTools(); }

    // Uses a new steps object for each script, so only the document, the tools, the preferences
    // and the two lists carry over from one run to the next.
    void Run(const std::string& script)
    {
        CDoItProgramSteps steps(
            &doc,
            [this](UINT command) {
                sent.push_back(command);
                // Selects the tool during the call, as the real window does, because the following
                // steps look up the current tool at once. Ids that belong to no tool are only
                // written down.
                if (manager.GetTool(int(command))) manager.SelectTool(int(command));
            },
            [this](UINT text) { told.push_back(text); });
        DoItParser(script).Run(steps);
    }
    int Steps() const { return GetCommandStack(&doc)->UndoSize(); }
    // Null when the active layer is not an adjustment layer or holds parameters of another type,
    // so the callers assert on it before reading values.
    template <class Params>
    const Params* AddedParams() const
    {
        const auto* layer = dynamic_cast<const CAdjustmentLayer*>(doc.GetActiveLayer());
        return layer ? dynamic_cast<const Params*>(layer->GetParams()) : nullptr;
    }
};

constexpr UINT kCannotComplete = DoItProgramStrings::IDS_DOIT_CANNOT_COMPLETE;

} // namespace

TEST_F(DoItProgramTest, ToolStepsSelectTheToolAndSetItsOptions)
{
    // Only SELECTTOOL sends a command; the other steps act on the tool directly. The values above
    // range are brought to the limit and not refused: 800 becomes 500 and 250 becomes 100.
    Run("SELECTTOOL PAINTBRUSH;SETBRUSHSIZE 800;SETTOOLOPACITY 250;SETTOOLBLENDMODE DARKEN;USEALLLAYERS");
    EXPECT_EQ(sent, std::vector<UINT>{ID_TOOL_PAINTBRUSH});
    ASSERT_EQ(manager.GetCurrentTool(), paintbrush);
    const auto* tip = dynamic_cast<const VirUVRoundBrushTip*>(paintbrush->GetBrushTip());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetDiameter(), 500);
    EXPECT_EQ(paintbrush->GetOpacity(), 100);
    EXPECT_EQ(paintbrush->GetBlendMode(), 6);
    EXPECT_TRUE(paintbrush->GetUseAllLayers());

    // No tool is selected this time: the paintbrush stays current from the first script. The size
    // of 0 is raised to 1.
    Run("SETBRUSHSIZE 0;SETTOOLOPACITY 30");
    EXPECT_EQ(paintbrush->GetBrushTip()->GetDiameter(), 1);
    EXPECT_EQ(paintbrush->GetOpacity(), 30);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(Steps(), 0) << "tool settings are no document edits";
}

TEST_F(DoItProgramTest, CommandsGoToTheMainWindowAndWrongStepsAreReportedWithoutStoppingTheScript)
{
    // Each case pairs the ids sent with the number of messages. Blank steps and outer spaces count
    // for nothing, so " UNDO;;SAVE " sends two commands and reports none. A missing word, an extra
    // word, a keyword in lower case and a colour of four digits each cost one message, and the
    // steps after them still run.
    const struct {
        const char* script;
        std::vector<UINT> sent;
        size_t told;
    } cases[] = {
        {" UNDO;;SAVE ", {57643, 57603}, 0},
        {"SELECTTOOL", {}, 1},
        {"DIALOG PRINT X;DIALOG PRINT", {57607}, 1},
        {"undo;INVERT", {11774}, 1},
        {"SETFOREGROUND 3369;SAVE", {57603}, 1},
        {"SETLAYEREFFECTS", {12048}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Both lists grow over runs, so they are emptied to compare this script alone.
        sent.clear();
        told.clear();
        Run(c.script);
        EXPECT_EQ(sent, c.sent);
        // Parentheses matter here: they make c.told copies of the one message id, where braces
        // would list the two numbers as elements.
        EXPECT_EQ(told, std::vector<UINT>(c.told, kCannotComplete));
    }
    // Holds for SETLAYEREFFECTS too: without the outline it only sends the dialog's command.
    EXPECT_EQ(Steps(), 0);
}

TEST_F(DoItProgramTest, LayerStepsAreOneUndoStepEachWithTheValuesTheScriptGave)
{
    // The layer every case starts from and must return to after its undo.
    const CLayer* picture = doc.GetActiveLayer();
    const struct {
        const char* script;
        std::function<void(DoItProgramTest&)> check;
    } cases[] = {
        {"ADDANDSELECTLAYER CURVES 0 0 128 200 255",
         [](DoItProgramTest& t) {
             const auto* params = t.AddedParams<CCurvesParams>();
             ASSERT_NE(params, nullptr);
             std::vector<std::pair<double, double>> knots;
             for (const auto& knot : params->m_curves[0].GetKnots()) knots.emplace_back(knot.x, knot.y);
             // Looks for the knots instead of comparing the whole list, since the curve may hold
             // others besides those of the script. The numbers pair up as x and y over 255, so 128
             // 200 becomes about (0.502, 0.784).
             EXPECT_NE(std::find(knots.begin(), knots.end(), std::pair(0.0, 0.0)), knots.end());
             EXPECT_NE(std::find(knots.begin(), knots.end(), std::pair(128 / 255.0, 200 / 255.0)), knots.end());
         }},
        {"ADDANDSELECTLAYER HSL 10 20",
         [](DoItProgramTest& t) {
             const auto* params = t.AddedParams<CHSLParams>();
             ASSERT_NE(params, nullptr);
             // Two of the three values are not enough, so none is used: the layer is added with
             // the defaults and no message is given.
             EXPECT_TRUE(params->IsEqual(CHSLParams()));
         }},
        {"ADDANDSELECTLAYER HSL 10 20 30",
         [](DoItProgramTest& t) {
             const auto* params = t.AddedParams<CHSLParams>();
             ASSERT_NE(params, nullptr);
             EXPECT_EQ(params->m_hue[0], 10);
             EXPECT_EQ(params->m_saturation[0], 20);
             EXPECT_EQ(params->m_lightness[0], 30);
         }},
        {"ADDANDSELECTLAYER GRADIENTMAP 3 0 FF0000 50 00FF00 100 0000FF",
         [](DoItProgramTest& t) {
             const auto* params = t.AddedParams<CGradientMapParams>();
             ASSERT_NE(params, nullptr);
             const auto* gradient = dynamic_cast<const Kernel::CGradientSolid*>(&params->GetGradient());
             ASSERT_NE(gradient, nullptr);
             const auto& stops = gradient->GetRGBStops().GetStops();
             ASSERT_EQ(stops.size(), 3u);
             // Script colours are RRGGBB and stored ones have blue on top, so FF0000 reads back as
             // 0x0000FF. The mask leaves out the alpha byte.
             EXPECT_EQ(stops[0].colour & 0xFFFFFF, 0x0000FFu);
             EXPECT_EQ(stops[1].colour & 0xFFFFFF, 0x00FF00u);
             // Positions are per cent in the script, so 50 becomes 0.5.
             EXPECT_DOUBLE_EQ(stops[1].position, 0.5);
             EXPECT_EQ(stops[2].colour & 0xFFFFFF, 0xFF0000u);
         }},
        {"ADDANDSELECTLAYER GRADIENTMAP 3 0 FF0000",
         [](DoItProgramTest& t) {
             const auto* params = t.AddedParams<CGradientMapParams>();
             ASSERT_NE(params, nullptr);
             // The script announces three colours and gives one, so the step falls back to the
             // default gradient but still adds its layer.
             EXPECT_TRUE(params->IsEqual(CGradientMapParams())) << "the default gradient";
         }},
        {"ADDANDSELECTLAYER COLOURBALANCE 1 2 3 4 5 6 7 8 9 1",
         [](DoItProgramTest& t) {
             const auto* params = t.AddedParams<CColourBalanceParams>();
             ASSERT_NE(params, nullptr);
             using Row = std::array<int, 3>;
             // The script's nine numbers come in groups of three, and a row takes one from each
             // group: the first row gets 1, 4 and 7, the second 2, 5 and 8.
             EXPECT_EQ(params->m_values[0], (Row{1, 4, 7}));
             EXPECT_EQ(params->m_values[1], (Row{2, 5, 8}));
             EXPECT_EQ(params->m_values[2], (Row{3, 6, 9}));
             EXPECT_TRUE(params->m_preserveLuminosity);
         }},
        {"SETLAYERBLENDMODE SOFTLIGHT", [](DoItProgramTest& t) { EXPECT_EQ(t.doc.GetActiveLayer()->GetBlendMode(), 11); }},
        {"SETLAYEROPACITY 40", [](DoItProgramTest& t) { EXPECT_EQ(t.doc.GetActiveLayer()->GetOpacity(), 40); }},
        {"SETFOREGROUND 336699",
         [](DoItProgramTest&) { EXPECT_EQ(GetPreferences().GetForeColour(EditTarget::LayerPixels), 0x996633u); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const int before = Steps();
        Run(c.script);
        c.check(*this);
        // True unless the script begins with SETFOREGROUND, which changes a preference and so must
        // leave the undo count as it was.
        const bool documentEdit = std::string(c.script).rfind("SETFOREGROUND", 0) != 0;
        EXPECT_EQ(Steps(), before + (documentEdit ? 1 : 0));
        // Takes the edit back so that the next case meets the original layer; it also shows that
        // one undo is enough to remove a step's whole effect.
        if (documentEdit) GetCommandStack(&doc)->Undo();
        EXPECT_EQ(doc.GetActiveLayer(), picture);
    }
    EXPECT_TRUE(told.empty());
    // Normal for any other word, from Soft Light.
    Run("SETLAYERBLENDMODE SOFTLIGHT;SETLAYERBLENDMODE NORMAL");
    EXPECT_EQ(picture->GetBlendMode(), 0);
    // The cases above undid their edits, so the two steps counted are the two blend mode changes
    // of this script.
    EXPECT_EQ(Steps(), 2);
}

// A guide page's values meet the ranges of the dialogs: one outside is refused with a message
// naming it, before any work is done or any step recorded.
TEST_F(DoItProgramTest, ValuesOutsideTheDialogsRangesAreRefusedWithAMessageNamingThem)
{
    // Refusals arrive through the process-wide message handler and not through the fixture's told
    // list, so they are collected here.
    std::vector<std::string> messages;
    OCSetMessageHandler([&](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
    // Each script has one value out of range, and the message names that value: for the unsharp
    // mask the amount of 100 passes and the radius of 900 is refused. Numbers appear in short
    // form, so 100000000 reads 1e+08. A nan has its own wording because it cannot be compared with
    // a range.
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"GAUSSIANBLUR 100000000", "Radius 1e+08 is outside 0.1 to 250"},
        {"GAUSSIANBLUR 1e300", "Radius 1e+300 is outside 0.1 to 250"},
        {"GAUSSIANBLUR nan", "Radius nan is not a number"},
        {"UNSHARPMASK 100 900 0", "Radius 900 is outside 0.1 to 250"},
        {"ADDNOISE 500", "Amount 500 is outside 0 to 100"},
        {"ADDANDSELECTLAYER HSL 10 20 900", "Lightness 900 is outside -100 to 100"},
        {"SETLAYEROPACITY 400", "Opacity 400 is outside 0 to 100"},
    };
    const CLayer* picture = doc.GetActiveLayer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        messages.clear();
        Run(c.script);
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_EQ(Steps(), 0);
        EXPECT_EQ(doc.GetActiveLayer(), picture);
        // The opacity is checked for every case, so a refused value is shown to leave the layer
        // untouched and not merely unrecorded.
        EXPECT_EQ(picture->GetOpacity(), 100);
    }
    // The handler refers to the local messages list, so it must be removed before the test
    // returns.
    OCSetMessageHandler({});
}

TEST_F(DoItProgramTest, AScriptRunsOnlyOnAnActiveDocumentWithNoModalDialogOpen)
{
    std::vector<std::string> messages;
    OCSetMessageHandler([&](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
    // The fixture's document exists but has not been named as the active one, so the script finds
    // none.
    RunDoItScript("CREATELAYER Sky");
    EXPECT_EQ(messages, std::vector<std::string>{"Please open a document before using 'Do It For Me' links."});

    CCmd::SetActiveDocumentSource([this] { return &doc; });
    messages.clear();
    QDialog dialog;
    // The timer fires once exec has started its event loop, which is when the dialog is the active
    // modal widget. Rejecting the dialog afterwards lets exec return; without that the test would
    // hang.
    QTimer::singleShot(0, [&] {
        RunDoItScript("CREATELAYER Sky");
        dialog.reject();
    });
    dialog.exec();
    EXPECT_EQ(messages, std::vector<std::string>{"Cannot complete Do It For Me request"});
    EXPECT_EQ(Steps(), 0);

    // The same script now runs, which shows that the open dialog was the only obstacle.
    RunDoItScript("CREATELAYER Sky");
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(doc.GetActiveLayer()->GetName(), "Sky");
    // The source captures the fixture and would outlive it, so it is cleared before the fixture is
    // destroyed.
    CCmd::SetActiveDocumentSource({});
    OCSetMessageHandler({});
}
