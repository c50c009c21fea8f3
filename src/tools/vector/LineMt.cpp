/*
 * Turns a drag into a straight line of a given weight, kept as two end points in document units.
 * OnBeginTrack fixes the start and the origin of the angle constraint, and Track moves the end.
 * DrawFeedback and EndTrack both get the outline from GetLineOutline, so the preview and the
 * placed item agree. On release the line is either painted by the installed paint command or
 * placed as a closed four-cornered curve.
 */
#include "src/tools/vector/LineMt.h"

#include "src/tools/vector/PathBarCts.h"
#include "src/tools/vector/ShapePaintCommands.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/ui/view/DC.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/vector/PathItem.h"
#include "src/settings/SettingsStrings.h"
#include "src/tools/vector/VectorToolStrings.h"
#include "src/view/constrain/ConstrainMan.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

#include <cmath>

namespace {
constexpr int kLineUnits = 32;
constexpr UINT kIdsLineSection = 306; // "Preferences\\Line", of the settings' module
constexpr int kAngleStep = 1500;      // 15 degrees in hundredths
constexpr int kReferenceDistance = 1000;
constexpr int kDefaultWeight = 10;
} // namespace

CLineMt::CLineMt(int commandId) : CShapeMt(commandId) {}

std::unique_ptr<CToolPreset> CLineMt::CreatePreset() const
{
    auto preset = std::make_unique<CLineToolPreset>();
    FillShapePreset(*preset);
    preset->m_weight = m_weight;
    return preset;
}

void CLineMt::ApplyPreset(const CToolPreset& preset)
{
    const auto* line = dynamic_cast<const CLineToolPreset*>(&preset);
    // A preset of another type is ignored whole, shape settings included.
    if (!line) return;
    TakeShapePreset(*line);
    SetWeight(line->m_weight);
}

// Offsets both ends by half the weight at right angles to the line. From (0,0) to (320,0) with
// weight 10, w is 10 * 32 - 1 = 319, ox is 0 and oy is trunc(-159.5) = -159, giving the corners
// (0,159), (320,159), (320,-159) and (0,-159).
std::optional<O2DArrayPoint> CLineMt::GetLineOutline(CPoint start, CPoint end, int weight)
{
    const double dx = double(start.x) - end.x, dy = double(start.y) - end.y;
    const double length = std::hypot(dx, dy);
    // Ends that snapping brought together give no direction: there is no line.
    if (length == 0) return std::nullopt;
    const double w = double(weight) * kLineUnits - 1;
    const LONG ox = LONG(std::trunc(w * dy / length * 0.5));
    const LONG oy = LONG(std::trunc(w * dx / length * 0.5));
    return O2DArrayPoint{{start.x + ox, start.y - oy}, {end.x + ox, end.y - oy}, {end.x - ox, end.y + oy},
                         {start.x - ox, start.y + oy}};
}

void CLineMt::OnBeginTrack()
{
    const CTavrinView* view = GetActiveView();
    if (!view || GetMode() != kModeDrawing) return;
    CPoint start = view->ViewToDoc(GetStartPoint());
    view->GetConstrainMan().SnapPoint(start, false);
    // Set after snapping, so angles are measured from the snapped start, against a horizontal
    // through it.
    view->GetConstrainMan().SetAngleConstraint(start + CSize(kReferenceDistance, 0), start, 0, kAngleStep);
    // Document pixels become document units, 32 to a pixel. Equal ends keep DrawFeedback from
    // drawing until the first move.
    m_start = m_end = CPoint(start.x * kLineUnits, start.y * kLineUnits);
}

void CLineMt::Track(UINT flags)
{
    const CTavrinView* view = GetActiveView();
    if (!view || GetMode() != kModeDrawing) return;
    CPoint end = view->ViewToDoc(GetCurrentPoint());
    view->GetConstrainMan().SnapPoint(end, false);
    // Runs after the snap, so the constraint works on the snapped point.
    m_angle = view->GetConstrainMan().ConstrainAngle(end, flags);
    m_end = CPoint(end.x * kLineUnits, end.y * kLineUnits);
}

void CLineMt::EndTrack(UINT flags)
{
    // A click without movement, judged in view pixels, leaves the document alone.
    if (GetMode() != kModeDrawing || GetStartPoint() == GetCurrentPoint()) return;
    Track(flags);
    CTavrinView* view = GetActiveView();
    CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    // Built before the mode is looked at, since a missing outline also stops the painting of a
    // line whose ends snapped together.
    const std::optional<O2DArrayPoint> outline = GetLineOutline(m_start, m_end, m_weight);
    if (!document || !outline) return;
    if (Settings().mode == kFillBitmaps) {
        const ShapePaintCommands& commands = GetShapePaintCommands();
        // With no paint command installed this mode changes nothing; it does not fall back to a
        // curve item.
        if (commands.line)
            RunPaintCommand(*document, commands.line(m_start, m_end, m_weight, Settings().antialiased != 0,
                                                     Settings().opacity, Settings().blendMode));
        return;
    }
    auto curve = std::make_unique<O2DCurve>();
    curve->StartCurve((*outline)[0]);
    for (size_t i = 1; i < outline->size(); ++i) curve->AddLine((*outline)[i]);
    // Three lines join the four corners; the close adds the fourth side.
    curve->AddClose();
    PlaceItem(*document, std::make_unique<CCurveItem>(std::move(curve)));
}

bool CLineMt::GetCursor(Qt::CursorShape& cursor)
{
    cursor = GetMode() == kModeCannotAct ? Qt::ForbiddenCursor : Qt::CrossCursor;
    return true;
}

void CLineMt::DrawFeedback(CDC* dc)
{
    const CTavrinView* view = GetActiveView();
    if (!view || !dc || !IsTracking() || m_start == m_end) return;
    std::optional<O2DArrayPoint> outline = GetLineOutline(m_start, m_end, m_weight);
    if (!outline) return;
    const O2DLtGeneral toView = view->GetDocUnitsToViewTransform();
    // The outline is this call's own, so m_start and m_end stay in document units.
    for (CPoint& p : *outline) toView.ApplyTo(p);
    DrawXorPolyline(dc, *outline, true);
}

std::string CLineMt::GetDefaultKey() const { return OCResString(kIdsLineSection, SettingsStrings::Module()).str(); }

void CLineMt::SaveConfiguration(std::string_view section)
{
    CShapeMt::SaveConfiguration(section);
    if (OCRegistry* registry = OCAppRegistry::UserRegistry())
        registry->Set(section, OCResString(VectorToolStrings::WeightValue, VectorToolStrings::Module()).str(),
                      DWORD(m_weight));
}

void CLineMt::LoadConfiguration(std::string_view section)
{
    CShapeMt::LoadConfiguration(section);
    const OCRegistry* registry = OCAppRegistry::UserRegistry();
    const std::string name = OCResString(VectorToolStrings::WeightValue, VectorToolStrings::Module()).str();
    // The weight is 10 without a registry or a stored value; SetWeight pulls a stored 5000 down to
    // 1000.
    SetWeight(registry ? registry->GetInt(section, name, kDefaultWeight) : kDefaultWeight);
}

void CLineMt::FillContextToolbar()
{
    AddModeControls(true);
    AddContextControl(0);
    AddContextControl(int(CLineCt::kLineWidth));
}
