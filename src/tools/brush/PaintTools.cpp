/*
 * Sets up three brush tools on top of CBrushMt, which differ in the colour, blend mode and dab
 * edge they give their brush and in the controls and presets they offer. Each constructor hands
 * the base its texts and a new brush; PrepareBrush later brings that brush in line with the
 * current colours and, for the eraser, with the active document. The pencil is a paintbrush whose
 * brush is made solid once, whereas the eraser sets the edge anew at each preparation from its own
 * flag, which it also keeps in the registry and in presets.
 */
#include "src/tools/brush/PaintTools.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/raster/BlendMode.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/drawingengine/viruv/VirUVBrush.h"
#include "src/settings/RegistryKeys.h"
#include "src/tools/brush/BrushControls.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/brush/BrushToolStrings.h"
#include "src/tools/presets/BrushToolPresets.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/view/toolbase/ActiveView.h"

namespace {

std::unique_ptr<VirUVBrush> PtNewBrush(bool solid)
{
    auto brush = std::make_unique<VirUVBrush>(CBrushMt::CreateDefaultBrushTip().get());
    if (solid) brush->SetSolidDabs(true);
    return brush;
}

} // namespace

// --- Paintbrush and pencil ---

CPaintbrushMt::CPaintbrushMt(int commandId)
    : CPaintbrushMt(commandId, {kSectionPaintbrush.id, BrushToolStrings::PaintUndo, BrushToolStrings::PaintbrushFile},
                    PtNewBrush(false))
{
}

// The pencil comes through here too, so that it shares the paintbrush's colour handling but brings
// its own section, texts and brush.
CPaintbrushMt::CPaintbrushMt(int commandId, const BrushToolTexts& texts, std::unique_ptr<VirUVBrush> brush)
    : CBrushMt(commandId, texts, std::move(brush))
{
}

void CPaintbrushMt::PrepareBrush(VirUVBrush& brush) { brush.SetColour(ForegroundColour()); }

void CPaintbrushMt::FillContextToolbar()
{
    AddBarControls(*this, kBlendOpacityControls);
    AddBarControls(*this, kTipControls);
    AddBarControls(*this, kFlowAirbrushControls);
}

void CPaintbrushMt::InitContextControl(XTPCreateControlRequest* request)
{
    CBrushMt::InitContextControl(request);
    SetBrushControlTips(request);
}

std::unique_ptr<CToolPreset> CPaintbrushMt::MakePreset() const
{
    return MakeBrushPreset<CPaintbrushToolPreset>();
}

bool CPaintbrushMt::TakePreset(const CToolPreset& preset)
{
    return TakeBrushPresetOf<CPaintbrushToolPreset>(preset);
}

CPencilMt::CPencilMt(int commandId)
    : CPaintbrushMt(commandId, {kSectionPencil.id, BrushToolStrings::PaintUndo, BrushToolStrings::PencilFile},
                    PtNewBrush(true))
{
}

// Leaves out the flow and airbrush controls that the paintbrush adds.
void CPencilMt::FillContextToolbar()
{
    AddBarControls(*this, kBlendOpacityControls);
    AddBarControls(*this, kTipControls);
}

std::unique_ptr<CToolPreset> CPencilMt::MakePreset() const
{
    return MakeBrushPreset<CPencilToolPreset>();
}

bool CPencilMt::TakePreset(const CToolPreset& preset)
{
    return TakeBrushPresetOf<CPencilToolPreset>(preset);
}

// --- Standard eraser ---

CEraserMt::CEraserMt(int commandId)
    : CBrushMt(commandId, {kSectionEraser.id, BrushToolStrings::EraseUndo, BrushToolStrings::EraserFile},
               PtNewBrush(false))
{
}

// Chooses the merge from the document at hand, since clearing suits only a target that can become
// transparent. With no document the mode stays Clear.
void CEraserMt::PrepareBrush(VirUVBrush& brush)
{
    int mode = BlendMode::Clear;
    if (const CTavrinDoc* document = GetActiveDocument()) {
        const LockedBitmap* edited = document->GetEditBitmap();
        // The layer test counts only while the layer's own pixels are edited; a mask on the
        // background layer is judged by its bitmap's colour order below.
        const bool onBackground = document->GetEditTarget() == EditTarget::LayerPixels &&
                                  document->IsBackgroundLayer(document->GetActiveLayer());
        if (onBackground || (edited && edited->GetColourOrder() == Kernel::ColourOrder::Grey)) mode = BlendMode::Normal;
    }
    SetBlendMode(mode);
    brush.SetColour(BackgroundColour());
    brush.SetSolidDabs(m_hardEdge);
}

void CEraserMt::FillContextToolbar()
{
    AddBarControls(*this, kTipControls);
    AddBarControls(*this, kOpacityControls);
    AddBarControls(*this, kFlowAirbrushControls);
    AddContextControl(int(ID_ERASER_HARD_EDGE));
}

void CEraserMt::InitContextControl(XTPCreateControlRequest* request)
{
    CBrushMt::InitContextControl(request);
    SetBrushControlTips(request);
}

void CEraserMt::SaveToolValues(std::string_view section)
{
    if (OCRegistry* registry = OCAppRegistry::UserRegistry())
        registry->SetBool(section, BrushToolStrings::Text(BrushToolStrings::PencilValue), m_hardEdge);
}

void CEraserMt::LoadToolValues(std::string_view section)
{
    const OCRegistry* registry = OCAppRegistry::UserRegistry();
    // Without a registry the flag is reset to false, not left as it was.
    m_hardEdge = registry && registry->GetBool(section, BrushToolStrings::Text(BrushToolStrings::PencilValue), false);
}

std::unique_ptr<CToolPreset> CEraserMt::MakePreset() const
{
    auto preset = std::make_unique<CEraserToolPreset>();
    FillBrushPreset(*preset);
    preset->m_pencil = m_hardEdge;
    return preset;
}

bool CEraserMt::TakePreset(const CToolPreset& preset)
{
    const auto* eraser = dynamic_cast<const CEraserToolPreset*>(&preset);
    // The type is tested before anything is taken, so a preset of another tool leaves the eraser
    // unchanged.
    if (!eraser) return false;
    TakeBrushPreset(preset);
    m_hardEdge = eraser->m_pencil;
    return true;
}
