/*
 * Turns parsed steps into commands on the document, messages to the main window or settings of the
 * current tool. Adjustment and filter steps first have their plain values copied into the
 * parameter object of their kind, which then moves into the command. Commands pass through the
 * private Run, which gives each its own session. Tool steps bypass commands and leave the undo
 * history alone. They look the tool up afresh each time, so a tool chosen by an earlier step of
 * the same script is the one they change.
 */
#include "src/scripting/doit/program/DoItProgramSteps.h"

#include "platform/common/Assert.h"
#include "platform/kernel/Gradient.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/commands/edit/effect/EffectFilterCmd.h"
#include "src/commands/edit/paint/ColourCmds.h"
#include "src/commands/layers/edit/NewLayerCmds.h"
#include "src/commands/layers/stack/ConvertLayerCmds.h"
#include "src/commands/layers/stack/CreateAdjustmentLayerCmd.h"
#include "src/commands/layers/stack/DuplicateLayerCmd.h"
#include "src/commands/layers/stack/LayerEffectsCmds.h"
#include "src/commands/layers/stack/LayerPropertiesCmds.h"
#include "src/commands/layers/stack/MaskCmds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/drawingengine/viruv/VirUVRoundBrushTip.h"
#include "src/effects/TavrinLayerEffects.h"
#include "src/galleries/brushes/BrushTipManager.h"
#include "src/scripting/doit/program/DoItProgramStrings.h"
#include "src/tools/brush/BrushMt.h"
#include "src/tools/brush/ToneTools.h"
#include "src/tools/pickup/DropperMt.h"
#include "src/tools/pickup/DropperToolWnd.h"
#include "src/tools/select/LassoTools.h"
#include "src/undo/core/CmdSession.h"
#include "src/view/toolbase/ToolManager.h"

namespace {

// Menu command id sent to the main window; the program tests expect the same number for
// SETLAYEREFFECTS.
constexpr UINT kLayerEffectsDialog = 12048;

// The current tool when it is of the kind asked for, else null.
template <class Tool>
Tool* CurrentToolAs()
{
    // The cast also accepts derived tools, so a paintbrush passes as a CBrushMt, and it yields
    // null when there is no current tool.
    return dynamic_cast<Tool*>(CToolManager::Instance().GetCurrentTool());
}

// Builds the parameters for one adjustment kind. An object left untouched keeps its own defaults,
// which is how a step without values still adds a usable layer. Null comes back only for a kind
// outside the enum.
std::unique_ptr<CFilterParams> AdjustmentParams(const DoItAdjustment& adjustment)
{
    using Kind = DoItAdjustment::Kind;
    switch (adjustment.kind) {
    case Kind::BlackAndWhiteFilm: {
        auto params = std::make_unique<CBlackAndWhiteFilmParams>();
        // filled is taken as a promise that values holds its ten entries: the percentages at 0 to
        // 6, then tint, hue and saturation at 7, 8 and 9.
        if (adjustment.filled) {
            for (int i = 0; i < CBlackAndWhiteFilmParams::kColours; ++i)
                params->SetPercentage(i, adjustment.values[size_t(i)]);
            params->m_tint = adjustment.values[7] != 0;
            params->m_tintHue = adjustment.values[8];
            params->m_tintSaturation = adjustment.values[9];
        }
        return params;
    }
    case Kind::ChannelMixer: {
        auto params = std::make_unique<CChannelMixerParams>();
        // Only ever switches the option on; otherwise the default stands.
        if (adjustment.monochrome) params->m_monochrome = true;
        return params;
    }
    case Kind::Curves: {
        auto params = std::make_unique<CCurvesParams>();
        // filled is not consulted here: without knots the loop adds nothing and the default curve
        // stays.
        for (const auto& [x, y] : adjustment.knots) params->m_curves[0].AddKnot(x, y);
        return params;
    }
    case Kind::ColourBalance: {
        auto params = std::make_unique<CColourBalanceParams>();
        if (adjustment.filled) {
            // Three consecutive levels fill one row, so level 5 lands in m_values[1][2]. The
            // levels must arrive already grouped this way, not in the order the script writes
            // them.
            for (size_t i = 0; i < 9; ++i) params->m_values[i / 3][i % 3] = adjustment.balanceLevels[i];
            params->m_preserveLuminosity = adjustment.preserveLightness != 0;
        }
        return params;
    }
    case Kind::BrightnessContrast:
        return std::make_unique<CBrightnessContrastParams>();
    case Kind::Vibrance:
        return std::make_unique<VibranceParams>();
    case Kind::GradientMap: {
        auto params = std::make_unique<CGradientMapParams>();
        if (adjustment.filled && !adjustment.stops.empty()) {
            const auto& stops = adjustment.stops;
            // From the first colour to the last; those between are stops at their positions.
            Kernel::CGradientSolid gradient(stops.front().colour, stops.back().colour);
            // The first and last stops are already the gradient's ends, so only the inner ones are
            // added: index 1 alone for three stops, none for one or two. The mask drops the opaque
            // alpha byte, leaving the colour.
            for (size_t i = 1; i + 1 < stops.size(); ++i)
                gradient.GetRGBStops().AddStop(Kernel::CGradientStop(stops[i].colour & 0x00FFFFFF, stops[i].position));
            params->SetGradient(&gradient);
        }
        return params;
    }
    case Kind::Hsl: {
        auto params = std::make_unique<CHSLParams>();
        if (adjustment.filled) {
            // Needs three values whenever filled is set; only entry 0 of each array is changed.
            params->m_hue[0] = adjustment.values[0];
            params->m_saturation[0] = adjustment.values[1];
            params->m_lightness[0] = adjustment.values[2];
        }
        return params;
    }
    case Kind::SelectiveColour:
        return std::make_unique<CSelectiveColourParams>();
    }
    return nullptr;
}

// Counterpart of AdjustmentParams for effect filters. Values are copied as they come, without a
// range check here, and an unfilled filter keeps the defaults of its kind.
std::unique_ptr<CFilterParams> FilterParams(const DoItFilter& filter)
{
    using Kind = DoItFilter::Kind;
    switch (filter.kind) {
    case Kind::GaussianBlur: {
        auto params = std::make_unique<CGaussianBlurParams>();
        if (filter.filled) params->m_radius = filter.radius;
        return params;
    }
    case Kind::UnsharpMask: {
        auto params = std::make_unique<CUnsharpMaskParams>();
        if (filter.filled) {
            params->m_amount = filter.amount;
            params->m_radius = filter.radius;
            params->m_threshold = filter.threshold;
        }
        return params;
    }
    case Kind::AddNoise: {
        auto params = std::make_unique<CAddNoiseParams>();
        // Noise takes its strength from the whole number in level; the fractional amount field
        // belongs to the unsharp mask.
        if (filter.filled) params->m_amount = filter.level;
        return params;
    }
    case Kind::LensVignette: {
        auto params = std::make_unique<CLensVignetteParams>();
        if (filter.filled) {
            params->m_intensity = filter.intensity;
            params->m_midPoint = filter.midpoint;
        }
        return params;
    }
    }
    return nullptr;
}

} // namespace

// The document is kept as a plain pointer and not owned, so it has to outlive this object.
CDoItProgramSteps::CDoItProgramSteps(CTavrinDoc* document, std::function<void(UINT)> send,
                                     std::function<void(UINT)> tell)
    : m_document(document), m_send(std::move(send)), m_tell(std::move(tell))
{
}

void CDoItProgramSteps::Unknown()
{
    m_tell(DoItProgramStrings::IDS_DOIT_CANNOT_COMPLETE);
}

void CDoItProgramSteps::ReportMismatch()
{
    // Goes to the assertion report and not through m_tell, so the user sees no "cannot complete"
    // message; the layer is still added with the default gradient.
    OCAssertFailed("Verify failed", "Tavrin", "DoItParser", 0);
}

void CDoItProgramSteps::Run(CCmd* command, CTavrinDoc* document) const
{
    // Held before anything else happens, and declared before the session so that the command
    // outlives it. The document must be set before Execute, which is where the command does its
    // work.
    Kernel::CPtr<CCmd> held(command);
    held->SetDocument(document);
    CmdSession session(document);
    session.Execute(held);
}

void CDoItProgramSteps::CreateLayer(const std::string& name)
{
    Run(new CNewLayerCmd(name, 100, 0), m_document);
}

void CDoItProgramSteps::DuplicateLayer(const std::string& name)
{
    Run(new CDuplicateLayerCmd(name), m_document);
}

void CDoItProgramSteps::AddAdjustmentLayer(const DoItAdjustment& adjustment)
{
    Run(new CCreateAdjustmentLayerCmd(AdjustmentParams(adjustment), false), m_document);
}

void CDoItProgramSteps::AddMask(bool revealAll)
{
    Run(new CAddMaskCmd(revealAll, false), m_document);
}

void CDoItProgramSteps::SetLayerOpacity(int opacity)
{
    Run(new CSetLayerOpacityCmd(opacity), m_document);
}

void CDoItProgramSteps::SetLayerBlendMode(int mode)
{
    Run(new CSetLayerBlendModeCmd(mode), m_document);
}

void CDoItProgramSteps::ConvertToFilterLayer()
{
    auto* command = new CConvertToFilterLayerCmd(nullptr, false);
    // Has to come before Run, because the command is executed inside it.
    command->SetInteractive(false);
    Run(command, m_document);
}

void CDoItProgramSteps::ShowLayerEffects(bool outline)
{
    // Leaves before either part, so without an active layer no dialog opens.
    if (!m_document || !m_document->GetActiveLayer()) return;
    if (outline) {
        auto effects = std::make_unique<CTavrinLayerEffects>();
        if (std::unique_ptr<CLayerEffect> stroke = CreateLayerEffect(CLayerEffect::Stroke)) {
            stroke->SetEnabled(true);
            effects->SetEffect(*stroke);
        }
        // Runs before the dialog's command is sent, so the outline is already on the layer when
        // the dialog opens. This makes an undo step of its own, whereas a plain request only sends
        // the command.
        Run(new CSetLayerEffectsCmd(std::move(effects), false, true), m_document);
    }
    m_send(kLayerEffectsDialog);
}

void CDoItProgramSteps::SetForeground(COLORREF colour)
{
    // The colour is a preference and not part of the document, so the command runs without one and
    // the document's undo history does not grow.
    Run(new CSetForegroundColourCmd(DWORD(colour)), nullptr);
}

void CDoItProgramSteps::ApplyFilter(const DoItFilter& filter)
{
    std::unique_ptr<CFilterParams> params = FilterParams(filter);
    // Checked before the command is created, so a filter without a layer to work on leaves no undo
    // step.
    if (!m_document || !params || !m_document->GetActiveLayer()) return;
    Run(new CEffectFilterCmd(std::move(params)), m_document);
}

void CDoItProgramSteps::SetBrushSize(int diameter)
{
    CBrushMt* tool = CurrentToolAs<CBrushMt>();
    // Being a brush tool is not enough: it must also have a brush before a tip can be set. The
    // diameter is not limited here; it is expected within 1 to 500.
    if (!tool || !tool->GetBrush()) return;
    tool->SetBrushTip(new VirUVRoundBrushTip(diameter, 0, 12));
}

void CDoItProgramSteps::SetToolBlendMode(int mode)
{
    if (CBrushMt* tool = CurrentToolAs<CBrushMt>()) tool->SetBlendMode(mode);
}

void CDoItProgramSteps::SetToolOpacity(int opacity)
{
    if (CBrushMt* tool = CurrentToolAs<CBrushMt>()) tool->SetOpacity(opacity);
}

void CDoItProgramSteps::UseAllLayers()
{
    if (CBrushMt* tool = CurrentToolAs<CBrushMt>()) tool->SetUseAllLayers(true);
}

void CDoItProgramSteps::AddBrushCategory()
{
    // Works on the shared brush tip manager, so it takes effect whatever the current tool is.
    GetBrushTipManager().NewGroup(nullptr);
}

void CDoItProgramSteps::SetPickupSample(int size)
{
    if (CDropperMt* tool = CurrentToolAs<CDropperMt>()) tool->SetSampleSize(size);
}

void CDoItProgramSteps::SetDodgeRange(int range)
{
    if (CDodgeMt* tool = CurrentToolAs<CDodgeMt>()) tool->SetRange(range);
}

void CDoItProgramSteps::SetFreehandFeather(int feather)
{
    if (CFreehandLassoMt* tool = CurrentToolAs<CFreehandLassoMt>()) tool->SetFeather(feather);
}
