// The palette's swatch cells and category rows, and its live previews from the gallery worker.
#include "src/corvane/workspace/CvnPaletteDialog.h"
#include "src/corvane/workspace/FlyingIcon.h"
#include "src/corvane/workspace/CorvaneFrame.h"
#include "src/corvane/workspace/CvnControlDialog.h"
#include "src/corvane/workspace/tests/BuiltDialog.h"

#include "platform/raster/filters/EffectParams.h"
#include "platform/ui/BitmapImage.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/corvane/engine/ClanIds.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/tests/Pictures.h"
#include "src/corvane/workspace/ManageFavouritesDlg.h"
#include "src/corvane/workspace/PalettePane.h"
#include "src/corvane/workspace/PaletteRows.h"
#include "src/corvane/workspace/ProfileSwatchCell.h"
#include "src/corvane/workspace/tests/GallerySession.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

// Grey ground and yellow text make IsText() work on blended edges. A pixel halfway between them is
// about (172, 172, 45) and counts as text, while the ground fails on red and green, and white or
// black boxes fail as well.
const QColor kGround(90, 90, 90);
const QColor kText(255, 255, 0);

// A cell drawn alone on a grey ground.
QImage DrawnCell(ProfileSwatchCell& cell, const QImage& fixed = {})
{
    // The image is exactly one cell in size with its origin at the cell's corner, so the layout's
    // rectangles serve directly as pixel coordinates.
    QImage image(cell.GetLayout().cell, QImage::Format_ARGB32);
    image.fill(kGround);
    QPainter painter(&image);
    cell.Draw(painter, image.rect(), false, fixed, kText);
    return image;
}

// Text pixels, smoothed edges included: towards the text colour from the grey ground.
bool IsText(QRgb pixel) { return qRed(pixel) > 120 && qGreen(pixel) > 120 && qBlue(pixel) < 100; }

// The first and last columns of the rectangle that hold text.
std::pair<int, int> TextColumns(const QImage& image, const QRect& area)
{
    // With no text found, these come back as they are, so first is greater than last. Callers
    // check for that before they use the columns.
    int first = INT_MAX, last = -1;
    // QRect's bottom() and right() are the last row and column inside it, hence the inclusive
    // loops.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (IsText(image.pixel(x, y))) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

// Pixels inside the box are skipped, and the first text pixel elsewhere in the area ends the
// search.
bool TextOutside(const QImage& image, const QRect& area, const QRect& box)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!box.contains(x, y) && IsText(image.pixel(x, y))) return true;
    return false;
}

} // namespace

// Checks the fitting arithmetic alone, with no cell drawn.
TEST(SwatchCell, FitsAPictureKeepingItsAspectCentredInItsBox)
{
    // A 40 x 20 picture in a 32 x 32 box is scaled by 0.8 to 32 x 16 and starts at row (32 - 16) /
    // 2 = 8. A 10 x 40 one becomes 8 x 32 and starts at column 12. A picture without width gives a
    // default, empty rectangle.
    const struct {
        QSize picture;
        QRect box, fitted;
    } cases[] = {
        {{64, 64}, {10, 20, 32, 32}, {10, 20, 32, 32}},
        {{40, 20}, {0, 0, 32, 32}, {0, 8, 32, 16}},
        {{10, 40}, {0, 0, 32, 32}, {12, 0, 8, 32}},
        {{0, 40}, {0, 0, 32, 32}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(FitThumbnail(c.picture, c.box), c.fitted) << c.picture.width() << "x" << c.picture.height();
}

// Draws one cell three times, with no picture, with a live preview, and with both a live preview
// and a fixed thumbnail, in the tile layout (1) and the list layout (2).
TEST(SwatchCell, WithoutAPictureDrawsAFramedEmptyBoxAndWithOneItsPictureFitted)
{
    for (const int layout : {1, 2}) {
        Profile profile("Gaussian");
        ProfileSwatchCell cell(profile, layout);
        const QRect box = cell.GetLayout().image;
        QImage drawn = DrawnCell(cell);
        // The corner pixel belongs to the frame and the middle one to the empty inside.
        EXPECT_EQ(QColor(drawn.pixel(box.topLeft())), QColor(Qt::black)) << layout;
        EXPECT_EQ(drawn.pixel(box.center()), QColorFromRef(GetSysColor(COLOR_WINDOW)).rgb()) << layout;

        // A wide live preview fills the box across and leaves the ground above and below it.
        profile.SetBitmap(::Picture(40, 20, 0xFF00FF00));
        // The same cell is drawn again without being told of the bitmap, so it has to read the
        // profile's picture at the time it draws.
        drawn = DrawnCell(cell);
        const QRect fitted = FitThumbnail({40, 20}, box);
        EXPECT_EQ(QColor(drawn.pixel(fitted.center())), QColor(0, 255, 0)) << layout;
        // The top row of the box lies above the 2:1 picture. Finding the ground there also shows
        // that the frame and the window colour are gone once there is a picture.
        EXPECT_EQ(QColor(drawn.pixel(box.center().x(), box.top())), kGround) << layout;
        // The live preview wins over the fixed thumbnail.
        QImage fixed(8, 8, QImage::Format_ARGB32);
        // Magenta differs from the green preview in all three channels, so the pixel tells clearly
        // which of the two was drawn.
        fixed.fill(Qt::magenta);
        EXPECT_EQ(QColor(DrawnCell(cell, fixed).pixel(fitted.center())), QColor(0, 255, 0)) << layout;
    }
}

// Measures where the name's pixels fall rather than the text drawn, for a short and an overlong
// name in each layout.
TEST(SwatchCell, TheNameIsCentredInTilesLeftInListsAndCutToOneLine)
{
    const struct {
        int layout;
        const char* name;
        bool centred;
    } cases[] = {
        {1, "Blur", true},
        {2, "Blur", false},
        {1, "A name far too long for any swatch of this palette", true},
        {2, "A name far too long for any swatch of this palette, even in the list", false},
    };
    for (const auto& c : cases) {
        Profile profile(c.name);
        ProfileSwatchCell cell(profile, c.layout);
        const QImage drawn = DrawnCell(cell);
        const QRect label = cell.GetLayout().label;
        const QRect whole(QPoint(0, 0), cell.GetLayout().cell);
        const auto [first, last] = TextColumns(drawn, whole);
        // Without this check, a cell that drew no text at all would pass the next one.
        ASSERT_LE(first, last) << c.name;
        // One spare pixel at the right and bottom leaves room for smoothed glyph edges.
        EXPECT_FALSE(TextOutside(drawn, whole, label.adjusted(0, 0, 1, 1)))
            << c.name << ": no text outside its line";
        // Glyphs do not fill their advance exactly, so centred text may be 3 pixels off the
        // label's middle and left-aligned text may start up to 2 pixels in.
        if (c.centred)
            EXPECT_NEAR((first + last) / 2.0, label.center().x(), 3) << c.name;
        else
            EXPECT_LE(first, label.left() + 2) << c.name;
    }
}

// Builds one palette of two clans for each view setting. Setting 0 lets the clan decide, 1 forces
// lists and 2 forces tiles.
TEST(Palette, ClansOfKindOneShowTilesOthersListsUnlessTheViewSettingSays)
{
    // With 0 the gallery effects show tiles and the adjustments lists, so the two styles stand in
    // one palette.
    const struct {
        int view;
        bool galleryTiles, adjustmentTiles;
    } cases[] = {{0, true, false}, {1, false, false}, {2, true, true}};
    for (const auto& c : cases) {
        Corvane session{nullptr};
        // Set before the palette receives the session, from which it takes its settings.
        session.GetUISettings().m_nPaletteStyle = c.view;
        CvnPaletteDialog::InstallTemplate();
        CvnPaletteDialog palette(*session.GetClan(kGalleryEffectsClan), nullptr);
        palette.AddClan(*session.GetClan(kAdjustmentsClan));
        palette.SetCvn(session);
        ASSERT_TRUE(palette.Create(nullptr));
        palette.resize(320, 2000);
        // The palette lists the families of its own clan first and those of the added clan after
        // them, so this count is the index at which the expected style changes.
        const size_t galleryFamilies = session.GetClan(kGalleryEffectsClan)->GetFamilies().size();
        const std::vector<CvnPaletteDialog::Category> categories = palette.GetCategories();
        ASSERT_EQ(categories.size(), galleryFamilies + session.GetClan(kAdjustmentsClan)->GetFamilies().size());
        for (size_t i = 0; i < categories.size(); ++i) {
            const bool tiles = i < galleryFamilies ? c.galleryTiles : c.adjustmentTiles;
            // The second clan's first category must not be marked as first again.
            EXPECT_EQ(categories[i].first, i == 0) << "only the palette's very first category";
            for (const CvnPaletteDialog::Cell& cell : categories[i].cells) {
                EXPECT_EQ(cell.tile, tiles) << c.view << " " << i;
                const QSize size = (tiles ? SwatchMetrics::Get().tile : SwatchMetrics::Get().list).cell;
                // Cells of a closed category have empty rectangles, so their size can be checked
                // only where the category is open.
                if (categories[i].open) EXPECT_EQ(cell.rect.size(), size) << c.view << " " << i;
            }
        }
    }
}

// Drives one category through opening, storing, pressing, hovering and closing, with real mouse
// events on the grid.
TEST(Palette, AHeaderOpensAndClosesItsCategoryWhichStoresIntoItsFamilyAndASwatchHandsItsProfileOn)
{
    Corvane session{nullptr};
    CvnPaletteDialog::InstallTemplate();
    CvnPaletteDialog palette(*session.GetClan(kGalleryEffectsClan), nullptr);
    palette.SetCvn(session);
    ASSERT_TRUE(palette.Create(nullptr));
    palette.resize(320, 800);
    const Profile* pressed = nullptr;
    // Keeps the profile's address, so the check below proves that the clan's own profile was
    // handed on and not one like it.
    palette.m_onSwatch = [&](const Profile& profile, const QRect&) { pressed = &profile; };
    // Looked up afresh on each call, because a click changes the open flag and the rectangles. A
    // missing category gives one with a null family, which is checked before the first use.
    const auto blur = [&] {
        for (const auto& category : palette.GetCategories())
            if (category.family->GetName() == "Blur") return category;
        return CvnPaletteDialog::Category{};
    };
    ASSERT_NE(blur().family, nullptr);
    // The starting state is not assumed: the first click must invert whatever it was, and a second
    // one opens the category again if that closed it.
    const bool wasOpen = blur().open;
    QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, blur().header.center());
    EXPECT_EQ(blur().open, !wasOpen);
    if (!blur().open) QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, blur().header.center());
    ASSERT_TRUE(blur().open);
    EXPECT_FALSE(blur().cells.front().rect.isEmpty());
    // The open state is written to the family by this call, so the family is examined only after
    // it.
    palette.StoreOpenStatus();
    EXPECT_TRUE(blur().family->IsOpen());

    QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, blur().cells.front().rect.center());
    EXPECT_EQ(pressed, blur().cells.front().profile);
    // A move with no button held, sent straight to the grid. It needs the position in both the
    // grid's and the screen's coordinates.
    QMouseEvent hover(QEvent::MouseMove, blur().cells.back().rect.center(), palette.GetGrid()->mapToGlobal(blur().cells.back().rect.center()),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(palette.GetGrid(), &hover);
    EXPECT_EQ(palette.GetGrid()->toolTip().toStdString(), blur().cells.back().profile->GetName()) << "the swatch's tip";
    // The category is open at this point, so this click closes it.
    QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, blur().header.center());
    EXPECT_TRUE(blur().cells.front().rect.isEmpty()) << "a closed category shows no swatch";
    palette.StoreOpenStatus();
    EXPECT_FALSE(blur().family->IsOpen());
}

// Compares one pixel in the middle of a swatch before and after the gallery worker delivers its
// preview.
TEST(Palette, LivePreviewsShowTheCurrentPictureFilteredInTheirSwatches)
{
    GallerySession gallery;
    gallery.Build();
    CvnPaletteDialog& palette = *gallery.dialog->GetPalette();
    // Only a closed Blur is clicked, as a click on an open header would close it and leave no
    // swatch to look at.
    for (const auto& category : palette.GetCategories())
        if (category.family->GetName() == "Blur" && !category.open)
            QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, category.header.center());
    const QRect swatch = palette.SwatchOf("Gaussian");
    ASSERT_FALSE(swatch.isEmpty());
    // The layout's image rectangle is relative to its cell, so the swatch's corner is added. The
    // tile metrics apply because the gallery effects show as tiles.
    const QPoint middle = swatch.topLeft() + SwatchMetrics::Get().tile.image.center();
    const QColor empty = QColorFromRef(GetSysColor(COLOR_WINDOW));
    // The middle of an empty picture box has the window colour.
    EXPECT_EQ(palette.grab().toImage().pixelColor(middle), empty) << "no preview yet";

    // The session's picture is one colour, which a blur keeps.
    gallery.session.UpdateLivePreviews();
    // The first profile is only a starting value, and the loop replaces it with the one named
    // "Gaussian".
    const Profile* gaussian = palette.GetCategories().front().cells.front().profile;
    for (const auto& category : palette.GetCategories())
        for (const auto& cell : category.cells)
            if (cell.profile->GetName() == "Gaussian") gaussian = cell.profile;
    // The worker gets up to 20 seconds. The wait ends when the profile has its bitmap, and the
    // events processed next let the palette repaint with it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gaussian->GetBitmap() != nullptr; }, 20000));
    QApplication::processEvents();
    const QColor shown = palette.grab().toImage().pixelColor(middle);
    // A single pixel of the same colour goes through the same conversion as the preview. The
    // tolerance of 2 per channel below absorbs rounding in the filter.
    const QColor picture = BitmapToImage(*::Picture(1, 1, 0xFF2080C0)).pixelColor(0, 0);
    EXPECT_NEAR(shown.red(), picture.red(), 2);
    EXPECT_NEAR(shown.green(), picture.green(), 2);
    EXPECT_NEAR(shown.blue(), picture.blue(), 2);
}

namespace {

// Chooses "Manage Favourites..." from the palette's menu; the script runs in the manager.
void ManageFromTheMenu(CvnPaletteDialog& palette, const std::function<void(ManageFavouritesDlg&)>& script)
{
    bool managed = false;
    // Installed before the menu opens, as choosing its item runs the manager. The script runs
    // while the manager is still open, and OK then closes it.
    CDialog::SetRunHook([&](CDialog& shown) {
        auto* manager = dynamic_cast<ManageFavouritesDlg*>(&shown);
        ASSERT_NE(manager, nullptr);
        managed = true;
        script(*manager);
        manager->EndDialog(IDOK);
    });
    // The menu runs its own event loop inside the right click, so the choice is queued first and
    // made from within that loop.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions().front()->text().toStdString(), LoadResourceString(IDS_MANAGE_FAVOURITES));
        // Return triggers the active item, so the item is made active first.
        menu->setActiveAction(menu->actions().front());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // A right click on the first header, or near the top left corner when the palette has no
    // category to aim at.
    const QPoint at = palette.GetCategories().empty() ? QPoint(20, 10) : palette.GetCategories().front().header.center();
    QTest::mouseClick(palette.GetGrid(), Qt::RightButton, {}, at);
    EXPECT_TRUE(QTest::qWaitFor([&] { return managed; }, 5000));
    // The hook holds references to this function's locals and to the script, so it must not stay
    // installed after the return.
    CDialog::SetRunHook({});
}

} // namespace

// Changes the clan through the manager's run and checks that the open palette follows once the
// manager has closed.
TEST(Palette, ItsMenuOpensTheFavouritesManagerAndThePaletteShowsWhatItChanged)
{
    GallerySession gallery;
    gallery.Build();
    CvnPaletteDialog& palette = *gallery.dialog->GetPalette();
    const size_t categories = palette.GetCategories().size();
    ProfileClan& effects = *gallery.session.GetClan(kGalleryEffectsClan);
    ManageFromTheMenu(palette, [&](ManageFavouritesDlg& manager) {
        EXPECT_NE(manager.RowOf(&effects), nullptr) << "the manager shows the palette's clans";
        // Goes straight into the clan without telling the palette, so the new category can appear
        // only if the palette rebuilds itself afterwards.
        effects.AddFamily(std::make_unique<ProfileFamily>("Added"));
    });
    EXPECT_EQ(palette.GetCategories().size(), categories + 1);
    EXPECT_EQ(palette.GetCategories().back().family->GetName(), "Added");
}

namespace {

// The places a window is moved to.
struct MoveRecorder : QObject {
    // In the order of arrival, so the last entry is where the window came to rest.
    std::vector<QPoint> positions;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only widgets may be watched, because of the unchecked cast. A Move event arrives after
        // the widget's position has changed, so pos() is already the new place. Returning false
        // passes the event on.
        if (event->type() == QEvent::Move) positions.push_back(static_cast<QWidget*>(watched)->pos());
        return false;
    }
};

// A Quenvel-like session (palettes in panes, no gallery layout, flying icons as given) whose
// favourites hold "Soft", a Gaussian blur, in the open category "Mine".
void PalettePanesSession(Corvane& session, bool flyingIcons)
{
    // The settings are made before the session is initialised and before the caller builds a
    // dialog on it.
    UISettings& settings = session.GetUISettings();
    settings.m_bGalleryLayout = false;
    settings.m_bPalettes = true;
    settings.m_bAddTemporary = false;
    settings.m_bFlyingIcons = flyingIcons;
    Profile soft;
    soft.AddPlugin(std::make_unique<CvnPlugin>(3008, std::make_unique<CGaussianBlurParams>()));
    // The profile has no name of its own here; the favourite gets "Soft" from this call. A failed
    // ASSERT leaves this helper only, not the calling test.
    ASSERT_TRUE(session.AddFavourite(soft, "Mine", "Soft"));
    // A closed category gives its swatches empty rectangles, and the tests could not press them.
    session.GetUserClan()->FindFamily("Mine")->SetOpen(true);
    session.AddImage(::Picture(60, 40), nullptr);
    session.PostInit(false);
    RegisterCorvanePanels();
    CCorvaneDlg::InstallTemplates();
}

} // namespace

// Covers the panes from outside to inside: which clans get one, how a pane places its palette,
// what a press adds and how the menu's changes come back.
TEST(Palette, QuenvelShowsAPanePerPaletteClanWhoseSwatchesAddToTheStackAndWhoseMenuManagesFavourites)
{
    Corvane session{nullptr};
    PalettePanesSession(session, false);
    CCorvaneDlg dialog(session, IDD_CORVANE_DIALOG, nullptr);
    BuildShown(dialog, QSize(1200, 700));

    std::vector<std::string> titles;
    for (const CvnPalettePane* pane : dialog.GetPalettePanes()) titles.push_back(pane->GetTitle());
    // The order matters too: the favourites come first, and the code below relies on that when it
    // takes the front pane.
    EXPECT_EQ(titles, (std::vector<std::string>{"Favourites", "Adjustments", "Effects"})) << "quick-add is no palette";
    ASSERT_FALSE(dialog.GetPalettePanes().empty());
    CvnPalettePane& favourites = *dialog.GetPalettePanes().front();
    EXPECT_TRUE(favourites.IsFavourites());
    EXPECT_FALSE(dialog.GetPalettePanes().back()->IsFavourites());
    CvnPaletteDialog& palette = favourites.GetPalette();
    // The palette keeps a margin of 5 pixels on each side, so a pane of 200 x 300 gives it 190 x
    // 290.
    EXPECT_EQ(palette.geometry(), favourites.rect().adjusted(5, 5, -5, -5));
    // A pane outside the dialog can be resized freely, with no dialog layout setting its size.
    CvnPalettePane loose(*session.GetUserClan(), nullptr);
    ASSERT_TRUE(loose.Create());
    loose.show();
    loose.resize(150, 300);
    const QRect placed = loose.GetPalette().geometry();
    // With no width, the two margins would give the palette a width of -10, so the pane must keep
    // the last usable placement.
    loose.resize(0, 300);
    EXPECT_EQ(loose.GetPalette().geometry(), placed) << "a pane squeezed to nothing leaves its palette";

    const QRect swatch = palette.SwatchOf("Soft");
    ASSERT_FALSE(swatch.isEmpty());
    QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, swatch.center());
    const Profile& profile = session.GetCurrentResource()->GetProfile();
    // The press appends to the current image's stack, so the new panel is the last one.
    EXPECT_EQ(profile.GetPlugin(profile.GetPluginCount() - 1)->GetFilterType(), CGaussianBlurParams().GetType());

    // The family is added to the user clan directly, so the pane shows it only by rebuilding after
    // the manager closes.
    ManageFromTheMenu(palette, [&](ManageFavouritesDlg&) {
        session.GetUserClan()->AddFamily(std::make_unique<ProfileFamily>("Added"));
    });
    EXPECT_EQ(palette.GetCategories().back().family->GetName(), "Added") << "the favourites pane was rebuilt";
}

// Follows a pressed swatch's icon from its start to its landing. The profile must stay unchanged
// for the whole flight and gain its panel at the end.
TEST(Palette, WithFlyingIconsAPressedSwatchsThumbnailFliesBesideTheStackAndItsProfileAppliesWhenItLands)
{
    Corvane session{nullptr};
    PalettePanesSession(session, true);
    // Soft's thumbnail: opaque but for a transparent top row.
    Kernel::CPtr<LockedBitmap> thumbnail = ::Picture(40, 30, 0xFFFF0000);
    // Four bytes make a pixel and the last of them is its alpha: pixel 2 has it in byte 11.
    // Zeroing row 0 gives the icon a shape that differs from its rectangle.
    for (int x = 0; x < 40; ++x) thumbnail->GetRow(0)[x * 4 + 3] = 0;
    Profile& soft = *session.GetUserClan()->FindFamily("Mine")->FindProfile("Soft");
    // With the live preview off, the bitmap set next is the picture the swatch shows and the icon
    // carries.
    soft.SetLivePreview(false);
    soft.SetBitmap(thumbnail);
    CCorvaneDlg dialog(session, IDD_CORVANE_DIALOG, nullptr);
    BuildShown(dialog, QSize(1200, 700));
    CvnPaletteDialog& palette = dialog.GetPalettePanes().front()->GetPalette();
    const Profile& profile = session.GetCurrentResource()->GetProfile();
    // Counted before the press, so the checks do not depend on how many panels a new session
    // starts with.
    const int panels = profile.GetPluginCount();

    const QRect swatch = palette.SwatchOf("Soft");
    ASSERT_FALSE(swatch.isEmpty());
    QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, swatch.center());
    ASSERT_TRUE(dialog.GetFrame()->IsFlying());
    CFlyingIcon* icon = nullptr;
    // The icon is a window of its own and not a child of the dialog, so it is looked for among the
    // top-level windows.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* flying = dynamic_cast<CFlyingIcon*>(window)) icon = flying;
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isVisible());
    // Window positions are in screen coordinates, so the swatch's corner is mapped from the grid
    // first.
    EXPECT_EQ(icon->pos(), palette.GetGrid()->mapToGlobal(swatch.topLeft())) << "it starts at the swatch";
    // Of the 40 x 30 thumbnail the transparent row 0 is left out, which leaves 29 rows starting at
    // 1.
    EXPECT_EQ(icon->mask(), QRegion(0, 1, 40, 29)) << "in the thumbnail's shape";
    const QImage drawn = icon->grab().toImage();
    // A point well inside the opaque part, converted in the same way on both sides.
    EXPECT_EQ(drawn.pixelColor(20, 15), BitmapToImage(*thumbnail).pixelColor(20, 15)) << "showing the thumbnail";
    EXPECT_EQ(profile.GetPluginCount(), panels) << "nothing applies while it flies";

    // Its last move sets it where the stack's drop point is; then it lands and the profile applies.
    const QRect stack(dialog.GetControlDialog()->mapToGlobal(QPoint(0, 0)), dialog.GetControlDialog()->size());
    // The drop point is 40 pixels left of the stack and 64 above its lower edge. bottom() is the
    // last row inside, so 1 is added: a stack at (800, 100) of 300 x 500 gives (760, 536).
    const QPoint drop(stack.left() - 40, stack.bottom() + 1 - 64);
    MoveRecorder moves;
    // Installed after the start position was checked, so only the moves of the flight are
    // recorded.
    icon->installEventFilter(&moves);
    // Waits for the landing by running the event loop, in which the icon's steps take place.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.GetFrame()->IsFlying(); }, 5000));
    ASSERT_GT(moves.positions.size(), 10u) << "it flies in steps";
    EXPECT_LE((moves.positions.back() - drop).manhattanLength(), 2) << "the last move reaches the drop point";
    // The count before the flight is also the index of the panel that was appended.
    ASSERT_EQ(profile.GetPluginCount(), panels + 1);
    EXPECT_EQ(profile.GetPlugin(panels)->GetFilterType(), CGaussianBlurParams().GetType());
}

// Puts a profile for CMYK only beside one for every colour space, with a picture that the first
// cannot take. The mark and the press are checked for both, so a palette that blocked everything
// would fail as well.
TEST(Palette, AProfileTheCurrentImageCannotTakeIsMarkedAndItsSwatchTakesNoPress)
{
    Corvane session{nullptr};
    const Kernel::CPtr<LockedBitmap> picture = ::Picture(40, 30);
    session.AddImage(picture, nullptr);
    session.PostInit(false);
    ProfileClan& clan = *session.GetUserClan();
    ProfileFamily& family = clan.AddFamily(std::make_unique<ProfileFamily>("Inks"));
    family.SetOpen(true);
    // The value also picks the name: 2 makes "Inks only" and 0 makes "Any".
    for (const int colourSpace : {2, 0}) { // CMYK only, then any
        auto profile = std::make_unique<Profile>(colourSpace ? "Inks only" : "Any");
        auto panel = std::make_unique<CvnPlugin>(3008, std::make_unique<CGaussianBlurParams>());
        panel->SetColourSpace(colourSpace);
        profile->AddPlugin(std::move(panel));
        family.AddProfile(std::move(profile));
    }
    CvnPaletteDialog::InstallTemplate();
    CvnPaletteDialog palette(clan, nullptr);
    palette.SetCvn(session);
    ASSERT_TRUE(palette.Create(nullptr));
    palette.resize(320, 400);
    palette.show();
    QApplication::processEvents();
    std::vector<std::string> pressed;
    palette.m_onSwatch = [&](const Profile& profile, const QRect&) { pressed.push_back(profile.GetName()); };

    // Grabbed once before the presses. The swatch rectangles are in the grid's coordinates, so
    // they apply to this image directly.
    const QImage drawn = palette.GetGrid()->grab().toImage();
    const QImage& mark = ProfileSwatchCell::BlockedMark();
    for (const char* name : {"Inks only", "Any"}) {
        const QRect swatch = palette.SwatchOf(name);
        ASSERT_FALSE(swatch.isEmpty()) << name;
        // A temporary cell in the tile layout supplies the picture's place within a swatch, which
        // is then moved to where this swatch stands.
        const QRect image = ProfileSwatchCell(*family.FindProfile(name), 1).GetLayout().image.translated(swatch.topLeft());
        // Above the sign's white bar, in the corner the mark takes.
        const QPoint markTopLeft = image.bottomRight() + QPoint(1, 1) - QPoint(mark.width(), mark.height());
        // The mark ends flush with the picture's lower right corner. For a 32 x 32 picture at (10,
        // 20) and a mark of 12 x 12, say, it starts at (30, 40), and the pixel read is (36, 43).
        const QColor sign = drawn.pixelColor(markTopLeft + QPoint(mark.width() / 2, 3));
        // Ranges rather than an exact red, so smoothing in the sign does not matter.
        const bool red = sign.red() > 150 && sign.green() < 80 && sign.blue() < 80;
        EXPECT_EQ(red, std::string(name) == "Inks only") << name << ": the mark in the picture's corner";
        // Both swatches are pressed, the marked one first, and only the other may reach the
        // callback.
        QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, swatch.center());
    }
    EXPECT_EQ(pressed, std::vector<std::string>{"Any"}) << "the marked swatch ignores the press";
}

// Counts text-coloured pixels in the part of the palette where the hint stands, first with no
// favourite and then with one.
TEST(Palette, ANewUsersEmptyFavouritesSayHowFavouritesAreMadeUntilOneIsKept)
{
    // A new user: no settings file in the settings folder, so the favourites clan stays empty.
    const std::filesystem::path fresh = std::filesystem::temp_directory_path() / "palette-fresh-settings";
    // Clears what an earlier run may have left, so the settings file is certain to be missing and
    // the read below returns false.
    std::filesystem::remove_all(fresh);
    Corvane session{nullptr};
    EXPECT_FALSE(session.ReadSettingsFile(fresh / "Quenvel.settings"));
    ASSERT_TRUE(session.GetUserClan()->GetFamilies().empty());
    CvnPaletteDialog::InstallTemplate();
    CvnPaletteDialog palette(*session.GetUserClan(), nullptr);
    palette.SetCvn(session);
    ASSERT_TRUE(palette.Create(nullptr));
    palette.resize(200, 300);
    // The palette's own text colour, so the count follows the colours it draws with.
    const QColor text = palette.GetColours().text;
    // Pixels of the palette's text colour below where a first category header would stand.
    const auto hintPixels = [&] {
        const QImage shown = palette.GetGrid()->grab().toImage();
        int count = 0;
        // Starts 4 pixels below a header's height, so the header of a first category is not
        // counted.
        for (int y = ProfileCategoryInfo::kHeaderHeight + 4; y < 150; ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                // Adds 1 when the three channel differences together stay below 60. A pixel 15 off
                // in each channel gives 45 and counts; one 25 off gives 75 and does not.
                count += std::abs(c.red() - text.red()) + std::abs(c.green() - text.green()) + std::abs(c.blue() - text.blue()) < 60;
            }
        return count;
    };
    EXPECT_GT(hintPixels(), 100) << "the empty palette is not a blank ground";

    Profile soft;
    soft.AddPlugin(std::make_unique<CvnPlugin>(3008, std::make_unique<CGaussianBlurParams>()));
    ASSERT_TRUE(session.AddFavourite(soft, "Mine", "Soft"));
    // The favourite went into the session and not through the palette, so the palette has to be
    // told to rebuild.
    palette.Refresh(true);
    // Mine's header stands above the counted rows, so it cannot be mistaken for the hint.
    EXPECT_EQ(hintPixels(), 0) << "a kept favourite replaces the hint";

    // A palette of another clan in the same session, to show that the hint belongs to the
    // favourites alone.
    CvnPaletteDialog effects(*session.GetClan(kAdjustmentsClan), nullptr);
    ASSERT_TRUE(effects.Create(nullptr));
    EXPECT_FALSE(effects.ShowsFavourites()) << "other palettes have no hint";
}
