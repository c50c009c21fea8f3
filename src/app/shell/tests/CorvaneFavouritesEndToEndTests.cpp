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

// The mean colour of the 5 by 5 square around the point.
QColor MeanColour(const QImage& image, QPoint centre)
{
    int red = 0, green = 0, blue = 0, count = 0;
    for (int y = centre.y() - 2; y <= centre.y() + 2; ++y)
        for (int x = centre.x() - 2; x <= centre.x() + 2; ++x, ++count) {
            const QColor c = image.pixelColor(x, y);
            red += c.red(), green += c.green(), blue += c.blue();
        }
    return QColor(red / count, green / count, blue / count);
}

// The mean colour of a small square in the middle of a swatch's picture, as the palette draws it.
QColor SwatchPictureColour(CvnPaletteDialog& palette, const QRect& swatch)
{
    const QImage tile = palette.GetGrid()->grab(swatch).toImage();
    return MeanColour(tile, QPoint(tile.width() / 2, tile.height() / 3));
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

namespace {

// The mean colour of a small square in the middle of what the session's view draws.
QColor ViewColour(CCorvaneDlg& window)
{
    const QImage drawn = window.GetView()->grab().toImage();
    return MeanColour(drawn, QPoint(drawn.width() / 2, drawn.height() / 2));
}

int ColourDistance(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

} // namespace

// Each panel of the stack switched on alone (its first fader at its end: the hue turned, the
// film's red weight doubled, ...) and kept as a favourite on a red picture: the favourite's
// swatch shows the picture in the colour the view shows it through that panel.
TEST_F(FavouritesEndToEnd, EachKeptFavouritesSwatchShowsThePictureInTheColourItsPanelsGiveIt)
{
    Start(QSize(200, 150), kRed);
    InSessionDialog(*this, ID_FIX_PHOTO, [&](CCorvaneDlg& window) {
        window.resize(1100, 750);
        QApplication::processEvents();
        const QColor plain = ViewColour(window);
        for (const auto& host : window.GetControlDialog()->GetHosts()) {
            const std::string name = host->GetPlugin()->GetClassName();
            // Its first fader moved to its end, which switches it on.
            if (host->IsMinimized()) QTest::mouseClick(host->GetButton(OndixCorvane::IDC_EXPAND), Qt::LeftButton);
            const auto& faders = host->GetPlugin()->GetFaders();
            CWnd* slider = faders.empty() ? nullptr : host->GetPluginWindow()->GetDlgItem(UINT(faders.begin()->second->GetSliderId()));
            if (!slider) continue;
            QTest::keyClick(slider->GetWidget(), Qt::Key_End);
            SettleStack();
            if (!host->GetPlugin()->IsEnabled()) continue;
            const QColor filtered = ViewColour(window);
            KeepAs(window, QString::fromStdString(name));
            CvnPaletteDialog* palette = OpenedPalette(window);
            ASSERT_NE(palette, nullptr);
            const QRect swatch = palette->SwatchOf(name);
            ASSERT_FALSE(swatch.isEmpty()) << name;
            const QColor shown = SwatchPictureColour(*palette, swatch);
            EXPECT_LE(ColourDistance(shown, filtered), 12)
                << name << ": the swatch " << shown.name().toStdString() << ", the view " << filtered.name().toStdString();
            QTest::mouseClick(host->GetButton(OndixCorvane::IDC_ENABLE), Qt::LeftButton);
            SettleStack();
        }
        PressOkCommittingTrialPanels(window);
    });
}

// A favourite kept in one session shows the picture through its panels in the palette of the
// next session, which reads it from the user's favourites.
TEST_F(FavouritesEndToEnd, AStoredFavouritesSwatchShowsThePictureThroughItsPanelsInTheNextSession)
{
    Start(QSize(200, 150), kRed);
    QColor filtered;
    InSessionDialog(*this, ID_FIX_PHOTO, [&](CCorvaneDlg& window) {
        window.resize(1100, 750);
        QApplication::processEvents();
        CvnPluginHost* hsl = HostOf(window, "PluginHSL");
        ASSERT_NE(hsl, nullptr);
        if (hsl->IsMinimized()) QTest::mouseClick(hsl->GetButton(OndixCorvane::IDC_EXPAND), Qt::LeftButton);
        const auto& faders = hsl->GetPlugin()->GetFaders();
        ASSERT_FALSE(faders.empty());
        QTest::keyClick(hsl->GetPluginWindow()->GetDlgItem(UINT(faders.begin()->second->GetSliderId()))->GetWidget(), Qt::Key_End);
        SettleStack();
        filtered = ViewColour(window);
        ASSERT_GT(ColourDistance(filtered, QColor(kRed)), 100) << "the hue turned";
        KeepAs(window, "Turned");
        PressOkCommittingTrialPanels(window);
    });
    InSessionDialog(*this, ID_FIX_PHOTO, [&](CCorvaneDlg& window) {
        window.resize(1100, 750);
        CvnPaletteDialog* palette = OpenedPalette(window);
        ASSERT_NE(palette, nullptr);
        const QRect swatch = palette->SwatchOf("Turned");
        ASSERT_FALSE(swatch.isEmpty()) << "the next session lists the favourite";
        const QColor shown = SwatchPictureColour(*palette, swatch);
        EXPECT_LE(ColourDistance(shown, filtered), 12) << "the swatch " << shown.name().toStdString() << ", kept "
                                                       << filtered.name().toStdString();
        PressOkCommittingTrialPanels(window);
    });
}
