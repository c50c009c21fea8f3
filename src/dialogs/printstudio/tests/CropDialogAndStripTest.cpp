// The crop dialog as the user works it (aspect list, custom terms, a corner dragged in the
// preview, Clear, OK) and what it draws; the strip's context menu and its thumbnails after a crop.
#include "src/dialogs/printstudio/CropImageDlg.h"
#include "src/dialogs/printstudio/DocumentGalleryWnd.h"
#include "src/print/PrintLayoutDoc.h"
#include "src/print/tests/LayoutTestDocs.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QColor kRed(200, 30, 30);
// The same colour as kRed in the document's byte order: C8 is 200 red in the lowest byte, and the
// two 1E bytes are 30 green and 30 blue.
constexpr DWORD kRedPixel = 0xFF1E1EC8; // 0xAABBGGRR

// Matches the whole text, including any mnemonic mark, and returns null when no button has it; the
// tests use the result unchecked.
QPushButton* Button(QWidget& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

// setCurrentText does not emit activated, which Qt keeps for choices made by the user, so the
// signal is sent by hand.
void Choose(QComboBox& combo, const QString& text)
{
    combo.setCurrentText(text);
    combo.activated(combo.currentIndex());
}

// The texts of the next context menu; the action with the given text is triggered.
std::vector<QString> MenuTexts(const std::function<void()>& open, const QString& trigger = {})
{
    std::vector<QString> texts;
    auto* timer = new QTimer;
    // The timer is started before open() because a menu that runs its own event loop holds open()
    // until it closes. The callback fires inside that loop, and keeps trying every 5 ms until a
    // popup is there.
    QObject::connect(timer, &QTimer::timeout, [&texts, timer, trigger] {
        auto* menu = dynamic_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        // Stopped before the actions run, so a triggered handler that processes events cannot
        // enter this callback a second time.
        timer->stop();
        for (QAction* action : menu->actions()) {
            texts.push_back(action->text());
            if (action->text() == trigger) action->trigger();
        }
        // Closing the menu lets a blocked open() return; without it the test would hang.
        menu->close();
    });
    timer->start(5);
    open();
    delete timer;
    return texts;
}

} // namespace

TEST(CropImageDialog, TheUserFitsACustomRatioDragsACornerClearsAndKeepsTheCrop)
{
    auto doc = LayoutTestDocs::MakeDoc(CSize(300, 200), 96, ColourMode::RGB, kRedPixel);
    CCropImageDlg dialog(doc.get(), CRect(0, 0, 300, 200), CRect(), nullptr);
    dialog.resize(560, 470);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Crop Image");
    auto* aspect = dialog.findChild<QComboBox*>("aspect");
    auto* width = dialog.findChild<QDoubleSpinBox*>("widthTerm");
    auto* height = dialog.findChild<QDoubleSpinBox*>("heightTerm");
    ASSERT_TRUE(aspect && width && height);
    EXPECT_EQ(aspect->currentText(), "Image");
    EXPECT_FALSE(width->isEnabled());

    Choose(*aspect, "Custom");
    EXPECT_TRUE(width->isEnabled() && height->isEnabled());
    // The terms are now 1:1. The largest square in 300 x 200 is 200 wide, and centring it leaves
    // (300 - 200) / 2 = 50 on either side.
    height->setValue(1.0);
    EXPECT_EQ(dialog.GetCropRect(), CRect(50, 0, 250, 200)) << "1:1 centred";

    // The preview shades the image outside the crop and shows it inside.
    CCropImageView& view = dialog.GetView();
    const QImage drawn = view.grab().toImage();
    const auto at = [&view](CPoint p) { return view.ToView(p).toPoint(); };
    EXPECT_EQ(drawn.pixelColor(at(CPoint(150, 100))), kRed);
    EXPECT_LT(drawn.pixelColor(at(CPoint(20, 100))).lightness(), kRed.lightness()) << "darkened outside";

    // The bottom-right corner dragged up and left keeps the square.
    const QPoint from = at(CPoint(250, 200)), to = at(CPoint(200, 120));
    // The free rectangle would be 150 x 120, from (50, 0) to (200, 120). The held ratio takes the
    // smaller side, giving a square of about 120; the tolerance of 3 covers rounding between view
    // and image pixels.
    QTest::mousePress(&view, Qt::LeftButton, {}, from);
    QTest::mouseMove(&view, (from + to) / 2);
    QTest::mouseMove(&view, to);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
    const CRect dragged = dialog.GetCropRect();
    EXPECT_EQ(dragged.TopLeft(), CPoint(50, 0));
    EXPECT_EQ(dragged.Width(), dragged.Height());
    EXPECT_NEAR(dragged.Width(), 120, 3);

    Button(dialog, "Clear")->click();
    EXPECT_EQ(dialog.GetCropRect(), CRect(0, 0, 300, 200));
    EXPECT_EQ(aspect->currentText(), "Image");
    EXPECT_FALSE(width->isEnabled());
    // Clear went back to the "Image" aspect but kept the custom terms, so choosing "Custom" again
    // gives the same centred square as before.
    Choose(*aspect, "Custom");
    Button(dialog, "OK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetCropRect(), CRect(50, 0, 250, 200));
}

TEST(DocumentStrip, TheMenuOffersFillingInTheFreeLayoutOnlyAndCropsRedrawAfterHintNine)
{
    // Red in the left half, white (transparent) in the right.
    auto doc = LayoutTestDocs::MakeDoc(CSize(200, 100), 96, ColourMode::RGB, kRedPixel, CSize(100, 100));
    CPrintLayoutDoc layout;
    layout.AddSpread();
    CImageResourceObject* image = layout.AddImage(doc.get(), false);
    CDocumentGalleryWnd strip;
    strip.SetLayoutDocument(&layout);
    int crops = 0, fills = 0;
    strip.onCrop = [&crops] { ++crops; };
    strip.onFillCells = [&fills] { ++fills; };
    strip.show();
    // The middle of the strip's first item, used both for the right click and for sampling the
    // thumbnail.
    const QPoint centre(CDocumentGalleryWnd::kItemSize / 2, CDocumentGalleryWnd::kItemSize / 2);
    const auto rightClick = [&] { QTest::mouseClick(&strip, Qt::RightButton, {}, centre); };

    struct Case {
        DWORD mode;
        std::vector<QString> texts;
    };
    const Case cases[] = {{CPrintLayoutDoc::PrintLayout, {"Fill Layout with Image", "Crop Image..."}},
                          {CPrintLayoutDoc::ContactSheet, {"Crop Image..."}},
                          {CPrintLayoutDoc::SingleImage, {"Crop Image..."}}};
    // The mode is changed on the same strip between clicks, so the menu has to be built from the
    // current mode at each opening. Cropping is triggered once per mode, hence the three crops
    // counted below, while filling is never triggered.
    for (const Case& c : cases) {
        layout.m_mode = c.mode;
        EXPECT_EQ(MenuTexts(rightClick, "Crop Image..."), c.texts) << c.mode;
    }
    EXPECT_EQ(crops, 3);
    EXPECT_EQ(fills, 0);
    EXPECT_EQ(strip.GetSelectedIndex(), 0) << "the right click selects";

    // Samples ten pixels left of the item's centre. With the whole image shown that point lies in
    // the red left half; once the thumbnail holds just the white right half, it is white.
    const auto thumbnailCentre = [&] {
        const QImage drawn = strip.grab().toImage();
        return drawn.pixelColor(centre + QPoint(-10, 0));
    };
    EXPECT_EQ(thumbnailCentre(), kRed) << "the left half of the whole image";
    // Setting the crop alone must not redraw the thumbnail, so the strip is grabbed both before
    // and after the hint.
    image->SetCropRect(CRect(100, 0, 200, 100));
    EXPECT_EQ(thumbnailCentre(), kRed) << "the thumbnail is kept until the crop hint";
    strip.OnLayoutUpdate(CPrintLayoutDoc::HintCrop);
    EXPECT_EQ(thumbnailCentre(), QColor(Qt::white)) << "the cropped right half";
}
