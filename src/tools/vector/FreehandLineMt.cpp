/*
 * Gathers the mouse path of a drag as points in document units and, on release, fits a curve to
 * them and hands it to the shape tool base as an item. OnBeginTrack seeds m_trail with the press
 * point, Track extends it, and EndTrack closes, fits and places it. Without a view at the press
 * the trail stays empty, and an empty trail makes the later steps do nothing.
 */
#include "src/tools/vector/FreehandLineMt.h"

#include "src/tools/vector/PathBarCts.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/geom2d/O2DGeometry.h"
#include "platform/ui/view/DC.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/vector/PathItem.h"
#include "src/settings/SettingsStrings.h"
#include "src/tools/vector/VectorToolStrings.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

#include <algorithm>

namespace {
constexpr UINT kIdsFreehandSection = 777; // "Preferences\\FreehandLine", of the settings' module
constexpr int kCloseBox = 6;              // view pixels around the press point
constexpr int kCornerAngle = 90;
constexpr int kMaxSegments = 1000;

// PtInRect leaves out the right and bottom edges, so a press at x = 100 gives 97 to 103 and
// accepts 97 to 102.
CRect CloseBox(CPoint centre)
{
    return CRect(centre.x - kCloseBox / 2, centre.y - kCloseBox / 2, centre.x + kCloseBox / 2, centre.y + kCloseBox / 2);
}
} // namespace

CFreehandLineMt::CFreehandLineMt(int commandId) : CShapeMt(commandId) {}

std::unique_ptr<CToolPreset> CFreehandLineMt::CreatePreset() const
{
    auto preset = std::make_unique<CFreehandLineToolPreset>();
    preset->m_smoothness = m_smoothness;
    preset->m_mode = GetSettings().mode;
    preset->m_combineMode = static_cast<unsigned long>(GetSettings().combineMode);
    return preset;
}

void CFreehandLineMt::ApplyPreset(const CToolPreset& preset)
{
    const auto* line = dynamic_cast<const CFreehandLineToolPreset*>(&preset);
    if (!line) return;
    SetSmoothness(line->m_smoothness);
    Settings().mode = line->m_mode;
    Settings().combineMode = int(line->m_combineMode);
}

int CFreehandLineMt::FittingTolerance(int size, int smoothness)
{
    // Smoothness 100 allows 2% of the size: 3200 * 100 * 2 / 10000 = 64 units. Integer division
    // drops the rest, so a size of 40 gives 0.
    return (size * smoothness * 2) / 100 / 100;
}

std::unique_ptr<O2DCurve> CFreehandLineMt::FitTrail(O2DArrayPoint& trail, bool closed) const
{
    // Clean writes over its own input and returns the new count, so the caller's trail is
    // shortened in place, before its box sets the tolerance.
    trail.resize(size_t(O2DGeometry::Clean(trail.data(), trail.data(), int(trail.size()), -1, 1, nullptr)));
    const CRect box = trail.GetBBox();
    const int tolerance = FittingTolerance(std::max(box.Width(), box.Height()), m_smoothness);
    auto curve = std::make_unique<O2DCurve>();
    if (!O2DGeometry::FitCurve(*curve, trail, closed, tolerance, 0, kCornerAngle, -1, 1, kMaxSegments, nullptr, nullptr))
        return nullptr;
    return curve;
}

void CFreehandLineMt::OnBeginTrack()
{
    m_trail.clear();
    const CTavrinView* view = GetActiveView();
    if (!view) return;
    CPoint start = GetStartPoint();
    view->GetViewToDocUnitsTransform().ApplyTo(start);
    m_trail.push_back(start);
}

void CFreehandLineMt::Track(UINT)
{
    const CTavrinView* view = GetActiveView();
    if (!view || m_trail.empty()) return;
    CPoint current = GetCurrentPoint();
    view->GetViewToDocUnitsTransform().ApplyTo(current);
    // Moves that land on the same document unit add no duplicate point.
    if (current != m_trail.back()) m_trail.push_back(current);
}

void CFreehandLineMt::EndTrack(UINT flags)
{
    // Takes in the release point before the trail is measured.
    Track(flags);
    CTavrinView* view = GetActiveView();
    CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    const CRect box = m_trail.GetBBox();
    // A trail at most one unit in both directions counts as a click; one 5 wide and 0 high is
    // still drawn.
    if (!document || m_trail.empty() || (box.Width() <= 1 && box.Height() <= 1)) return;
    // Tested in view pixels, so the closing distance does not depend on the zoom.
    const bool closed = CloseBox(GetStartPoint()).PtInRect(GetCurrentPoint());
    // The last point becomes exactly the first, so the trail handed to the fit ends where it
    // began.
    if (closed) m_trail.back() = m_trail.front();
    if (std::unique_ptr<O2DCurve> curve = FitTrail(m_trail, closed))
        PlaceAndSelectItem(*document, std::make_unique<CCurveItem>(std::move(curve)));
    m_trail.clear();
}

void CFreehandLineMt::OnEndTrack() { m_trail.clear(); }

void CFreehandLineMt::DrawFeedback(CDC* dc)
{
    const CTavrinView* view = GetActiveView();
    if (!view || !dc || !IsTracking() || m_trail.empty()) return;
    // Works on a copy, since m_trail has to stay in document units for the fit.
    O2DArrayPoint points = m_trail;
    const O2DLtGeneral toView = view->GetDocUnitsToViewTransform();
    for (CPoint& p : points) toView.ApplyTo(p);
    DrawXorPolyline(dc, points, false);
}

std::string CFreehandLineMt::GetDefaultKey() const
{
    return OCResString(kIdsFreehandSection, SettingsStrings::Module()).str();
}

void CFreehandLineMt::SaveConfiguration(std::string_view section)
{
    CShapeMt::SaveConfiguration(section);
    if (OCRegistry* registry = OCAppRegistry::UserRegistry())
        registry->Set(section, OCResString(VectorToolStrings::SmoothnessValue, VectorToolStrings::Module()).str(),
                      DWORD(m_smoothness));
}

void CFreehandLineMt::LoadConfiguration(std::string_view section)
{
    CShapeMt::LoadConfiguration(section);
    // The freehand tool has no pixel mode.
    if (Settings().mode == 2) Settings().mode = 0;
    const OCRegistry* registry = OCAppRegistry::UserRegistry();
    const std::string name = OCResString(VectorToolStrings::SmoothnessValue, VectorToolStrings::Module()).str();
    // A missing value gives 0, which makes the fitting tolerance 0; a stored one is clamped to 0
    // to 100.
    SetSmoothness(registry ? registry->GetInt(section, name, 0) : 0);
}

void CFreehandLineMt::FillContextToolbar() { AddContextControl(int(CFreehandToolCt::kSmoothness)); }
