// The tool panels in the session dialog's column, offscreen: each tool's panel
// under its header while its mode runs, Accept and Cancel, and the spot and
// red-eye panels working against the session and the image view.
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/workspace/tests/BuiltDialog.h"
#include "src/corvane/engine/CorvaneCommandIds.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/tests/Pictures.h"
#include "src/corvane/panels/RegisterCorvanePanels.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/CropDialog.h"
#include "src/corvane/workspace/CropGeometry.h"
#include "src/corvane/workspace/CropToolDialog.h"
#include "src/corvane/workspace/CvnControlDialog.h"
#include "src/corvane/workspace/RedEyeDialog.h"
#include "src/corvane/workspace/SpotDialog.h"
#include "src/corvane/workspace/ToolColumn.h"
#include "src/corvane/workspace/ToolsAndViews.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

// A session over one picture of 200 x 150 with its dialog built and shown.
struct ColumnSession {
  // Declared before the dialog, so that it is destroyed after the dialog built on it.
  Corvane session{nullptr};
  std::unique_ptr<CCorvaneDlg> dialog;

  // The order matters: the picture is added and the session initialised, then the panels and
  // templates are registered, and only then is the dialog created from its template and shown.
  explicit ColumnSession(DWORD colour = 0xFF808080) {
    session.AddImage(::Picture(200, 150, colour), nullptr);
    session.PostInit(false);
    RegisterCorvanePanels();
    CCorvaneDlg::InstallTemplates();
    dialog =
        std::make_unique<CCorvaneDlg>(session, IDD_CORVANE_DIALOG, nullptr);
    BuildShown(*dialog);
  }
  CCorvaneScrollView &View() const { return *dialog->GetView(); }
  ToolColumn &Tools() const { return *dialog->GetToolColumn(); }
  // The click runs its handlers before it returns, so the mode can be checked straight after. A
  // disabled button would ignore it.
  void Press(int id) const {
    dialog->GetToolsAndViews()->GetButton(id)->click();
  }
  // Whether the image's own undo stack (below any tool session's) holds a
  // record.
  bool ImageRecorded() const { return session.GetUndo().front()->CanUndo(); }
  bool OkEnabled() const {
    return dialog->GetDlgItem(IDOK)->GetWidget()->isEnabled();
  }
  const Spot &Spots() const { return session.GetCurrentResource()->GetSpot(); }
  const RedEyeReduction &RedEyes() const {
    return session.GetCurrentResource()->GetRedEyeReduction();
  }
  // A click on an image pixel through the view.
  void Click(CPoint image) const {
    // Rendering the view first brings its layout and painting up to date, so that the image pixel
    // is mapped to the place where it is really shown.
    View().grab();
    const CPoint at = View().GetPointFromPixel(image);
    QTest::mouseClick(&View(), Qt::LeftButton, {}, QPoint(at.x, at.y));
  }
  void Drag(CPoint fromImage, CPoint toImage) const {
    View().grab();
    // Both ends are mapped before the press, so nothing the drag changes in the view can move its
    // target.
    const CPoint from = View().GetPointFromPixel(fromImage),
                 to = View().GetPointFromPixel(toImage);
    QTest::mousePress(&View(), Qt::LeftButton, {}, QPoint(from.x, from.y));
    QTest::mouseMove(&View(), QPoint(to.x, to.y));
    QTest::mouseRelease(&View(), Qt::LeftButton, {}, QPoint(to.x, to.y));
  }
};

// A tool's button, the mode that pressing it must start and the title its panel must carry.
struct ColumnToolCase {
  int button;
  int mode;
  const char *title;
};
constexpr ColumnToolCase kColumnTools[] = {
    {ID_CRVN_CROP, Corvane::ModeCrop, "Crop and Straighten"},
    {ID_CRVN_SPOT, Corvane::ModeSpot, "Spot Repair"},
    {ID_CRVN_REDEYE, Corvane::ModeRedEye, "Red Eye"},
};

} // namespace

TEST(ToolColumn,
     EachToolShowsItsPanelUnderItsHeaderAndAcceptWithoutAChangeRecordsNothing) {
  for (const ColumnToolCase &tool : kColumnTools) {
    SCOPED_TRACE(tool.title);
    // A new session for each tool starts with an empty undo stack, which the last check of the
    // loop depends on.
    ColumnSession s;
    // Taken before the tool starts, as the reference for the column without a panel.
    const QImage before = s.dialog->GetControlDialog()->grab().toImage();
    s.Press(tool.button);
    ASSERT_EQ(s.session.GetMode(), tool.mode);
    ToolDialog *panel = s.Tools().GetActive();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetTitle(), tool.title);
    // The active panel must be the very object registered for the mode, not a second one of the
    // same kind.
    EXPECT_EQ(panel, s.Tools().GetToolDialog(tool.mode));
    EXPECT_FALSE(s.OkEnabled()) << "a tool session ends with Accept or Cancel";
    QApplication::processEvents();
    // The header and the panel lie over the stack: the column looks different,
    // and the header's title is drawn in the title colour over its band.
    const QImage during = s.dialog->GetControlDialog()->grab().toImage();
    EXPECT_NE(during, before);
    const QImage header = s.Tools().GetHeader().grab().toImage();
    // A pixel near the top edge at half the width stands for the plain band, away from the title
    // at the left.
    const QRgb band = header.pixel(header.width() / 2, 2);
    // Counts pixels in columns 4 to 79 whose grey value is more than 40 away from the band's. With
    // a band of grey 100, a pixel of 141 counts and one of 140 does not. More than ten are needed,
    // so a few stray pixels do not pass for a title.
    int titled = 0;
    for (int y = 0; y < header.height(); ++y)
      for (int x = 4; x < 80; ++x)
        titled += header.pixel(x, y) != band &&
                  qAbs(qGray(header.pixel(x, y)) - qGray(band)) > 40;
    EXPECT_GT(titled, 10) << "the tool's name is drawn";
    EXPECT_TRUE(panel->AcceptButton()->isVisible());

    panel->AcceptButton()->click();
    EXPECT_EQ(s.session.GetMode(), Corvane::ModeNone);
    // Ending a tool must return the view to the display mode it had before.
    EXPECT_EQ(s.View().GetDisplayMode(), s.View().GetLastDisplayMode());
    EXPECT_EQ(s.Tools().GetActive(), nullptr);
    EXPECT_FALSE(s.Tools().GetHeader().isVisible());
    EXPECT_TRUE(s.OkEnabled());
    EXPECT_FALSE(s.ImageRecorded()) << "nothing changed, nothing recorded";
  }
}

// Makes one change with a tool and ends it both ways. Accept must leave the change in the image's
// list and a record on the image's own undo stack; Cancel must leave the list empty and that stack
// without a record.
TEST(ToolColumn, AcceptKeepsTheToolsWorkAsOneStepAndCancelPutsTheListBack) {
  struct Case {
    int button;
    bool accept;
    size_t kept;
  };
  const Case cases[] = {
      {ID_CRVN_SPOT, true, 1},
      {ID_CRVN_SPOT, false, 0},
      {ID_CRVN_REDEYE, true, 1},
      {ID_CRVN_REDEYE, false, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.button << (c.accept ? " accepted" : " cancelled"));
    ColumnSession s;
    s.Press(c.button);
    // Through the view, which records each change in the tool session.
    if (c.button == ID_CRVN_SPOT)
      s.Click(CPoint(60, 60));
    else
      s.Drag(CPoint(10, 10), CPoint(40, 40));
    // The panel is fetched while the tool runs, since ending the tool leaves no active panel to
    // ask for its buttons.
    ToolDialog &panel = *s.Tools().GetActive();
    (c.accept ? panel.AcceptButton() : panel.CancelButton())->click();
    // Read from the current resource after the mode has ended, so it shows what the image keeps
    // and not what the tool session held.
    const size_t listed = c.button == ID_CRVN_SPOT
                              ? s.Spots().GetSpots().size()
                              : s.RedEyes().GetRects().size();
    EXPECT_EQ(listed, c.kept);
    EXPECT_EQ(s.ImageRecorded(), c.accept);
    EXPECT_EQ(s.Tools().GetActive(), nullptr);
  }
}

TEST(SpotDialog,
     TheSizeSliderRunsFromTheSmallestToTheLargestSizeAndTheTypeBoxSetsTheType) {
  ColumnSession s;
  s.Press(ID_CRVN_SPOT);
  auto &panel = static_cast<SpotDialog &>(*s.Tools().GetActive());
  const int smallest = s.session.GetMinimumSpotSize(),
            largest = s.session.GetMaximumSpotSize();
  // The literal row below, position 9 for size 10, holds only with a smallest size of 1.
  ASSERT_EQ(smallest, 1);
  // The slider starts at 0 and not at the smallest size, so a size is its position plus the
  // smallest: position 9 gives 9 + 1 = 10.
  EXPECT_EQ(panel.SizeSlider()->maximum(), largest - smallest);
  const struct {
    int position;
    int size;
  } positions[] = {
      {0, smallest}, {panel.SizeSlider()->maximum(), largest}, {9, 10}};
  for (const auto &p : positions) {
    panel.SizeSlider()->setValue(p.position);
    EXPECT_EQ(s.session.GetSpotSize(), p.size) << p.position;
    EXPECT_EQ(panel.SizeBox()->value(), p.size) << p.position;
  }
  // Clone comes first and heal second, so the box is shown to switch the type in both directions.
  const struct {
    int entry;
    SpotType type;
  } entries[] = {{1, SpotClone}, {0, SpotHeal}};
  for (const auto &e : entries) {
    panel.TypeBox()->setCurrentIndex(e.entry);
    // Setting the index in code does not send activated, which Qt keeps for a choice by the user,
    // so the test sends it itself.
    emit panel.TypeBox()->activated(e.entry);
    EXPECT_EQ(s.session.GetSpotType(), e.type);
  }
}

TEST(SpotDialog, ASliderDragChangesTheSelectedSpotAsOneStepAndDeleteRemovesIt) {
  ColumnSession s;
  s.Press(ID_CRVN_SPOT);
  auto &panel = static_cast<SpotDialog &>(*s.Tools().GetActive());
  EXPECT_FALSE(panel.DeleteButton()->isEnabled());
  s.Click(CPoint(60, 60));
  ASSERT_EQ(s.Spots().GetSpots().size(), 1u);
  const int placed = s.Spots().GetSpots()[0].radius;
  // Placing a spot also selects it, which is why the panel shows its size and Delete becomes
  // available.
  EXPECT_EQ(panel.SizeBox()->value(), placed)
      << "the panel shows the selected spot";
  EXPECT_TRUE(panel.DeleteButton()->isEnabled());

  // Three quick moves without a pause between them stand for one drag, and must end up as a single
  // undo step.
  for (const int position : {20, 25, 30})
    panel.SizeSlider()->setValue(position);
  QTest::qWait(250); // the slider rests: the change ends
  ASSERT_EQ(s.Spots().GetSpots().size(), 1u);
  // The last position counts: 30 plus the smallest size of 1.
  EXPECT_EQ(s.Spots().GetSpots()[0].radius, 31);
  s.session.Undo();
  ASSERT_EQ(s.Spots().GetSpots().size(), 1u);
  EXPECT_EQ(s.Spots().GetSpots()[0].radius, placed)
      << "one undo takes the whole drag back";
  // Puts the resized spot back, so the deletion below starts from the state after the drag and
  // adds its own step.
  s.session.Redo();

  panel.DeleteButton()->click();
  EXPECT_TRUE(s.Spots().GetSpots().empty());
  EXPECT_FALSE(panel.DeleteButton()->isEnabled());
  s.session.Undo();
  EXPECT_EQ(s.Spots().GetSpots().size(), 1u);
}

// Rectangles are added straight to the session here, since the subject is selection, deletion and
// reset rather than drawing them. Delete must be available just while a rectangle is selected, and
// a reset must be undone as a whole.
TEST(
    RedEyeDialog,
    DeleteFollowsTheSelectionAndTheHeadersResetRemovesEveryRectangleAsOneStep) {
  ColumnSession s;
  s.Press(ID_CRVN_REDEYE);
  auto &panel = static_cast<RedEyeDialog &>(*s.Tools().GetActive());
  EXPECT_FALSE(panel.DeleteButton()->isEnabled());
  s.session.AddRedEyeRect(CRect(10, 10, 40, 40), false);
  s.session.AddRedEyeRect(CRect(100, 10, 130, 40), false);
  // A click inside the second selects it.
  s.Click(CPoint(115, 25));
  EXPECT_TRUE(panel.DeleteButton()->isEnabled());
  panel.DeleteButton()->click();
  // Only the selected second rectangle goes. Nothing is selected afterwards, so Delete is disabled
  // again although one rectangle is left.
  EXPECT_EQ(s.RedEyes().GetRects(), std::vector<CRect>{CRect(10, 10, 40, 40)});
  EXPECT_FALSE(panel.DeleteButton()->isEnabled());

  // With this one the list holds two again, so the undo after the reset has to restore more than a
  // single rectangle.
  s.session.AddRedEyeRect(CRect(60, 60, 90, 90), false);
  s.Tools().GetHeader().ResetButton()->click();
  EXPECT_TRUE(s.RedEyes().GetRects().empty());
  s.session.Undo();
  EXPECT_EQ(s.RedEyes().GetRects().size(), 2u) << "one undo brings both back";
}

namespace {

// Red must lead both other channels by more than 60. A pixel of 224, 32, 32 passes because 224 is
// above 92, while a neutral grey fails however bright it is.
bool Reddish(QRgb c) { return qRed(c) > qGreen(c) + 60 && qRed(c) > qBlue(c) + 60; }

// The first row of the view whose pixel in the column is of the red picture; -1 for none.
int TopOfPicture(const QImage& drawn, int x) {
  // Scans downwards, so the first match is the upper edge of the picture in that column.
  for (int y = 0; y < drawn.height(); ++y)
    if (Reddish(drawn.pixel(x, y))) return y;
  return -1;
}

} // namespace

TEST(ToolColumn, AStraightenAngleTurnsThePictureInTheViewAndTheCropStaysInsideIt) {
  // The crop tool's geometry, as the workspace installs it.
  const std::shared_ptr<const CropConstraints> kept = CurrentCropConstraints();
  // Set before the session is built and put back at the end, because this setting is shared beyond
  // the test and would carry over into later ones.
  CurrentCropConstraints() = std::make_shared<CropGeometryConstraints>();
  // A strongly red picture can be told from the view's surroundings by colour alone.
  ColumnSession s(0xFF2020E0);
  s.Press(ID_CRVN_CROP);
  auto *tool = dynamic_cast<CropToolDialog *>(s.Tools().GetActive());
  ASSERT_NE(tool, nullptr);
  // Setting the box's value sends its change signal, which carries the angle to the session as
  // typing would.
  tool->GetCropDialog().AngleEdit()->setValue(5.0);
  QApplication::processEvents();
  // The picture's top edge, drawn turned, lies lower at one side than at the other.
  const QImage drawn = s.View().grab().toImage();
  // Finds the outermost columns that show the picture, one scan from each side. The value -1 means
  // not found yet and also keeps each loop running until its first hit.
  int left = -1, right = -1;
  for (int x = 0; x < drawn.width() && left < 0; ++x)
    if (TopOfPicture(drawn, x) >= 0) left = x;
  for (int x = drawn.width() - 1; x >= 0 && right < 0; --x)
    if (TopOfPicture(drawn, x) >= 0) right = x;
  ASSERT_GT(right - left, 40);
  const int span = right - left;
  // Samples a quarter of the span in from each side, clear of the turned corners. With a span of
  // 200 the samples are 100 columns apart, and at 5 degrees the edge differs there by about 100 x
  // 0.087, or 8.7 rows. A picture left straight would give 0.
  EXPECT_GT(std::abs(TopOfPicture(drawn, left + span / 4) - TopOfPicture(drawn, right - span / 4)), 4);
  tool->AcceptButton()->click();
  ASSERT_EQ(s.session.GetMode(), Corvane::ModeNone);
  // The crop the image keeps comes from the turned picture: no blank corner (the corner pixel
  // itself may be cut by the picture's edge).
  const LockedBitmap *cropped = s.session.GetCurrentBitmap(true);
  ASSERT_NE(cropped, nullptr);
  // A crop that fits inside the turned picture has to be narrower than the original 200 pixels.
  ASSERT_LT(cropped->Width(), 200);
  const int w = cropped->Width(), h = cropped->Height();
  // Tests a point two pixels in from each corner: with a width of 180 the last column is 179, and
  // w - 3 is 177. Pixels take four bytes with alpha in the last, so 255 there means the pixel is
  // fully covered by the picture.
  for (const CPoint inside : {CPoint(2, 2), CPoint(w - 3, 2), CPoint(2, h - 3), CPoint(w - 3, h - 3)})
    EXPECT_EQ(cropped->GetRow(inside.y)[4 * inside.x + 3], 255) << inside.x << "," << inside.y;
  // Restores the constraints that were in force before the test.
  CurrentCropConstraints() = kept;
}
