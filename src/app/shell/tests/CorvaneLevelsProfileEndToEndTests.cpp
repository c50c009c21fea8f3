// A Levels profile reaches the running program the way the Adjustments panels do, offscreen:
// Effects > Quenvel..., "Manage Favourites..." from the Favourites palette's menu imports a
// profile file holding Levels, its swatch is pressed, the preview shows the stretched levels,
// and OK makes the layer a filter layer with the same pixels, one step that undoes.
#include "platform/raster/filters/EffectFilter.h"
#include "platform/raster/filters/LevelsParams.h"
#include "src/app/shell/tests/PicturePixels.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/app/shell/tests/SessionDialogProgram.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/Profile.h"
#include "src/corvane/panels/PluginLevels.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/CvnPaletteDialog.h"
#include "src/corvane/workspace/PalettePane.h"
#include "src/corvane/workspace/ManageFavouritesDlg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using OndixCorvane::CCorvaneDlg;
using OndixCorvane::Corvane;
using OndixCorvane::CvnPaletteDialog;
using OndixCorvane::CvnPalettePane;
using OndixCorvane::ManageFavouritesDlg;
using OndixCorvane::PluginLevels;
using OndixCorvane::Profile;
using OndixCorvane::ProfileFamily;

namespace {

constexpr int kLevelsSide = 64;
constexpr BYTE kInputBlack = 50, kInputWhite = 200;

// The left half at the input black, the right half at the input white.
void PaintInputHalves(LockedBitmap& pixels)
{
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x) std::fill_n(pixels.GetRow(y) + 4 * x, 3, x < kLevelsSide / 2 ? kInputBlack : kInputWhite);
}

// A profile file written by the program's own export: one family holding "Stretch", Levels
// with the master input range kInputBlack..kInputWhite.
void WriteLevelsProfileFile(const Corvane& session, int colourOrder, const std::filesystem::path& path)
{
    CLevelsParams levels;
    levels.SetInput1(0, kInputBlack);
    levels.SetInput2(0, kInputWhite);
    ProfileFamily family("Tones");
    auto stretch = std::make_unique<Profile>("Stretch");
    stretch->AddPlugin(std::make_unique<PluginLevels>(levels, colourOrder));
    family.AddProfile(std::move(stretch));
    ASSERT_TRUE(session.ExportFavourites(family, path));
}

// Chooses "Manage Favourites..." from the palette's menu and imports the file in the manager.
void ImportThroughTheManager(CvnPaletteDialog& palette, const std::filesystem::path& file)
{
    ManageFavouritesDlg::ProfileFileChooser() = [file](QWidget*, bool save, const std::string&) {
        return save ? std::filesystem::path() : file;
    };
    bool managed = false;
    CDialog::SetRunHook([&](CDialog& shown) {
        auto* manager = dynamic_cast<ManageFavouritesDlg*>(&shown);
        ASSERT_NE(manager, nullptr);
        managed = true;
        QTest::mouseClick(manager->GetDlgItem(ManageFavouritesDlg::IDC_IMPORT)->GetWidget(), Qt::LeftButton);
        manager->EndDialog(IDOK);
    });
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_FALSE(menu->actions().empty());
        menu->setActiveAction(menu->actions().front());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint at = palette.GetCategories().empty() ? QPoint(20, 10) : palette.GetCategories().front().header.center();
    QTest::mouseClick(palette.GetGrid(), Qt::RightButton, {}, at);
    EXPECT_TRUE(QTest::qWaitFor([&] { return managed; }, 5000));
    ManageFavouritesDlg::ProfileFileChooser() = {};
}

// What the session's view shows once the latest change has arrived: the rendered preview, or,
// for a change applied at draw time, the picture drawn through the session's draw-time effect.
Kernel::CPtr<LockedBitmap> RenderedLevelsPreview(CCorvaneDlg& window)
{
    const Corvane& session = window.GetSession();
    QTest::qWait(50);
    EXPECT_TRUE(QTest::qWaitFor([&] { return session.GetTargetBitmap() || session.GetRealtimeEffect(); }, 20000));
    QTest::qWait(700);
    QApplication::processEvents();
    if (const CFilterParams* drawn = session.GetRealtimeEffect()) {
        Kernel::CPtr<LockedBitmap> picture = session.GetSourceBitmap(false)->Clone();
        const std::unique_ptr<CEffectFilter> filter = drawn->CreateFilter();
        drawn->SetIntoFilter(*filter);
        EXPECT_TRUE(filter->Do(picture.get()));
        return picture;
    }
    const LockedBitmap* target = session.GetTargetBitmap();
    return target ? target->Clone() : nullptr;
}

int MiddleRowLevel(const LockedBitmap& pixels, int x) { return pixels.GetRow(kLevelsSide / 2)[4 * x]; }

using LevelsProfileEndToEnd = RunningProgram;

} // namespace

TEST_F(LevelsProfileEndToEnd, AnImportedLevelsFavouriteStretchesThePreviewAndOkMakesAFilterLayerOfIt)
{
    Start(QSize(kLevelsSide, kLevelsSide), qRgb(0, 0, 0));
    CTavrinDoc* doc = Active();
    PaintInputHalves(*doc->GetActiveLayer()->GetBitmap());
    const Kernel::CPtr<LockedBitmap> before = doc->GetActiveLayer()->GetBitmap()->Clone();
    const std::filesystem::path file = files.path().toStdString() + "/levels.crf";
    Kernel::CPtr<LockedBitmap> preview;
    InSessionDialog(*this, ID_FIX_PHOTO, [&](CCorvaneDlg& window) {
        window.resize(1000, 700);
        QApplication::processEvents();
        WriteLevelsProfileFile(window.GetSession(), before->GetColourOrder(), file);
        ASSERT_FALSE(window.GetPalettePanes().empty());
        CvnPalettePane& favourites = *window.GetPalettePanes().front();
        ASSERT_TRUE(favourites.IsFavourites());
        CvnPaletteDialog& palette = favourites.GetPalette();
        ImportThroughTheManager(palette, file);
        QApplication::processEvents();
        for (const auto& category : palette.GetCategories())
            if (category.family->GetName() == "Tones" && !category.open)
                QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, category.header.center());
        const QRect swatch = palette.SwatchOf("Stretch");
        ASSERT_FALSE(swatch.isEmpty()) << "the imported favourite shows its swatch";
        QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, swatch.center());
        const Profile& profile = window.GetSession().GetCurrentResource()->GetProfile();
        ASSERT_GT(profile.GetPluginCount(), 0);
        EXPECT_EQ(profile.GetPlugin(profile.GetPluginCount() - 1)->GetClassName(), PluginLevels::kClassName);
        preview = RenderedLevelsPreview(window);
        PressOkCommittingTrialPanels(window);
    });
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(MiddleRowLevel(*preview, 5), 0) << "the input black turns black";
    EXPECT_EQ(MiddleRowLevel(*preview, kLevelsSide - 5), 255) << "the input white turns white";

    const LockedBitmap& after = *doc->GetActiveLayer()->GetBitmap();
    EXPECT_TRUE(doc->GetActiveLayer()->IsFilterLayer());
    EXPECT_EQ(MiddleRowLevel(after, 5), 0);
    EXPECT_EQ(MiddleRowLevel(after, kLevelsSide - 5), 255);
    EXPECT_TRUE(SamePixels(after, *preview)) << "the filter layer shows what the preview showed";
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_FALSE(doc->GetActiveLayer()->IsFilterLayer());
    EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before));
}
