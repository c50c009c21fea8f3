// The host frame and the panel windows, offscreen: faders moved through their controls, the
// header's buttons by the session's settings and the panel's kind, the mask menu's undo, and
// what the host draws.
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/ui/dialog/DialogTemplate.h"
#include "platform/ui/dialog/SliderCtrl.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/UndoStack.h"
#include "src/corvane/panels/CvnPluginHost.h"
#include "src/corvane/panels/CvnPluginWnd.h"
#include "src/corvane/panels/PanelIds.h"
#include "src/corvane/panels/PanelTemplates.h"
#include "src/corvane/panels/PluginDenoise.h"
#include "src/corvane/panels/PluginHostOwner.h"
#include "src/corvane/panels/PluginRaw.h"
#include "src/util/bitmap/LockedLTB.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

// Ids of the test's own templates: a panel finds its window's layout by the id it was constructed
// with, so the two must agree.
constexpr UINT kRadiusTemplate = 4042;
constexpr UINT kAdvancedTemplate = 4043;

// The Gaussian blur's radius as a panel: slider 1037, box 1103, 1 to 250, default 5. It notes
// the order in which it hears of a change.
struct RadiusPanel : CvnPlugin {
    explicit RadiusPanel(UINT templateId = kRadiusTemplate) : CvnPlugin(0, nullptr, int(templateId))
    {
        // The slider and box ids must be those of the templates below, or the fader would have no
        // controls to work with.
        AddFader(std::make_unique<OndixUiGdi::Fader>(4, 1, 250, 5, 1037, 1103, "Radius"));
    }
    void OnChange(int id) override { heard.push_back("change " + std::to_string(id)); }
    void OnSettingChanged(int id) override
    {
        heard.push_back("setting " + std::to_string(id));
        // Noting the call must not replace the panel's normal handling, so it goes on to the base
        // class.
        CvnPlugin::OnSettingChanged(id);
    }
    std::vector<std::string> heard;
};

void InstallTestTemplates()
{
    InstallDialogTemplate(kRadiusTemplate,
                          {{}, {172, 16}, {{1037, DlgItemKind::Slider, {4, 2, 120, 14}}, {1103, DlgItemKind::Edit, {124, 2, 168, 14}}}},
                          GetResourceModule());
    // Taller than the first template, 40 against 16, with a divider at 18 and the expand button
    // under it. The divider makes the part below it the advanced one, which the collapsed size
    // leaves out.
    InstallDialogTemplate(kAdvancedTemplate,
                          {{},
                           {172, 40},
                           {{1037, DlgItemKind::Slider, {4, 2, 120, 14}},
                            {1103, DlgItemKind::Edit, {124, 2, 168, 14}},
                            {IDC_ADVANCED_DIVIDER, DlgItemKind::Static, {0, 18, 172, 19}},
                            {IDC_EXPAND, DlgItemKind::PushButton, {2, 20, 14, 31}}}},
                          GetResourceModule());
}

struct StackWindow : QWidget, CWnd {
    StackWindow() : CWnd(this) { resize(400, 600); }
};

// The filter stack as a host sees it: it notes the changes it is told of.
struct TestStack : PluginHostOwner {
    StackWindow window;
    // Session and profile stay null unless a test sets them, so hosts must also work without
    // either.
    Corvane* session = nullptr;
    Profile* profile = nullptr;
    struct Change {
        int controlId;
        bool record;
        // The panel's enabled state at the moment of the call; looked at after the event, it would
        // not show which came first.
        bool enabledThen;
    };
    std::vector<Change> changes;
    int expands = 0;

    // Hosts are made inside this window, so a test declares its stack before its hosts and the
    // window outlives them.
    CWnd* GetHostParent() override { return &window; }
    Corvane* GetCvn() const override { return session; }
    Profile* GetShownProfile() const override { return profile; }
    void OnPluginSettingChanged(CvnPlugin* panel, int controlId, bool record) override
    {
        changes.push_back({controlId, record, panel->IsEnabled()});
    }
    void OnExpand(CvnPluginHost*) override { ++expands; }
    void OnDelete(CvnPluginHost*) override {}
    void SetCurrentHost(CvnPluginHost*) override {}
    void OnMoveHost(CvnPluginHost*, const CPoint&) override {}
    void OnDropHost(CvnPluginHost*, const CPoint&) override {}
    bool SetModal(bool, bool) override { return true; }
    void ClearCache() override {}
};

// A session whose current image's profile holds one Brightness panel.
struct OneImage {
    Kernel::CPtr<LockedBitmap> picture{new LockedLTB};
    Corvane session{nullptr};
    OneImage()
    {
        picture->CreateBitmap(16, 16, 32, 1, 0, true, 0xFF808080);
        CBrightnessContrastParams brightness;
        session.AddImage(picture, &brightness);
        session.PostInit(false);
    }
    Profile& profile() { return session.GetCurrentResource()->GetProfile(); }
};

std::unique_ptr<CvnPluginHost> Host(CvnPlugin& panel, TestStack& stack)
{
    // The host is given the panel's address and not a copy, so the panel must outlive the host.
    auto host = std::make_unique<CvnPluginHost>(&panel);
    // EXPECT rather than ASSERT, since a fatal assertion returns void and cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(host->Create(&stack, CRect(0, 0, 300, 40)));
    return host;
}

class HostTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so the templates are there before a window is made
    // from them.
    static void SetUpTestSuite() { InstallTestTemplates(); }
};

} // namespace

TEST_F(HostTest, AValueBoxEditMovesTheSliderAndTellsChangeThenSetting)
{
    TestStack stack;
    RadiusPanel panel;
    const auto host = Host(panel, stack);
    CvnPluginWnd& window = *host->GetPluginWindow();
    auto* box = dynamic_cast<QLineEdit*>(window.GetDlgItem(1103)->GetWidget());
    ASSERT_NE(box, nullptr);
    // Typing then replaces the text; added behind the default 5 it would read 512, above the
    // fader's 250.
    box->selectAll();
    QTest::keyClicks(box, "12");
    QApplication::processEvents();
    EXPECT_EQ(panel.GetValue(1037), 12);
    const CSliderEdit& pair = *window.GetSliderEdit(1037);
    // The slider's position is not the value itself, so it goes back through the pair's mapping
    // before it is compared with 12.
    EXPECT_EQ(pair.GetMapping().PositionToValue(dynamic_cast<CSliderCtrl*>(window.GetDlgItem(1037))->GetPos()), 12);
    // Two keystrokes can each cause notifications, so the test looks at the last two entries and
    // not at the whole list.
    ASSERT_GE(panel.heard.size(), 2u);
    EXPECT_EQ(panel.heard[panel.heard.size() - 2], "change 1037");
    EXPECT_EQ(panel.heard.back(), "setting 1037");
    ASSERT_FALSE(stack.changes.empty());
    EXPECT_EQ(stack.changes.back().controlId, 1037);
}

TEST_F(HostTest, MovingASliderOfADisabledPanelEnablesItThroughTheHostFirst)
{
    TestStack stack;
    RadiusPanel panel;
    panel.SetEnabled(false);
    const auto host = Host(panel, stack);
    // The button is down while the panel is off, so pressed here means disabled.
    EXPECT_TRUE(host->GetButton(IDC_ENABLE)->IsPressed());
    QWidget* slider = host->GetPluginWindow()->GetDlgItem(1037)->GetWidget();
    QTest::keyClick(slider, Qt::Key_Right);
    QApplication::processEvents();
    // One change in all: enabling the panel on the way does not reach the stack as a change of its
    // own.
    ASSERT_EQ(stack.changes.size(), 1u);
    EXPECT_TRUE(stack.changes[0].enabledThen);
    EXPECT_TRUE(stack.changes[0].record);
    EXPECT_EQ(panel.GetValue(1037), 6);
    EXPECT_FALSE(host->GetButton(IDC_ENABLE)->IsPressed());
}

TEST_F(HostTest, HiddenResetAndDeleteButtonsMoveTheMaskButtonRightByBothGaps)
{
    OneImage image;
    TestStack stack;
    stack.session = &image.session;
    RadiusPanel shown, closed;
    const auto plain = Host(shown, stack);
    const int maskX = plain->GetButton(IDC_MASK)->x();
    const int maskRight = plain->GetButton(IDC_MASK)->geometry().right();
    const int deleteRight = plain->GetButton(IDC_DELETE)->geometry().right();
    // Set after the first host exists and before the second, so the first one's positions give the
    // full layout to compare with.
    image.session.GetUISettings().m_bResetButton = false;
    image.session.GetUISettings().m_bDeleteButton = false;
    const auto gapless = Host(closed, stack);
    // The gaps of delete (to reset) and of reset (to mask) add up.
    EXPECT_EQ(gapless->GetButton(IDC_MASK)->x(), maskX + deleteRight - maskRight);
    EXPECT_TRUE(gapless->GetButton(IDC_RESET)->isHidden());
    EXPECT_TRUE(gapless->GetButton(IDC_DELETE)->isHidden());
}

TEST_F(HostTest, HeaderButtonsByKindOfPanel)
{
    TestStack stack;
    // A panel without settings starts minimised, without reset or expand.
    CvnPlugin automatic(0, std::make_unique<CInvertParams>(), IDD_PANEL_EMPTY);
    // Asks for an open panel, so the check that follows shows the host minimising it against that
    // request.
    automatic.Minimize(false);
    const auto autoHost = Host(automatic, stack);
    EXPECT_TRUE(autoHost->IsMinimized());
    EXPECT_EQ(autoHost->height(), autoHost->GetMinSize().cy);
    EXPECT_TRUE(autoHost->GetButton(IDC_RESET)->isHidden());
    EXPECT_TRUE(autoHost->GetButton(IDC_EXPAND)->isHidden());
    EXPECT_FALSE(autoHost->GetButton(IDC_ENABLE)->isHidden());

    // A raw panel shows only expand and reset and cannot be dragged.
    PluginRawHighlights raw;
    const auto rawHost = Host(raw, stack);
    for (const UINT id : {IDC_ENABLE, IDC_MASK, IDC_DELETE}) EXPECT_TRUE(rawHost->GetButton(id)->isHidden()) << id;
    for (const UINT id : {IDC_EXPAND, IDC_RESET}) EXPECT_FALSE(rawHost->GetButton(id)->isHidden()) << id;
    EXPECT_FALSE(rawHost->CanDrag());
    RadiusPanel plain;
    EXPECT_TRUE(Host(plain, stack)->CanDrag());
}

TEST_F(HostTest, OnlyATemplateWithADividerHasAnAdvancedPartAndAnExpandButton)
{
    TestStack stack;
    RadiusPanel plain(kRadiusTemplate), advanced(kAdvancedTemplate);
    const auto plainHost = Host(plain, stack);
    const auto advancedHost = Host(advanced, stack);
    const CvnPluginWnd& plainWindow = *plainHost->GetPluginWindow();
    const CvnPluginWnd& advancedWindow = *advancedHost->GetPluginWindow();
    EXPECT_EQ(plainWindow.GetFullSize().cy, plainWindow.GetCollapsedSize().cy);
    EXPECT_FALSE(plainWindow.HasExpandButton());
    EXPECT_LT(advancedWindow.GetCollapsedSize().cy, advancedWindow.GetFullSize().cy);
    EXPECT_TRUE(advancedWindow.HasExpandButton());
}

TEST_F(HostTest, ChoosingTheCheckedMaskChangesNothingAndNoneIsOneUndoStep)
{
    OneImage image;
    TestStack stack;
    stack.session = &image.session;
    stack.profile = &image.profile();
    Kernel::CPtr<CFilterParamsMask> sky(new CFilterParamsMask);
    sky->SetName("Sky");
    image.profile().AddMask(sky);
    CvnPlugin& panel = *image.profile().GetPlugin(0);
    panel.SetMask(sky, true);
    const auto host = Host(panel, stack);
    // Taken after the setup, so entries that adding and assigning the mask may have made are not
    // counted.
    const size_t undoBefore = image.session.GetUndo().back()->GetUndoList().size();
    // The runner is shared by the hosts and not tied to one, so it is kept here and put back at
    // the end for later tests.
    const CvnPluginHost::MaskMenuRunner shown = CvnPluginHost::MaskMenu();

    // Replaces the menu with a choice made at once: it picks the item with the check mark, as a
    // user would who clicks the mask already in use.
    CvnPluginHost::MaskMenu() = [](const std::vector<MaskMenuItem>& items) {
        for (const MaskMenuItem& item : items)
            if (item.checked) return item.command;
        return 0;
    };
    host->OnPluginMask();
    EXPECT_EQ(image.session.GetUndo().back()->GetUndoList().size(), undoBefore);
    EXPECT_EQ(panel.GetMask().get(), sky.get());
    EXPECT_TRUE(stack.changes.empty());

    CvnPluginHost::MaskMenu() = [](const std::vector<MaskMenuItem>&) { return CvnPluginHost::kMaskNone; };
    host->OnPluginMask();
    EXPECT_EQ(image.session.GetUndo().back()->GetUndoList().size(), undoBefore + 1);
    EXPECT_FALSE(panel.HasMask());
    // The first choice reported nothing, so the single entry belongs to the choice of none; it
    // arrives with record off although the undo list grew by a step.
    ASSERT_EQ(stack.changes.size(), 1u);
    EXPECT_FALSE(stack.changes[0].record);
    // The mask is read through the same panel reference afterwards, so the undo must give the mask
    // back to this panel; the pointer shows it is the same mask object and not a copy.
    image.session.Undo();
    EXPECT_EQ(panel.GetMask().get(), sky.get());
    CvnPluginHost::MaskMenu() = shown;
}

TEST_F(HostTest, TheHostDrawsItsTitleAboveThePanel)
{
    TestStack stack;
    PluginDenoise panel;
    panel.Minimize(false);
    const auto host = Host(panel, stack);
    EXPECT_FALSE(host->IsMinimized());
    EXPECT_EQ(host->height(), host->GetFullSize().cy);
    const QImage picture = host->grab().toImage();
    // The title's bright text lies in the header, left of the mask button.
    int bright = 0;
    // Counts pixels brighter than 180 instead of comparing a picture, so the check does not hang
    // on the font.
    for (int y = 0; y < host->GetMinSize().cy; ++y)
        for (int x = 0; x < host->GetButton(IDC_MASK)->x(); ++x)
            bright += qGray(picture.pixel(x, y)) > 180;
    EXPECT_GT(bright, 10);
    // The panel's window lies under the header.
    EXPECT_EQ(host->GetPluginWindow()->y(), host->GetMinSize().cy);
    EXPECT_NE(host->GetPluginWindow()->GetDlgItem(DenoiseIds::kLumaSlider), nullptr);
}
