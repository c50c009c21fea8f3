/*
 * Runs a brush that swaps one colour for another on the active layer. PrepareBrush copies the two
 * current colours, the matching settings and the layer's paint context into the brush, which does
 * the work on the pixels. Around a stroke, OnBeginTrack locks the layer's transparency and
 * OnEndTrack unlocks it, with m_lockedLayer carrying the layer from one to the other. The matching
 * settings also travel to the registry and, for the tolerance alone, to presets.
 */
#include "src/tools/brush/ReplaceColourTool.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/drawingengine/viruv/ReplaceColourBrush.h"
#include "src/settings/RegistryKeys.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/brush/BrushToolStrings.h"
#include "src/tools/presets/BrushToolPresets.h"
#include "src/view/toolbase/ActiveView.h"

#include <algorithm>

namespace {

constexpr int kRcLockTransparencyBit = 1;
constexpr int kRcControls[] = {int(ID_LABEL_BRUSH), int(ID_BRUSH_TIP_PREVIEW), int(ID_LABEL_SIZE), int(ID_BRUSH_SIZE),
                               0, int(ID_LABEL_TOLERANCE), int(ID_REPLACE_COLOUR_TOLERANCE)};

std::unique_ptr<VirUVBrush> RcBrush()
{
    auto brush = std::make_unique<CReplaceColourBrush>(CBrushMt::CreateDefaultBrushTip().get());
    brush->m_opacity = 100;
    return brush;
}


} // namespace

CReplaceColourBrushMt::CReplaceColourBrushMt(int commandId)
    : CBrushMt(commandId,
               {kSectionReplaceColourBrush.id, BrushToolStrings::ReplaceColourUndo, BrushToolStrings::ReplaceColourFile},
               RcBrush())
{
}

// The brush is limited to the pixels of 8-bit RGB layers; the base adds its own conditions, asked
// only when these hold.
bool CReplaceColourBrushMt::CannotPaint(const CTavrinDoc& document) const
{
    return document.GetEditTarget() != EditTarget::LayerPixels || document.GetColourMode() != ColourMode::RGB ||
           document.GetBitsPerChannel() != 8 || CBrushMt::CannotPaint(document);
}

bool CReplaceColourBrushMt::GetCursor(Qt::CursorShape& cursor)
{
    if (GetMode() == kModeCannotAct) return CBrushMt::GetCursor(cursor);
    cursor = Qt::CrossCursor;
    return true;
}

void CReplaceColourBrushMt::PrepareBrush(VirUVBrush& brush)
{
    const CTavrinDoc* document = GetActiveDocument();
    auto* replace = dynamic_cast<CReplaceColourBrush*>(&brush);
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    // Without a layer the brush keeps the values of its last preparation.
    if (!layer || !replace) return;
    replace->m_SourceContext = layer->GetPaintContext();
    replace->m_ReplaceColour = ToPixelOrder(BackgroundColour());
    replace->m_NewColour = ToPixelOrder(ForegroundColour());
    // The limit and sampling choices have no control in kRcControls; they come from the registry
    // through LoadToolValues.
    replace->m_LimitType = m_match.limits;
    replace->m_SampleType = m_match.sampling;
    replace->m_Tolerance = m_match.tolerance;
}

void CReplaceColourBrushMt::OnBeginTrack()
{
    const CTavrinDoc* document = GetActiveDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    // A layer that is already locked is not recorded, so OnEndTrack leaves the user's own lock in
    // place.
    if (layer && !(layer->GetState() & LayerState::LockTransparency)) {
        layer->SetStateFlag(kRcLockTransparencyBit, true);
        m_lockedLayer = layer;
    }
    CBrushMt::OnBeginTrack();
}

void CReplaceColourBrushMt::OnEndTrack()
{
    // The base ends the stroke first, while the lock still holds. The unlock goes to the recorded
    // layer, not to whichever is active by now.
    CBrushMt::OnEndTrack();
    if (m_lockedLayer) m_lockedLayer->SetStateFlag(kRcLockTransparencyBit, false);
    m_lockedLayer = nullptr;
}

void CReplaceColourBrushMt::FillContextToolbar() { AddBarControls(*this, kRcControls); }

void CReplaceColourBrushMt::InitContextControl(XTPCreateControlRequest* request)
{
    CBrushMt::InitContextControl(request);
    SetBrushControlTips(request);
}

void CReplaceColourBrushMt::SaveToolValues(std::string_view section) { m_match.Save(section); }

void CReplaceColourBrushMt::LoadToolValues(std::string_view section) { m_match.Load(section); }

std::unique_ptr<CToolPreset> CReplaceColourBrushMt::MakePreset() const
{
    auto preset = MakeBrushPreset<CReplaceColourToolPreset>();
    static_cast<CReplaceColourToolPreset&>(*preset).m_tolerance = m_match.tolerance;
    return preset;
}

bool CReplaceColourBrushMt::TakePreset(const CToolPreset& preset)
{
    const auto* replace = dynamic_cast<const CReplaceColourToolPreset*>(&preset);
    if (!replace) return false;
    TakeBrushPreset(preset);
    // A preset may come without a tolerance, and then the current one stays.
    if (replace->m_tolerance) m_match.tolerance = std::clamp(*replace->m_tolerance, 0, ColourMatchSettings::kMaxTolerance);
    return true;
}
