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

constexpr int kBeControls[] = {0, int(ID_LABEL_TOLERANCE), int(ID_BGERASER_TOLERANCE), 0, int(ID_LABEL_LIMITS),
                               int(ID_BGERASER_LIMITS), int(ID_LABEL_SAMPLING), int(ID_BGERASER_SAMPLING),
                               int(ID_BGERASER_PROTECT)};

std::unique_ptr<VirUVBrush> BeBrush()
{
    auto brush = std::make_unique<CBgEraseBrush>(CBrushMt::CreateDefaultBrushTip().get());
    brush->m_opacity = 100;
    return brush;
}



} // namespace

CBgEraserMt::CBgEraserMt(int commandId)
    : CBrushMt(commandId, {kSectionBackgroundEraser.id, BrushToolStrings::BgEraserUndo, BrushToolStrings::BgEraserFile},
               BeBrush())
{
}

bool CBgEraserMt::CannotPaint(const CTavrinDoc& document) const
{
    return document.GetEditTarget() != EditTarget::LayerPixels || document.GetColourMode() != 0 ||
           document.GetBitsPerChannel() != 8 || CBrushMt::CannotPaint(document);
}

bool CBgEraserMt::GetCursor(Qt::CursorShape& cursor)
{
    if (GetMode() == kModeCannotAct) return CBrushMt::GetCursor(cursor);
    cursor = Qt::CrossCursor;
    return true;
}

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
    erase->m_BackgroundColour = ToPixelOrder(BackgroundColour());
    erase->m_ForegroundColour = ToPixelOrder(ForegroundColour());
    erase->m_LimitType = m_match.limits;
    erase->m_SampleType = m_match.sampling;
    erase->m_Tolerance = m_match.tolerance;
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
    FillBarCombo(request, ID_BGERASER_LIMITS,
                {BrushToolStrings::Contiguous, BrushToolStrings::Discontiguous, BrushToolStrings::EdgeDetected});
    FillBarCombo(request, ID_BGERASER_SAMPLING,
                {BrushToolStrings::Continual, BrushToolStrings::Once, BrushToolStrings::BackgroundSwatch});
}

void CBgEraserMt::SaveToolValues(std::string_view section)
{
    m_match.Save(section);
    if (OCRegistry* registry = OCAppRegistry::UserRegistry())
        registry->Set(section, BrushToolStrings::Text(BrushToolStrings::ProtectValue), DWORD(m_protectForeground ? 1 : 0));
}

void CBgEraserMt::LoadToolValues(std::string_view section)
{
    m_match.Load(section);
    m_protectForeground = ReadToolInt(section, BrushToolStrings::ProtectValue, 0) != 0;
}

std::unique_ptr<CToolPreset> CBgEraserMt::MakePreset() const
{
    auto preset = std::make_unique<CBgEraserToolPreset>();
    preset->m_tolerance = m_match.tolerance;
    preset->m_foregroundProtect = m_protectForeground;
    preset->m_limitType = unsigned(m_match.limits);
    preset->m_sampleType = unsigned(m_match.sampling);
    return preset;
}

bool CBgEraserMt::TakePreset(const CToolPreset& preset)
{
    const auto* eraser = dynamic_cast<const CBgEraserToolPreset*>(&preset);
    if (!eraser) return false;
    if (eraser->m_brushLevelHeld) TakeBrushPreset(preset);
    m_match.tolerance = std::clamp(eraser->m_tolerance, 0, ColourMatchSettings::kMaxTolerance);
    m_protectForeground = eraser->m_foregroundProtect;
    m_match.limits = std::clamp(int(eraser->m_limitType), 0, ColourMatchSettings::kMaxChoice);
    m_match.sampling = std::clamp(int(eraser->m_sampleType), 0, ColourMatchSettings::kMaxChoice);
    return true;
}
