/*
 * Adapts the general brush stroke to erasing by colour. The base class runs the stroke and calls
 * PrepareBrush before each move, which copies the colours and the matching settings into the erase
 * brush. The same settings travel to and from the registry and tool presets, and are brought into
 * range whenever they are read from there. Limits and sampling are stored as list indexes, so the
 * order of the combo entries is part of the saved format.
 */
#include "src/tools/brush/BgEraserMt.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/drawingengine/viruv/BgEraseBrush.h"
#include "src/lifecycle/BackgroundPromotion.h"
#include "src/settings/RegistryKeys.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/brush/BrushToolStrings.h"
#include "src/tools/presets/BrushToolPresets.h"
#include "src/view/toolbase/ActiveView.h"

#include <algorithm>

namespace {

constexpr int kBeMaxTolerance = 255;
// Last valid index of the limits and sampling lists, which have three entries each.
constexpr int kBeMaxChoice = 2;
constexpr int kBeControls[] = {0, int(ID_LABEL_TOLERANCE), int(ID_BGERASER_TOLERANCE), 0, int(ID_LABEL_LIMITS),
                               int(ID_BGERASER_LIMITS), int(ID_LABEL_SAMPLING), int(ID_BGERASER_SAMPLING),
                               int(ID_BGERASER_PROTECT)};

// 0x00BBGGRR to the pixel byte order, blue in the low byte.
DWORD BeSwapRedBlue(COLORREF colour) { return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF); }

std::unique_ptr<VirUVBrush> BeBrush()
{
    auto brush = std::make_unique<CBgEraseBrush>(CBrushMt::CreateDefaultBrushTip().get());
    brush->m_opacity = 100;
    return brush;
}

// Falls back to the default when there is no user registry as well as when the value is absent.
int BeReadInt(std::string_view section, UINT name, int defaultValue)
{
    const OCRegistry* registry = OCAppRegistry::UserRegistry();
    return registry ? registry->GetInt(section, BrushToolStrings::Text(name), defaultValue) : defaultValue;
}


} // namespace

CBgEraserMt::CBgEraserMt(int commandId)
    : CBrushMt(commandId, {kSectionBackgroundEraser.id, BrushToolStrings::BgEraserUndo, BrushToolStrings::BgEraserFile},
               BeBrush())
{
}

// Adds this tool's limits to the base checks: layer pixels, colour mode 0 and 8 bits per channel.
// OnHover turns the answer into the mode that blocks a press.
bool CBgEraserMt::CannotPaint(const CTavrinDoc& document) const
{
    return document.GetEditTarget() != EditTarget::LayerPixels || document.GetColourMode() != 0 ||
           document.GetBitsPerChannel() != 8 || CBrushMt::CannotPaint(document);
}

bool CBgEraserMt::GetCursor(Qt::CursorShape& cursor)
{
    // The forbidden cursor stays with the base; otherwise the cross is shown whatever cursor style
    // is set in the preferences.
    if (GetMode() == kModeCannotAct) return CBrushMt::GetCursor(cursor);
    cursor = Qt::CrossCursor;
    return true;
}

// Runs before each move of a stroke, not once per stroke, so a setting changed meanwhile reaches
// the next dab. Any other brush class is left untouched.
void CBgEraserMt::PrepareBrush(VirUVBrush& brush)
{
    CTavrinDoc* document = GetActiveDocument();
    auto* erase = dynamic_cast<CBgEraseBrush*>(&brush);
    if (!document || !erase) return;
    CLayer* layer = document->GetActiveLayer();
    // The background layer becomes an ordinary layer that can hold transparency; the change is
    // part of the stroke's undo step.
    if (document->IsBackgroundLayer(layer))
        if (const Kernel::CPtr<CUndoEvent> record = PromoteBackgroundLayer(*document, *layer)) AddStrokeRecord(record);
    // The swap turns pure red, 0x0000FF as a COLORREF, into 0xFF0000, and drops the top byte.
    erase->m_BackgroundColour = BeSwapRedBlue(BackgroundColour());
    erase->m_ForegroundColour = BeSwapRedBlue(ForegroundColour());
    erase->m_LimitType = m_limits;
    erase->m_SampleType = m_sampling;
    erase->m_Tolerance = m_tolerance;
    erase->m_ForegroundProtect = m_protectForeground ? 1 : 0;
}

void CBgEraserMt::FillContextToolbar()
{
    AddBarControls(*this, kTipControls);
    AddBarControls(*this, kBeControls);
}

void CBgEraserMt::InitContextControl(XTPCreateControlRequest* request)
{
    CBrushMt::InitContextControl(request);
    SetBrushControlTips(request);
    // The position in the list is the stored value: 0 contiguous, 1 discontiguous, 2 edge
    // detected. Reordering would change the meaning of saved settings and presets.
    FillBarCombo(request, ID_BGERASER_LIMITS,
                {BrushToolStrings::Contiguous, BrushToolStrings::Discontiguous, BrushToolStrings::EdgeDetected});
    FillBarCombo(request, ID_BGERASER_SAMPLING,
                {BrushToolStrings::Continual, BrushToolStrings::Once, BrushToolStrings::BackgroundSwatch});
}

void CBgEraserMt::SaveToolValues(std::string_view section)
{
    OCRegistry* registry = OCAppRegistry::UserRegistry();
    if (!registry) return;
    registry->Set(section, BrushToolStrings::Text(BrushToolStrings::ToleranceValue), DWORD(m_tolerance));
    registry->Set(section, BrushToolStrings::Text(BrushToolStrings::LimitTypeValue), DWORD(m_limits));
    registry->Set(section, BrushToolStrings::Text(BrushToolStrings::SamplingTypeValue), DWORD(m_sampling));
    registry->Set(section, BrushToolStrings::Text(BrushToolStrings::ProtectValue), DWORD(m_protectForeground ? 1 : 0));
}

void CBgEraserMt::LoadToolValues(std::string_view section)
{
    // Registry values may be out of range: a tolerance of 700 becomes 255, a limit type of 5
    // becomes 2.
    m_tolerance = std::clamp(BeReadInt(section, BrushToolStrings::ToleranceValue, kDefaultTolerance), 0, kBeMaxTolerance);
    m_limits = std::clamp(BeReadInt(section, BrushToolStrings::LimitTypeValue, 0), 0, kBeMaxChoice);
    m_sampling = std::clamp(BeReadInt(section, BrushToolStrings::SamplingTypeValue, 0), 0, kBeMaxChoice);
    m_protectForeground = BeReadInt(section, BrushToolStrings::ProtectValue, 0) != 0;
}

std::unique_ptr<CToolPreset> CBgEraserMt::MakePreset() const
{
    auto preset = std::make_unique<CBgEraserToolPreset>();
    preset->m_tolerance = m_tolerance;
    preset->m_foregroundProtect = m_protectForeground;
    preset->m_limitType = unsigned(m_limits);
    preset->m_sampleType = unsigned(m_sampling);
    return preset;
}

bool CBgEraserMt::TakePreset(const CToolPreset& preset)
{
    const auto* eraser = dynamic_cast<const CBgEraserToolPreset*>(&preset);
    if (!eraser) return false;
    // Blend mode, opacity and flow stay as they are unless the preset says that it holds them.
    if (eraser->m_brushLevelHeld) TakeBrushPreset(preset);
    m_tolerance = std::clamp(eraser->m_tolerance, 0, kBeMaxTolerance);
    m_protectForeground = eraser->m_foregroundProtect;
    // The cast comes before the clamp, so a huge unsigned value turns negative and ends as 0.
    m_limits = std::clamp(int(eraser->m_limitType), 0, kBeMaxChoice);
    m_sampling = std::clamp(int(eraser->m_sampleType), 0, kBeMaxChoice);
    return true;
}
