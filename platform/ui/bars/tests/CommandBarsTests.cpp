/*
 * Tests the frame's command bars, above all how their docking, buttons and images are saved to a
 * profile and loaded again, and then the shortcut, tooltip and paint managers. The fixture gives
 * its tests a frame and a user registry in a temporary folder. The profile tests save, change the
 * live bars so that loading has something to undo, and load; they also write damaged values
 * straight into the registry and check what stays as it was. The last three tests use no frame.
 */
#include "platform/ui/bars/XTPMDIFrameWnd.h"
#include "platform/ui/bars/XTPPaintManager.h"
#include "platform/ui/bars/XTPControlPopup.h"
#include "platform/ui/bars/XTPControls.h"
#include "platform/ui/bars/XTPCustomizeCommands.h"
#include "platform/ui/bars/XTPPopupBar.h"
#include "platform/ui/bars/XTPToolBar.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/ui/core/AccelResource.h"

#include <QDataStream>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// A frame with a user registry in a folder of its own.
struct FrameWithRegistry : ::testing::Test {
    // Declared before the frame, so the folder is made first and removed only after the frame is
    // gone.
    QTemporaryDir config;
    CXTPMDIFrameWnd frame;

    void SetUp() override
    {
        // Has to come before InitInstance, so that the registry is opened in the temporary folder
        // and not in the real user's settings. The final 1 replaces a value that is already set.
        setenv("XDG_CONFIG_HOME", config.path().toUtf8().constData(), 1);
        OCAppRegistry::InitInstance("Ondix", "Common", "BarsTest", "1.0", "Misc");
        ASSERT_TRUE(frame.InitCommandBars());
    }
    void TearDown() override { OCAppRegistry::ExitInstance(); }

    // The id also names the bar's entry in a profile: the tests below write the buttons of bar 1
    // under Controls1.
    CXTPToolBar* AddBar(UINT id, int position)
    {
        CXTPToolBar* bar = frame.GetCommandBars()->Add("Bar", position);
        bar->SetBarID(id);
        return bar;
    }
    // The cast holds because CXTPToolBar creates a QToolBar; it would be wrong for a CXTPMenuBar,
    // whose widget is a QMenuBar.
    QToolBar* Widget(CXTPToolBar* bar) { return static_cast<QToolBar*>(bar->GetWidget()); }
};

} // namespace

TEST_F(FrameWithRegistry, ToolbarsGoInRowsAndDockRightOfEachOther)
{
    CXTPCommandBars* bars = frame.GetCommandBars();
    EXPECT_FALSE(frame.InitCommandBars()); // once only
    CXTPToolBar* first = AddBar(1, xtpBarTop);
    CXTPToolBar* second = AddBar(2, xtpBarTop);
    CXTPToolBar* third = AddBar(3, xtpBarTop);
    CXTPToolBar* left = AddBar(4, xtpBarLeft);
    // Add refuses both classes with null, even the menu bar, which derives from CXTPToolBar.
    EXPECT_EQ(bars->Add("Menu", xtpBarTop, RUNTIME_CLASS(CXTPMenuBar)), nullptr);
    EXPECT_EQ(bars->Add("Popup", xtpBarTop, RUNTIME_CLASS(CXTPPopupBar)), nullptr);

    // Each bar added at the top starts a row of its own, which Qt records as a break before it.
    // DockRightOf takes away the break before the second bar, while the third keeps its own.
    EXPECT_TRUE(frame.toolBarBreak(Widget(second)));
    bars->DockRightOf(second, first);
    EXPECT_FALSE(frame.toolBarBreak(Widget(second)));
    EXPECT_TRUE(frame.toolBarBreak(Widget(third)));
    EXPECT_EQ(frame.toolBarArea(Widget(left)), Qt::LeftToolBarArea);
    EXPECT_EQ(Widget(left)->orientation(), Qt::Vertical);
    EXPECT_EQ(bars->GetToolBar(3), third);
    EXPECT_EQ(bars->GetToolBar(9), nullptr);
}

TEST_F(FrameWithRegistry, TheLayoutIsSavedAndRestored)
{
    CXTPCommandBars* bars = frame.GetCommandBars();
    CXTPToolBar* first = AddBar(1, xtpBarTop);
    CXTPToolBar* second = AddBar(2, xtpBarTop);
    frame.show();
    second->SetVisible(false);
    ASSERT_TRUE(bars->SaveCommandBars("Profile"));

    // Showing the bar makes the live state differ from the saved one, so the check below passes
    // only if loading really hides it again.
    second->SetVisible(true);
    EXPECT_TRUE(bars->LoadCommandBars("Profile"));
    EXPECT_FALSE(second->IsVisible());
    EXPECT_TRUE(first->IsVisible());

    OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUser);
    // Five bytes are no layout, and the block below is 2 * 1048576 = 2097152 bytes of zeros. Both
    // must be refused, as must a profile that was never saved.
    registry->Set("Damaged", "Layout", std::vector<BYTE>{1, 2, 3, 4, 5});
    EXPECT_FALSE(bars->LoadCommandBars("Damaged"));
    registry->Set("Huge", "Layout", std::vector<BYTE>((2 << 20), 0));
    EXPECT_FALSE(bars->LoadCommandBars("Huge"));
    EXPECT_FALSE(bars->LoadCommandBars("Missing"));
    EXPECT_FALSE(second->IsVisible()); // nothing changed by the refused layouts
}

// A layout the window's own reading would index past its dock areas with is dropped; the
// profile's buttons and status bar still apply.
TEST_F(FrameWithRegistry, AHostileLayoutIsDroppedAndTheRestOfTheProfileKept)
{
    CXTPCommandBars* bars = frame.GetCommandBars();
    CXTPToolBar* bar = AddBar(1, xtpBarTop);
    bar->GetControls()->Add(xtpControlButton, 57600);
    QStatusBar* status = frame.statusBar();
    frame.show();
    ASSERT_TRUE(bars->SaveCommandBars("Profile"));

    QByteArray hostile;
    QDataStream out(&hostile, QIODevice::WriteOnly);
    // The casts are part of the data: QDataStream writes four bytes for a qint32 and one for a
    // quint8, so changing one would shift all that follows.
    out << qint32(0xff) << qint32(1) << quint8(0xfd) << qint32(1) << qint32(0x350000) << qint32(250) << qint32(300)
        << quint8(0xfc) << quint8(Qt::Vertical) << qint32(0) << qint32(400) << qint32(300);
    for (qint32 corner : {1, 1, 8, 8}) out << corner;
    OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUser);
    // Replaces only the layout; the buttons and status bar saved above stay valid in the same
    // profile.
    registry->Set("Profile", "Layout", std::vector<BYTE>(hostile.begin(), hostile.end()));
    // From here the button, status bar and visibility all differ from the saved profile, so each
    // check below can tell whether its part was applied.
    bar->GetControls()->RemoveAll();
    bar->GetControls()->Add(xtpControlButton, 57601);
    status->hide();
    bar->SetVisible(false);

    // False here means that the layout was refused, not that nothing changed: button 57600 and the
    // status bar do come back.
    EXPECT_FALSE(bars->LoadCommandBars("Profile"));
    EXPECT_FALSE(bar->IsVisible()) << "the layout stayed as it was";
    ASSERT_EQ(bar->GetControls()->GetCount(), 1);
    EXPECT_EQ(bar->GetControls()->GetAt(0)->GetID(), 57600);
    EXPECT_FALSE(status->isHidden());
}

TEST_F(FrameWithRegistry, AButtonsOwnImageIsSavedAndADamagedImageRefusesTheBar)
{
    CXTPCommandBars* bars = frame.GetCommandBars();
    CXTPToolBar* bar = AddBar(1, xtpBarTop);
    CXTPControl* button = bar->GetControls()->Add(xtpControlButton, 57600);
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    button->SetCustomIconId(int(bars->GetImageManager()->AddCustomIcon(QIcon(QPixmap::fromImage(red)))));
    ASSERT_TRUE(bars->SaveCommandBars("Profile"));

    // Id 0 stands for no image of its own, so a nonzero id after loading can only come from the
    // profile.
    button->SetCustomIconId(0);
    bars->LoadCommandBars("Profile");
    // The button is looked up again because loading may replace the bar's controls, which would
    // leave the old pointer dangling.
    CXTPControl* restored = bar->GetControls()->GetAt(0);
    ASSERT_NE(restored->GetCustomIconId(), 0);
    const QImage image = bars->GetImageManager()->GetIcon(UINT(restored->GetCustomIconId())).pixmap(16, 16).toImage();
    // Pixel (8, 8) lies well inside the 16 by 16 image, away from effects at its edges.
    EXPECT_EQ(image.pixelColor(8, 8), QColor(Qt::red));

    OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUser);
    // The line names command 57601, so finding 57600 afterwards shows that no part of it was
    // applied.
    registry->Set("Damaged", "Controls1", std::string("57601\t0\t0\t0\t\tbm90IGEgcG5n\n"));
    bars->LoadCommandBars("Damaged");
    EXPECT_EQ(bar->GetControls()->GetAt(0)->GetID(), 57600) << "the damaged line left the bar as it was";
}

TEST_F(FrameWithRegistry, ANewMenuIsSavedWithoutAnIdAndWithItsCommandsButNoOtherControlIs)
{
    CXTPCommandBars* bars = frame.GetCommandBars();
    CXTPToolBar* bar = AddBar(1, xtpBarTop);
    bar->GetControls()->Add(xtpControlButton, 57600);
    CXTPControl* added = AddNewMenuControl(*bars, *bar->GetControls());
    added->SetCustomCaption("Mine");
    CXTPCommandBar* addedPopup = static_cast<CXTPControlPopup*>(added)->GetCommandBar();
    // Two commands go into the new menu's own popup, so the save has to reach below the bar's top
    // level.
    for (int id : {57601, 57603}) addedPopup->GetControls()->Add(xtpControlButton, id);
    ASSERT_TRUE(bars->SaveCommandBars("Profile"));

    // Empties the bar, so that both controls checked below come from the profile.
    bar->GetControls()->RemoveAll();
    bars->LoadCommandBars("Profile");
    ASSERT_EQ(bar->GetControls()->GetCount(), 2);
    CXTPControl* menu = bar->GetControls()->GetAt(1);
    EXPECT_TRUE(IsNewMenuControl(*menu));
    EXPECT_EQ(menu->GetCaption(), "Mine");
    // The restored menu must hold a popup toolbar and not a plain popup menu. Its width of 116
    // makes 116 / 24 = 4 buttons per row.
    auto* popup = dynamic_cast<CXTPPopupToolBar*>(static_cast<CXTPControlPopup*>(menu)->GetCommandBar());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetWidth(), 116);
    ASSERT_EQ(popup->GetControls()->GetCount(), 2);
    EXPECT_EQ(popup->GetControls()->GetAt(0)->GetID(), 57601);
    EXPECT_EQ(popup->GetControls()->GetAt(1)->GetID(), 57603);

    OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUser);
    // Tabs separate the fields of a line. Where a line lists commands they stand in the seventh
    // field, separated by commas. The last entry fails on 70000, which does not fit in 16 bits (at
    // most 65535).
    const char* refused[] = {
        "0\t1\t0\t0\t\t\n",                  // a plain button without an id
        "57600\t1\t0\t0\t\t\t57601\n",        // commands on a plain button
        "0\t4\t0\t0\t\t\t57601,x\n",          // a menu command that is no id
        "0\t4\t0\t0\t\t\t57601,70000\n",      // nor in the range of ids
    };
    for (const char* line : refused) {
        registry->Set("Damaged", "Controls1", std::string(line));
        bars->LoadCommandBars("Damaged");
        // The two controls loaded earlier must remain. Each refused line describes one control, so
        // applying it would leave a count of 1.
        EXPECT_EQ(bar->GetControls()->GetCount(), 2) << line;
    }
}

TEST(CXTPShortcutManager, MenusShowTheFirstKeyOfACommand)
{
    // Command 57600 has two keys, and the first in the table is the one shown.
    InstallAcceleratorResource(9300, {{FVIRTKEY | FCONTROL, 'N', 57600},
                                      {FVIRTKEY | FCONTROL | FSHIFT, 'N', 57600},
                                      {FVIRTKEY, 0x2E, 57632},
                                      {0, 'x', 137}});
    CXTPShortcutManager shortcuts;
    // Installing a resource is not enough: the manager knows no keys until SetAccelerators names
    // the resource.
    EXPECT_EQ(shortcuts.FindDefaultAccelerator(57600), "");
    shortcuts.SetAccelerators(9300);
    EXPECT_EQ(shortcuts.FindDefaultAccelerator(57600), "Ctrl+N");
    EXPECT_EQ(shortcuts.FindDefaultAccelerator(57632), "Delete");
    EXPECT_EQ(shortcuts.FindDefaultAccelerator(137), ""); // character keys are not shown
    EXPECT_EQ(shortcuts.FindDefaultAccelerator(1), "");
}

TEST(CXTPToolTipContext, TitlesAndDescriptions)
{
    CXTPToolTipContext tips;
    // By default only the title is shown, even though a description is given.
    EXPECT_EQ(tips.FormatTip("Crop", "Crop the image"), "Crop");
    tips.ShowTitleAndDescription(true, true);
    // The tip is rich text, so angle brackets in the description must be escaped or Qt would read
    // them as a tag.
    EXPECT_EQ(tips.FormatTip("Crop", "Trim <edges>"), "<b>Crop</b><br>Trim &lt;edges&gt;");
    // With no description the title comes back plain, without tags, although both parts are
    // switched on.
    EXPECT_EQ(tips.FormatTip("Crop", ""), "Crop");
}

TEST(CXTPPaintManager, ThemesReplaceTheBuiltInColoursOnceTheCacheIsCleared)
{
    CXTPPaintManager* paint = XTPPaintManager();
    EXPECT_FALSE(XTPResourceImages()->SetHandle("NO_SUCH_THEME"));

    COLORREF builtIn = 0, cached = 0, themed = 0, text = 0;
    // This first read also puts the colour into the cache, which the comparison with the cached
    // value further down relies on.
    ASSERT_TRUE(OUIXTPMetrics::GetXTPColour(1000, builtIn));
    ASSERT_TRUE(XTPResourceImages()->SetHandle("test-theme.ini"));
    auto* theme = new CXTPResourceTheme;
    theme->SetImages(XTPResourceImages());
    paint->SetCustomTheme(theme);
    // The paint manager uses the new theme at once, while GetXTPColour keeps giving the cached
    // colour until DeleteCache.
    EXPECT_EQ(paint->GetColor("BarFace"), QColor("#102030"));
    EXPECT_EQ(paint->GetColor("Text"), QColor("#1f2329")); // not in the theme: built in

    ASSERT_TRUE(OUIXTPMetrics::GetXTPColour(1000, cached));
    EXPECT_EQ(cached, builtIn);
    OUIThemeManager::DeleteCache();
    ASSERT_TRUE(OUIXTPMetrics::GetXTPColour(1000, themed));
    // The same colour as #102030 above; RGB is used because a COLORREF keeps red in its lowest
    // byte.
    EXPECT_EQ(themed, RGB(0x10, 0x20, 0x30));
    EXPECT_FALSE(OUIXTPMetrics::GetXTPColour(1, text));

    // The paint manager and the cache are shared, so the theme is taken out first and the cache
    // cleared after it; otherwise later tests could see the themed colours.
    paint->SetCustomTheme(nullptr);
    OUIThemeManager::DeleteCache();
}
