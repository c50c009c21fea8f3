// The document view's rulers, snap grid, one-pixel grid, guides and constraint manager.
#include "src/view/docview/TavrinView.h"

#include "platform/ui/CommandMenu.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/settings/Preferences.h"
#include "src/util/units/UnitTable.h"
#include "src/view/grid/SnapGrid.h"
#include "src/view/rulers/RulerGeometry.h"
#include "src/view/rulers/RulerMan.h"
#include "src/view/rulers/RulerTileModel.h"
#include "src/view/toolbase/RulerDrag.h"
#include "src/view/toolbase/ToolManager.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <vector>

namespace {

constexpr int kPixelUnit = 7;
constexpr int kPercentUnit = 22;
constexpr float kDefaultGridSpacing = 10;
constexpr double kGuideTolerance = 3; // view pixels

// The rulers' unit menu: the View menu's unit commands, each with the unit it chooses.
struct RulerUnitCommand {
    UINT command;
    int unit;
};
// The rows appear in the menu in this order.
constexpr RulerUnitCommand kRulerUnitCommands[] = {
    {12385, kPixelUnit}, {12386, 1}, {12387, 0}, {12388, 3}, {12389, kPercentUnit}};

int ScreenUnitsPerInch(const QWidget& widget)
{
    const QScreen* screen = widget.screen();
    return screen ? int(std::lround(screen->logicalDotsPerInchX())) : 96;
}

// The preference spacing, read in the unit, in document pixels.
float GridSpacingInPixels(float spacing, int unit, double resolution, int canvasExtent)
{
    // An invalid preference becomes 10 of the chosen unit, not 10 pixels.
    if (!CSnapGridSlice::IsValidSpacing(spacing)) spacing = kDefaultGridSpacing;
    if (unit == kPixelUnit) return spacing;
    // A spacing of 10 percent on a canvas 800 pixels wide gives 80 pixels.
    if (unit == kPercentUnit) return float(canvasExtent * spacing / 100);
    const double perInch = GetUnitFactor(unit);
    // The factor is the number of units in an inch. At 300 pixels per inch, 1 unit of which 2.54
    // make an inch gives about 118.1 pixels. A unit without a positive factor leaves the spacing
    // as it is.
    return perInch > 0 ? float(resolution * spacing / perInch) : spacing;
}

} // namespace

bool CTavrinView::IsPixelGridShown() const { return m_pixelGrid->IsShown(); }

void CTavrinView::SetPixelGridShown(bool on)
{
    if (on == m_pixelGrid->IsShown()) return;
    m_pixelGrid->SetShown(on);
    InvalidateAll();
}

bool CTavrinView::IsGridShown() const { return m_snapGrid->IsShown(); }

void CTavrinView::ShowGrid(bool show)
{
    if (show == m_snapGrid->IsShown()) return;
    m_snapGrid->SetShown(show);
    InvalidateAll();
}

bool CTavrinView::AreRulersShown() const { return m_rulerMan->AreRulersShown(); }

void CTavrinView::ShowRulers(bool show)
{
    if (show == AreRulersShown()) return;
    // The manager switches first, so that the layout below is worked out with the rulers' new
    // state.
    m_rulerMan->ShowRulers(show);
    // The rulers take room from the document's area.
    UpdateLayout(GetDocumentPlacement().TopLeft(), true);
    InvalidateAll();
}

// Brings the rulers, the snap grid and the view's own unit settings to one unit. Call it again
// when the document's size or resolution or the grid preferences change, since the values derived
// from them are computed here.
void CTavrinView::SetRulerUnits(int unit)
{
    const CTavrinDoc* document = GetDocument();
    const CSize canvas = document ? document->GetSize() : CSize();
    if (document) SetPercentReference(canvas.cx, canvas.cy);
    m_rulerMan->SetUnits(unit, unit);
    // Pixels are measured against the screen, other units against the document. On a 96 dpi
    // screen, a document of 300 pixels per inch gives 96 for pixels and 300 for inches.
    const double resolution = unit == kPixelUnit || !document ? ScreenUnitsPerInch(*this) : document->GetResolution();
    SetUnitsPerInch(resolution);
    // The rulers take a whole number, so 299.7 becomes 300, while the grid spacing below uses the
    // exact value.
    m_rulerMan->SetResolution(int(std::lround(resolution)));
    const CPreferences& preferences = GetPreferences();
    m_snapGrid->SetSpacing(GridSpacingInPixels(preferences.GetSnapgridSpacingX(), unit, resolution, canvas.cx),
                           GridSpacingInPixels(preferences.GetSnapgridSpacingY(), unit, resolution, canvas.cy));
    m_snapGrid->SetSubdivisions(preferences.GetSnapgridSubdivisionsX(), preferences.GetSnapgridSubdivisionsY());
    SetCurrentUnit(unit);
    SetSecondaryUnit(unit);
    if (m_snapGrid->IsShown()) InvalidateAll();
}

void CTavrinView::SetRulerOrigin(CPoint origin)
{
    if (origin == m_rulerMan->GetOrigin()) return;
    m_rulerMan->SetOrigin(origin);
    // Rulers and grid share one origin and must move together, or snapping would no longer agree
    // with the ruler marks.
    m_snapGrid->SetOrigin(origin);
    if (m_snapGrid->IsShown()) InvalidateAll();
}

O2DLtGeneral CTavrinView::GetRulerOriginTransform() const
{
    // Turns document coordinates into ruler readings: with the origin at (100, 50), the point
    // (120, 80) reads (20, 30).
    const CPoint origin = m_rulerMan->GetOrigin();
    return O2DLtTranslate(-origin.x, -origin.y);
}

void CTavrinView::UpdateRulerTransforms() { m_rulerMan->SetTransforms(GetDocToViewTransform(), GetViewToDocTransform()); }

CTavrinView::GuideHit CTavrinView::HitTestGuide(CPoint viewPoint) const
{
    CTavrinDoc* document = GetDocument();
    // Hidden guides cannot be hit.
    if (!document || !m_guidesShown) return {};
    O2DDblPoint point(viewPoint);
    GetViewToDocTransform().ApplyTo(point);
    // The tolerance is fixed on screen and so varies in the document: 1.5 document pixels at 200%
    // zoom, 6 at 50%.
    const double tolerance = GetViewToDocTransform().ApplyToLength(kGuideTolerance);
    // Vertical guides are tried first, so they win where two guides cross. The hit points into the
    // document's own guides, and its index holds only until they change.
    for (bool vertical : {true, false}) {
        CGuides& guides = document->GetGuides(vertical);
        if (const int index = guides.HitTest(point, tolerance); index >= 0) return {&guides, index};
    }
    return {};
}

void CTavrinView::InvalidateGuide(const CGuides& guides, int index)
{
    CTavrinDoc* document = GetDocument();
    if (!document || index < 0 || index >= guides.GetCount()) return;
    O2DDblPoint start, end;
    guides.GetGuideLine(index, start, end);
    // Rounding outwards and adding a pixel on each side covers the whole drawn line. A guide at x
    // = 100.4 from y = 0 to 600 gives 100 to 101 across, then 99 to 102, and -1 to 601 down.
    CRect rect(LONG(std::floor(std::min(start.x, end.x))), LONG(std::floor(std::min(start.y, end.y))),
               LONG(std::ceil(std::max(start.x, end.x))), LONG(std::ceil(std::max(start.y, end.y))));
    rect.InflateRect(1, 1);
    CDocumentRect hint(&rect);
    hint.m_updateNow = false;
    document->BeginEdit();
    // The guide shows in each view of the document, so the hint goes to all of them; the null
    // sender leaves none out.
    document->UpdateAllViews(nullptr, Hint::PixelsChanged, &hint);
    document->EndEdit();
}

// --- The rulers' presses ---

void CTavrinView::OnRulerMouseMove(CRuler*, UINT, CPoint) { UpdateCursor(kPrompt); }

// The ruler tool drags the origin out of the corner box and guides out of the rulers; it
// ends those drags through SetRulerOrigin and the guides' undo record.
IRulerDrag* CTavrinView::RulerTool() const
{
    CToolManager& tools = CToolManager::Instance();
    // Presses on the rulers of a view the tools do not work in start no drag; callers must expect
    // null.
    if (tools.GetCurrentView() != this) return nullptr;
    return dynamic_cast<IRulerDrag*>(tools.GetTool(CToolManager::kRulerTool));
}

void CTavrinView::OnCornerButtonDown(CRulerMan*, UINT flags, CPoint point)
{
    // The rulers report screen points, while the tool works in this view's coordinates.
    if (IRulerDrag* tool = RulerTool()) tool->BeginOriginDrag(flags, ScreenToClientPoint(point));
}

void CTavrinView::OnRulerButtonDown(CRuler* ruler, UINT flags, CPoint point)
{
    IRulerDrag* tool = RulerTool();
    if (!tool || !ruler) return;
    const bool alt = QGuiApplication::keyboardModifiers() & Qt::AltModifier;
    // A ruler makes guides of its own direction and Alt swaps it: the horizontal ruler gives a
    // horizontal guide, or a vertical one with Alt.
    tool->BeginNewGuide(ruler->IsVertical() != alt, flags, ScreenToClientPoint(point));
}

CPoint CTavrinView::ScreenToClientPoint(CPoint screen) const
{
    const QPoint local = mapFromGlobal(QPoint(screen.x, screen.y));
    return CPoint(local.x(), local.y());
}

void CTavrinView::OnCornerDoubleClick(CRulerMan* manager, UINT, CPoint)
{
    SetRulerOrigin(CPoint(0, 0));
    // SetRulerOrigin returns early when the origin is already zero, so the corner is moved back
    // separately.
    if (manager) manager->MoveCorner(CPoint(0, 0));
}

void CTavrinView::OnRulerDoubleClick(CRuler*, UINT, CPoint) {}

// The unit menu runs the View menu's unit commands through the main window.
void CTavrinView::OnRulerRightButtonDown(CRuler*, UINT, CPoint point)
{
    std::vector<MenuItemDef> items;
    // The labels come from the unit table, so a new row needs only its command and unit.
    for (const RulerUnitCommand& row : kRulerUnitCommands) items.push_back(MenuItemDef::Command(row.command, GetUnitName(row.unit)));
    TrackCommandMenu(items, this, QPoint(point.x, point.y));
}
