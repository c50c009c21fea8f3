// The Edit menu through the main frame's routing: its target copies and pastes through the
// clipboard, names the step that Undo would undo and keeps the items' state.
#include "FrameFixture.h"

#include "platform/raster/filters/EffectParams.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "platform/ui/core/VirtualKeys.h"
#include "src/app/shell/ProgramRegistration.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/edit/effect/EffectFilterCmd.h"
#include "src/commands/edit/target/EditCt.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/importexport/clipboard/ClipboardFormats.h"
#include "src/settings/PreferenceSettings.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace {

// A selection tool that handles the Delete key itself.
class DeletingTool : public CBaseMt {
public:
    DeletingTool() : CBaseMt(kId) {}
    static constexpr int kId = 9470;
    int deletes = 0;
    // The && stops at other keys, so they are neither counted nor taken. For Delete the count is
    // raised first and is then above 0, so the result is true.
    bool OnKeyDown(UINT key, UINT, UINT) override { return key == VK_DELETE && ++deletes > 0; }
};

// Builds one 8 by 8 document with a single layer and an undo stack, and gives the frame the Edit
// menu's targets. Tests send commands as the menu would and ask for the state an item would show,
// so both go through the frame's routing. The document belongs to the fixture and is not opened
// through the program, which is why the active document is supplied by a function.
struct EditMenuTest : FrameTest {
    CTavrinDoc doc;
    CLayer* layer = nullptr;

    void SetUp() override
    {
        // The base set-up comes first, as the frame is used further down.
        FrameTest::SetUp();
        RegisterProgramParts();
        InstallCommandStack(doc, kUndoSteps.defaultValue);
        doc.SetSize(CSize(8, 8));
        auto owned = std::make_unique<CLayer>();
        owned->CreateBitmap(CSize(8, 8), ColourMode::RGB, 8, false);
        owned->FillColour(0x336699, 100, nullptr, 7);
        // The plain pointer is taken before the move empties the owner; from then on the document
        // owns the layer.
        layer = owned.get();
        doc.AddLayer(std::move(owned), true);
        doc.SetCurrentLayer(layer);
        // The function captures the fixture, so TearDown replaces it with an empty one before the
        // fixture's document goes away.
        CCmd::SetActiveDocumentSource([this] { return &doc; });
        Load();
        CommandTargetRegistry targets;
        RegisterEditTargets(targets);
        frame->CreateCommandTargets(targets);
        // The clipboard is shared by the whole process; a copy left by an earlier test would
        // enable the paste items.
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        CCmd::SetActiveDocumentSource({});
        FrameTest::TearDown();
    }
    // Packs the id into the low word and the menu mark into the high word, the form in which a
    // menu choice arrives.
    void Command(UINT id) { frame->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), CMD_FROM_MENU), 0); }
    // Asks the frame to update a fresh item, so the answer reflects the document and clipboard at
    // this moment. Ask again after each command.
    CCmdUI State(UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(frame, true);
        return state;
    }
};

} // namespace

TEST_F(EditMenuTest, CopyThenPasteAsNewLayerAddsALayerThatUndoNamedPasteRemoves)
{
    Command(ID_EDIT_COPY);
    ASSERT_TRUE(State(ID_EDIT_PASTE_ASNEWLAYER).IsEnabled());
    Command(ID_EDIT_PASTE_ASNEWLAYER);
    ASSERT_EQ(doc.GetLayerCount(), 2);
    EXPECT_EQ(doc.GetTopLayer()->GetPixelAt(CPoint(3, 3)), layer->GetPixelAt(CPoint(3, 3)));

    // The item's text is made from the name of the step on top of the stack, here the paste; after
    // the undo the same name moves to Redo.
    const CCmdUI undo = State(ID_EDIT_UNDO);
    EXPECT_TRUE(undo.IsEnabled());
    EXPECT_EQ(undo.GetText(), "&Undo Paste\tCtrl+Z");
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(doc.GetLayerCount(), 1);
    EXPECT_EQ(State(ID_EDIT_REDO).GetText(), "&Redo Paste\tCtrl+Y");
    Command(ID_EDIT_REDO);
    EXPECT_EQ(doc.GetLayerCount(), 2);
}

TEST_F(EditMenuTest, UndoNamesTheEffectAndShowsAmpersandsOfADescription)
{
    RunOnActiveDocument([] {
        // The command is made non-interactive before it is run, so that the test has no dialog to
        // answer.
        auto* command = new CEffectFilterCmd(std::make_unique<CGaussianBlurParams>());
        command->SetInteractive(false);
        return command;
    }());
    EXPECT_EQ(State(ID_EDIT_UNDO).GetText(), "&Undo Gaussian Blur\tCtrl+Z");
    // A single ampersand in menu text marks the access key and is not shown. The one inside the
    // description is therefore doubled, while the one before Undo stays single.
    EXPECT_EQ(CEditCt::StepText(232, "Salt & Pepper", 235), "&Undo Salt && Pepper\tCtrl+Z");
}

TEST_F(EditMenuTest, UndoIsDisabledWhileAnAnimationPlaysButRedoIsNot)
{
    // Two steps and one undo leave one step on each side. Both items would be enabled, so the
    // disabled Undo can only come from the playing animation.
    Command(ID_EDIT_CLEAR);
    Command(ID_EDIT_CLEAR);
    Command(ID_EDIT_UNDO);
    doc.SetAnimationPlaying(true);
    EXPECT_FALSE(State(ID_EDIT_UNDO).IsEnabled());
    EXPECT_TRUE(State(ID_EDIT_REDO).IsEnabled());
    doc.SetAnimationPlaying(false);
    EXPECT_TRUE(State(ID_EDIT_UNDO).IsEnabled());
}

TEST_F(EditMenuTest, OnlyATransparentDibOnTheClipboardDisablesPastingAsNewImageOrLayer)
{
    auto* data = new QMimeData;
    data->setData(QString::fromStdString(ClipboardFormats::TransparentDibMime()), QByteArray(44, '\0'));
    QGuiApplication::clipboard()->setMimeData(data);
    EXPECT_FALSE(State(ID_EDIT_PASTE_ASNEWIMAGE).IsEnabled());
    EXPECT_FALSE(State(ID_EDIT_PASTE_ASNEWLAYER).IsEnabled());
    // The program's copy replaces the clipboard's content with formats that can be pasted as an
    // image.
    Command(ID_EDIT_COPY);
    EXPECT_TRUE(State(ID_EDIT_PASTE_ASNEWIMAGE).IsEnabled());
}

// The update rules read what the clipboard offers once after each change it announces.
TEST_F(EditMenuTest, PastingFollowsEachChangeOfTheClipboard)
{
    QClipboard& clipboard = *QGuiApplication::clipboard();
    EXPECT_FALSE(State(ID_EDIT_PASTE_ASNEWLAYER).IsEnabled());
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    clipboard.setImage(picture);
    EXPECT_TRUE(State(ID_EDIT_PASTE_ASNEWLAYER).IsEnabled());
    // Text replaces the picture altogether, so an answer remembered from the picture would wrongly
    // keep the item enabled.
    clipboard.setText("words");
    EXPECT_FALSE(State(ID_EDIT_PASTE_ASNEWLAYER).IsEnabled());
    Command(ID_EDIT_COPY);
    EXPECT_TRUE(State(ID_EDIT_PASTE_ASNEWLAYER).IsEnabled());
    clipboard.clear();
    EXPECT_FALSE(State(ID_EDIT_PASTE_ASNEWLAYER).IsEnabled());
}

TEST_F(EditMenuTest, CutWithAToolThatTakesDeleteCopiesThenLetsTheToolDelete)
{
    auto* tool = new DeletingTool;
    CToolManager::Instance().AddTool(tool);
    // The tool must be the current one for Cut to hand it the Delete key.
    CToolManager::Instance().SelectTool(DeletingTool::kId);
    Command(ID_EDIT_CUT);
    EXPECT_EQ(tool->deletes, 1);
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(QString::fromStdString(ClipboardFormats::SelectionMime())));
    EXPECT_EQ(GetCommandStack(&doc)->UndoSize(), 0); // the tool deleted, no Delete command ran
}
