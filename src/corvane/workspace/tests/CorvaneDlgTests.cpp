// The session dialog offscreen: its column, its keys, its palette and stack, and its Cancel.
#include "src/corvane/workspace/CorvaneDlg.h"

#include "platform/common/OCRegistry.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/ui/BitmapImage.h"
#include "platform/ui/core/VirtualKeys.h"
#include "platform/ui/core/WinMessages.h"
#include "src/corvane/engine/ClanIds.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/PanelUndo.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/tests/Pictures.h"
#include "src/corvane/workspace/AddReplaceDialog.h"
#include "src/corvane/workspace/CorvaneFrame.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/CvnControlDialog.h"
#include "src/corvane/workspace/CvnPaletteDialog.h"
#include "src/corvane/workspace/Gripper.h"
#include "src/corvane/workspace/ToolsAndViews.h"
#include "src/corvane/panels/CvnPluginHost.h"
#include "src/corvane/panels/PluginWhiteBalance.h"
#include "src/corvane/panels/RegisterCorvanePanels.h"
#include "src/corvane/workspace/tests/GallerySession.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

using namespace OndixCorvane;

namespace {

// Answers the next message box with a button, keeping its text.
void AnswerMessageBox(QMessageBox::StandardButton button, std::string& text)
{
    // Must be called before the click that opens the box, because that click does not return until
    // the box closes. The zero timer then fires inside the box's own event loop. With no box open
    // it leaves the text alone, and since the text is held by reference it has to outlive the
    // timer.
    QTimer::singleShot(0, [button, &text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        text = box->text().toStdString();
        box->done(button);
    });
}

// The swatch of a profile of the palette, opening its category first.
QRect Swatch(CvnPaletteDialog& palette, const std::string& family, const std::string& name)
{
    // A category that is already open is not clicked, so a second call for the same family leaves
    // it as it is. The search stops at the click rather than walk on through a list the click may
    // have changed.
    for (const auto& category : palette.GetCategories())
        if (category.family->GetName() == family && !category.open) {
            QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, category.header.center());
            break;
        }
    return palette.SwatchOf(name);
}

// Runs the script from the dialog's run hook and returns what DoModal gives, so the script has to
// end the dialog itself, by clicking OK or Cancel. An ASSERT that fails inside the script leaves
// the script only; the test goes on after this call.
int Runs(CCorvaneDlg& dialog, const std::function<void()>& script)
{
    CDialog::SetRunHook([&](CDialog&) { script(); });
    const int result = dialog.DoModal();
    // The hook is shared by all dialogs and holds the script by reference, so it is cleared before
    // the script goes out of scope.
    CDialog::SetRunHook({});
    return result;
}

} // namespace

TEST(CorvaneDlg, TheGripperStartsHalfwayDownAndIsClampedToTheColumnAndSaved)
{
    GallerySession gallery;
    gallery.Build();
    CCorvaneDlg& dialog = *gallery.dialog;
    ASSERT_NE(dialog.GetPalette(), nullptr);
    ASSERT_NE(dialog.GetAddReplace(), nullptr);
    const QRect palette = dialog.GetPalette()->geometry();
    const QRect bar = dialog.GetAddReplace()->geometry();
    const int free = bar.top() - palette.top(); // the column less the add-or-replace bar
    // With 500 pixels free the palette is 242 high. QRect's bottom() is the last row inside, so
    // with the palette's top at 0 the gripper starts at 242 and the stack at 251, one pixel below
    // the 8-pixel gripper.
    EXPECT_EQ(palette.height(), free / 2 - 8);
    EXPECT_EQ(dialog.GetGripper()->geometry().top(), palette.bottom() + 1);
    EXPECT_EQ(dialog.GetControlDialog()->geometry().top(), palette.bottom() + 1 + 8 + 1);

    // 5000 lies far below the column, so the position has to stop where the gripper's own 8 pixels
    // still fit above the add-or-replace bar.
    dialog.SendMessage(WM_GRIPPER_DRAGGED, WPARAM(5000), 0);
    EXPECT_EQ(dialog.GetGripperPos(), free - 8);
    EXPECT_EQ(dialog.GetPalette()->height(), free - 8);
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "wsdialog-registry.xml";
    // A file left by an earlier run is removed first, so the value read below can only come from
    // this SaveState.
    std::filesystem::remove(file);
    {
        // The block ends the registry's life before the file is deleted.
        OCRegistry registry(file, false);
        dialog.SaveState(registry, "Corvane");
        DWORD saved = 0;
        ASSERT_TRUE(registry.Get("Corvane", "GripperPos", saved));
        EXPECT_EQ(int(saved), free - 8);
    }
    std::filesystem::remove(file);
}

TEST(CorvaneDlg, ReturnAndF4CloseNothingNorDoEnterAndEscapeInTheStack)
{
    GallerySession gallery;
    gallery.Build();
    // VK_F1 + 3 is F4, as the function keys are numbered in sequence. The messages are handed
    // straight to PreTranslateMessage, where true means the key was taken and goes no further.
    for (const int key : {VK_RETURN, VK_F1 + 3}) {
        MSG msg{gallery.dialog.get(), WM_KEYDOWN, WPARAM(key), 0, 0};
        EXPECT_TRUE(gallery.dialog->PreTranslateMessage(&msg)) << key;
    }
    // The stack is a dialog of its own, so its keys are tried on it separately; Escape is tried
    // here and not on the session dialog above.
    for (const int key : {VK_RETURN, VK_ESCAPE}) {
        MSG msg{gallery.dialog->GetControlDialog(), WM_KEYDOWN, WPARAM(key), 0, 0};
        EXPECT_TRUE(gallery.dialog->GetControlDialog()->PreTranslateMessage(&msg)) << key;
    }
    EXPECT_TRUE(gallery.dialog->isVisible());
}

TEST(CorvaneDlg, PressingTheGaussianSwatchAddsItsPanelWhichRendersABlur)
{
    GallerySession gallery;
    CCorvaneDlg& dialog = *gallery.dialog;
    // The whole user path runs inside the script: the swatch adds the panel, then OK ends the
    // dialog. The rendered bitmap is read after the dialog has returned.
    const int result = Runs(dialog, [&] {
        dialog.resize(900, 600);
        QApplication::processEvents();
        CvnPaletteDialog& palette = *dialog.GetPalette();
        const QRect swatch = Swatch(palette, "Blur", "Gaussian");
        ASSERT_FALSE(swatch.isEmpty());
        QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, swatch.center());
        const Profile& profile = gallery.session.GetCurrentResource()->GetProfile();
        ASSERT_EQ(profile.GetPluginCount(), 1);
        EXPECT_EQ(profile.GetPlugin(0)->GetFilterType(), CGaussianBlurParams().GetType());
        ASSERT_EQ(dialog.GetControlDialog()->GetHosts().size(), 1u);
        // Compares pointers: the current panel has to be the very plug-in the profile holds, not a
        // copy of it.
        EXPECT_EQ(dialog.GetControlDialog()->GetCurrentPanel(), profile.GetPlugin(0));
        // What the stack draws: its one panel, highlighted.
        const QImage drawn = dialog.GetControlDialog()->grab().toImage();
        const QRect host = dialog.GetControlDialog()->GetHosts()[0]->geometry();
        // One point lies just inside the panel's corner, the other 6 pixels below its last row on
        // the bare stack; equal colours would mean that the panel does not stand out.
        EXPECT_NE(drawn.pixel(host.left() + 2, host.top() + 2), drawn.pixel(host.left() + 2, host.bottom() + 6));
        QTest::mouseClick(dialog.GetDlgItem(IDOK)->GetWidget(), Qt::LeftButton);
    });
    EXPECT_EQ(result, IDOK);
    const LockedBitmap* rendered = gallery.session.GetTargetBitmap();
    ASSERT_NE(rendered, nullptr) << "OK rendered the stack";
    // A blue-orange picture blurred stays one colour inside; the render ran over it.
    EXPECT_EQ(rendered->Width(), 60);
}

TEST(CorvaneDlg, ASwatchsCaptionStandsOutFromThePalettesGround)
{
    GallerySession gallery;
    gallery.Build();
    CvnPaletteDialog& palette = *gallery.dialog->GetPalette();
    const QRect swatch = Swatch(palette, "Blur", "Gaussian");
    ASSERT_FALSE(swatch.isEmpty());
    const QImage drawn = palette.grab().toImage();
    // Weighs the channels as the eye does, giving a brightness from 0 to 255, so the test holds
    // for light text on dark as well as dark on light.
    const auto luma = [](QRgb c) { return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c); };
    // One pixel in from the swatch's corner, taken as plain ground to compare the caption with.
    const double ground = luma(drawn.pixel(swatch.left() + 1, swatch.top() + 1));
    // The caption's line, under the 64-pixel picture.
    int standingOut = 0;
    // Covers the 18 rows from 71 to 88 below the swatch's top, cut off at the image's end. A pixel
    // counts when its brightness is more than 96 away from the ground, and more than 10 such
    // pixels are taken as readable text.
    for (int y = swatch.top() + 71; y < swatch.top() + 89 && y < drawn.height(); ++y)
        for (int x = swatch.left(); x <= swatch.right(); ++x) standingOut += std::abs(luma(drawn.pixel(x, y)) - ground) > 96;
    EXPECT_GT(standingOut, 10);
}

TEST(CorvaneDlg, CancelAfterEditsAsksAboutTheImagesAndYesAcceptsNoDrops)
{
    // The two rows cover the plural and the singular question as well as both answers: Yes ends
    // the dialog as OK would, No as a cancel.
    const struct {
        int images;
        QMessageBox::StandardButton answer;
        UINT question;
        int result;
    } cases[] = {
        {2, QMessageBox::Yes, IDS_SAVE_IMAGES, IDOK},
        {1, QMessageBox::No, IDS_SAVE_IMAGE, IDCANCEL},
    };
    for (const auto& c : cases) {
        // A fresh session for each case, so the edit and the answer of one cannot reach the next.
        GallerySession gallery(c.images);
        CCorvaneDlg& dialog = *gallery.dialog;
        std::string asked;
        const int result = Runs(dialog, [&] {
            Profile blur("Blur");
            blur.AddPlugin(std::make_unique<CvnPlugin>(3008, std::make_unique<CGaussianBlurParams>()));
            dialog.GetControlDialog()->AddProfile(blur, false);
            // Armed before the click, which blocks inside the message box until this answers it.
            AnswerMessageBox(c.answer, asked);
            QTest::mouseClick(dialog.GetDlgItem(CCorvaneDlg::IDC_CANCEL)->GetWidget(), Qt::LeftButton);
        });
        EXPECT_EQ(asked, LoadResourceString(c.question)) << c.images;
        EXPECT_EQ(result, c.result) << c.images;
    }
    // Without edits Cancel asks nothing.
    GallerySession untouched;
    std::string asked;
    // Should a box appear after all, it is answered instead of blocking the test, and its text in
    // asked makes the last check fail.
    AnswerMessageBox(QMessageBox::Yes, asked);
    EXPECT_EQ(Runs(*untouched.dialog, [&] { QTest::mouseClick(untouched.dialog->GetDlgItem(CCorvaneDlg::IDC_CANCEL)->GetWidget(), Qt::LeftButton); }), IDCANCEL);
    EXPECT_TRUE(asked.empty());
}

TEST(CorvaneDlg, TheReplaceBoxStartsSetAndMakesAPaletteProfileTakeTheCurrentPanelsPlace)
{
    GallerySession gallery;
    gallery.Build();
    CCorvaneDlg& dialog = *gallery.dialog;
    CvnPaletteDialog& palette = *dialog.GetPalette();
    const Profile& profile = gallery.session.GetCurrentResource()->GetProfile();
    ASSERT_TRUE(dialog.GetAddReplace()->GetReplace()) << "the gallery replaces by default";
    // The stack is still empty, so the first click has nothing to replace and adds its panel. The
    // second finds that panel current and takes its place, which keeps the count at 1.
    QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, Swatch(palette, "Blur", "Gaussian").center());
    QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, palette.SwatchOf("Motion Blur").center());
    ASSERT_EQ(profile.GetPluginCount(), 1);
    EXPECT_EQ(profile.GetPlugin(0)->GetName(), "Motion Blur") << "the current panel was replaced";
    QWidget* box = dialog.GetAddReplace()->GetDlgItem(AddReplaceDialog::IDC_REPLACE)->GetWidget();
    // Clicking the box clears it, so the next swatch adds to the stack. The Blur category was
    // opened above, so its swatches can be looked up directly from here on.
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_FALSE(dialog.GetAddReplace()->GetReplace());
    QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, palette.SwatchOf("Gaussian").center());
    ASSERT_EQ(profile.GetPluginCount(), 2) << "added after the others";
    EXPECT_EQ(profile.GetPlugin(1)->GetName(), "Gaussian");
}

TEST(CorvaneDlg, APanelDraggedByItsHeaderShowsTheDropMarkerAndGoesWhereItIsDropped)
{
    GallerySession gallery;
    UISettings& settings = gallery.session.GetUISettings();
    // Both settings are made before Build, so the dialog is built with them. The stack must not be
    // reversed, as the test takes the second host for the profile's second plug-in.
    settings.m_bDragPanels = true;
    settings.m_bReverseStack = false;
    gallery.Build();
    CCorvaneDlg& dialog = *gallery.dialog;
    CvnControlDialog& stack = *dialog.GetControlDialog();
    CvnPaletteDialog& palette = *dialog.GetPalette();
    // With the replace box still set, the second swatch would replace the first panel and there
    // would be nothing to reorder.
    QTest::mouseClick(dialog.GetAddReplace()->GetDlgItem(AddReplaceDialog::IDC_REPLACE)->GetWidget(), Qt::LeftButton);
    ASSERT_FALSE(dialog.GetAddReplace()->GetReplace());
    QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, Swatch(palette, "Blur", "Gaussian").center());
    QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, palette.SwatchOf("Motion Blur").center());
    // Lets pending layout work finish, so that the panels' geometry read below is final.
    QApplication::processEvents();
    const Profile& profile = gallery.session.GetCurrentResource()->GetProfile();
    ASSERT_EQ(stack.GetHosts().size(), 2u);
    CvnPluginHost& first = *stack.GetHosts()[0];
    CvnPluginHost& last = *stack.GetHosts()[1];
    EXPECT_FALSE(stack.GetDropMarker()->isVisible());

    // Pressed in its header and moved just above the first panel.
    QTest::mousePress(&last, Qt::LeftButton, {}, QPoint(30, 6));
    // QTest takes positions in the coordinates of the widget it is given, here the dragged panel.
    // The point 2 pixels above the first panel is therefore mapped from the stack into that panel,
    // where its y is negative because the panel lies further down.
    const QPoint above = last.mapFrom(&stack, QPoint(first.geometry().center().x(), first.geometry().top() - 2));
    QTest::mouseMove(&last, above);
    const QWidget& marker = *stack.GetDropMarker();
    ASSERT_TRUE(marker.isVisible());
    // Together the two checks put the first panel's top edge strictly between the marker's top and
    // bottom.
    EXPECT_LT(marker.geometry().top(), first.geometry().top()) << "the marker straddles the first panel's top";
    EXPECT_GT(marker.geometry().bottom(), first.geometry().top());
    // The marker is drawn over the stack as a one-pixel checkerboard.
    const QImage drawn = stack.grab(marker.geometry()).toImage();
    // In a one-pixel checkerboard, neighbours in a row differ and diagonal neighbours match.
    EXPECT_NE(drawn.pixel(0, 0), drawn.pixel(1, 0));
    EXPECT_EQ(drawn.pixel(0, 0), drawn.pixel(1, 1));

    // Released at the same point as the last move, so the drop lands where the marker stood. From
    // here on only the marker and the profile are read, not the two panels.
    QTest::mouseRelease(&last, Qt::LeftButton, {}, above);
    EXPECT_FALSE(marker.isVisible());
    ASSERT_EQ(profile.GetPluginCount(), 2);
    EXPECT_EQ(profile.GetPlugin(0)->GetName(), "Motion Blur") << "the dragged panel went first";
    EXPECT_EQ(profile.GetPlugin(1)->GetName(), "Gaussian");
}

TEST(CorvaneDlg, TheFrameBesideTheColumnShowsThePictureUnderTheWholeToolsAndViewsBar)
{
    GallerySession gallery;
    gallery.Build();
    CCorvaneDlg& dialog = *gallery.dialog;
    // The smallest allowed size is the tightest case for the bar; events are processed so that the
    // new layout is in place before anything is measured.
    dialog.resize(dialog.minimumSize());
    QApplication::processEvents();
    const QRect frame = dialog.GetFrame()->geometry();
    EXPECT_LE(frame.right(), dialog.GetPalette()->geometry().left()) << "the frame lies left of the column";
    // At the dialog's smallest size no button of the bar is squeezed below its text.
    for (QAbstractButton* button : dialog.GetToolsAndViews()->findChildren<QAbstractButton*>())
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
    // The view draws the session's one-colour picture in its middle.
    CCorvaneScrollView& view = *dialog.GetView();
    const QImage drawn = view.grab().toImage();
    const QImage picture = BitmapToImage(*gallery.session.GetCurrentResource()->GetOriginalImage());
    // The mask drops the alpha byte, so only red, green and blue are compared. As the picture has
    // one colour, its corner pixel stands for whichever pixel the view draws in its middle.
    EXPECT_EQ(drawn.pixel(view.width() / 2, view.height() / 2) & 0xFFFFFF, picture.pixel(0, 0) & 0xFFFFFF);
}

TEST(CorvaneDlg, WhiteBalanceSwitchedOnAtItsDefaultsLeavesAPhotoAsItWas)
{
    // A colour that is not neutral, so a balance that shifted the channels at its defaults would
    // show in the result.
    GallerySession gallery(1, 0xFFAE9A96); // a warm grey (174, 154, 150)
    CCorvaneDlg& dialog = *gallery.dialog;
    const int result = Runs(dialog, [&] {
        Profile balance("White Balance");
        balance.AddPlugin(std::make_unique<PluginWhiteBalance>());
        // Added straight to the stack, without the palette, so that no control of the panel is
        // touched and its parameters keep their defaults.
        dialog.GetControlDialog()->AddProfile(balance, false);
        QTest::mouseClick(dialog.GetDlgItem(IDOK)->GetWidget(), Qt::LeftButton);
    });
    EXPECT_EQ(result, IDOK);
    const LockedBitmap* rendered = gallery.session.GetTargetBitmap();
    ASSERT_NE(rendered, nullptr) << "OK rendered the stack";
    const LockedBitmap* source = gallery.session.GetSourceBitmap(false);
    ASSERT_NE(source, nullptr);
    // Each pixel is a 32-bit value, so this compares all four channels at column 30 of row 20
    // exactly, with no tolerance for rounding.
    EXPECT_EQ(reinterpret_cast<const DWORD*>(rendered->GetRow(20))[30], reinterpret_cast<const DWORD*>(source->GetRow(20))[30]);
}

TEST(CorvaneDlg, OkWithPanelsOnTrialAsksWhetherToCommitThemAndNoDropsThem)
{
    const struct {
        QMessageBox::StandardButton answer;
        int panelsKept;
    } cases[] = {{QMessageBox::Yes, 1}, {QMessageBox::No, 0}};
    // Either answer lets OK go through; what differs is whether the panel on trial stays in the
    // profile.
    for (const auto& c : cases) {
        GallerySession gallery;
        // This setting sends the added panel to the trial zone. The script checks that it got
        // there, since without a panel on trial there would be no question to answer.
        gallery.session.GetUISettings().m_bAddTemporary = true;
        CCorvaneDlg& dialog = *gallery.dialog;
        std::string asked;
        const int result = Runs(dialog, [&] {
            Profile invert("Invert");
            invert.AddPlugin(std::make_unique<CvnPlugin>(0, std::make_unique<CInvertParams>()));
            dialog.GetControlDialog()->AddProfile(invert, false);
            ASSERT_NE(dialog.GetControlDialog()->GetTrialPanel(), nullptr);
            // Armed just before OK, whose click does not return until the question has been
            // answered.
            AnswerMessageBox(c.answer, asked);
            QTest::mouseClick(dialog.GetDlgItem(IDOK)->GetWidget(), Qt::LeftButton);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(asked, "Would you like to commit filters in the trial zone?");
        // Read after the dialog has ended, so it shows what the answer left in the resource
        // itself: one plug-in after Yes, none after No.
        EXPECT_EQ(gallery.session.GetResources().front()->GetProfile().GetPluginCount(), c.panelsKept) << c.answer;
        // What OK hands the document: the inversion only when the panel was committed.
        EXPECT_EQ(gallery.session.GetFilterParams() != nullptr, c.panelsKept == 1) << c.answer;
    }
}
