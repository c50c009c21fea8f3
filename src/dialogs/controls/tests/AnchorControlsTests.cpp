// The anchor picker, the contour gallery and the link: the anchor a click leaves and where the
// preview goes, the gallery's cells and deleting entries.
#include "src/dialogs/controls/AnchorControls.h"
#include "src/dialogs/controls/AnchorLayout.h"
#include "src/dialogs/controls/ColourGalleryWnd.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

TEST(AnchorLayoutTest, ThePreviewIsFittedAndPlacedByTheAnchor)
{
    const CRect area = AnchorPreviewArea(CSize(122, 122)); // 100 x 100 inside
    EXPECT_EQ(area, CRect(11, 11, 111, 111));
    // The longer side gets three quarters of the area, 75 of 100. The height would be 10 x 75 /
    // 10000, less than a pixel, and is kept at 1; in the next case 37.5 is cut to 37.
    EXPECT_EQ(AnchorPreviewSize(CSize(10000, 10), area), CSize(75, 1)) << "a very wide document";
    EXPECT_EQ(AnchorPreviewSize(CSize(200, 100), area), CSize(75, 37));
    // Anchors count row by row from the top left. For 1 the free width is halved: 11 + (100 - 60)
    // / 2 = 31. For 8 the preview ends at the area's far corner: 111 - 60 = 51 and 111 - 40 = 71.
    EXPECT_EQ(AnchorPreviewOrigin(1, area, CSize(60, 40)), CPoint(31, 11)) << "top centre";
    EXPECT_EQ(AnchorPreviewOrigin(8, area, CSize(60, 40)), CPoint(51, 71)) << "bottom right";
    EXPECT_EQ(AnchorButtonRect(8, CSize(122, 122)), CRect(110, 110, 121, 121));
}

TEST(AnchorControlsTest, ClickingTheBottomRightButtonLeavesItTheOnlyOneChecked)
{
    CCanvasSizeCtrl control;
    control.Create(CRect(0, 0, 122, 122), nullptr, 5);
    EXPECT_EQ(control.GetAnchor(), 1) << "a new control starts at the top centre";
    // The point is relative to the button, which is 11 pixels wide and high, so (5, 5) is its
    // middle.
    QTest::mouseClick(&control.GetButton(8), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(control.GetAnchor(), 8);
    // Includes button 1, the anchor at the start, so the test fails if the old button stays
    // checked.
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(control.GetButton(i).GetCheck()) << i;
}

TEST(ColourGalleryTest, ColourEntriesTakeThreeSplinesAndDeletingKeepsASelection)
{
    CColourGalleryWnd gallery;
    gallery.resize(100, 100);
    // The gallery starts with colour entries, so nine splines make three entries.
    gallery.m_splines.resize(9);
    EXPECT_EQ(gallery.GetItemCount(), 3);
    // With a width of 101 column 100 is the last one and falls exactly on the ramp's end.
    const CRect ramp(0, 0, 101, 12);
    EXPECT_EQ(gallery.RampColour(0, 100, ramp), RGB(255, 255, 255)) << "the identity curve ends white";
    EXPECT_EQ(gallery.RampColour(0, 0, ramp), RGB(0, 0, 0));
    EXPECT_THROW(gallery.RampColour(3, 0, ramp), std::invalid_argument);

    // Index 2 is the last entry and no longer exists after deleting, so the selection has to move.
    gallery.SetSelectedIndex(2);
    gallery.DeleteSelected();
    EXPECT_EQ(gallery.GetItemCount(), 2);
    EXPECT_EQ(gallery.GetSelectedIndex(), 1) << "the new last entry";
    // A grey entry takes one spline, so this leaves a single entry and deleting it must clear the
    // selection.
    gallery.m_grey = true;
    gallery.m_splines.resize(1);
    gallery.SetSelectedIndex(0);
    gallery.DeleteSelected();
    EXPECT_EQ(gallery.GetItemCount(), 0);
    EXPECT_EQ(gallery.GetSelectedIndex(), -1);
}

TEST(ColourGalleryTest, RampsEndBeforeAShownScrollBar)
{
    // More grey entries than fit: the scroll bar shows and the ramps stop short of it.
    CColourGalleryWnd gallery;
    gallery.m_grey = true;
    gallery.m_splines.resize(20);
    gallery.resize(120, 60);
    // A child widget does not count as visible until its window is shown.
    gallery.show();
    ASSERT_TRUE(gallery.GetScrollBar()->isVisible());
    const int client = gallery.width() - gallery.GetScrollBar()->width();
    EXPECT_EQ(gallery.GetItemRect(0).right, client);
    const QImage drawn = gallery.grab().toImage();
    // Both samples lie slightly inside the ramp, where it is not yet pure white or black, hence
    // the tolerances.
    EXPECT_GT(qGray(drawn.pixel(client - 3, 8)), 240) << "the identity ramp ends white beside the bar";
    EXPECT_LT(qGray(drawn.pixel(2, 8)), 15);
}
