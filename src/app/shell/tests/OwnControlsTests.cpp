/*
 * Tests the toolbar controls and the theme settings through the state they leave behind. The unit
 * edit, the slider and the blend mode list are built directly and driven by their own calls; the
 * slider's notifications travel through its bar to the bar's owner, a window that records their
 * codes. The theme test goes the longer way, from stored settings through the loaded frame to the
 * paint manager's colours. The settings must be written before the frame is loaded, and a later
 * theme change needs the event loop to run before its colours are read.
 */
#include "FrameFixture.h"

#include "platform/ui/bars/XTPPaintManager.h"
#include "src/app/shell/XTPBlendModeCb.h"
#include "src/app/shell/XTPScrollCodeControlSlider.h"
#include "src/app/shell/XTPStyleManager.h"
#include "src/app/shell/XTPUnitEditTheme.h"

#include <QApplication>
#include <QFontMetrics>

namespace {

// A site that records the notifications of its controls.
class NotifiedSite : public QWidget, public CWnd {
public:
    // QWidget is the first base and so is already constructed when CWnd is handed this same object
    // as its widget.
    NotifiedSite() : CWnd(this) {}
    std::vector<int> codes;

private:
    LRESULT OnNotify(WPARAM, LPARAM lParam)
    {
        // The code is copied out at once, so nothing here depends on how long the sender's
        // structure lives.
        codes.push_back(reinterpret_cast<NMXTPCONTROL*>(lParam)->code);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NotifiedSite, CWnd)
    ON_MESSAGE(WM_NOTIFY, &NotifiedSite::OnNotify)
END_MESSAGE_MAP()

} // namespace

TEST(CXTPDivisorUnitEdit, LimitsAreDividedInFloatingPoint)
{
    CXTPDivisorUnitEdit edit;
    // The third and fourth numbers are the limits, the fifth the unit and the sixth the divisor: 1
    // / 10 gives 0.1 and 1000 / 10 gives 100. Whole-number division would turn the lower limit
    // into 0. The elements not listed are zero.
    const std::array<UINT, 13> crop{1, 1, 1, 1000, 23, 10};
    edit.Init(CRect(0, 0, 80, 0), crop);
    EXPECT_DOUBLE_EQ(edit.GetLowerLimit(), 0.1);
    EXPECT_DOUBLE_EQ(edit.GetUpperLimit(), 100.0);
    EXPECT_DOUBLE_EQ(edit.GetValue(), 0.1);
    EXPECT_EQ(edit.GetUnitId(), 23);
    EXPECT_EQ(edit.GetWidth(), 80);

    // The array is unsigned, so -50 is stored as 4294967246 and must be read back as a signed
    // number before it becomes a limit.
    const std::array<UINT, 13> negative{1, 1, UINT(-50), 50, 12, 0}; // a divisor of 0 counts as 1
    edit.Init(CRect(), negative);
    EXPECT_DOUBLE_EQ(edit.GetLowerLimit(), -50.0);
    // 80 lies above the upper limit of 50 and is held to it.
    edit.SetValue(80);
    EXPECT_DOUBLE_EQ(edit.GetValue(), 50.0);
}

TEST(CXTPScrollCodeControlSlider, NotifiesTheEndOfAScrollWhenAsked)
{
    NotifiedSite site;
    CXTPToolBar bar;
    // The owner is where the notifications arrive; without it the empty list below would prove
    // nothing about the slider.
    bar.SetOwner(&site);
    auto* slider = static_cast<CXTPScrollCodeControlSlider*>(
        bar.GetControls()->Add(new CXTPScrollCodeControlSlider, 4209));
    EXPECT_EQ(slider->m_nLastScrollCode, CXTPControlSlider::kEndScroll);
    slider->OnScroll(CXTPControlSlider::kThumbTrack, 40);
    slider->OnScroll(CXTPControlSlider::kEndScroll, 45);
    EXPECT_TRUE(site.codes.empty());
    // With the flag unset, the end of the scroll sends nothing and the slider still counts as
    // scrolling.
    EXPECT_EQ(slider->m_bScrolling, 1);

    slider->m_bNotifyOnEnd = 1;
    slider->OnScroll(CXTPControlSlider::kThumbTrack, 50);
    slider->OnScroll(CXTPControlSlider::kEndScroll, 55);
    // Tracking to 50 and ending at 55 leave one code between them, and the position is that of the
    // end.
    EXPECT_EQ(site.codes, std::vector<int>{XTP_CN_VALUECHANGED});
    EXPECT_EQ(slider->GetPos(), 55);

    // The caller owns the clone, hence the unique_ptr; the clone carries both the flag and the
    // last scroll code.
    std::unique_ptr<CXTPControl> copy(slider->Clone());
    auto* copied = dynamic_cast<CXTPScrollCodeControlSlider*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->m_bNotifyOnEnd, 1);
    EXPECT_EQ(copied->m_nLastScrollCode, CXTPControlSlider::kEndScroll);
}

TEST(CXTPBlendModeCb, TheListWidensToItsLongestEntry)
{
    CXTPBlendModeCb combo;
    combo.AddString("Normal");
    int normal = combo.GetDropDownWidth();
    // The width is that of the text in the application's font plus 25 pixels, so the test measures
    // with the same font instead of fixing a number.
    EXPECT_EQ(normal, QFontMetrics(QApplication::font()).horizontalAdvance("Normal") + 25);
    combo.AddString("Luminosity and Colour Burn");
    EXPECT_GT(combo.GetDropDownWidth(), normal);
    int wide = combo.GetDropDownWidth();
    // An entry shorter than the longest must not narrow the list again.
    combo.AddString("Hue");
    EXPECT_EQ(combo.GetDropDownWidth(), wide);
    EXPECT_EQ(combo.GetCount(), 3);
}

TEST_F(FrameTest, TheStyleSettingsChooseTheTheme)
{
    User()->Set("XTP", "Theme", DWORD(2));
    // Any non-zero number counts as on: 7 is read as true below.
    User()->Set("XTP", "Glass", DWORD(7));
    XTPStyleManager& style = XTPStyleManager::Instance();
    Load();
    EXPECT_EQ(style.GetTheme(), 2);
    EXPECT_TRUE(style.GetGlass());
    EXPECT_TRUE(XTPPaintManager()->IsGlassEffect());
    EXPECT_EQ(XTPPaintManager()->GetColor("BarFace"), QColor("#dce7f5")); // the blue theme

    // Numbers outside the known themes, above or below, are refused and leave the current colours
    // as they were.
    EXPECT_FALSE(ApplyTheme(6));
    EXPECT_FALSE(ApplyTheme(-1));
    EXPECT_EQ(XTPPaintManager()->GetColor("BarFace"), QColor("#dce7f5"));

    style.SetGlass(false, true);
    EXPECT_FALSE(XTPPaintManager()->IsGlassEffect());
    style.SaveDefaultConfiguration();
    // The default of 5 differs from both saved values, so a missing entry cannot pass for a saved
    // one.
    EXPECT_EQ(User()->GetInt("XTP", "Glass", 5), 0);
    EXPECT_EQ(User()->GetInt("XTP", "Theme", 5), 2);

    // A theme change reaches the frame through its message and takes the new colours.
    style.SetTheme(0, true);
    // The change arrives as an event, so the loop has to turn before the colours are read; several
    // rounds let events raised by the first be handled too.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(XTPPaintManager()->GetColor("BarFace"), QColor("#e9ebee"));
    COLORREF bar = 0;
    ASSERT_TRUE(OUIXTPMetrics::GetXTPColour(1000, bar));
    // A COLORREF holds red in its lowest byte, unlike the #rrggbb text above, so the expected
    // value is built with RGB.
    EXPECT_EQ(bar, RGB(0xe9, 0xeb, 0xee));
    // The style manager is one shared instance that outlives the test, so glass, switched off
    // above, is switched on again.
    style.SetGlass(true, true);
}
