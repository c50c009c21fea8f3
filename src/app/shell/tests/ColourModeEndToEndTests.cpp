// Image > Mode > CMYK in the running program, offscreen: with the bitmap CMYK profile on, the
// layers convert through it and the view shows the CMYK document through it, so a mid-tone
// picture looks as before with all four inks shown; undo gives the RGB pixels back, and no
// bitmap check fails on the way.
#include "src/app/shell/tests/RunningProgram.h"

#include "platform/common/Assert.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/gdi/colour/CMYKMapper.h"
#include "platform/gdi/colour/testing/TestProfiles.h"
#include "src/commands/image/ImageCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/settings/ColourSettings.h"
#include "src/view/docview/TavrinView.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_failedChecks;

struct ColourModeEndToEnd : RunningProgram {
    // Collects the bitmap checks that fail from now on (the start-up sets a hook of its own).
    static void CatchFailedChecks()
    {
        g_failedChecks.clear();
        OCSetRegressionAssertHook([](std::string_view message) { g_failedChecks.emplace_back(message); });
    }
    void TearDown() override
    {
        OCSetRegressionAssertHook(nullptr);
        RunningProgram::TearDown();
        OndixGDI::CCMYK_Mapper::Instance().SetProfile({});
    }
    static QRgb Shown(CPoint at)
    {
        CTavrinView* view = CTavrinView::GetMDIActiveView();
        const CPoint p = view->DocToView(at);
        return view->grab().toImage().pixel(p.x, p.y) & 0xFFFFFF;
    }
};

} // namespace

TEST_F(ColourModeEndToEnd, CmykModeShowsAMidTonePictureWithinFourLevelsAndUndoRestoresIt)
{
    const std::string press = files.path().toStdString() + "/press.icc";
    ASSERT_TRUE(SaveTestCmykProfile(press));
    OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
    CColourSettings settings(OCAppRegistry::UserRegistry());
    settings.SetColourProfileEnabled(CColourSettings::kBitmapCmyk, true);
    settings.SetColourProfile(CColourSettings::kBitmapCmyk, press);
    Start(QSize(60, 40), qRgb(150, 110, 80));
    CatchFailedChecks();
    ASSERT_EQ(OndixGDI::CCMYK_Mapper::Instance().GetProfile(), press) << "start-up reads the bitmap CMYK profile";
    ASSERT_TRUE(OndixGDI::CCMYK_Mapper::Instance().UsesProfile());
    CTavrinView::GetMDIActiveView()->SetZoom(1, 1);
    const QRgb before = Shown(CPoint(30, 20));
    const DWORD pixelBefore = Active()->GetLayer(0)->GetPixelAt(CPoint(30, 20));

    Command(ID_COLOUR_MODE_CMYK_8BPC);
    ASSERT_EQ(Active()->GetColourMode(), ColourMode::CMYK);
    EXPECT_EQ(Active()->GetLayer(0)->GetColourOrder(), Kernel::ColourOrder::CMYK);
    EXPECT_TRUE(CTavrinView::GetMDIActiveView()->IsChannelVisible(CTavrinDoc::kAllColourChannels)) << "black shows too";
    const QRgb after = Shown(CPoint(30, 20));
    EXPECT_LE(std::abs(qRed(after) - qRed(before)), 4);
    EXPECT_LE(std::abs(qGreen(after) - qGreen(before)), 4);
    EXPECT_LE(std::abs(qBlue(after) - qBlue(before)), 4);

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Active()->GetColourMode(), ColourMode::RGB);
    EXPECT_EQ(Active()->GetLayer(0)->GetPixelAt(CPoint(30, 20)), pixelBefore);
    EXPECT_EQ(Shown(CPoint(30, 20)), before);
    EXPECT_EQ(CTavrinView::GetMDIActiveView()->GetShownChannels(), (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(g_failedChecks.empty()) << g_failedChecks.front();
}
