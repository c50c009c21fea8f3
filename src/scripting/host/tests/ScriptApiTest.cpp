// The Lua interface over a program without windows: scripts drive the application proxy, the
// document and layer proxies and their commands, and the host's reports and results say what
// happened.
#include "src/scripting/host/ScriptHost.h"

#include "platform/regression/LuaManager.h"
#include "platform/regression/RegressionTypesOpen.h"
#include "platform/regression/LuaSession.h"
#include "platform/regression/ScriptCore.h"
#include "platform/gdi/filters/FilterManager.h"
#include "platform/testing/ScratchFolder.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/commands/layers/stack/LayerPropertiesCmds.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/galleries/macros/MacroManager.h"
#include "src/commands/image/transform/ImageCommandRegistration.h"
#include "src/commands/layers/stack/LayerCommandHooks.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/scripting/automation/AutomationErrors.h"
#include "src/scripting/automation/testing/TestAutomationHost.h"
#include "src/undo/core/CommandRegistry.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

struct lua_State;

using OndixRegression::ReportKind;

namespace {

// One Lua session serves a whole test, so a global such as doc set in one Run is still there in
// the next. Failures show in two places: a failed Lua assert or a binding error comes back as the
// text Run returns, while a refusal by the program goes into the core's reports and the script
// carries on.
class ScriptApiTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Called for its effect alone; the returned instance isn't used here.
        CLumivexFilterManager::GetInstance();
        // The command registry outlives a single test while SetUp runs before each, so one known
        // name stands for the whole set and keeps it from being registered again.
        if (!ProgramCommands().Contains("CFlipCmd")) RegisterImageCommands(ProgramCommands());
        std::filesystem::create_directories(folder / "resources");
        // Both binding functions go into the manager before the session is made from it, and
        // Publish comes last because it pushes a proxy into that session's Lua state.
        RegisterScriptBindings(manager);
        manager.RegisterBindingFunc(OndixRegression::OpenRegressionTypes);
        session = std::make_unique<OndixRegression::LuaSession>(&manager, std::chrono::seconds(60));
        caddy = CreateScriptStateCaddy(core, &host);
        caddy->Publish(*session);
    }

    // Runs the chunk, each assert on a line of its own so that a failure names it; the Lua
    // error, empty when it ran through.
    std::string Run(const std::string& chunk)
    {
        std::string error, lines = chunk;
        // Swapping the space for a newline keeps the length, so the position stays valid, and the
        // changed spot no longer matches, so the search moves on. Only an assert with a space
        // before it moves: where two C++ literals join as ")assert(", it stays on the line of the
        // statement before it.
        for (size_t at = 0; (at = lines.find(" assert(", at)) != std::string::npos;) lines[at] = '\n';
        session->Run(lines, "test", error);
        return error;
    }
    // The texts reported since the last call.
    std::vector<std::string> Reports()
    {
        std::vector<std::string> texts;
        // The core keeps its reports for the whole test; seen marks how far they have been read. A
        // call whose result is dropped therefore serves to skip what has been reported so far.
        for (size_t i = seen; i < core.GetReports().size(); ++i) texts.push_back(core.GetReports()[i].second);
        seen = core.GetReports().size();
        return texts;
    }
    // Documents are indexed in the order they were created, so the newest is at the count less
    // one.
    CTavrinDoc* Document(int index) { return host.docTemplate.GetDocument(index); }
    // A created document of that size as the global doc.
    void CreateDoc(int width = 64, int height = 48)
    {
        // An ASSERT in this helper leaves the helper, not the test that called it.
        ASSERT_EQ(Run("doc = app:CreateDocument(CSize(" + std::to_string(width) + ", " + std::to_string(height) + "))"), "");
        // The count of 1 means that this can be used only while no other document is open; a test
        // that calls it in a loop has to close its document in each round.
        ASSERT_EQ(host.docTemplate.GetDocumentCount(), 1);
    }

    // The order of these members matters. The core's paths are built from the folder, the session
    // is given the manager's address and the caddy is made from the core and the host, so each is
    // declared after what it uses and destroyed before it.
    ScratchFolder folder{"lumvex-script-api"};
    CTestAutomationHost host;
    OndixRegression::ScriptCore core{folder / "results", folder / "resources"};
    OndixRegression::LuaManager manager;
    std::unique_ptr<OndixRegression::LuaSession> session;
    std::unique_ptr<OndixRegressionApp::RegressionStateCaddy> caddy;
    size_t seen = 0;
};

TEST_F(ScriptApiTest, PublishedAppIsTheApplicationProxyAndASessionWithoutStateGetsNothing)
{
    EXPECT_EQ(Run("assert(tolua.type(app) == 'CScriptAppProxy')"), "");
    EXPECT_EQ(session->GetVariableNames(), std::vector<std::string>{"app"});
    // Without a manager the session has no Lua state, and Publish returns before it touches Lua or
    // records the name.
    OndixRegression::LuaSession stateless(nullptr, std::chrono::seconds(1));
    caddy->Publish(stateless);
    EXPECT_TRUE(stateless.GetVariableNames().empty());
}

TEST_F(ScriptApiTest, CreatedDocumentIsTransparentRgb8At96Dpi)
{
    CreateDoc(640, 480);
    EXPECT_EQ(Run("assert(doc:IsValid()) s = doc:GetSize() assert(s.cx == 640 and s.cy == 480)"
                  "assert(doc:GetResolution() == 96 and doc:GetColourMode() == RGB and doc:GetBitsPerChannel() == 8)"),
              "");
    const CLayer* first = Document(0)->GetBottomLayer();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsTransparent());
}

TEST_F(ScriptApiTest, FailedOpenGivesAnInvalidProxyThatReportsOnUse)
{
    // The invalid proxy answers 96 dpi and 8 bits, the same as a freshly created document, so a
    // script can't tell the failure from these values and has to ask IsValid. That call adds no
    // report, while the two getters and CheckTimer add one each, which with the failed open makes
    // four.
    const std::string missing = (folder / "missing.png").string();
    EXPECT_EQ(Run("bad = app:OpenDocument('" + missing + "') assert(not bad:IsValid())"
                  "assert(bad:GetResolution() == 96 and bad:GetBitsPerChannel() == 8)"
                  "assert(bad:CheckTimer(app:StartTimer()):IsEmpty())"),
              "");
    EXPECT_EQ(Reports(), (std::vector<std::string>{"Failed to open document: " + missing, "Document not valid",
                                                  "Document not valid", "Document not valid"}));
}

// Closed by the script or behind its back: the handle never touches the document again, while
// its output context keeps recording.
TEST_F(ScriptApiTest, ClosedDocumentReportsAlreadyClosedButKeepsRecording)
{
    // The second round closes the document through the host, so the script's handle isn't told by
    // any call of its own. CreateDoc can run again because the first round ended with no document
    // open.
    for (bool byScript : {true, false}) {
        SCOPED_TRACE(byScript);
        CreateDoc();
        EXPECT_EQ(Run("doc:CmdSetLayerOpacity(50) assert(doc:SaveRegressionImage('before'):IsEmpty() == false)"), "");
        if (byScript) EXPECT_EQ(Run("assert(doc:Close() == true) assert(doc:Close() == false)"), "");
        else host.CloseDocument(*Document(0));
        // Drops what closing reported, so that the list below holds just what using the closed
        // handle adds: GetSize and CmdFlip report, IsValid doesn't.
        Reports();
        // The one item at the start is the image recorded before closing; the timer check then
        // adds the second, although the document is gone.
        EXPECT_EQ(Run("s = doc:GetSize() assert(s.cx == 0) assert(not doc:CmdFlip(0, 0)) assert(not doc:IsValid())"
                      "assert(doc:GetOutputItemCount() == 1) assert(not doc:CheckTimer(app:StartTimer()):IsEmpty())"
                      "assert(doc:GetOutputItemCount() == 2)"),
                  "");
        EXPECT_EQ(Reports(), (std::vector<std::string>{"Document already closed", "Document already closed"}));
        EXPECT_EQ(host.docTemplate.GetDocumentCount(), 0);
    }
}

TEST_F(ScriptApiTest, UndoCountsAndSaving)
{
    CreateDoc();
    const std::string saved = (folder / "saved.lvx").string();
    const std::string copy = (folder / "copy.lvx").string();
    // Undo takes the whole number asked for or nothing: with one command, Undo(3) is refused and
    // the count stays 1. Undo(0) is refused too, but without a report, which is why four reports
    // are expected. Undoing both steps leaves 0 to undo and 2 to redo, and one Redo makes that 1
    // and 1. SaveAs changes the document's path, SaveCopy leaves it alone.
    EXPECT_EQ(Run("assert(not doc:Save()) assert(not doc:SaveAs(''))"
                  "assert(doc:CmdSetLayerOpacity(40)) assert(not doc:Undo(3)) assert(doc:GetUndoCount() == 1)"
                  "assert(doc:CmdSetLayerOpacity(30)) assert(not doc:Undo(3)) assert(not doc:Undo(0))"
                  "assert(doc:Undo(2)) assert(doc:GetUndoCount() == 0 and doc:GetRedoCount() == 2)"
                  "assert(doc:Redo()) assert(doc:GetUndoCount() == 1 and doc:CanUndo() and doc:CanRedo())"
                  "assert(doc:SaveAs('" + saved + "')) assert(doc:GetPathName() == '" + saved + "')"
                  "assert(doc:SaveCopy('" + copy + "')) assert(doc:GetPathName() == '" + saved + "')"),
              "");
    EXPECT_EQ(Reports(), (std::vector<std::string>{"Document does not have valid pathname", "Invalid pathname",
                                                  "Document has only 1 command to undo. Attempted to undo 3",
                                                  "Document has only 2 commands to undo. Attempted to undo 3"}));
    EXPECT_TRUE(std::filesystem::exists(copy));
}

// The first bytes of a file, to tell its format.
std::string Signature(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes(4, '\0');
    in.read(bytes.data(), 4);
    // A file that is absent or shorter than four bytes fails the read and gives an empty text, so
    // it can't match a signature.
    return in ? bytes : std::string();
}

// A name's extension chooses the format, as in the Save As dialog (natively when no format has
// it); a name whose format cannot hold the document is refused with the reason, and nothing is
// written.
TEST_F(ScriptApiTest, SavesWriteTheFormatTheNameAsksForOrSayWhyNot)
{
    CreateDoc();
    const std::string jpeg = (folder / "photo.jpg").string(), png = (folder / "copy.png").string();
    const std::string layered = (folder / "layered.png").string(), unknown = (folder / "copy.nosuchformat").string();
    // The document is reopened from the JPEG, so the first copy has a PNG-sized job: one plain
    // layer. CmdNewLayer then adds a second, which PNG can't hold, so both kinds of save are
    // refused and the path still names the JPEG.
    EXPECT_EQ(Run("assert(doc:SaveAs('" + jpeg + "')) doc:Close() doc = app:OpenDocument('" + jpeg + "')"
                  "assert(doc:SaveCopy('" + png + "')) assert(doc:GetPathName() == '" + jpeg + "')"
                  "assert(doc:SaveCopy('" + unknown + "')) assert(doc:CmdNewLayer('Second'))"
                  "assert(not doc:SaveCopy('" + layered + "')) assert(not doc:SaveAs('" + layered + "'))"
                  "assert(doc:GetPathName() == '" + jpeg + "')"),
              "");
    // Two bytes are compared because they are JPEG's fixed start marker, while the fourth byte
    // differs between kinds of JPEG.
    EXPECT_EQ(Signature(jpeg).substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(Signature(png), "\x89PNG");
    EXPECT_TRUE(std::filesystem::exists(unknown)) << "saved natively";
    EXPECT_FALSE(std::filesystem::exists(layered));
    // The reason is taken from the shared constant, so a change to its wording doesn't break the
    // test; only the form of the report is fixed here.
    const std::string cannotHold = " (" + std::string(AutomationErrors::kFormatCannotHold) + ")";
    EXPECT_EQ(Reports(), (std::vector<std::string>{"Failed to save copy of document: " + layered + cannotHold,
                             "Failed to save document: " + layered + cannotHold}));
}

// Sizes beyond the size dialogs' limits are refused with the value, before any work is done.
TEST_F(ScriptApiTest, SizesPastTheDialogsLimitsAreRefusedWithTheValue)
{
    // Each command has its own lower bound, visible in the reports below: 1 for a new document,
    // -30000 for the canvas and -1 for the image size. When both sides are out of range, just the
    // width is reported.
    EXPECT_EQ(Run("assert(not app:CreateDocument(CSize(1e9, 10)):IsValid())"), "");
    EXPECT_EQ(host.docTemplate.GetDocumentCount(), 0);
    CreateDoc(64, 48);
    EXPECT_EQ(Run("assert(not doc:CmdCanvasSize(1e9, 1e9)) assert(not doc:CmdImageSize(40000, 30))"
                  "assert(doc:CmdCanvasSize(30000, 48)) doc:CmdImageSize(200, 200, 96, 10) doc:CmdImageSize(200, 200)"),
              "");
    EXPECT_EQ(Reports(), (std::vector<std::string>{"Width 1e+09 is outside 1 to 30000",
                                                  "Width 1000000000 is outside -30000 to 30000",
                                                  "Width 40000 is outside -1 to 30000"}));
    // The last two image sizes change nothing and report nothing. Scaling 48 rows by 200/30000
    // gives 0.32 of a row, and doubling the width would give 60000.
    EXPECT_EQ(Document(0)->GetSize(), CSize(30000, 48)) << "twice as wide is past the limit, 200 wide leaves no row";
    // The accepted canvas size is the one step; refused sizes leave none.
    EXPECT_EQ(GetCommandStack(Document(0))->UndoSize(), 1);
}

// Each row: a script call on a fresh document, what it answers, the reports, and the undo steps
// it leaves.
TEST_F(ScriptApiTest, CommandArgumentsAreCheckedAndEachCommandIsOneUndoStep)
{
    struct Row {
        std::string call;
        // What the call must return, compared with == so that a nil result fails instead of
        // passing as false.
        bool result;
        std::vector<std::string> reports;
        int undoSteps;
        // Opacity of the bottom layer after the call; 100 is the value it has when the call leaves
        // it alone.
        int opacity;
    };
    // Opacities are clamped and not refused: 150 acts as 100, -5 as 0, and 0/0, which is NaN, also
    // as 0. Combine methods are refused instead, with 5 accepted and 6 and -1 not.
    // CmdSelectLayer(99, 4) has two bad arguments, and its single report shows that the add type
    // is checked before the index. Success needn't mean an undo step: hiding a layer leaves none,
    // nor does a threshold where nothing is selected.
    const Row rows[] = {
        {"doc:CmdSetLayerOpacity(150)", true, {}, 1, 100},
        {"doc:CmdSetLayerOpacity(-5)", true, {}, 1, 0},
        {"doc:CmdSetLayerOpacity(0/0)", true, {}, 1, 0},
        {"doc:CmdEllipseSelection(1, 1, 20, 20, 6)", false, {"Invalid combine method"}, 0, 100},
        {"doc:CmdEllipseSelection(1, 1, 20, 20, 5)", true, {}, 1, 100},
        {"doc:CmdRectangleSelection(CRect(1, 1, 9, 9), -1)", false, {"Invalid combine method"}, 0, 100},
        {"doc:CmdSelectLayer(99, 4)", false, {"Invalid add type"}, 0, 100},
        {"doc:CmdSelectLayer(99)", false, {"Invalid layer index"}, 0, 100},
        {"doc:CmdSelectLayer(other:GetLayer(1))", false, {"Layer not valid"}, 0, 100},
        {"doc:CmdShowLayer(other:GetLayer(1), false)", false, {"Layer not valid"}, 0, 100},
        {"doc:CmdShowLayer(doc:GetLayer(1), false)", true, {}, 0, 100},
        {"doc:CmdRotate(1e300, 0)", true, {}, 1, 100},
        {"doc:CmdMagicWandSelection(3, 3, -1)", true, {}, 1, 100},
        {"doc:CmdThresholdSelection(300)", true, {}, 0, 100},
        {"doc:CmdPlayMacro('no such macro')", false, {"Macro not found: no such macro"}, 0, 100},
        {"doc:CmdPlayMacro('no group', 'm')", false, {"Macro group not found: no group"}, 0, 100},
        {"doc:DoCmd(Command('no such command'))", false, {"Command not valid"}, 0, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.call);
        // The second document exists to supply a layer that is valid but foreign, which the rows
        // using it expect to be refused.
        ASSERT_EQ(Run("doc = app:CreateDocument(CSize(32, 24)) other = app:CreateDocument(CSize(8, 8)) result = " + row.call +
                      " assert(result == " + (row.result ? "true" : "false") + ")"),
                  "");
        EXPECT_EQ(Reports(), row.reports);
        // doc was created before other, so it is the last but one.
        CTavrinDoc* document = Document(host.docTemplate.GetDocumentCount() - 2);
        EXPECT_EQ(GetCommandStack(document)->UndoSize(), row.undoSteps);
        EXPECT_EQ(document->GetBottomLayer()->GetOpacity(), row.opacity);
        EXPECT_EQ(Run("doc:Close() other:Close()"), "");
    }
}

// A value past its command's range acts as the range's end: the selection it leaves is the one
// the end leaves, on a picture where a wrapped or unclamped value would select otherwise.
TEST_F(ScriptApiTest, ValuesPastARangeSelectAsTheRangesEnd)
{
    // The rectangle's soft edge gives the threshold values between 0 and 255 to decide on. Cut
    // down to a byte, 300 would be 44 and let much of that edge in, where 255 does not.
    const std::string softSelection = "doc:CmdRectangleSelection(6, 6, 26, 18, 0, 4) ";
    // Two halves whose reds differ by 10. The wand clicks in the left one; tolerance 0 must stop
    // at the border, whereas -1 wrapped to 255 would take in both.
    const std::string twoReds = "doc:CmdRectangleSelection(0, 0, 16, 24) doc:CmdFill(Color(200, 0, 0, 255)) "
                                "doc:CmdRectangleSelection(16, 0, 32, 24) doc:CmdFill(Color(190, 0, 0, 255)) "
                                "doc:CmdDeselectSelection() ";
    struct Row {
        std::string setUp, pastTheRange, end;
    };
    const Row rows[] = {
        {softSelection, "doc:CmdThresholdSelection(300)", "doc:CmdThresholdSelection(255)"},
        {twoReds, "doc:CmdMagicWandSelection(3, 3, -1)", "doc:CmdMagicWandSelection(3, 3, 0)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pastTheRange);
        std::vector<int> selections[2];
        // The first round runs the value past the range, the second the range's end, each on a new
        // document with the same set-up, so that neither starts from the other's selection.
        for (int which = 0; which < 2; ++which) {
            const std::string& call = which == 0 ? row.pastTheRange : row.end;
            ASSERT_EQ(Run("doc = app:CreateDocument(CSize(32, 24)) " + row.setUp + " assert(" + call + ")"), "");
            const CRegion* selection = Document(host.docTemplate.GetDocumentCount() - 1)->GetSelectionRegion();
            ASSERT_NE(selection, nullptr);
            // Compares the selection pixel by pixel, 32 x 24 values, so partly selected pixels
            // count as well as the outline.
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 32; ++x) selections[which].push_back(selection->GetValueAt(CPoint(x, y)));
            EXPECT_EQ(Run("doc:Close()"), "");
        }
        EXPECT_EQ(selections[0], selections[1]);
        // Two empty or two full selections would be equal as well; requiring both 255 and 0 proves
        // that the values had something to separate.
        EXPECT_GT(std::count(selections[1].begin(), selections[1].end(), 255), 0);
        EXPECT_GT(std::count(selections[1].begin(), selections[1].end(), 0), 0);
    }
}

TEST_F(ScriptApiTest, CommandObjectRunsOnceAndRotationIsInHundredthsOfADegree)
{
    CreateDoc(30, 20);
    // DoCmd uses the command up: afterwards c is invalid and a second DoCmd is refused with the
    // one report expected below. The angle 90.001 is 9000.1 hundredths and is taken as 9000, an
    // exact quarter turn, so 30 x 20 becomes 20 x 30 with no extra edge.
    EXPECT_EQ(Run("c = Command('CFlipCmd') assert(c:IsValid()) assert(doc:DoCmd(c)) assert(not c:IsValid())"
                  "assert(not doc:DoCmd(c)) assert(doc:CmdRotate(90.001, Transform_Document))"
                  "s = doc:GetSize() assert(s.cx == 20 and s.cy == 30, s.cx .. 'x' .. s.cy)"),
              "");
    EXPECT_EQ(Reports(), std::vector<std::string>{"Command not valid"});
}

TEST_F(ScriptApiTest, LayerLookUpAndLayersThatLeaveTheDocument)
{
    CreateDoc();
    CTavrinDoc& document = *Document(0);
    // Builds outer, holding inner, holding deep and Deep. The sets are filled and named before
    // they are moved into their parents, since the unique_ptr is empty after the move.
    auto outer = std::make_unique<CCompositeLayer>();
    outer->SetName("outer");
    auto inner = std::make_unique<CCompositeLayer>();
    inner->SetName("inner");
    for (const char* name : {"deep", "Deep"}) {
        auto layer = std::make_unique<CLayer>();
        layer->SetName(name);
        inner->AddLayer(std::move(layer));
    }
    outer->AddLayer(std::move(inner));
    document.AddLayer(std::move(outer), false);
    // Answers Yes to any question a layer command asks, as there is no window to ask in. It is set
    // back to null below because the hooks are shared beyond this test.
    GetLayerCommandHooks().ask = [](const std::string&) { return LayerAnswer::Yes; };
    // Layer numbers start at 1 and the document counts its top level only: the first layer and
    // outer make 2, while deep is reached by name. Indexes 0 and 3 are each reported, but a name
    // that isn't found ('DEEP', as case matters) and a last layer without a next sibling give an
    // invalid proxy in silence. The third report comes from asking a plain layer for its layer
    // count.
    EXPECT_EQ(Run("assert(doc:GetLayerCount() == 2) assert(doc:GetLayer(1):GetName() == doc:GetFirstLayer():GetName())"
                  "assert(doc:GetLayer(2):GetName() == 'outer') assert(not doc:GetLayer(0):IsValid())"
                  "assert(not doc:GetLayer(3):IsValid())"
                  "deep, name = doc:GetLayerFromName('deep') assert(name == 'deep' and deep:IsValid())"
                  "assert(deep:GetParent():GetName() == 'inner' and deep:GetTopLevelParent():GetName() == 'outer')"
                  "assert(not doc:GetLayerFromName('DEEP'):IsValid()) assert(deep:GetLayerCount() == 0)"
                  "inner = deep:GetParent() assert(inner:GetNextSiblingLayer(deep):GetName() == 'Deep')"
                  "assert(not inner:GetNextSiblingLayer(inner:GetLayer(2)):IsValid())"
                  "assert(inner:GetLayerFromName('Deep'):IsValid())"),
              "");
    EXPECT_EQ(Reports(), (std::vector<std::string>{"Invalid layer index", "Invalid layer index", "Layer is not a layer set"}));

    // The script still holds top after its layer is deleted. IsValid turns false without a report;
    // GetName and CmdShowLayer report one each.
    EXPECT_EQ(Run("assert(doc:CmdNewLayer('extra')) top = doc:GetLayerFromName('extra') assert(top:IsValid())"
                  "assert(doc:CmdSelectLayer(top)) assert(doc:CmdDeleteLayer()) assert(not top:IsValid(), doc:GetLayerCount()) assert(top:GetName() == '') assert(not doc:CmdShowLayer(top))"),
              "");
    GetLayerCommandHooks().ask = nullptr;
    EXPECT_EQ(Reports(), (std::vector<std::string>{"Layer not valid", "Layer not valid"}));
    // Once the document is closed the report names the document and not the layer. Getters still
    // return a value of their own type, here opacity 0 and a BlendMode, so a script that goes on
    // doesn't meet a nil.
    EXPECT_EQ(Run("doc:Close() assert(deep:GetOpacity() == 0) assert(not deep:IsValid())"
                  "assert(tolua.type(deep:GetBlendMode()) == 'BlendMode::Type')"),
              "");
    EXPECT_EQ(Reports(), (std::vector<std::string>{"Document associated with layer not valid",
                                                  "Document associated with layer not valid"}));
}

QImage RecordedImage(const std::filesystem::path& results, int n)
{
    std::vector<std::filesystem::path> images;
    for (const auto& entry : std::filesystem::directory_iterator(results))
        if (entry.path().extension() == ".png") images.push_back(entry.path());
    // A directory is listed in no fixed order, so the names are sorted to make n mean the same
    // file each time.
    std::sort(images.begin(), images.end());
    // With fewer images than asked for, the null QImage has size 0 x 0 and fails the callers' size
    // checks.
    return n < int(images.size()) ? QImage(QString::fromStdString(images[size_t(n)].string())) : QImage();
}

TEST_F(ScriptApiTest, RegressionImagesOfDocumentsAndLayers)
{
    CreateDoc(50, 60);
    CTavrinDoc& document = *Document(0);
    auto layer = std::make_unique<CLayer>();
    // The patch is 30 x 40 at (10, 20) in a document of 50 x 60, so that the size of a recorded
    // image tells whether the layer or the document was written.
    ASSERT_TRUE(layer->CreateBitmap(CSize(30, 40), ColourMode::RGB, 8, false));
    layer->Offset(CPoint(10, 20));
    layer->SetName("patch");
    document.AddLayer(std::move(layer), true);
    // Clears just the Visible bit of each layer and keeps its other state. With nothing visible
    // the document's image must come out fully transparent, while the layer's own image is still
    // recorded.
    for (int i = 0; i < document.GetLayerCount(); ++i)
        document.GetLayer(i)->SetState(document.GetLayer(i)->GetState() & ~DWORD(LayerState::Visible));

    // Comparing with an empty OutputItem gives a report but still records the new image, so three
    // items are counted.
    EXPECT_EQ(Run("a = doc:SaveRegressionImage('hidden') assert(not a:IsEmpty())"
                  "p = doc:GetLayerFromName('patch') r = p:GetBBox() assert(r.left == 10 and r.top == 20)"
                  "b = p:SaveRegressionImage('patch') assert(not b:IsEmpty())"
                  "c = doc:SaveAndCompareRegressionImage(OutputItem(), 'again') assert(not c:IsEmpty())"
                  "assert(doc:GetOutputItemCount() == 3)"),
              "");
    EXPECT_EQ(Reports(), std::vector<std::string>{"Comparison regression output item is not valid - no comparison made"});
    const QImage hidden = RecordedImage(folder / "results", 0);
    ASSERT_EQ(hidden.size(), QSize(50, 60));
    // An ASSERT stops at the first wrong pixel, where an EXPECT could print 3000 failures.
    for (int y = 0; y < hidden.height(); ++y)
        for (int x = 0; x < hidden.width(); ++x) ASSERT_EQ(qAlpha(hidden.pixel(x, y)), 0);
    EXPECT_EQ(RecordedImage(folder / "results", 1).size(), QSize(30, 40));
    std::ifstream log(folder / "results" / "results.tsv");
    // The extra parentheses round the first iterator keep this line from being read as a function
    // declaration.
    const std::string records((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(records.find("image\t\thidden\t"), std::string::npos) << records;
}

TEST_F(ScriptApiTest, ResourcesForSelections)
{
    CreateDoc(16, 16);
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the script looks for it.
    std::ofstream(folder / "resources" / "notes.txt") << "not a picture";
    QImage mask(8, 8, QImage::Format_ARGB32);
    mask.fill(Qt::white);
    ASSERT_TRUE(mask.save(QString::fromStdString((folder / "resources" / "mask.png").string())));
    // Three ways to fail, each with its own report: no such resource, a file that is no bitmap,
    // and a good bitmap with a combine method one past the last. Only the fourth call selects,
    // hence the single undo step below.
    EXPECT_EQ(Run("assert(not doc:CmdSelectionFromBitmap('nothing', CPoint(0, 0)))"
                  "assert(not doc:CmdSelectionFromBitmap('notes.txt', CPoint(0, 0)))"
                  "assert(not doc:CmdSelectionFromBitmap('mask.png', CPoint(0, 0), 6))"
                  "assert(doc:CmdSelectionFromBitmap('mask.png', CPoint(2, 2)))"),
              "");
    EXPECT_EQ(Reports(), (std::vector<std::string>{"Resource not valid: \"nothing\"", "Resource is not a bitmap type",
                                                  "Invalid combine method"}));
    EXPECT_EQ(GetCommandStack(Document(0))->UndoSize(), 1);
}

// Regression images and resource bitmaps need no file opened before, and a resource may be an
// RGB or a palette PNG as well as one with alpha.
TEST_F(ScriptApiTest, PicturesWorkFromAScriptsFirstLineForEveryKindOfPng)
{
    OndixGDI::FilterManager::m_pInstance = nullptr; // as in a program that has read no file yet
    QImage rgb(8, 8, QImage::Format_RGB888);
    rgb.fill(Qt::white);
    ASSERT_TRUE(rgb.save(QString::fromStdString((folder / "resources" / "rgb.png").string())));
    // Converting to Indexed8 before saving makes Qt write a PNG with a palette, the second kind of
    // file tried.
    ASSERT_TRUE(rgb.convertToFormat(QImage::Format_Indexed8)
                    .save(QString::fromStdString((folder / "resources" / "palette.png").string())));
    EXPECT_EQ(Run("doc = app:CreateDocument(CSize(16, 16)) assert(not doc:SaveRegressionImage('first'):IsEmpty())"
                  "assert(doc:CmdSelectionFromBitmap('rgb.png', CPoint(0, 0)))"
                  "assert(doc:CmdSelectionFromBitmap('palette.png', CPoint(8, 8), 1))"),
              "");
    EXPECT_EQ(Reports(), std::vector<std::string>{});
    const CRegion* selection = Document(0)->GetSelectionRegion();
    ASSERT_NE(selection, nullptr);
    // The first bitmap covers 0 to 7 both ways, the second 8 to 15. Both points being selected
    // shows that combine method 1 added to the first selection and didn't replace it; (12, 3) lies
    // in neither.
    EXPECT_EQ(selection->GetValueAt(CPoint(3, 3)), 255);
    EXPECT_EQ(selection->GetValueAt(CPoint(12, 12)), 255);
    EXPECT_EQ(selection->GetValueAt(CPoint(12, 3)), 0);
}

TEST_F(ScriptApiTest, OverloadsDefaultsAndTextsGivenBack)
{
    CreateDoc(40, 30);
    // Without a third argument the image size keeps the resolution of 96; with one it sets it to
    // 300. Functions taking text also hand the text back after their result, so CmdPlayMacro
    // returns three values even when it fails.
    EXPECT_EQ(Run("assert(doc:CmdImageSize(20, 15)) assert(doc:GetResolution() == 96)"
                  "assert(doc:CmdImageSize(8, 6, 300)) assert(doc:GetResolution() == 300)"
                  "s = doc:GetSize() assert(s.cx == 8 and s.cy == 6)"
                  "l, n = doc:GetLayerFromName('Background') assert(n == 'Background')"
                  "ok, g, m = doc:CmdPlayMacro('G', 'M') assert(ok == false and g == 'G' and m == 'M')"),
              "");
    // An argument of the wrong type, or one too many, isn't reported like a refused value: the
    // binding raises a Lua error that ends the chunk, and Run returns its text.
    EXPECT_NE(Run("doc:CmdCrop('x')").find("error in function 'CmdCrop'."), std::string::npos);
    EXPECT_NE(Run("doc:IsValid(1)").find("error in function 'IsValid'."), std::string::npos);
}

TEST_F(ScriptApiTest, MacroOfAGivenNameComesFromTheEarlierGroup)
{
    // Both macros are called Fade and set different opacities, so the layer's opacity shows which
    // one ran: 20 for the first group, 70 for the second.
    for (const auto& [group, opacity] : {std::pair{"Group A", 20}, std::pair{"Group B", 70}}) {
        auto category = std::make_unique<CGalleryGroup>();
        category->SetName(group);
        // The index AddGroup returns is where the macro is added further down, so the test doesn't
        // depend on how many groups are there already.
        const int index = GetMacroManager().AddGroup(std::move(category));
        auto* macro = new CMacroItem;
        macro->SetName("Fade");
        macro->AppendCommand(new CSetLayerOpacityCmd(opacity));
        GetMacroManager().AddItem(index, macro);
    }
    CreateDoc();
    // Without a group name the first group's macro plays; with one, the search stays in that group
    // and minds case, so 'fade' isn't found. Each macro played is one undo step.
    EXPECT_EQ(Run("assert(doc:CmdPlayMacro('Fade')) assert(doc:GetLayer(1):GetOpacity() == 20)"
                  "assert(doc:CmdPlayMacro('Group B', 'Fade')) assert(doc:GetLayer(1):GetOpacity() == 70)"
                  "assert(doc:GetUndoCount() == 2) assert(not doc:CmdPlayMacro('Group B', 'fade'))"),
              "");
    EXPECT_EQ(Reports(), std::vector<std::string>{"Macro not found in group (Group B): fade"});
}

// Every bound function given values of the wrong kind, out of range or of closed and foreign
// proxies either raises the binding error or reports and returns its failure result.
TEST_F(ScriptApiTest, BadArgumentsNeverReachTheProgramUnchecked)
{
    CreateDoc(16, 16);
    // pcall catches the binding errors, so one refused call doesn't end the sweep. Close stands
    // last in the list of names, so that the other functions meet the document while it is still
    // open.
    const std::string script = R"(
        local names = {'IsValid','IsModified','Save','SaveAs','SaveCopy','GetPathName','GetSize','GetResolution',
          'GetColourMode','GetBitsPerChannel','GetOutputItemCount','CheckTimer','LapTimer','StopTimer','CheckMemory',
          'CheckThreads','CheckWinHandles','CheckGDIHandles','CheckUserHandles','SaveRegressionImage',
          'SaveAndCompareRegressionImage','GetLayerCount','GetLayer','GetLayerFromName','GetTopLayer','GetFirstLayer',
          'DoCmd','Undo','Redo','CanUndo','CanRedo','GetUndoCount','GetRedoCount','GetCmdStackMaxSize',
          'SetCmdStackMaxSize','CmdPlayMacro','CmdCanvasSize','CmdCrop','CmdImageSize','CmdSetImageColourMode',
          'CmdSelectLayer','CmdSelectAllLayers','CmdDeselectLayers','CmdDuplicateLayer','CmdMergeAllLayers',
          'CmdMergeDownLayer','CmdMoveLayer','CmdNewLayer','CmdSetLayerOpacity','CmdShowLayer','CmdDeselectSelection',
          'CmdEllipseSelection','CmdExpandSelection','CmdFeatherSelection','CmdInvertSelection',
          'CmdMagicWandSelection','CmdMoveSelection','CmdRectangleSelection','CmdSelectAll','CmdSelectionFromBitmap',
          'CmdSmoothSelection','CmdThresholdSelection','CmdFill','CmdFlip','CmdRotate','CmdDeleteLayer','Close'}
        local layerNames = {'IsValid','GetName','GetPosition','IsVisible','IsTransparencyLocked','IsImageLocked',
          'IsPositionLocked','IsLocked','GetBlendMode','GetOpacity','GetBBox','GetEffectiveBBox','IsLayerSet',
          'GetLayerCount','GetLayer','GetLayerFromName','GetNextSiblingLayer','GetPrevSiblingLayer','HasParent',
          'GetParent','GetTopLevelParent','SaveRegressionImage','SaveAndCompareRegressionImage'}
        local closed = app:CreateDocument(CSize(4, 4)) local closedLayer = closed:GetLayer(1) closed:Close()
        local invalid = app:OpenDocument('') local emptyLayer = invalid:GetTopLayer()
        local values = {{}, {nil}, {textValue}, {0/0}, {1/0}, {-1/0}, {1e300}, {-1e300}, {1e300, 1e300, 1e300, 1e300},
          {0/0, 1/0, -1/0, 1e300, 0/0, 0/0, 0/0}, {closedLayer}, {closedLayer, 1e300},
          {invalid}, {CRect(0, 0, 1e300, 0/0)}, {CSize(-5, 1e300)}, {CPoint(-1e300, 1/0), 1e300}, {Color(0/0, 1e300, -1, 7)},
          {app:StartTimer(), 1e300, 'x'}, {OutputItem(), 'x'}, {Resource}, {emptyLayer}}
        local proxies = {doc, closed, invalid}
        for _, proxy in ipairs(proxies) do
          for _, name in ipairs(names) do
            for _, args in ipairs(values) do pcall(proxy[name], proxy, unpack(args)) end
          end
        end
        for _, layer in ipairs({doc:GetLayer(1), closedLayer, emptyLayer}) do
          for _, name in ipairs(layerNames) do
            for _, args in ipairs(values) do pcall(layer[name], layer, unpack(args)) end
          end
        end
        assert(not closed:IsValid() and not invalid:IsValid())
    )";
    // Text arguments name a file of the scratch folder, where saves may land; numbers given as
    // names ("inf", "-1e+300") land there too, as the run works in that folder.
    EXPECT_EQ(Run("textValue = '" + (folder / "text").string() + "'"), "");
    // The working folder belongs to the whole process and must be put back before the test ends.
    // The script's result is checked with EXPECT, since an ASSERT would return before the line
    // that restores it.
    const std::filesystem::path workingFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    EXPECT_EQ(Run(script), "");
    std::filesystem::current_path(workingFolder);
    // Reports of refused values are expected here in plenty; what must not appear is the Exception
    // kind. The loop reads the core's full list and not Reports(), as it needs the kind as well as
    // the text.
    for (const auto& [kind, text] : core.GetReports()) EXPECT_NE(kind, ReportKind::Exception) << text;
}

} // namespace
