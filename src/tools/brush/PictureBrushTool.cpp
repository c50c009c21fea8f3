/*
 * Builds a brush tool around a picture brush that starts without a tip and gets a copy of the
 * first one the image list manager offers. From then on PrepareBrush turns the two stylus toggles
 * into controllers on the tip, while the toolbar and preset methods follow the pattern of the
 * other brush tools.
 */
#include "src/tools/brush/PictureBrushTool.h"

#include "src/drawingengine/viruv/PictureBrush.h"
#include "src/galleries/picturebrushes/ImageListManager.h"
#include "src/settings/RegistryKeys.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/brush/BrushToolStrings.h"
#include "src/tools/presets/BrushToolPresets.h"

namespace {
constexpr int kPbStylusControls[] = {0, int(ID_BRUSH_STYLUS_SIZE), int(ID_BRUSH_STYLUS_OPACITY)};
constexpr int kPbSizeControls[] = {0, int(ID_LABEL_SIZE), int(ID_BRUSH_SIZE)};
} // namespace

CPictureBrushMt::CPictureBrushMt(int commandId)
    : CBrushMt(commandId, {kSectionPictureBrush.id, BrushToolStrings::PictureUndo, BrushToolStrings::PictureFile},
               std::make_unique<CPictureBrush>(nullptr))
{
    if (const VirUVPictureBrushTip* first = ImageListManager::Instance().GetPictureBrushTip(0)) {
        // The brush is given a copy, so that what is later set on the tool's tip, such as the
        // controllers in PrepareBrush, doesn't reach the manager's own.
        const Kernel::CPtr<VirUVBrushTip> copy = first->Clone();
        SetBrushTip(copy.get());
    }
    SetOpacity(100);
}

void CPictureBrushMt::PrepareBrush(VirUVBrush&)
{
    VirUVBrushTip* tip = GetBrushTip();
    if (!tip) return;
    // None is set as well as Pressure, so a toggle that was switched off takes back the pressure
    // control set earlier.
    const auto follows = [this](int bit) {
        return GetStylusFlags() & (1 << bit) ? DynamicsController::Pressure : DynamicsController::None;
    };
    tip->SetController(VirUVBrushTip::SizeQuantity, follows(kStylusSize));
    tip->SetController(VirUVBrushTip::OpacityQuantity, follows(kStylusOpacity));
}

void CPictureBrushMt::FillContextToolbar()
{
    AddBarControls(*this, kBlendOpacityControls);
    AddBarControls(*this, kPbSizeControls);
    AddBarControls(*this, kPbStylusControls);
}

void CPictureBrushMt::InitContextControl(XTPCreateControlRequest* request)
{
    CBrushMt::InitContextControl(request);
    SetBrushControlTips(request);
}

std::unique_ptr<CToolPreset> CPictureBrushMt::MakePreset() const { return MakeBrushPreset<CPictureBrushToolPreset>(); }

bool CPictureBrushMt::TakePreset(const CToolPreset& preset) { return TakeBrushPresetOf<CPictureBrushToolPreset>(preset); }
