/*
 * Checks the crop panel's ratio and angle arithmetic on its own, then runs the dialog's widgets
 * against a real session in crop mode. A test either operates a widget and reads the session's
 * clip, rotation and undo list, or writes the crop record and reads the widgets. Writing the
 * record goes round the session, so the dialog has to be refreshed before its widgets are read.
 * The last test also attaches a scroll view, so that mouse input takes the route from view to
 * session to dialog. The crop constraints are shared between sessions, so the fixture swaps them
 * in and puts the earlier ones back.
 */
#include "src/corvane/workspace/CropDialog.h"

#include "platform/ui/tests/QtTestApp.h"
#include "platform/ui/view/MouseFlags.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/CorvaneViewSession.h"
#include "src/corvane/workspace/CropGeometry.h"
#include "src/util/bitmap/LockedLTB.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

// A session in crop mode on one image of the given size, with the crop geometry installed.
struct CropSession {
    // Initialised before the constructor body replaces the shared constraints, so it holds the
    // ones that were there before.
    std::shared_ptr<const CropConstraints> kept = CurrentCropConstraints();
    Kernel::CPtr<LockedBitmap> picture{new LockedLTB};
    Corvane session{nullptr};
    explicit CropSession(CSize size)
    {
        // Installed before the session gets its image and mode, so nothing it does below can run
        // with the earlier constraints.
        CurrentCropConstraints() = std::make_shared<CropGeometryConstraints>();
        picture->CreateBitmap(size.cx, size.cy, 32, 1, 0, true, 0xFF808080);
        session.AddImage(picture, nullptr);
        session.PostInit(false);
        session.SetMode(Corvane::ModeCrop, Corvane::Keep);
    }
    // The body runs before the members are destroyed, so the session is already back under the
    // earlier constraints when it goes.
    ~CropSession() { CurrentCropConstraints() = kept; }
    Crop& crop() { return session.GetCurrentResource()->GetCrop(); }
};

QStringList Texts(const QComboBox& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) texts << list.itemText(i);
    return texts;
}

} // namespace

// Each row starts from new rules, so no selection carries over. The match has a tolerance: 301 x
// 200 is 1.505 and still counts as 6:4, while 310 x 200 is 1.55 and does not. Orientation is told
// apart from the ratio, so 200 x 300 gives the same preset as 300 x 200.
TEST(CropPanelRules, PresetsMatchTheClipsRatio)
{
    struct Case {
        CRect clip;
        CSize image;
        // The row in the dialog's aspect list, where 0 is "Original" and 4 is "6:4"; -1 means that
        // no row matches.
        int preset;
        bool landscape;
    };
    const Case cases[] = {
        {{0, 0, 300, 200}, {500, 350}, 4, true},
        {{0, 0, 200, 300}, {500, 350}, 4, false},
        {{0, 0, 301, 200}, {500, 350}, 4, true},  // 1.505
        {{0, 0, 310, 200}, {500, 350}, -1, true}, // 1.55: custom
        {{0, 0, 300, 200}, {600, 400}, 0, true},  // the image's own ratio comes first
        {{0, 0, 100, 100}, {200, 200}, 0, false}, // a square is portrait
    };
    for (const Case& c : cases) {
        CropPanelRules rules;
        rules.Refresh(c.clip, c.image);
        EXPECT_EQ(rules.GetPreset(), c.preset) << c.clip.Width() << "x" << c.clip.Height();
        EXPECT_EQ(rules.IsLandscape(), c.landscape) << c.clip.Width() << "x" << c.clip.Height();
    }
    CropPanelRules custom;
    custom.Refresh(CRect(0, 0, 310, 200), CSize(500, 350));
    EXPECT_EQ(custom.GetCustomSize(), CSize(310, 200));
    EXPECT_DOUBLE_EQ(custom.PresetRatio(-1), 1.55);
    // Locked: the angle's image ratio is read, the selection stays.
    custom.SetAspectLocked(true);
    // The same clip and image select preset 4 in the first row of the table, so the -1 below can
    // only come from the lock.
    custom.Refresh(CRect(0, 0, 300, 200), CSize(500, 350));
    EXPECT_EQ(custom.GetPreset(), -1);

    // The slider has ten steps to a degree, with 450 as no turn. -2.35 degrees gives 450 - 23.5 =
    // 426.5, which becomes 427; rounding -23.5 away from zero before adding 450 would give 426.
    EXPECT_EQ(CropPanelRules::SliderFromAngle(-2.35), 427);
    EXPECT_DOUBLE_EQ(CropPanelRules::AngleFromSlider(460), 1.0);
}

TEST(CropDialog, AspectListTurnsToPortraitOnTheSameRow)
{
    CropSession crop(CSize(500, 350));
    CropDialog dialog(crop.session);
    EXPECT_EQ(Texts(*dialog.AspectList()), QStringList({"Original", "5:4", "4:3", "7:5", "6:4", "5:3", "16:9"}));
    crop.crop().SetClip(CRect(100, 50, 400, 250)); // 300 x 200
    dialog.Refresh();
    EXPECT_EQ(dialog.AspectList()->currentIndex(), 4);
    // 300 x 200 about the centre (250, 150) becomes 200 x 300 from (150, 0) to (350, 300). That
    // lies inside the 500 x 350 picture, so the exact sizes can be expected.
    dialog.OrientationButton()->click();
    EXPECT_EQ(Texts(*dialog.AspectList()), QStringList({"Original", "4:5", "3:4", "5:7", "4:6", "3:5", "9:16"}));
    EXPECT_EQ(dialog.AspectList()->currentIndex(), 4);
    EXPECT_TRUE(dialog.OrientationButton()->isChecked());
    // The crop turned to portrait about its centre, as one undo step.
    EXPECT_EQ(crop.session.GetClip().Width(), 200);
    EXPECT_EQ(crop.session.GetClip().Height(), 300);
    EXPECT_TRUE(crop.session.GetUndo().back()->CanUndo());

    crop.crop().SetClip(CRect(100, 50, 410, 250)); // 310 x 200: no preset
    dialog.Refresh();
    EXPECT_EQ(dialog.AspectList()->currentIndex(), -1);
}

TEST(CropDialog, SliderShowsTheNegatedTurn)
{
    CropSession crop(CSize(400, 300));
    CropDialog dialog(crop.session);
    // Puts the slider in the state Qt gives it during a mouse drag, so the new value arrives as
    // part of a drag and not as a key step.
    dialog.AngleSlider()->setSliderDown(true);
    crop.session.StartTransforming();
    dialog.AngleSlider()->setValue(460);
    dialog.AngleSlider()->setSliderDown(false);
    crop.session.EndTransforming();
    EXPECT_DOUBLE_EQ(dialog.AngleEdit()->value(), 1.0);
    // Radians become whole hundredths of a degree, so one degree the other way is exactly -100 and
    // no floating-point comparison is needed.
    EXPECT_EQ(std::lround(crop.crop().GetRotation() * 18000 / std::numbers::pi), -100);
}

TEST(CropDialog, AKeyOnTheSliderTurnsAndRefitsTheCropAsOneUndoStep)
{
    CropSession crop(CSize(400, 300));
    CropDialog dialog(crop.session);
    // The undo list has to start empty, or the single undo at the end would not prove that the key
    // made just one step.
    ASSERT_FALSE(crop.session.GetUndo().back()->CanUndo());
    QKeyEvent key(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the results can be read at once.
    QApplication::sendEvent(dialog.AngleSlider(), &key);
    ASSERT_NE(dialog.AngleSlider()->value(), 450);
    EXPECT_NE(crop.crop().GetRotation(), 0.0);
    const CRect clip = crop.session.GetClip();
    EXPECT_LT(clip.Width(), 400);
    EXPECT_TRUE(CropGeometry(crop.crop(), CRect(0, 0, 400, 300)).Fits(clip));
    // One undo puts the whole image back, unturned.
    crop.session.Undo();
    EXPECT_EQ(crop.crop().GetRotation(), 0.0);
    EXPECT_EQ(crop.session.GetClip(), CRect(0, 0, 400, 300));
    EXPECT_FALSE(crop.session.GetUndo().back()->CanUndo());
}

TEST(CropDialog, TheCropButtonMakesTheNextDragAClipOfTheChosenRatioAsOneStepAndIsReleased)
{
    CropSession s({1000, 750});
    // Locals are destroyed in reverse order: the dialog and the view go before the sessions they
    // refer to.
    CorvaneViewSession viewSession(s.session);
    CCorvaneScrollView view;
    view.resize(400, 300);
    view.show();
    view.SetCvn(&viewSession);
    s.session.SetView(&view);
    view.SetDisplayMode(CCorvaneScrollView::Crop, Corvane::Keep);
    // No event loop runs here, so the back buffer is painted by hand before the mouse input.
    view.PaintBackBuffer(CRect(0, 0, 400, 300));
    CropDialog dialog(s.session);
    // Qt sends activated for a user's choice, not for setCurrentIndex. Emitting it does not move
    // the list's row itself, so row 6 below has to come from the dialog.
    emit dialog.AspectList()->activated(6); // 16:9
    EXPECT_EQ(dialog.AspectList()->currentIndex(), 6) << "the clip the session fitted shows its preset";
    // Counted after the preset has been applied, so that only the drag's step is added to it.
    const size_t steps = s.session.GetUndo().back()->GetUndoList().size();

    dialog.SetAspectButton()->click();
    EXPECT_TRUE(dialog.SetAspectButton()->isChecked());
    const CPoint start(100, 80);
    view.OnLButtonDown(MK_LBUTTON, start);
    // The mouse travels 120 by 20, a ratio of 6:1, so a clip near 16:9 must get its shape from the
    // chosen preset. The tolerance below leaves room for whole-pixel sides.
    view.OnMouseMove(MK_LBUTTON, start + CSize(120, 20));
    view.PaintBackBuffer(CRect(0, 0, 400, 300));
    view.OnLButtonUp(0, start + CSize(120, 20));

    const CRect clip = s.session.GetClip();
    EXPECT_NEAR(double(clip.Width()) / clip.Height(), 16.0 / 9.0, 0.03);
    EXPECT_LT(clip.Width(), 1000) << "the dragged clip, not the whole picture";
    EXPECT_EQ(s.session.GetUndo().back()->GetUndoList().size(), steps + 1);
    EXPECT_FALSE(dialog.SetAspectButton()->isChecked()) << "the finished drag releases the button";

    // Pressed twice, the tool is given up.
    dialog.SetAspectButton()->click();
    dialog.SetAspectButton()->click();
    EXPECT_FALSE(dialog.SetAspectButton()->isChecked());
    // The view is destroyed before the session, so the session has to let go of its pointer first.
    s.session.SetView(nullptr);
}
