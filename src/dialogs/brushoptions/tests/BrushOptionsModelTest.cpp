// The brush options: the ranges and rules of the pages' controls, and the stroke preview.
#include "src/dialogs/brushoptions/BrushOptionsModel.h"
#include "src/dialogs/brushoptions/BrushOptionsStrings.h"
#include "src/dialogs/brushoptions/BrushPreview.h"
#include "src/drawingengine/viruv/VirUVRoundBrushTip.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

Kernel::CPtr<VirUVBrushTip> RoundTip(int diameter)
{
    return Kernel::CPtr<VirUVBrushTip>(new VirUVRoundBrushTip(diameter, 100, 25));
}

// Looks a page up by title, so the tests do not depend on the order of the table. A missing page
// throws and fails the test that asked for it.
const BrushOptionPage& Page(UINT title)
{
    for (const BrushOptionPage& page : BrushOptionPages())
        if (page.title == title) return page;
    throw std::runtime_error("no page");
}

// The dark rows of the middle column.
int DarkRows(const LockedBitmap& bitmap)
{
    int dark = 0;
    // At four bytes a pixel, the middle of a row 300 wide starts at byte 600. One channel is
    // enough to tell a dark stroke from the white ground.
    for (int y = 0; y < bitmap.Height(); ++y) dark += bitmap.GetRow(y)[bitmap.Width() / 2 * 4] < 128 ? 1 : 0;
    return dark;
}

} // namespace

// Each case names a page, the position of a value control on it and a number just inside or
// outside the range. A refused number must leave the earlier value readable; an accepted one must
// be read back unchanged.
TEST(BrushOptionsModel, ValuesOutsideTheirRangeAreRefused)
{
    CBrushOptionsModel model(RoundTip(20));
    struct Case {
        UINT page;
        size_t control;
        int value;
        bool accepted;
    };
    using namespace BrushOptionsStrings;
    for (const Case c : {Case{IDS_SIZE, 0, 0, false}, Case{IDS_SIZE, 0, 1001, false}, Case{IDS_SIZE, 0, 1000, true},
                         Case{IDS_SPACING, 2, 21, false}, Case{IDS_SHAPE, 1, 360, true}, Case{IDS_SHAPE, 1, 361, false},
                         Case{IDS_TEXTURE, 1, 0, false}}) {
        const BrushValueControl& control = Page(c.page).values[c.control];
        SCOPED_TRACE(control.label);
        const int before = model.GetValue(control);
        EXPECT_EQ(model.SetValue(control, c.value), c.accepted);
        EXPECT_EQ(model.GetValue(control), c.accepted ? c.value : before);
    }
}

TEST(BrushOptionsModel, OnlyFadeEnablesTheFadeEditAndUnlistedControllersShowNothing)
{
    CBrushOptionsModel model(RoundTip(20));
    const BrushControllerControl& size = Page(BrushOptionsStrings::IDS_SIZE).controllers[0];
    // Steps through the five entries of the size combo; the fade edit may be enabled for just one
    // of them.
    for (int index = 0; index < 5; ++index) {
        model.SetControllerIndex(size, index);
        EXPECT_EQ(model.IsFadeEnabled(size), index == int(DynamicsController::Fade)) << index;
    }
    EXPECT_FALSE(model.SetFade(size, kBrushFadeMaximum + 1));
    EXPECT_TRUE(model.SetFade(size, 25));
    EXPECT_EQ(model.GetTip().m_SizeFade, 25);

    // Source is a controller that the tip can hold but the combo does not list, so there is no
    // index to show.
    model.GetTip().SetController(VirUVBrushTip::SizeQuantity, DynamicsController::Source);
    EXPECT_EQ(model.GetControllerIndex(size), -1);
    const BrushControllerControl& angle = Page(BrushOptionsStrings::IDS_SHAPE).controllers[0];
    // The angle's combo ends before Fade. The same controller that has an index for the size
    // therefore gives -1 here, and its fade edit stays disabled.
    model.GetTip().SetController(VirUVBrushTip::AngleQuantity, DynamicsController::Fade);
    EXPECT_EQ(model.GetControllerIndex(angle), -1);
    EXPECT_FALSE(model.IsFadeEnabled(angle));
}

TEST(BrushOptionsModel, ChecksOfTheListSwitchColourAndTexture)
{
    CBrushOptionsModel model(RoundTip(20));
    const BrushOptionPage& colour = Page(BrushOptionsStrings::IDS_COLOUR);
    // A new round tip starts with colour variation off, so the switch below is a real change.
    EXPECT_FALSE(model.IsPageEnabled(colour));
    model.SetPageEnabled(colour, true);
    EXPECT_TRUE(model.GetTip().m_ColourVariationEnabled);
    EXPECT_TRUE(model.IsPageEnabled(Page(BrushOptionsStrings::IDS_SIZE))) << "no check box: always on";
    EXPECT_FALSE(model.CanUseSampleSize()) << "a round tip's sample size is its size";
}

TEST(BrushPreview, ThePreviewRepeatsAndLargeTipsFitThePane)
{
    const Kernel::CPtr<VirUVBrushTip> tip = RoundTip(200);
    tip->m_Scatter = 200;
    // Random scatter gives the comparison its point: two strokes can match only if both start from
    // the same random sequence.
    tip->SetController(VirUVBrushTip::ScatterQuantity, DynamicsController::Random);
    const Kernel::CPtr<LockedBitmap> first = RenderBrushPreview(*tip, 300, 60);
    const Kernel::CPtr<LockedBitmap> second = RenderBrushPreview(*tip, 300, 60);
    ASSERT_TRUE(first && second);
    // Rendering shrinks the tip to fit the pane, so this checks that the size was put back.
    EXPECT_EQ(tip->GetDiameter(), 200);
    // Compares just the 300 pixels of each row, at four bytes each, and so ignores anything a row
    // may hold beyond them.
    for (int y = 0; y < 60; ++y) EXPECT_EQ(std::memcmp(first->GetRow(y), second->GetRow(y), 300 * 4), 0) << y;

    // A fresh tip without scatter is used here, because scattered dabs would spread the dark rows
    // beyond the height of one tip.
    const Kernel::CPtr<VirUVBrushTip> plain = RoundTip(200);
    const Kernel::CPtr<LockedBitmap> fitted = RenderBrushPreview(*plain, 300, 60);
    // Drawn at the pane's height less 15.
    EXPECT_NEAR(DarkRows(*fitted), 45, 1);
    EXPECT_EQ(plain->GetDiameter(), 200);
}
