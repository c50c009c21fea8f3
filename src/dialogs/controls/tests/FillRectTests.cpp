// The fill well: a solid fill's colour in a black frame (button face when disabled), a
// gradient's ramp over the checkerboard, its own copy of the fill, and the parent told of a
// picked colour or gradient only when the fill changed.
#include "src/dialogs/controls/FillRect.h"
#include "src/settings/Preferences.h"
#include "src/settings/tests/ScopedPreference.h"

#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SysColors.h"

#include <gtest/gtest.h>

namespace {

// White and black make blending easy to read, since the two squares differ by 255 in every
// channel.
constexpr COLORREF kWellChecker1 = RGB(255, 255, 255);
constexpr COLORREF kWellChecker2 = RGB(0, 0, 0);

// Colours are DWORDs with alpha in the high byte and red in the low one, so 0x0000FF is red and
// 0xFF0000 blue. The alpha is shared by both ends of the ramp.
CLinearFill RedToBlueFill(DWORD alpha = 0xFF000000)
{
    CLinearFill fill;
    const Kernel::CGradientSolid gradient(alpha | 0x0000FF, alpha | 0xFF0000);
    fill.SetGradient(&gradient);
    return fill;
}

// Keeps both parameters of every command, so a test can check the code, the control's number and
// the sender as well as the count.
class WellParent : public QWidget, public CWnd {
public:
    WellParent() : CWnd(this) {}
    std::vector<std::pair<WPARAM, LPARAM>> notices;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        notices.emplace_back(wParam, lParam);
        return true;
    }
};

} // namespace

TEST(FillWellTest, ASolidFillShowsItsColourInABlackFrameAndButtonFaceWhenDisabled)
{
    CFillWell well;
    EXPECT_TRUE(well.Picture(QSize(10, 6), true, kWellChecker1, kWellChecker2).isNull()) << "no fill, nothing drawn";
    const CSolidFill green(0xFF00C000, 255);
    well.SetFill(&green);
    const QImage enabled = well.Picture(QSize(10, 6), true, kWellChecker1, kWellChecker2);
    // Two opposite corners and a point on the top and left edges are black. The points (1, 1) and
    // (8, 4) just inside already have the fill's colour, so the frame is one pixel wide.
    for (QPoint frame : {QPoint(0, 0), QPoint(9, 5), QPoint(4, 0), QPoint(0, 3)})
        EXPECT_EQ(enabled.pixel(frame), qRgb(0, 0, 0)) << frame.x() << "," << frame.y();
    EXPECT_EQ(enabled.pixel(1, 1), qRgb(0, 0xC0, 0));
    EXPECT_EQ(enabled.pixel(8, 4), qRgb(0, 0xC0, 0));
    const QImage disabled = well.Picture(QSize(10, 6), false, kWellChecker1, kWellChecker2);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The corners are included because a disabled well has no black frame either.
    for (QPoint at : {QPoint(0, 0), QPoint(5, 3), QPoint(9, 5)})
        EXPECT_EQ(disabled.pixel(at), qRgb(GetRValue(face), GetGValue(face), GetBValue(face)));
}

TEST(FillWellTest, AGradientRampRunsLeftToRightOverTheCheckerboard)
{
    CFillWell well;
    CLinearFill fill = RedToBlueFill();
    well.SetFill(&fill);
    // Gives the expected pixel at a place on the ramp. The gradient's low byte is red, whereas
    // qRgb takes red first, so the bytes are picked out one by one.
    const auto gradientRgb = [&](double position) {
        const DWORD colour = fill.GetGradient()->GetQuadValueDword(position);
        return qRgb(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
    };
    QImage picture = well.Picture(QSize(100, 8), true, kWellChecker1, kWellChecker2);
    EXPECT_EQ(picture.pixel(0, 0), gradientRgb(0.005)) << "column x samples at (x + 0.5) / width";
    EXPECT_EQ(picture.pixel(99, 7), gradientRgb(0.995));
    EXPECT_EQ(picture.pixel(50, 2), gradientRgb(0.505));
    // Rows 0 and 5 lie in squares of different colour, so equal pixels mean nothing shows through.
    EXPECT_EQ(picture.pixel(0, 0), picture.pixel(0, 5)) << "opaque colours hide the checkerboard";

    fill.SetReverse(true);
    // The well holds a copy, so a change to the fill shows only after it is set again.
    well.SetFill(&fill);
    picture = well.Picture(QSize(100, 8), true, kWellChecker1, kWellChecker2);
    EXPECT_EQ(picture.pixel(0, 0), gradientRgb(0.995)) << "a reversed ramp starts with its end colour";

    // A transparent ramp shows the checkerboard: white at the top left, black in the squares beside.
    fill = RedToBlueFill(0);
    well.SetFill(&fill);
    picture = well.Picture(QSize(100, 8), true, kWellChecker1, kWellChecker2);
    // With alpha 0 only the squares remain. They are four pixels wide and high, so moving by 4 in
    // one direction changes the colour and moving by 4 in both brings it back.
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(4, 0), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(0, 4), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(4, 4), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(3, 3), picture.pixel(3, 0)) << "rows of one phase are alike";
    // The stored alpha is still 0. With transparency off it is ignored, and the ramp shows its
    // plain colours.
    fill.SetTransparencyEnabled(false);
    well.SetFill(&fill);
    picture = well.Picture(QSize(100, 8), true, kWellChecker1, kWellChecker2);
    EXPECT_EQ(picture.pixel(0, 0), picture.pixel(0, 4)) << "transparency off: the colour is opaque";
    EXPECT_EQ(picture.pixel(0, 0), gradientRgb(0.005));

    // Half alpha over white and black, rounded: (checker x 127 + colour x 128) / 255.
    fill = RedToBlueFill(0x80000000);
    well.SetFill(&fill);
    // A single column samples the ramp at 0.5, where red and blue mix and green is 0.
    picture = well.Picture(QSize(1, 8), true, kWellChecker1, kWellChecker2);
    const QRgb half = picture.pixel(0, 0), halfOnBlack = picture.pixel(0, 4);
    // Green shows the checkerboard alone: 255 x 127 / 255 = 127 over white and 0 over black. Red
    // has the same colour part in both rows, so its difference is 127 as well.
    EXPECT_EQ(qGreen(half), 127);
    EXPECT_EQ(qGreen(halfOnBlack), 0);
    EXPECT_EQ(qRed(half) - qRed(halfOnBlack), 127);
}

TEST(FillWellTest, TheWellKeepsItsOwnCopyAndTakesOnlyWhatFitsTheFill)
{
    CFillWell well;
    CSolidFill solid(0xFF0000FF, 255);
    well.SetFill(&solid);
    // Changing the original after SetFill must not reach the well, which still answers with the
    // first colour.
    solid.SetColour(0xFF00FF00);
    ASSERT_NE(well.GetFill(), &solid);
    EXPECT_EQ(static_cast<const CSolidFill*>(well.GetFill())->GetColour(), 0xFF0000FFu);
    EXPECT_FALSE(well.TakeColour(0xFF0000FF)) << "the same colour is no change";
    EXPECT_TRUE(well.TakeColour(0xFF123456));
    EXPECT_EQ(static_cast<const CSolidFill*>(well.GetFill())->GetColour(), 0xFF123456u);
    EXPECT_FALSE(well.TakeGradient(Kernel::CGradientSolid())) << "a solid fill takes no gradient";

    const CLinearFill linear = RedToBlueFill();
    well.SetFill(&linear);
    EXPECT_EQ(well.GetFill()->GetFillType(), FillType::Linear);
    EXPECT_FALSE(well.TakeColour(0xFF123456)) << "a gradient fill ignores colours";
    // Both ends are the same green, so the colour read at position 0 proves that the new gradient
    // replaced the red and blue one.
    EXPECT_TRUE(well.TakeGradient(Kernel::CGradientSolid(0xFF00FF00, 0xFF00FF00)));
    EXPECT_EQ(static_cast<const CGradientFill*>(well.GetFill())->GetGradient()->GetQuadValueDword(0), 0xFF00FF00u);

    // The bitmap may be null here because only the kind of fill matters to this check.
    const Kernel::CBaseBitmap* noBitmap = nullptr;
    const CBitmapFill bitmap(noBitmap);
    well.SetFill(&bitmap);
    EXPECT_TRUE(well.Picture(QSize(10, 6), true, kWellChecker1, kWellChecker2).isNull()) << "bitmap fills are not drawn";
    // A null fill empties the well, and a colour picked afterwards has nothing to change, so
    // TakeColour returns false.
    well.SetFill(nullptr);
    EXPECT_EQ(well.GetFill(), nullptr);
    EXPECT_FALSE(well.TakeColour(0xFF123456));
}

TEST(FillRectTest, TheParentHearsEnChangeOnlyWhenAPickChangedTheFill)
{
    // Declared before the well so that the well is destroyed first. A parent widget deletes the
    // children it still has, and this one is on the stack.
    WellParent parent;
    CFillRect well;
    well.Create(CRect(0, 0, 40, 20), &parent, 4238);
    parent.show();
    EXPECT_EQ(well.windowTitle(), QStringLiteral("Fill Rect"));
    const CSolidFill solid(0xFF0000FF, 255);
    well.SetFill(&solid);
    EXPECT_TRUE(parent.notices.empty()) << "setting the fill is the owner's own change";

    well.SendMessage(WM_FILL_COLOUR_PICKED, 0xFF0000FF);
    EXPECT_TRUE(parent.notices.empty()) << "the same colour";
    well.SendMessage(WM_FILL_COLOUR_PICKED, 0xFF00FF00);
    ASSERT_EQ(parent.notices.size(), 1u);
    // The high word is the notice code EN_CHANGE, 0x0300, and the low word the control's number
    // given to Create.
    EXPECT_EQ(parent.notices[0].first, WPARAM((0x0300u << 16) | 4238u));
    // The sender is passed as a CWnd pointer. The cast matters because the well is a widget as
    // well, and the two bases need not share an address.
    EXPECT_EQ(parent.notices[0].second, LPARAM(static_cast<CWnd*>(&well)));
    well.TakeGradient(Kernel::CGradientSolid());
    EXPECT_EQ(parent.notices.size(), 1u) << "a solid fill takes no gradient";

    const CLinearFill linear = RedToBlueFill();
    well.SetFill(&linear);
    well.SendMessage(WM_FILL_COLOUR_PICKED, 0xFF123456);
    EXPECT_EQ(parent.notices.size(), 1u) << "colours are ignored by a gradient fill";
    // The default gradient differs from red to blue, so this pick is a real change and brings the
    // count from 1 to 2.
    well.TakeGradient(Kernel::CGradientSolid());
    EXPECT_EQ(parent.notices.size(), 2u);
}

TEST(FillRectTest, TheWidgetPaintsTheWellWithThePreferencesCheckerColours)
{
    ScopedPreference checker1(&CPreferences::GetCheckerColour1, &CPreferences::SetCheckerColour1, RGB(10, 20, 30));
    CFillRect well;
    well.resize(40, 20);
    // Alpha 0 leaves only the checkerboard visible, so the top left pixel is the first checker
    // colour as set in the preferences.
    CLinearFill fill = RedToBlueFill(0);
    well.SetFill(&fill);
    const QImage shown = well.grab().toImage();
    EXPECT_EQ(shown.pixel(0, 0), qRgb(10, 20, 30));
    const CSolidFill solid(0xFF00C000, 255);
    well.SetFill(&solid);
    // The middle of the 40 x 20 widget, well inside the frame.
    EXPECT_EQ(well.grab().toImage().pixel(20, 10), qRgb(0, 0xC0, 0));
}
