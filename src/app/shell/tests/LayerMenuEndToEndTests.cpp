// The Layers menu in the running program, offscreen: a picture opened from the command line is
// duplicated into itself and into a new document window, masked and shown as its mask. The
// Duplicate Layer dialog names the copy and chooses the document that takes it.
#include "src/commands/layers/LayerCommandIds.h"
#include "src/commands/layers/stack/LayerCommandHooks.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/duplicatelayer/DuplicateLayerDlg.h"
#include "src/dialogs/layeroptions/LayerOptionsDlg.h"
#include "src/document/layer/Layer.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/app/shell/tests/RunningProgram.h"

namespace {

// Each test opens a 12 x 8 picture filled with red as the only layer, so one pixel such as (5, 5)
// speaks for the whole picture.
struct LayerMenuEndToEnd : RunningProgram {
    void SetUp() override { Start(QSize(12, 8), qRgb(255, 0, 0)); }
};

} // namespace

TEST_F(LayerMenuEndToEnd, DuplicateMaskAndViewTheMaskOfTheActiveDocument)
{
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    ASSERT_EQ(doc.GetLayerCount(), 1);

    CommandAccepted(ID_LAYER_DUPLICATE);
    ASSERT_EQ(doc.GetLayerCount(), 2);
    CLayer* copy = doc.GetTopLayer();
    EXPECT_TRUE(copy->IsTransparent());
    // GetPixelAt returns alpha in the top byte, then blue, green and red as in a COLORREF, so
    // 0xFF0000FF is opaque red.
    EXPECT_EQ(copy->GetPixelAt(CPoint(5, 5)), 0xFF0000FFu);

    // A mask value of 0 hides the pixel, so Hide All has to leave 0 at a point inside the picture.
    Command(ID_LAYER_HIDE_ALL);
    ASSERT_TRUE(copy->GetMask());
    EXPECT_EQ(copy->GetMask()->GetValueAt(CPoint(5, 5)), 0);
    CTavrinView* view = CTavrinView::GetMDIActiveView();
    ASSERT_TRUE(view);
    // The same command switches the mask view on and then off again; neither run may add an undo
    // step, which the count of 2 below (duplicate, hide all) relies on.
    Command(ID_LAYER_VIEW_MASK);
    EXPECT_TRUE(view->IsChannelVisible(EditTarget::LayerMask));
    Command(ID_LAYER_VIEW_MASK);
    EXPECT_FALSE(view->IsChannelVisible(EditTarget::LayerMask));

    LumivexCmdStack* stack = GetCommandStack(&doc);
    ASSERT_EQ(stack->UndoSize(), 2);
    // Undo goes newest first: the mask leaves the copy while the copy is still in the document.
    // The second undo takes the copy itself out, so it is not read after that.
    stack->Undo();
    EXPECT_EQ(copy->GetMask(), nullptr);
    stack->Undo();
    EXPECT_EQ(doc.GetLayerCount(), 1);
}

TEST_F(LayerMenuEndToEnd, DuplicateIntoANewDocumentOpensItInAWindow)
{
    // Taken before the command, because the new document becomes the active one afterwards.
    CTavrinDoc* source = app.GetDocumentWindows()->GetActiveDocument();
    // GetLayerCommandHooks hands out shared state, so the installed dialog is saved here and put
    // back right after the command.
    const auto dialog = GetLayerCommandHooks().duplicateLayerDialog;
    GetLayerCommandHooks().duplicateLayerDialog = [](DuplicateLayerChoice& choice) {
        // A null target together with a title asks for a new document; returning true accepts the
        // choice. The proposed layer name is left as it came, hence "Background Copy" below.
        choice.target = nullptr;
        choice.newDocumentTitle = "Copies";
        return true;
    };
    Command(ID_LAYER_DUPLICATE);
    GetLayerCommandHooks().duplicateLayerDialog = dialog;

    CTavrinDoc* made = app.GetDocumentWindows()->GetActiveDocument();
    ASSERT_NE(made, source);
    EXPECT_EQ(made->GetTitle(), "Copies");
    ASSERT_EQ(made->GetLayerCount(), 1);
    EXPECT_EQ(made->GetLayer(0)->GetName(), "Background Copy");
    EXPECT_EQ(made->GetLayer(0)->GetPixelAt(CPoint(5, 5)), 0xFF0000FFu);
    EXPECT_EQ(made->GetResolution(), 96.0);
    // The new document counts as modified although its undo stack is empty: its first layer is its
    // starting content, not a step that can be undone.
    EXPECT_TRUE(made->IsModified());
    EXPECT_EQ(GetCommandStack(made)->UndoSize(), 0);
    EXPECT_EQ(source->GetLayerCount(), 1);
}

TEST_F(LayerMenuEndToEnd, PropertiesRenamesAndFadesTheLayerThroughItsDialogAsOneStep)
{
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    CommandAccepted(ID_LAYER_DUPLICATE);
    CLayer* layer = doc.GetTopLayer();
    ASSERT_TRUE(Enabled(ID_LAYER_PROPERTIES));
    // The hook gets the dialog in place of a user, fills in both fields and presses OK. A failed
    // ASSERT in it leaves only the lambda, not the test.
    CDialog::SetRunHook([](CDialog& shown) {
        ASSERT_NE(dynamic_cast<CLayerOptionsDlg*>(&shown), nullptr);
        shown.GetDlgItem(CLayerOptionsDlg::IDC_NAME)->SetWindowText("Faded");
        shown.GetDlgItem(CLayerOptionsDlg::IDC_OPACITY)->SetWindowText("40");
        shown.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(ID_LAYER_PROPERTIES);
    CDialog::SetRunHook({});
    EXPECT_EQ(layer->GetName(), "Faded");
    EXPECT_EQ(layer->GetOpacity(), 40);
    // A single undo must bring back both the opacity and the name, which shows that the dialog's
    // two changes were stored as one step.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(layer->GetOpacity(), 100);
    EXPECT_NE(layer->GetName(), "Faded");
}

TEST_F(LayerMenuEndToEnd, TheDuplicateLayerDialogNamesTheCopyAndChoosesItsDocument)
{
    using D = CDuplicateLayerDlg;
    CTavrinDoc* source = app.GetDocumentWindows()->GetActiveDocument();
    // The cases run in order on the same program and the second builds on the first: "Twin" is
    // then the active layer, so the name proposed next is "Twin Copy".
    const struct {
        bool intoNew;
        const char* as;
        const char* proposed; // for the active layer
        std::vector<std::string> layers; // of the document that took the copy
    } cases[] = {
        {false, "Twin", "Background Copy", {"Background", "Twin"}},
        {true, "", "Twin Copy", {"Twin Copy"}}, // an empty name keeps the proposed one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intoNew);
        std::vector<std::string> entries;
        // Both flags start at the opposite of what is expected, so the checks fail if the hook
        // does not run.
        bool newNameEnabled = true, newNameEnabledForNew = false;
        std::string proposed;
        CDialog::SetRunHook([&](CDialog& shown) {
            ASSERT_NE(dynamic_cast<D*>(&shown), nullptr);
            auto& list = dynamic_cast<CComboBox&>(*shown.GetDlgItem(D::IDC_DOCUMENT));
            for (int i = 0; i < list.GetCount(); ++i) entries.push_back(list.GetLBText(i));
            proposed = shown.GetDlgItemText(D::IDC_NAME);
            newNameEnabled = shown.GetDlgItem(D::IDC_NEW_NAME)->GetWidget()->isEnabled();
            shown.SetDlgItemText(D::IDC_NAME, c.as);
            if (c.intoNew) {
                // "New" is the last entry. Win32 sends no CBN_SELCHANGE for a selection set from
                // code, so the test sends it itself to let the dialog enable the new-name box.
                list.SetCurSel(list.GetCount() - 1);
                shown.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_DOCUMENT, CBN_SELCHANGE), LPARAM(&list));
                newNameEnabledForNew = shown.GetDlgItem(D::IDC_NEW_NAME)->GetWidget()->isEnabled();
                shown.SetDlgItemText(D::IDC_NEW_NAME, "Copies");
            }
            shown.SendMessage(WM_COMMAND, IDOK, 0);
        });
        Command(ID_LAYER_DUPLICATE);
        CDialog::SetRunHook({});
        // Both cases see the same two entries, because the new document is made only after the
        // dialog has been accepted.
        EXPECT_EQ(entries, (std::vector<std::string>{source->GetTitle(), "New"}));
        EXPECT_EQ(proposed, c.proposed);
        EXPECT_FALSE(newNameEnabled) << "the source document is chosen";
        CTavrinDoc* took = app.GetDocumentWindows()->GetActiveDocument();
        EXPECT_EQ(took != source, c.intoNew);
        if (c.intoNew) {
            EXPECT_TRUE(newNameEnabledForNew);
            EXPECT_EQ(took->GetTitle(), "Copies");
        }
        std::vector<std::string> names;
        // Index 0 is the bottom layer, so the names are collected from the bottom up, as the case
        // table lists them.
        for (int i = 0; i < took->GetLayerCount(); ++i) names.push_back(took->GetLayer(i)->GetName());
        EXPECT_EQ(names, c.layers);
    }
    // The source gained only "Twin" from the first case; the second copy went to the new document
    // alone.
    EXPECT_EQ(source->GetLayerCount(), 2);
}
