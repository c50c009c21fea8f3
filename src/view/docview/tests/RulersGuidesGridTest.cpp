// The document view's rulers, guides, snap grid and constraint manager, shown offscreen.
#include "ViewTestSupport.h"
#include "platform/ui/tests/QtTestApp.h"
#include "platform/ui/view/MouseFlags.h"
#include "src/settings/tests/ScopedPreference.h"
#include "src/settings/Preferences.h"
#include "src/view/constrain/ConstrainMan.h"
#include "src/view/grid/SnapGrid.h"
#include "src/view/rulers/RulerMan.h"
#include "src/view/render/ViewRenderCache.h"
#include "src/view/scroll/ScrollBarCodes.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// With this unit a ruler counts document pixels, so the label over document column 100 reads
// "100".
constexpr int kPixels = 7;

// The text of the label at a ruler column, or "none".
std::string LabelAt(const CRuler& ruler, int column)
{
    const RulerTicks::Marks marks = ruler.ComputeMarks();
    // Only a label at exactly this column counts; one that is a pixel off gives "none", which
    // makes the tests below strict about placement.
    const auto found = std::find_if(marks.labels.begin(), marks.labels.end(), [&](const auto& l) { return l.at == column; });
    return found == marks.labels.end() ? "none" : found->text;
}

// The order of the members matters: the preferences are set before the view is created and reads
// them, and as members are destroyed in reverse, the view goes before its document and both go
// before the preferences.
struct RulerViewTest : ::testing::Test {
    ScopedPreference rulers{&CPreferences::GetShowRulers, &CPreferences::SetShowRulers, true};
    ScopedPreference units{&CPreferences::GetUnits, &CPreferences::SetUnits, kPixels};
    std::unique_ptr<CTavrinDoc> document = MakeViewDocument({300, 200});
    std::unique_ptr<CTavrinView> view = ShowView(*document, {500, 400});
};

} // namespace

TEST_F(RulerViewTest, RulersTakeRoomAndPutTheirLabelsOverTheDocumentAtEachZoom)
{
    ASSERT_TRUE(view->AreRulersShown());
    EXPECT_EQ(view->GetRulerMan().GetCorner(), CPoint(-1, -1));
    EXPECT_GE(view->GetViewRect().left, 25);
    CRuler& horizontal = view->GetRulerMan().GetHorizontalRuler();
    CRuler& vertical = view->GetRulerMan().GetVerticalRuler();
    for (LONG zoom : {1, 2}) {
        view->SetZoom(zoom, 1);
        view->OnScroll(SB_LEFT | (SB_TOP << 8), 0, true);
        // The distance between labels depends on the zoom: at 1:1 they stand at 0, 100 and 200, at
        // 2:1 at 0, 20 and 40. Halfway between, at 50 or 10, there is a tick at most and no label.
        const int step = zoom == 1 ? 100 : 20;
        EXPECT_EQ(LabelAt(horizontal, view->DocToView({0, 0}).x), "0") << zoom;
        EXPECT_EQ(LabelAt(horizontal, view->DocToView({step, 0}).x), std::to_string(step)) << zoom;
        EXPECT_EQ(LabelAt(horizontal, view->DocToView({2 * step, 0}).x), std::to_string(2 * step)) << zoom;
        EXPECT_EQ(LabelAt(horizontal, view->DocToView({step / 2, 0}).x), "none") << zoom;
        EXPECT_EQ(LabelAt(vertical, view->DocToView({0, step}).y), std::to_string(step)) << zoom;
        // The major tick is drawn in the ruler's ink at its column.
        const QImage shown = horizontal.grab().toImage();
        // Compares the tick's column with one two pixels to its right in the same row, so the test
        // does not depend on the ruler's actual colours.
        const int column = view->DocToView({step, 0}).x;
        EXPECT_NE(shown.pixel(column, 15), shown.pixel(column + 2, 15)) << zoom;
    }
}

TEST_F(RulerViewTest, TheOriginMovesRulersAndGridTogetherAndADoubleClickResetsIt)
{
    view->SetZoom(1, 1);
    view->OnCornerButtonDown(&view->GetRulerMan(), MK_LBUTTON, CPoint(5, 5)); // the ruler tool drags from here
    view->SetRulerOrigin(CPoint(40, 30));
    EXPECT_EQ(view->GetRulerMan().GetOrigin(), CPoint(40, 30));
    EXPECT_EQ(view->GetSnapGrid().GetOrigin(), CPoint(40, 30));
    // The labels count from the origin: document column 40 reads "0" and column 140 reads "100".
    EXPECT_EQ(LabelAt(view->GetRulerMan().GetHorizontalRuler(), view->DocToView({40, 0}).x), "0");
    EXPECT_EQ(LabelAt(view->GetRulerMan().GetHorizontalRuler(), view->DocToView({140, 0}).x), "100");
    CPoint reading(50, 50);
    view->GetRulerOriginTransform().ApplyTo(reading);
    // The transform gives the position as the rulers read it: (50, 50) less the origin (40, 30) is
    // (10, 20).
    EXPECT_EQ(reading, CPoint(10, 20));

    // The ruler manager is itself the widget in the corner, so the mouse events go straight to it.
    CRulerMan& corner = view->GetRulerMan();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), corner.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(5, 5), corner.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // Qt sends a press ahead of each double click, so both are sent here in that order.
    QApplication::sendEvent(&corner, &press);
    QApplication::sendEvent(&corner, &twice);
    EXPECT_EQ(view->GetRulerMan().GetOrigin(), CPoint(0, 0));
    EXPECT_EQ(view->GetSnapGrid().GetOrigin(), CPoint(0, 0));
}

TEST(TavrinViewGuides, GuidesShowInRedAndAreHitWithinThreeViewPixels)
{
    auto document = MakeViewDocument({300, 200});
    // GetGuides(true) holds the guides placed along x, drawn as vertical lines, and
    // GetGuides(false) those placed along y.
    document->GetGuides(true).Positions() = {50};
    document->GetGuides(false).Positions() = {120};
    auto view = ShowView(*document, {700, 500});
    view->SetZoom(2, 1);
    view->InvalidateAll();
    const QImage shown = view->grab().toImage();
    const CPoint onGuide = view->DocToView({50, 10});
    EXPECT_EQ(shown.pixel(onGuide.x, onGuide.y) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shown.pixel(onGuide.x + 2, onGuide.y) & 0xFFFFFF, 0xFFFFFFu);

    // The reach is measured in view pixels, whatever the zoom: three pixels away still hits, four
    // gives index -1. At this zoom of 2:1, three view pixels are one and a half document pixels.
    const CTavrinView::GuideHit hit = view->HitTestGuide(onGuide + CSize(3, 0));
    EXPECT_EQ(hit.guides, &document->GetGuides(true));
    EXPECT_EQ(hit.index, 0);
    EXPECT_EQ(view->HitTestGuide(onGuide + CSize(4, 0)).index, -1);
    // (200, 120) is far from the guide at x 50, so the answer must be the horizontal guide at y
    // 120.
    EXPECT_EQ(view->HitTestGuide(view->DocToView({200, 120})).guides, &document->GetGuides(false));
    view->ShowGuides(false);
    // A hidden guide cannot be hit, even with the pointer exactly on it.
    EXPECT_EQ(view->HitTestGuide(onGuide).index, -1);

    // Redrawing one guide invalidates its line, one pixel around it, and nothing else.
    view->GetRenderCache()->ValidateAll();
    view->InvalidateGuide(document->GetGuides(true), 0);
    const CRect invalid = view->GetRenderCache()->GetInvalidBounds();
    EXPECT_TRUE(invalid.PtInRect(view->DocToView({50, 100})));
    // Document column 60 is 20 view pixels from the guide at 50, well outside the line and its
    // border.
    EXPECT_FALSE(invalid.PtInRect(view->DocToView({60, 100})));
}

TEST(TavrinViewGrid, TheShownGridDrawsAndItsLinesAreSnapTargetsInViewPixels)
{
    ScopedPreference units(&CPreferences::GetUnits, &CPreferences::SetUnits, kPixels);
    // Lines every 40 document pixels: column 80 is the second line after the origin, while row 13
    // lies between two horizontal lines and cannot colour the pixels tested.
    ScopedPreference spacingX(&CPreferences::GetSnapgridSpacingX, &CPreferences::SetSnapgridSpacingX, 40.0f);
    ScopedPreference spacingY(&CPreferences::GetSnapgridSpacingY, &CPreferences::SetSnapgridSpacingY, 40.0f);
    auto document = MakeViewDocument({300, 200});
    auto view = ShowView(*document, {700, 500});
    view->SetZoom(2, 1);
    view->ShowGrid(true);
    // Takes the document's edges out of the targets, so that the answers below come from the grid.
    view->SetSnapToEdges(false);
    const QImage shown = view->grab().toImage();
    const CPoint onLine = view->DocToView({80, 13});
    EXPECT_EQ(shown.pixel(onLine.x, onLine.y) & 0xFFFFFF, 0x0000FFu) << "the grid's colour reference 0xFF0000 is blue";
    EXPECT_EQ(shown.pixel(onLine.x + 3, onLine.y) & 0xFFFFFF, 0xFFFFFFu);

    CConstrainMan& constraints = view->GetConstrainMan();
    int five = 85, six = 86;
    EXPECT_EQ(constraints.SnapCoordinate(false, five, false), -10);
    EXPECT_EQ(five, 80);
    EXPECT_EQ(constraints.SnapCoordinate(false, six, false), -12);
    EXPECT_EQ(six, 86);
    view->ShowGrid(false);
    int hidden = 85;
    // A hidden grid offers no targets at all, so the answer is kNothing rather than a distance.
    EXPECT_EQ(constraints.SnapCoordinate(false, hidden, false), CConstrainMan::kNothing);
}
