/*
 * Connects the vector fill bar's controls with the fill of the active vector layer. The command
 * handlers never change the layer's fill in place: they build a new fill or clone the present one,
 * alter that, and hand it to RunVectorFillCommand. The update handlers go the other way and bring
 * the type box, the well and the check boxes in line with the layer. Handlers look the layer and
 * its fill up anew on each call; the one thing kept between calls is which fill the well was last
 * given.
 */
#include "src/tools/fill/VectorFillCt.h"

#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/core/CmdUI.h"
#include "src/document/layer/VectorLayer.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/settings/Preferences.h"
#include "src/tools/fill/FillBar.h"
#include "src/tools/fill/FillToolStrings.h"
#include "src/tools/fill/GradientFillMt.h"
#include "src/tools/fill/VectorFillMt.h"
#include "src/tools/fill/VectorFillWell.h"
#include "src/view/toolbase/FillWellChoice.h"

namespace FS = FillToolStrings;

namespace {

constexpr int kVectorLayerPixels = -1;

const CFill* ActiveFill()
{
    const CVectorLayer* layer = ActiveVectorLayer();
    return layer ? dynamic_cast<const CFill*>(layer->GetFill()) : nullptr;
}

// Wants both the gradient class and a type other than solid, so callers may use the axis and the
// flags without another test.
const CGradientFill* ActiveGradient()
{
    const auto* gradient = dynamic_cast<const CGradientFill*>(ActiveFill());
    return gradient && gradient->GetFillType() != FillType::Solid ? gradient : nullptr;
}

// A new fill of the type for the layer: the foreground colour for a solid fill; a gradient
// keeps the old gradient's axis and colours, or else runs black to white across the layer.
std::unique_ptr<CFill> NewFillOfType(const CVectorLayer& layer, int type)
{
    if (type == FillType::Solid)
        return std::make_unique<CSolidFill>(GetPreferences().GetForeColour(kVectorLayerPixels), 255);
    std::unique_ptr<CGradientFill> fill = MakeGradientFill(type);
    // The active layer's gradient is read here, so the layer passed in has to be the active one.
    // Coming from a solid fill there is no old gradient: a local rectangle from (0, 0) to (200,
    // 100) then gives an axis along its diagonal, between those two points.
    if (const CGradientFill* old = ActiveGradient()) {
        fill->SetStart(old->GetStart());
        fill->SetEnd(old->GetEnd());
        fill->SetGradient(old->GetGradient());
    } else {
        const CRect local = layer.GetLocalRect();
        fill->SetStart(local.TopLeft());
        fill->SetEnd(local.BottomRight());
        const Kernel::CGradientSolid blackToWhite(0xFF000000, 0xFFFFFFFF);
        fill->SetGradient(&blackToWhite);
    }
    return fill;
}

// Whether the well's fill still matches the layer's: the same kind, and the same colour or
// reverse flag (gradients are compared by which layer fill the well was last given).
bool WellMatches(const CFill* shown, const CFill* fill)
{
    if (!shown || !fill || shown->GetFillType() != fill->GetFillType()) return false;
    const auto* shownSolid = dynamic_cast<const CSolidFill*>(shown);
    const auto* solid = dynamic_cast<const CSolidFill*>(fill);
    // If either fill is solid, both must be; a solid fill so never reaches the gradient comparison
    // below.
    if (shownSolid || solid) return shownSolid && solid && shownSolid->GetColour() == solid->GetColour();
    const auto* shownGradient = dynamic_cast<const CGradientFill*>(shown);
    const auto* gradient = dynamic_cast<const CGradientFill*>(fill);
    return shownGradient && gradient && shownGradient->GetReverse() == gradient->GetReverse();
}

} // namespace

BEGIN_MESSAGE_MAP(CVectorFillCt, CBaseCt)
    ON_COMMAND(FS::VectorTypeCombo, &CVectorFillCt::OnType)
    ON_UPDATE_COMMAND_UI(FS::VectorTypeCombo, &CVectorFillCt::OnUpdateType)
    ON_COMMAND(FS::VectorFillWell, &CVectorFillCt::OnWell)
    ON_UPDATE_COMMAND_UI(FS::VectorFillWell, &CVectorFillCt::OnUpdateWell)
    ON_COMMAND_RANGE(FS::VectorReverse, FS::VectorTransparency, &CVectorFillCt::OnToggle)
    ON_UPDATE_COMMAND_UI(FS::VectorReverse, &CVectorFillCt::OnUpdateToggle)
    ON_UPDATE_COMMAND_UI(FS::VectorTransparency, &CVectorFillCt::OnUpdateToggle)
END_MESSAGE_MAP()

CVectorFillCt::CVectorFillCt() { RegisterWithMainFrame("VectorFillCt", 61); }

void CVectorFillCt::OnType()
{
    const CVectorLayer* layer = ActiveVectorLayer();
    const auto* combo = dynamic_cast<const CXTPControlComboBox*>(FillBarControl(FS::VectorTypeCombo));
    if (!layer || !combo || combo->GetCurSel() < 0) return;
    // The item data are the FillType values that CVectorFillMt::InitContextControl stored with the
    // entries, so the order of the list does not matter here.
    std::unique_ptr<CFill> fill = NewFillOfType(*layer, int(combo->GetItemData(combo->GetCurSel())));
    // The same kind of fill again changes nothing.
    const CFill* old = ActiveFill();
    // The new fill is dropped here. Choosing solid again on a solid fill therefore does not
    // replace its colour with the current foreground colour.
    if (old && old->GetRuntimeClass() == fill->GetRuntimeClass()) return;
    RunVectorFillCommand(std::move(fill));
}

void CVectorFillCt::OnUpdateType(CCmdUI* pCmdUI)
{
    const CFill* fill = ActiveFill();
    pCmdUI->Enable(ActiveVectorLayer() != nullptr);
    // Without a fill the box keeps the entry it shows.
    if (fill) ShowComboData(pCmdUI, fill->GetFillType());
}

void CVectorFillCt::OnWell()
{
    const CFill* fill = ActiveFill();
    const IFillWell* well = VectorFillWellOf(FillBarControl(FS::VectorFillWell));
    const CFill* picked = well ? well->GetFill() : nullptr;
    // The well can lag behind the layer: if it holds a gradient while the layer's fill is solid,
    // the pick is ignored.
    if (!fill || !picked || picked->GetFillType() != fill->GetFillType()) return;
    // Only the picked colours go into this clone, so a gradient keeps the layer's own axis and
    // flags.
    std::unique_ptr<CFill> changed(fill->Clone());
    if (const auto* gradient = dynamic_cast<const CGradientFill*>(picked)) {
        auto* target = dynamic_cast<CGradientFill*>(changed.get());
        if (!target || !gradient->GetGradient()) return;
        target->SetGradient(gradient->GetGradient());
    } else if (const auto* solid = dynamic_cast<const CSolidFill*>(picked)) {
        auto* target = dynamic_cast<CSolidFill*>(changed.get());
        // The same solid colour again runs no command and so leaves no undo step. Gradients are
        // not compared, so each gradient picked runs one.
        if (!target || target->GetColour() == solid->GetColour()) return;
        target->SetColour(solid->GetColour());
    } else {
        return;
    }
    RunVectorFillCommand(std::move(changed));
}

void CVectorFillCt::OnUpdateWell(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(true);
    const CFill* fill = ActiveFill();
    // The update that precedes a command names no control and leaves the picked fill alone.
    IFillWell* well = VectorFillWellOf(CXTPControl::FromUI(pCmdUI));
    if (!well) return;
    // Both tests are needed: the pointer notices another fill, the match notices that the same
    // fill or the well's own has changed since. m_shownFill is only compared, never dereferenced.
    // A null fill never matches, so the well is handed null at each such update.
    if (fill == m_shownFill && WellMatches(well->GetFill(), fill)) return;
    well->SetFill(fill);
    m_shownFill = fill;
}

void CVectorFillCt::OnToggle(UINT id)
{
    const CGradientFill* gradient = ActiveGradient();
    if (!gradient) return;
    // The static cast holds because ActiveGradient has already proved the class, and a clone has
    // the class of its source.
    std::unique_ptr<CGradientFill> changed(static_cast<CGradientFill*>(gradient->Clone()));
    // The message map sends the whole id range from VectorReverse to VectorTransparency here, so
    // an id added between the two would flip transparency.
    if (id == FS::VectorReverse) changed->SetReverse(!changed->GetReverse());
    else changed->SetTransparencyEnabled(!changed->GetTransparencyEnabled());
    RunVectorFillCommand(std::move(changed));
}

void CVectorFillCt::OnUpdateToggle(CCmdUI* pCmdUI)
{
    const CGradientFill* gradient = ActiveGradient();
    pCmdUI->Enable(gradient != nullptr);
    if (gradient)
        pCmdUI->SetCheck((pCmdUI->m_nID == FS::VectorReverse ? gradient->GetReverse() : gradient->GetTransparencyEnabled()) ? 1 : 0);
}
