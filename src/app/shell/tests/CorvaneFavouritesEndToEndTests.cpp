// Quenvel's favourites in the running program, offscreen: the stack kept with the save button of
// the "Filters:" strip shows at once in the Favourites palette with its picture, and pressing
// it later brings the stack back as kept: its switched-off panels stay off.
#include "src/app/shell/tests/RunningProgram.h"
#include "src/app/shell/tests/SessionDialogProgram.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/Profile.h"
#include "src/corvane/panels/CvnPluginHost.h"
#include "src/corvane/panels/CvnPluginWnd.h"
#include "src/corvane/panels/PanelTemplates.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/CvnControlDialog.h"
#include "src/corvane/workspace/CvnPaletteDialog.h"
#include "src/corvane/workspace/MaskComboDialog.h"
#include "src/corvane/workspace/NewProfileDialog.h"
#include "src/corvane/workspace/PalettePane.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using OndixCorvane::CCorvaneDlg;
using OndixCorvane::CvnPaletteDialog;
using OndixCorvane::CvnPluginHost;

namespace {

constexpr QRgb kRed = qRgb(200, 40, 40);

bool Reddish(const QColor& c) { return c.red() > c.green() + 100 && c.red() > c.blue() + 100; }

// Reddish pixels of the middle row of what the session's view draws.
int ReddishInTheView(CCorvaneDlg& window)
{
    const QImage drawn = window.GetView()->grab().toImage();
    int reddish = 0;
    for (int x = 0; x < drawn.width(); ++x) reddish += Reddish(drawn.pixelColor(x, drawn.height() / 2));
    return reddish;
}

CvnPluginHost* HostOf(CCorvaneDlg& window, const std::string& className)
{
    for (const auto& host : window.GetControlDialog()->GetHosts())
        if (host->GetPlugin()->GetClassName() == className) return host.get();
    return nullptr;
}

// Waits for the stack's renders to settle and the view to draw the latest.
void SettleStack()
{
    QTest::qWait(800);
    QApplication::processEvents();
}

// Keeps the shown stack as a favourite of the name with the save button of the "Filters:" strip.
void KeepAs(CCorvaneDlg& window, const QString& favourite)
{
    bool asked = false;
    CDialog::SetRunHook([&](CDialog& shown) {
        ASSERT_NE(dynamic_cast<OndixCorvane::NewProfileDialog*>(&shown), nullptr);
        asked = true;
        auto* name = dynamic_cast<QLineEdit*>(shown.GetDlgItem(OndixCorvane::NewProfileDialog::IDC_NAME)->GetWidget());
        ASSERT_NE(name, nullptr);
        name->setText(favourite);
        QTest::mouseClick(shown.GetDlgItem(IDOK)->GetWidget(), Qt::LeftButton);
    });
    ASSERT_NE(window.GetMaskChooser(), nullptr);
    QTest::mouseClick(&window.GetMaskChooser()->GetButton(OndixCorvane::MaskComboDialog::IDC_SAVE), Qt::LeftButton);
    CDialog::SetRunHook({});
    EXPECT_TRUE(asked);
}

// The first palette with every category opened, and the swatch of the favourite in it (empty
// when it shows none).
CvnPaletteDialog* OpenedPalette(CCorvaneDlg& window)
{
    QApplication::processEvents();
    if (window.GetPalettePanes().empty()) return nullptr;
    CvnPaletteDialog& palette = window.GetPalettePanes().front()->GetPalette();
    for (const auto& category : palette.GetCategories())
        if (!category.open) QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, category.header.center());
    return &palette;
}

// The mean colour of a small square in the middle of a swatch's picture, as the palette draws it.
QColor SwatchPictureColour(CvnPaletteDialog& palette, const QRect& swatch)
{
    const QImage tile = palette.GetGrid()->grab(swatch).toImage();
    const QPoint centre(tile.width() / 2, tile.height() / 3);
    int red = 0, green = 0, blue = 0, count = 0;
    for (int y = centre.y() - 2; y <= centre.y() + 2; ++y)
        for (int x = centre.x() - 2; x <= centre.x() + 2; ++x, ++count) {
            const QColor c = tile.pixelColor(x, y);
            red += c.red(), green += c.green(), blue += c.blue();
        }
    return QColor(red / count, green / count, blue / count);
}

// In the session: the unsharp mask switched on and kept as "Crisp", which the palette shows at
// once; the unsharp mask switched off again and "Crisp" pressed.
void KeepAndPressCrisp(CCorvaneDlg& window)
{
    window.resize(1100, 750);
    QApplication::processEvents();
    // Only the unsharp mask switched on; the black and white film stays off.
    CvnPluginHost* unsharp = HostOf(window, "PluginUnsharpMask");
    CvnPluginHost* film = HostOf(window, "PluginBWFilm");
    ASSERT_NE(unsharp, nullptr);
    ASSERT_NE(film, nullptr);
    if (unsharp->IsMinimized()) QTest::mouseClick(unsharp->GetButton(OndixCorvane::IDC_EXPAND), Qt::LeftButton);
    QTest::keyClick(unsharp->GetPluginWindow()->GetDlgItem(1169)->GetWidget(), Qt::Key_End);
    SettleStack();
    ASSERT_TRUE(unsharp->GetPlugin()->IsEnabled());
    ASSERT_FALSE(film->GetPlugin()->IsEnabled());
    ASSERT_GT(ReddishInTheView(window), 0);

    KeepAs(window, "Crisp");
    CvnPaletteDialog* shown = OpenedPalette(window);
    ASSERT_NE(shown, nullptr);
    CvnPaletteDialog& palette = *shown;
    const QRect swatch = palette.SwatchOf("Crisp");
    ASSERT_FALSE(swatch.isEmpty()) << "the palette shows the favourite as soon as it is kept";
    EXPECT_TRUE(Reddish(SwatchPictureColour(palette, swatch))) << "the swatch shows the kept picture";

    // The unsharp mask switched off again, then the favourite pressed.
    QTest::mouseClick(unsharp->GetButton(OndixCorvane::IDC_ENABLE), Qt::LeftButton);
    ASSERT_FALSE(unsharp->GetPlugin()->IsEnabled());
    QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, swatch.center());
    SettleStack();
    const OndixCorvane::Profile& stack = window.GetSession().GetCurrentResource()->GetProfile();
    for (const auto& host : window.GetControlDialog()->GetHosts()) {
        const bool on = host->GetPlugin() == unsharp->GetPlugin();
        EXPECT_EQ(host->GetPlugin()->IsEnabled(), on) << host->GetPlugin()->GetClassName();
        EXPECT_EQ(host->GetButton(OndixCorvane::IDC_ENABLE)->IsPressed(), !on)
            << host->GetPlugin()->GetClassName() << ": the enable button pressed for a panel that is off";
    }
    EXPECT_GT(stack.GetPluginCount(), 1);
    EXPECT_GT(ReddishInTheView(window), 0) << "the film panel, off when kept, does not turn the picture grey";
}

using FavouritesEndToEnd = RunningProgram;

} // namespace

TEST_F(FavouritesEndToEnd, AKeptStackShowsAtOnceWithItsPictureAndPressedBringsItBackWithItsOffPanelsOff)
{
    Start(QSize(200, 150), kRed);
    CTavrinDoc* doc = Active();
    InSessionDialog(*this, ID_FIX_PHOTO, [&](CCorvaneDlg& window) {
        KeepAndPressCrisp(window);
        PressOkCommittingTrialPanels(window);
    });
    const LockedBitmap& after = *doc->GetActiveLayer()->GetBitmap();
    const BYTE* middle = after.GetRow(after.Height() / 2) + 4 * (after.Width() / 2);
    EXPECT_TRUE(Reddish(QColor(middle[2], middle[1], middle[0]))) << "OK keeps the colours";
}

// A favourite of a panel that changes every colour, kept on a red picture: its swatch shows the
// picture as the panel turns it, not the picture as it was.
TEST_F(FavouritesEndToEnd, AKeptFavouritesSwatchShowsThePictureThroughItsPanels)
{
    Start(QSize(200, 150), kRed);
    InSessionDialog(*this, ID_FIX_PHOTO, [&](CCorvaneDlg& window) {
        window.resize(1100, 750);
        QApplication::processEvents();
        CvnPluginHost* film = HostOf(window, "PluginBWFilm");
        ASSERT_NE(film, nullptr);
        QTest::mouseClick(film->GetButton(OndixCorvane::IDC_ENABLE), Qt::LeftButton);
        SettleStack();
        ASSERT_TRUE(film->GetPlugin()->IsEnabled());
        ASSERT_EQ(ReddishInTheView(window), 0) << "the view shows the picture grey";

        KeepAs(window, "Grey");
        CvnPaletteDialog* palette = OpenedPalette(window);
        ASSERT_NE(palette, nullptr);
        const QRect swatch = palette->SwatchOf("Grey");
        ASSERT_FALSE(swatch.isEmpty());
        const QColor mean = SwatchPictureColour(*palette, swatch);
        EXPECT_LE(std::abs(mean.red() - mean.green()), 4) << mean.name().toStdString();
        EXPECT_LE(std::abs(mean.green() - mean.blue()), 4) << mean.name().toStdString();
        EXPECT_TRUE(mean.red() > 20 && mean.red() < 235) << "a picture, not an empty frame: " << mean.name().toStdString();
        PressOkCommittingTrialPanels(window);
    });
}
