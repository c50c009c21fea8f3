/*
 * Provides three tools that share CRetouchMt and differ in the brush they carry: blur and sharpen
 * use a CFilterBrush with a different mode, smudge uses a CSmudgeBrush. The shared class fits the
 * brush to the active document and the all-layers choice, builds the toolbar and keeps that choice
 * in the tool's registry section. The leaf classes add just their texts, their brush and their
 * preset type.
 */
#include "src/tools/brush/RetouchTools.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "src/document/brushes/FilterBrush.h"
#include "src/document/brushes/SmudgeBrush.h"
#include "src/settings/RegistryKeys.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/brush/BrushToolStrings.h"
#include "src/tools/presets/BrushToolPresets.h"
#include "src/view/toolbase/ActiveView.h"

namespace {

constexpr int kRtDefaultOpacity = 50;
constexpr int kRtControls[] = {int(ID_LABEL_BRUSH), int(ID_BRUSH_TIP_PREVIEW), int(ID_LABEL_SIZE), int(ID_BRUSH_SIZE),
                               0,
                               int(ID_BRUSH_BLEND_MODE), int(ID_LABEL_OPACITY), int(ID_BRUSH_OPACITY), int(ID_LABEL_PERCENT),
                               0,
                               int(ID_BRUSH_USE_ALL_LAYERS)};

// The mode is fixed here when the brush is made, as PrepareBrush doesn't touch it.
std::unique_ptr<VirUVBrush> RtFilterBrush(int mode)
{
    auto brush = std::make_unique<CFilterBrush>(CBrushMt::CreateDefaultBrushTip().get());
    brush->m_Mode = mode;
    return brush;
}

std::unique_ptr<VirUVBrush> RtSmudgeBrush()
{
    auto brush = std::make_unique<CSmudgeBrush>(CBrushMt::CreateDefaultBrushTip().get());
    brush->m_spacingOverride = 1.0;
    return brush;
}

} // namespace

// Passes the default opacity on to the base, so that the three tools get it without naming it
// themselves.
CRetouchMt::CRetouchMt(int commandId, const BrushToolTexts& texts, std::unique_ptr<VirUVBrush> brush)
    : CBrushMt(commandId, texts, std::move(brush), kRtDefaultOpacity)
{
}

void CRetouchMt::PrepareBrush(VirUVBrush& brush)
{
    brush.m_UseAllLayers = GetUseAllLayers() ? 1 : 0;
    CTavrinDoc* document = GetActiveDocument();
    // A tool's brush is one of the two types, so one cast gives null and is skipped. The document
    // is set anew each time, null included, so the brush doesn't go on pointing to one that was
    // active before.
    if (auto* filter = dynamic_cast<CFilterBrush*>(&brush)) filter->m_SourceDocument = document;
    if (auto* smudge = dynamic_cast<CSmudgeBrush*>(&brush)) smudge->m_SourceDocument = document;
}

void CRetouchMt::FillContextToolbar() { AddBarControls(*this, kRtControls); }

void CRetouchMt::InitContextControl(XTPCreateControlRequest* request)
{
    CBrushMt::InitContextControl(request);
    SetBrushControlTips(request);
}

void CRetouchMt::SaveToolValues(std::string_view section)
{
    // Without a registry nothing is written and the choice lasts only as long as the tool.
    if (OCRegistry* registry = OCAppRegistry::UserRegistry())
        registry->SetBool(section, BrushToolStrings::Text(BrushToolStrings::SampleMergedValue), GetUseAllLayers());
}

void CRetouchMt::LoadToolValues(std::string_view section)
{
    const OCRegistry* registry = OCAppRegistry::UserRegistry();
    // Without a registry or a stored value the choice is switched off, whatever it was before.
    SetUseAllLayers(registry &&
                    registry->GetBool(section, BrushToolStrings::Text(BrushToolStrings::SampleMergedValue), false));
}

CBlurMt::CBlurMt(int commandId)
    : CRetouchMt(commandId, {kSectionBlurBrush.id, BrushToolStrings::BlurUndo, BrushToolStrings::BlurFile},
                 RtFilterBrush(CFilterBrush::Blur))
{
}

std::unique_ptr<CToolPreset> CBlurMt::MakePreset() const { return MakeBrushPreset<CBlurToolPreset>(); }

bool CBlurMt::TakePreset(const CToolPreset& preset) { return TakeBrushPresetOf<CBlurToolPreset>(preset); }

// Sharpen has the same brush class as blur, so the mode and the preset type are what tell the two
// apart.
CSharpenMt::CSharpenMt(int commandId)
    : CRetouchMt(commandId, {kSectionSharpenBrush.id, BrushToolStrings::SharpenUndo, BrushToolStrings::SharpenFile},
                 RtFilterBrush(CFilterBrush::Sharpen))
{
}

std::unique_ptr<CToolPreset> CSharpenMt::MakePreset() const { return MakeBrushPreset<CSharpenToolPreset>(); }

bool CSharpenMt::TakePreset(const CToolPreset& preset) { return TakeBrushPresetOf<CSharpenToolPreset>(preset); }

CSmudgeMt::CSmudgeMt(int commandId)
    : CRetouchMt(commandId, {kSectionSmudgeBrush.id, BrushToolStrings::SmudgeUndo, BrushToolStrings::SmudgeFile},
                 RtSmudgeBrush())
{
}

std::unique_ptr<CToolPreset> CSmudgeMt::MakePreset() const { return MakeBrushPreset<CSmudgeToolPreset>(); }

bool CSmudgeMt::TakePreset(const CToolPreset& preset) { return TakeBrushPresetOf<CSmudgeToolPreset>(preset); }
