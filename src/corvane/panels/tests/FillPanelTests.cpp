// The panels that take a pattern from the session's fill library (texture, displace): the
// library's first fill when nothing is chosen, a chosen swatch, an empty library, the pattern
// stored as a picture; the fill chooser's list and grid; and the page curl panel.
#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PanelFactory.h"
#include "src/corvane/panels/FillChooser.h"
#include "src/corvane/panels/PanelControlsWnd.h"
#include "src/corvane/panels/PanelWindows.h"
#include "src/corvane/panels/PluginDisplace.h"
#include "src/corvane/panels/PluginPageCurl.h"
#include "src/corvane/panels/PluginTexture.h"
#include "src/dialogs/controls/DirectionCtrl.h"
#include "src/util/bitmap/LockedLTB.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

// Fills the whole 32-bit bitmap with one colour, so a test can tell which fill reached a panel
// from a single pixel.
Kernel::CPtr<LockedBitmap> Plain(int width, int height, DWORD colour)
{
    Kernel::CPtr<LockedBitmap> bitmap(new LockedLTB);
    bitmap->CreateBitmap(width, height, 32, 1, 0, true, colour);
    return bitmap;
}

// The first pixel's colour as the bitmap was made with (0xAABBGGRR).
DWORD FirstPixel(const Kernel::CBaseBitmap* bitmap)
{
    const BYTE* p = bitmap->GetRow(0);
    // A row holds blue, green, red, alpha, so red and blue trade places on the way back:
    // 0xFF102030 lies in memory as 10 20 30 FF and is put together again as 0xFF102030.
    return DWORD(p[2]) | DWORD(p[1]) << 8 | DWORD(p[0]) << 16 | DWORD(p[3]) << 24;
}

// A session whose library holds the categories, each of fills of the colours.
struct Library {
    Kernel::CPtr<LockedBitmap> picture = Plain(32, 32, 0xFF808080);
    Corvane session{nullptr};
    explicit Library(std::vector<std::pair<std::string, std::vector<DWORD>>> categories)
    {
        // Categories and fills keep the order of the list, which lets the tests address them by
        // index: category 0 is the first pair, and its first colour is the library's first fill.
        for (auto& [name, colours] : categories) {
            auto category = std::make_unique<FillCategory>(name);
            for (const DWORD colour : colours) category->Add(std::make_unique<Fill>(Plain(8, 8, colour)));
            session.GetFills().Add(std::move(category));
        }
        session.AddImage(picture, nullptr);
        session.PostInit(false);
    }
};

} // namespace

// The two panels answer an empty library differently: texture returns no parameters at all, while
// displace still returns an object whose map is null. Both report the lack of a pattern through an
// image support of 0.
TEST(FillPanels, AnEmptyLibraryLeavesTextureUnsupportedWithoutParametersAndDisabled)
{
    Library empty({});
    PluginTexture texture;
    texture.SetCvn(&empty.session);
    EXPECT_EQ(texture.ImageSupport(), 0u);
    EXPECT_EQ(texture.GetFilterParams(), nullptr);
    texture.SetEnabled(true);
    EXPECT_FALSE(texture.IsEnabled()) << "nothing to emboss: the panel stays off";

    PluginDisplace displace;
    displace.SetCvn(&empty.session);
    EXPECT_EQ(displace.ImageSupport(), 0u);
    EXPECT_FALSE(static_cast<const CDisplaceFilterParams&>(*displace.GetFilterParams()).GetDisplacementMap())
        << "no map is handed over";

    // A category that is empty while a later one has fills gives no first fill either.
    Library firstEmpty({{"Empty", {}}, {"Stone", {0xFF112233}}});
    texture.SetCvn(&firstEmpty.session);
    EXPECT_EQ(texture.ImageSupport(), 0u);
}

TEST(FillPanels, WithoutAChoiceTheFirstFillIsThePatternAndAChosenSwatchReplacesIt)
{
    Library library({{"Paper", {0xFF102030, 0xFF405060}}});
    const struct {
        const char* className;
        // Each panel keeps its map in a parameter class of its own, so the table supplies the
        // cast. The pointer returned is borrowed from the parameters and must not be used after
        // they are gone.
        std::function<const Kernel::CBaseBitmap*(const CFilterParams&)> map;
    } cases[] = {
        {"PluginTexture", [](const CFilterParams& p) { return static_cast<const CTextureFilterParams&>(p).GetTextureMap().get(); }},
        {"PluginDisplace",
         [](const CFilterParams& p) { return static_cast<const CDisplaceFilterParams&>(p).GetDisplacementMap().get(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        const std::unique_ptr<CvnPlugin> panel = CreatePanelByName(c.className);
        panel->SetCvn(&library.session);
        EXPECT_NE(panel->ImageSupport(), 0u);
        const std::unique_ptr<CFilterParams> first = panel->GetFilterParams();
        ASSERT_NE(c.map(*first), nullptr);
        EXPECT_EQ(FirstPixel(c.map(*first)), 0xFF102030u);
        const Fill& second = **std::next(library.session.GetFills().Get(0)->begin());
        panel->OnFill(second);
        // The parameters are a temporary that lives to the end of the whole expression, so the
        // borrowed map is still there when its pixel is read.
        EXPECT_EQ(FirstPixel(c.map(*panel->GetFilterParams())), 0xFF405060u);
        // Stored and read back, the pattern comes as a fill without a path.
        IClassProperty stored;
        panel->GetProperties(stored);
        // This panel gets no session, so its pattern can come only from the stored properties.
        // That the pixel is still 0xFF405060 shows the picture itself was stored, not a reference
        // into the library.
        const std::unique_ptr<CvnPlugin> read = CreatePanelByName(c.className);
        read->SetProperties(stored);
        const auto& fills = static_cast<const FillPanel&>(*read);
        ASSERT_NE(fills.GetFill(), nullptr);
        EXPECT_TRUE(fills.GetFill()->GetPath().empty());
        EXPECT_EQ(FirstPixel(c.map(*read->GetFilterParams())), 0xFF405060u);
    }
}

// Cloning copies the pointer to the map, not its pixels. Taking a fill gives the panel another map
// instead of writing into the shared one, which is why the first panel still reads 0xFF102030.
TEST(FillPanels, ACloneSharesTheTextureUntilEitherTakesAnotherFill)
{
    Library library({{"Paper", {0xFF102030, 0xFF405060}}});
    PluginTexture texture;
    texture.SetCvn(&library.session);
    texture.TakeFirstFillAndMap();
    const std::unique_ptr<CvnPlugin> clone = texture.Clone();
    auto& copy = static_cast<PluginTexture&>(*clone);
    EXPECT_EQ(copy.GetMap().get(), texture.GetMap().get());
    copy.OnFill(**std::next(library.session.GetFills().Get(0)->begin()));
    EXPECT_NE(copy.GetMap().get(), texture.GetMap().get());
    EXPECT_EQ(FirstPixel(texture.GetMap().get()), 0xFF102030u) << "the first keeps its own";
}

// A round trip proves something only for values that differ from a new panel's: depth goes from 1
// to 7, scale from 100 to 160, the curl's origin from 0 to 3 and its taper from on to off.
TEST(FillPanels, StoredStateKeepsDepthScaleDirectionAndTheDisplaceChoices)
{
    // Depth and scale had no key: a favourite lost them.
    const struct {
        const char* className;
        std::function<void(CvnPlugin&)> set;
        std::function<void(const CvnPlugin&)> check;
    } cases[] = {
        {"PluginTexture",
         [](CvnPlugin& p) {
             p.SetValue(PluginTexture::kDepthSlider, 7);
             p.SetValue(PluginTexture::kScaleSlider, 160);
             static_cast<PluginTexture&>(p).SetDirection(5);
         },
         [](const CvnPlugin& p) {
             EXPECT_EQ(p.GetValue(PluginTexture::kDepthSlider), 7);
             EXPECT_EQ(p.GetValue(PluginTexture::kScaleSlider), 160);
             EXPECT_EQ(static_cast<const PluginTexture&>(p).GetDirection(), 5);
         }},
        {"PluginDisplace",
         [](CvnPlugin& p) {
             static_cast<PluginDisplace&>(p).ChooseScaleMode(1);
             static_cast<PluginDisplace&>(p).ChooseUndefinedAreas(1);
         },
         [](const CvnPlugin& p) {
             EXPECT_EQ(static_cast<const PluginDisplace&>(p).GetScaleMode(), 1);
             EXPECT_EQ(static_cast<const PluginDisplace&>(p).GetUndefinedAreas(), 1);
         }},
        {"PluginPageCurl",
         [](CvnPlugin& p) {
             auto& curl = static_cast<PluginPageCurl&>(p);
             curl.ChooseOrigin(3);
             curl.SetTaper(false);
             curl.SetMidtone(0x00FF8040);
         },
         [](const CvnPlugin& p) {
             const auto& curl = static_cast<const PluginPageCurl&>(p);
             EXPECT_EQ(curl.GetOrigin(), 3);
             EXPECT_FALSE(curl.GetTaper());
             EXPECT_EQ(curl.GetMidtone(), 0x00FF8040u);
             // The second radius is switched off by SetTaper(false), so reading the taper back has
             // to update the fader too, not just the flag.
             EXPECT_FALSE(p.GetFader(PluginPageCurl::kRadius2Slider)->IsEnabled());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        const std::unique_ptr<CvnPlugin> panel = CreatePanelByName(c.className);
        c.set(*panel);
        IClassProperty stored;
        panel->GetProperties(stored);
        const std::unique_ptr<CvnPlugin> read = CreatePanelByName(c.className);
        read->SetProperties(stored);
        c.check(*read);
    }
    // A record of before, without the keys, reads as it did: the faders keep their values.
    PluginTexture older;
    // SetResetsMissing is not called here, so a missing key leaves the panel's value alone; the
    // page curl test shows the other case, where missing keys reset.
    IClassProperty withoutKeys;
    older.SetProperties(withoutKeys);
    EXPECT_EQ(older.GetValue(PluginTexture::kDepthSlider), 1);
    EXPECT_EQ(older.GetValue(PluginTexture::kScaleSlider), 100);
}

// Goes from the category list to the grid to the panel: choosing a category refills the grid, and
// a click on a cell sets the panel's map.
TEST(FillPanels, TheChooserListsCategoriesAndItsGridHandsAClickedSwatchToThePanel)
{
    Library library({{"Paper", {0xFF102030}}, {"Stone", {0xFF0000FF, 0xFF00FF00, 0xFFFF0000}}});
    PluginDisplace panel;
    panel.SetCvn(&library.session);
    std::unique_ptr<CvnPluginWnd> window(MakePanelWindow(panel));
    auto& controls = dynamic_cast<PanelControlsWnd&>(*window);
    ASSERT_TRUE(window->CreateIn(nullptr, CPoint(0, 0)));
    CComboBox& categories = controls.GetCategoryList();
    ASSERT_EQ(categories.GetCount(), 2);
    EXPECT_EQ(categories.GetLBText(1), "Stone");
    FillGrid& grid = *controls.GetFillGrid();
    EXPECT_EQ(grid.GetCellCount(), 1u);
    categories.SetCurSel(1);
    // The selection is set in code, so the notification that tells the window about it is sent by
    // hand, as a choice in the list would send it.
    window->SendMessage(WM_COMMAND, MAKEWPARAM(FillPanel::kCategoryList, CBN_SELCHANGE), 0);
    ASSERT_EQ(grid.GetCellCount(), 3u);
    EXPECT_EQ(grid.GetCellSize(), CSize(64, 64));
    // A click on the pattern of the collapsed panel opens the advanced part; a second leaves it open.
    ASSERT_FALSE(panel.IsExpanded());
    QTest::mouseClick(controls.GetPatternPreview(), Qt::LeftButton);
    EXPECT_TRUE(panel.IsExpanded());
    QTest::mouseClick(controls.GetPatternPreview(), Qt::LeftButton);
    EXPECT_TRUE(panel.IsExpanded());
    // The grid draws each swatch in its cell.
    grid.resize(3 * 64, 64);
    PopulateFills(grid, panel, library.session.GetFills(), 1);
    const QImage drawn = grid.grab().toImage();
    // Fill colours have red in the low byte, QImage pixels have blue there: the third fill,
    // 0xFFFF0000, is drawn as 0x0000FF once the alpha is masked off.
    EXPECT_EQ(drawn.pixel(grid.GetCellRect(2).center()) & 0xFFFFFF, 0x0000FFu) << "the third swatch, blue";
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.GetCellRect(1).center());
    EXPECT_EQ(FirstPixel(panel.GetMap().get()), 0xFF00FF00u);
    // -1 leaves an empty grid with the swatch size.
    PopulateFills(grid, panel, library.session.GetFills(), -1);
    EXPECT_EQ(grid.GetCellCount(), 0u);
}

TEST(FillPanels, ALongCategoryScrollsByItsBarAndTheWheel)
{
    // Eight greys in a grid two swatches wide and one high: four rows, one shown at a time.
    std::vector<DWORD> greys;
    // Levels 10, 30 and so on up to 150 give eight different swatches. Greys have the same value
    // in red, green and blue, so drawn pixels can be compared with the fill colours without
    // swapping bytes.
    for (DWORD level = 10; level < 170; level += 20) greys.push_back(0xFF000000 | level * 0x010101);
    Library library({{"Greys", greys}});
    PluginDisplace panel;
    panel.SetCvn(&library.session);
    std::unique_ptr<CvnPluginWnd> window(MakePanelWindow(panel));
    auto& controls = dynamic_cast<PanelControlsWnd&>(*window);
    ASSERT_TRUE(window->CreateIn(nullptr, CPoint(0, 0)));
    FillGrid& grid = *controls.GetFillGrid();
    QScrollBar& bar = *grid.GetScrollBar();
    // The bar has a column of its own, so its width is added to leave 128 pixels, just enough for
    // two swatches.
    grid.resize(2 * 64 + bar.sizeHint().width(), 64);
    PopulateFills(grid, panel, library.session.GetFills(), 0);
    ASSERT_EQ(grid.GetColumns(), 2);
    ASSERT_FALSE(bar.isHidden()) << "the rows do not fit";
    // The bar counts rows, not pixels: four rows less the one in view leave 3 as the last
    // position.
    EXPECT_EQ(bar.maximum(), 3);
    const auto shownAt = [&](QPoint at) { return grid.grab().toImage().pixel(at) & 0xFFFFFF; };
    const QPoint left(32, 32), right(96, 32);
    EXPECT_EQ(shownAt(left), greys[0] & 0xFFFFFF);

    // A notch of the wheel towards the user shows the next row, one away from it the first again.
    const auto turn = [&](int delta) {
        // Qt counts 120 units of angle to one notch; a negative value turns towards the user.
        // sendEvent delivers at once, so the grid has scrolled when turn returns.
        QWheelEvent wheel(QPointF(left), grid.mapToGlobal(QPointF(left)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&grid, &wheel);
    };
    turn(-120);
    EXPECT_EQ(shownAt(left), greys[2] & 0xFFFFFF);
    EXPECT_EQ(shownAt(right), greys[3] & 0xFFFFFF);
    turn(120);
    EXPECT_EQ(shownAt(left), greys[0] & 0xFFFFFF);

    // The bar to its end shows the last row, whose swatch a click hands to the panel; the bar
    // keeps its own column.
    bar.setValue(bar.maximum());
    EXPECT_EQ(shownAt(right), greys[7] & 0xFFFFFF);
    // The cell's rectangle follows the scroll position: swatch 7 is in row 3, column 1, and its
    // centre lies inside the grid only after the bar is at its end.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.GetCellRect(7).center());
    EXPECT_EQ(FirstPixel(panel.GetMap().get()), greys[7]);
    EXPECT_LE(grid.GetCellRect(7).right(), bar.geometry().left());
}

TEST(FillPanels, TheTexturesDirectionFollowsItsControl)
{
    Library library({{"Paper", {0xFF102030}}});
    PluginTexture panel;
    panel.SetCvn(&library.session);
    std::unique_ptr<CvnPluginWnd> window(MakePanelWindow(panel));
    auto& controls = dynamic_cast<PanelControlsWnd&>(*window);
    ASSERT_TRUE(window->CreateIn(nullptr, CPoint(0, 0)));
    QWidget& direction = *controls.GetDirectionControl();
    // The left edge's middle: direction 6 of the eight, clockwise from the top.
    QTest::mouseClick(&direction, Qt::LeftButton, {}, QPoint(2, direction.height() / 2));
    // Eight directions lie 45 degrees apart, so the left, 270 degrees clockwise from the top, is
    // 270 / 45 = 6.
    EXPECT_EQ(panel.GetDirection(), 6);
    EXPECT_NE(controls.GetPatternPreview()->grab().toImage().pixel(controls.GetPatternPreview()->rect().center()) & 0xFFFFFF,
              controls.GetPatternPreview()->palette().base().color().rgb() & 0xFFFFFF)
        << "the preview shows the library's first fill";
}

TEST(PageCurlPanel, DefaultsTaperAndValuesThatIgnoreThePreviewScale)
{
    PluginPageCurl panel;
    // Plain auto makes a copy here; a reference would dangle, since the returned parameters are
    // gone after this statement.
    const auto full = static_cast<const CPageCurlParams&>(*panel.GetFilterParams());
    EXPECT_EQ(full.m_curlOrigin, 0);
    EXPECT_TRUE(full.m_taper);
    EXPECT_EQ(full.m_colour, 0x808080u);
    EXPECT_FALSE(full.IsLegacyShading());
    EXPECT_TRUE(panel.GetFader(PluginPageCurl::kRadius2Slider)->IsEnabled());
    EXPECT_TRUE(full.IsEqual(*panel.GetFilterParams(O2DLtScale(0.25))));
    panel.SetTaper(false);
    EXPECT_FALSE(panel.GetFader(PluginPageCurl::kRadius2Slider)->IsEnabled());
    EXPECT_EQ(static_cast<const CPageCurlParams&>(*panel.GetFilterParams()).m_radius2, 20) << "still handed over";

    IClassProperty empty;
    // With this flag a missing key is read as zero or false, not as the panel's default: a new
    // panel has taper on and midtone 0x808080, the reset one has taper off and midtone 0.
    empty.SetResetsMissing(true);
    PluginPageCurl reset;
    reset.SetProperties(empty);
    EXPECT_EQ(reset.GetOrigin(), 0);
    EXPECT_FALSE(reset.GetTaper());
    EXPECT_EQ(reset.GetMidtone(), 0u);
}
