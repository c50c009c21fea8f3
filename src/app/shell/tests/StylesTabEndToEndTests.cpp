// The Instant Effects tab in the running program, offscreen: a style clicked in the tab puts
// its effects on the background layer, promoting it in the same step, so one undo restores the
// background; a second click on the same style adds no step; Shift keeps the layer's others.
#include "src/app/shell/tests/StudioTabProgram.h"
#include "platform/common/OCClassPropertySession.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/effects/BlurredAlphaEffects.h"
#include "src/effects/SurfaceEffects.h"
#include "src/effects/tests/EffectSetSamples.h"
#include "src/galleries/core/GalleryPrompts.h"
#include "src/galleries/styles/StyleItem.h"
#include "src/galleries/styles/StyleManager.h"
#include "src/dialogs/styles/StyleAddDlg.h"
#include "src/panels/galleries/StylesTabDlg.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/view/docview/TavrinView.h"

#include <QTest>

namespace {

// Drives the tab's gallery, scale field and commands inside a started program, then reads the
// outcome back from the document, the undo stack, the style manager or an exported file. The
// fixtures build in layers: the base starts a white document of 60 by 40 pixels, and the derived
// one adds a category and keeps the tab for the tests. Effects reach the active layer by a click,
// by ApplyStyle or by direct assignment. Several checks count undo steps, so an action added to a
// test can shift the undos that follow it.
struct StylesTabEndToEnd : StudioTabProgram {
    void SetUp() override { Start(QSize(60, 40), qRgb(255, 255, 255)); }
};

Kernel::CPtr<CStyleItem> RedFillStyle()
{
    CColourFillEffect fill;
    fill.SetEnabled(true);
    fill.SetColour(0xFF0000); // red in the effects' colour layout
    fill.SetOpacity(255);
    CLayerEffects effects;
    effects.SetEffect(fill);
    Kernel::CPtr<CStyleItem> style = new CStyleItem;
    style->SetName("Red");
    style->SetFromLayerEffects(effects);
    style->RenderThumbnails();
    return style;
}

} // namespace

// Adds one category through the real command, answering its dialog from a run hook, so group 0
// exists before a test adds styles to it. The name "Mine" matters later: the export test expects
// it in the proposed file name.
struct StylesTabWithCategory : StylesTabEndToEnd {
    CStylesTabDlg* tab = nullptr;
    void SetUp() override
    {
        StylesTabEndToEnd::SetUp();
        tab = &StudioTab<CStylesTabDlg>(CStylesTabDlg::kPaneId);
        // The hook has to be in place before the command, because the dialog is filled in and
        // accepted while the command runs.
        CDialog::SetRunHook([](CDialog& dialog) {
            dialog.SetDlgItemText(1635, "Mine");
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
        });
        Command(CStylesCt::ID_STYLES_ADD_CATEGORY);
        // Clearing the hook keeps this answer from being given to dialogs that a test opens
        // itself.
        CDialog::SetRunHook({});
    }
};

TEST_F(StylesTabWithCategory, AClickedStylePromotesTheBackgroundInItsOwnStep)
{
    ASSERT_EQ(tab->GetCategoryCombo().GetCount(), 1);
    CGalleryWnd& gallery = tab->GetGalleryWnd();
    ASSERT_EQ(gallery.GetShownGroup(), 0);
    GetStyleManager().AddItem(0, RedFillStyle().get());
    ASSERT_EQ(gallery.GetItemCount(), 1);

    CTavrinDoc& doc = Document();
    ASSERT_TRUE(doc.IsBackgroundLayer(doc.GetActiveLayer()));
    const CRect cell = gallery.GetItemRect(0);
    // The second click must leave the undo stack alone. The two undos below then cover the Shift
    // step and the first click; with a step for the second click they would stop short of the
    // promotion.
    for (int click = 0; click < 2; ++click)
        QTest::mouseClick(&gallery, Qt::LeftButton, {}, QPoint(cell.left + 5, cell.top + 5));
    EXPECT_FALSE(doc.IsBackgroundLayer(doc.GetActiveLayer()));
    EXPECT_EQ(Shown(CPoint(30, 20)), 0xFF0000u);

    // Shift adds the style to the layer's own effects.
    CDropShadowEffect shadow;
    shadow.SetEnabled(true);
    CLayerEffects withShadow;
    withShadow.SetEffect(shadow);
    // Passing true merges as Shift does: the red fill from the click stays and the shadow joins
    // it, as a second undo step.
    CStylesCt::ApplyStyle(withShadow, true);
    const CLayerEffects& merged = doc.GetActiveLayer()->GetLayerEffects();
    EXPECT_TRUE(merged.GetEffect(CLayerEffect::ColourFill) && merged.GetEffect(CLayerEffect::DropShadow));

    LumivexCmdStack& stack = *GetCommandStack(&doc);
    stack.Undo();
    stack.Undo();
    EXPECT_TRUE(doc.IsBackgroundLayer(doc.GetActiveLayer())) << "the promotion was part of the style's step";
    EXPECT_FALSE(doc.GetActiveLayer()->GetLayerEffects().IsAnyEnabled());
    EXPECT_EQ(Shown(CPoint(30, 20)), 0xFFFFFFu);
}

TEST_F(StylesTabWithCategory, AddItemNamesTheActiveLayersEffectsInTheInstantEffectDialog)
{
    CLayerEffects shadowed;
    CDropShadowEffect shadow;
    shadow.SetEnabled(true);
    shadowed.SetEffect(shadow);
    Document().GetActiveLayer()->GetLayerEffects() = shadowed;

    // Expectations inside the hook are skipped if the dialog never opens, so this flag is checked
    // after the command.
    bool shown = false;
    CDialog::SetRunHook([&](CDialog& dialog) {
        auto* add = dynamic_cast<CStyleAddDlg*>(&dialog);
        if (!add) return;
        shown = true;
        EXPECT_EQ(dialog.GetDlgItemText(CStyleAddDlg::IDC_NAME), "Item 1");
        // A failed ASSERT leaves just the lambda, before IDOK is sent. It also guards the size
        // check below against a null icon.
        ASSERT_TRUE(add->m_style.GetLargeIcon());
        EXPECT_EQ(add->m_style.GetLargeIcon()->GetSize(), CSize(48, 48)) << "the preview is rendered";
        dialog.SetDlgItemText(CStyleAddDlg::IDC_NAME, "Shadowed");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    tab->GetGalleryWnd().SendMessage(WM_COMMAND, CGalleryWnd::ID_ADD_ITEM, 0);
    ASSERT_TRUE(shown);
    ASSERT_EQ(tab->GetGalleryWnd().GetItemCount(), 1);
    const auto* made = dynamic_cast<const CStyleItem*>(GetStyleManager().GetGroup(0)->GetItem(0));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), "Shadowed");
    EXPECT_EQ(made->GetEffects(), shadowed);
}

TEST_F(StylesTabWithCategory, ExportWritesTheCategoryLeavingOutPatternStrokesAfterAsking)
{
    // Records the question and agrees to it, so the export goes on without the pattern stroke. The
    // other two prompts answer as if cancelled.
    struct Confirming : IGalleryPrompts {
        std::string asked;
        bool AskName(GalleryNameDialog, std::string&, CGalleryObserver*) override { return false; }
        bool Confirm(const std::string& text, CGalleryObserver*) override
        {
            asked = text;
            return true;
        }
        Kernel::CPtr<LockedBitmap> AskImage(CGalleryObserver*) override { return nullptr; }
    } prompts;
    const Kernel::CPtr<CStyleItem> red = RedFillStyle();
    CStrokeEffect stroke;
    stroke.SetEnabled(true);
    stroke.SetFillType(6); // a pattern
    CLayerEffects patterned;
    patterned.SetEffect(stroke);
    Kernel::CPtr<CStyleItem> tiled = new CStyleItem;
    tiled->SetName("Tiled");
    tiled->SetFromLayerEffects(patterned);
    Kernel::CPtr<CStyleItem> every = new CStyleItem;
    every->SetName("Every");
    every->SetFromLayerEffects(EveryKindChanged());
    GetStyleManager().AddItem(0, red.get());
    GetStyleManager().AddItem(0, tiled.get());
    GetStyleManager().AddItem(0, every.get());

    // Prompts and chooser are process-wide settings pointed at locals of this test. They are put
    // back straight after the command, ahead of the assertions, since a failing ASSERT returns
    // early and would leave them referring to dead objects.
    IGalleryPrompts* before = GetGalleryPrompts();
    SetGalleryPrompts(&prompts);
    const auto chooser = CStylesCt::ExportFileChooser();
    const std::filesystem::path file = files.path().toStdString() + "/styles.xml";
    std::string proposed;
    CStylesCt::ExportFileChooser() = [&](const std::string& name) {
        proposed = name;
        return file;
    };
    Command(CStylesCt::ID_STYLES_EXPORT);
    CStylesCt::ExportFileChooser() = chooser;
    SetGalleryPrompts(before);

    EXPECT_EQ(proposed, "Mine.xml");
    EXPECT_NE(prompts.asked.find("Tiled\n"), std::string::npos) << prompts.asked;
    Kernel::CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    ASSERT_TRUE(session->LoadXMLFile(file));
    const std::vector<IClassProperty*> items = session->GetForks();
    ASSERT_EQ(items.size(), 2u);
    // Three styles went in and "Tiled" was dropped, so file entries 0 and 1 must match "Red" and
    // "Every" in the order they were added.
    const CStyleItem* const exported[] = {red.get(), every.get()};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(items[i]->GetAttribute("Name"), exported[i]->GetName());
        IClassProperty* effects = items[i]->GetChild("LayerEffects");
        ASSERT_NE(effects, nullptr);
        CLayerEffects read;
        ASSERT_TRUE(read.SetProperties(*effects));
        EXPECT_EQ(read, exported[i]->GetEffects()) << "every kind and setting survives the file";
    }
}

TEST_F(StylesTabWithCategory, TheScaleFieldRescalesTheLayersEffectsAndStylesComeAtThatScale)
{
    CTavrinDoc& doc = Document();
    CDropShadowEffect shadow;
    shadow.SetEnabled(true);
    shadow.SetRadius(4);
    CLayerEffects shadowed;
    shadowed.SetEffect(shadow);
    doc.GetActiveLayer()->GetLayerEffects() = shadowed;
    // Looks the layer and its effect up again on each call, so it stays valid across undo. The
    // answer -1 means the first effect is no drop shadow and matches none of the expected radii.
    const auto radius = [&] {
        const auto* now = dynamic_cast<const CDropShadowEffect*>(doc.GetActiveLayer()->GetLayerEffects().GetEffect(0));
        return now ? now->GetRadius() : -1.0;
    };
    LumivexCmdStack& stack = *GetCommandStack(&doc);
    const int steps = stack.UndoSize();

    tab->GetScalePair().GetEdit().SetWindowText("250");
    EXPECT_EQ(radius(), 4) << "the field waits for a pause";
    // The edit is applied by a delayed update, so the wait runs the event loop 200 ms past that
    // delay. Then 250 percent gives scale 2.5, and radius 4 becomes 4 * 2.5 = 10.
    QTest::qWait(int(CStylesTabDlg::kScaleDelayMs) + 200);
    EXPECT_EQ(doc.GetActiveLayer()->GetLayerEffects().GetScale(), 2.5);
    EXPECT_EQ(radius(), 10);
    EXPECT_EQ(stack.UndoSize(), steps + 1);
    tab->SendMessage(WM_COMMAND, CStylesTabDlg::IDC_SCALE, 0);
    EXPECT_EQ(stack.UndoSize(), steps + 1) << "the same scale again adds no step";

    // A style comes at the layer's scale.
    shadow.SetRadius(6);
    CLayerEffects style;
    style.SetEffect(shadow);
    // Passing false replaces the layer's effects. The style's radius 6 arrives as 6 * 2.5 = 15;
    // unscaled it would read 6.
    CStylesCt::ApplyStyle(style, false);
    EXPECT_EQ(radius(), 15) << "the style's shadow is scaled as the layer's effects are";
    EXPECT_EQ(stack.UndoSize(), steps + 2);

    // The first undo takes back the style (15 to 10), the second the rescale (10 to 4).
    stack.Undo();
    stack.Undo();
    EXPECT_EQ(radius(), 4);
    EXPECT_EQ(tab->GetEffectsScale(), 1.0) << "the field follows the layer";
}
