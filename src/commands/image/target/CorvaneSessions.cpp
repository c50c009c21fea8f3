// Quenvel and Filter Gallery: the Image menu's two photo-workspace sessions. Each hands a copy
// of the layer's pixels to a session and turns an OK into commands of one undo step.
#include "src/commands/image/target/ImageCt.h"

#include "platform/geom2d/O2DTransform.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/commands/corvane/CorvanePresetStrings.h"
#include "src/commands/corvane/CorvanePresets.h"
#include "src/commands/edit/effect/EffectFilterCmd.h"
#include "src/commands/image/canvas/CropCmd.h"
#include "src/commands/image/transform/RotateCmd.h"
#include "src/commands/layers/stack/ConvertLayerCmds.h"
#include "src/commands/layers/stack/FilterLayerParamsCmds.h"
#include "src/corvane/engine/Session.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/FilterLayer.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/CmdSession.h"
#include "src/util/bitmap/LockedLTB.h"
#include "src/util/region/Region.h"

#include <algorithm>
#include <cmath>

namespace {

// The stack a Quenvel session resets to: every correction present but muted.
std::unique_ptr<CCompositeFilterParams> DefaultQuenvelComposite()
{
    std::vector<std::unique_ptr<CFilterParams>> members;
    members.push_back(std::make_unique<CDenoiseParams>());
    members.push_back(std::make_unique<CWhiteBalanceParams>());
    members.push_back(std::make_unique<CAdjustLightingParams>());
    members.push_back(std::make_unique<CCurvesParams>());
    members.push_back(std::make_unique<CHSLParams>());
    members.push_back(std::make_unique<CBlackAndWhiteFilmParams>());
    members.push_back(std::make_unique<CChromaticAberrationParams>());
    members.push_back(std::make_unique<CLensDistortionParams>());
    members.push_back(std::make_unique<CLensVignetteParams>());
    members.push_back(std::make_unique<CUnsharpMaskParams>());
    auto composite = std::make_unique<CCompositeFilterParams>();
    for (std::unique_ptr<CFilterParams>& member : members) {
        member->SetMuted(true, true);
        composite->AddParams(std::move(member));
    }
    return composite;
}

std::unique_ptr<OndixCorvane::Session> MakeSession()
{
    const OndixCorvane::SessionFactory& maker = OndixCorvane::SessionMaker();
    return maker ? maker() : nullptr;
}

int ExecuteIn(CmdSession& session, CTavrinDoc& document, CCmd* command)
{
    Kernel::CPtr<CCmd> held(command);
    held->SetInteractive(false);
    held->SetDocument(&document);
    return session.Execute(held);
}

// The session's crop on the whole image: a turn first, about the crop's centre with the canvas
// grown to fit, then the crop shifted by what the growth added above and left.
void ApplySessionCrop(CmdSession& session, CTavrinDoc& document, const OndixCorvane::SessionCrop& crop)
{
    CRect clip = crop.clip - crop.translation;
    if (crop.angle != 0) {
        O2DDblRect turned(document.GetCanvasRect());
        CRotateCmd::TurnAbout(crop.centre, crop.angle).ApplyTo(turned);
        clip.OffsetRect(-LONG(std::lround(std::min(turned.left, turned.right))),
                        -LONG(std::lround(std::min(turned.top, turned.bottom))));
        ExecuteIn(session, document, new CRotateCmd(crop.angle, TransformTarget::WholeImage));
    }
    ExecuteIn(session, document, new CCropCmd(clip, 0.0, 0.0, 1, true));
}

// The selection as a one-byte mask of the image whose top-left lies at origin: zero outside.
Kernel::CPtr<LockedBitmap> SelectionMask(const CRegion& selection, CPoint origin, CSize size)
{
    const LockedBitmap* pixels = selection.GetBitmap();
    if (!pixels) return nullptr;
    Kernel::CPtr<LockedBitmap> mask(new LockedLTB);
    if (!mask->CreateBitmap(size.cx, size.cy, 8, Kernel::ColourOrder::Grey, 0, true, 0)) return nullptr;
    const CRect bounds = selection.GetBounds();
    const CRect shared = (bounds - origin) & CRect(CPoint(0, 0), size);
    if (!shared.IsRectEmpty())
        mask->BitBlt(shared.left, shared.top, shared.Width(), shared.Height(), pixels,
                     shared.left + origin.x - bounds.left, shared.top + origin.y - bounds.top);
    return mask;
}

} // namespace

bool CImageCt::HasPhotoWorkspace() { return bool(OndixCorvane::SessionMaker()); }

void CImageCt::OnQuenvel()
{
    CTavrinDoc* document = CCmd::GetActiveDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer) return;
    auto* filterLayer = layer->IsFilterLayer() ? static_cast<CFilterLayer*>(layer) : nullptr;
    const LockedBitmap* source = filterLayer ? filterLayer->GetSourceBitmap() : layer->GetBitmap();
    if (!source) return;
    std::unique_ptr<CFilterParams> start;
    if (filterLayer && filterLayer->GetQuenvelParams()) start = filterLayer->GetQuenvelParams()->Clone();
    const std::unique_ptr<CCompositeFilterParams> defaults = DefaultQuenvelComposite();
    if (!start) {
        // A layer without Quenvel filters starts from one group holding the muted stack.
        auto composite = std::make_unique<CCompositeFilterParams>();
        composite->AddParams(defaults->Clone());
        start = std::move(composite);
    }

    const std::unique_ptr<OndixCorvane::Session> session = MakeSession();
    if (!session) return;
    SetQuenvelUISettings(session->GetUISettings());
    session->SetDefaultParams(*defaults);
    session->AddImage(*source, start.get());
    if (!session->Do()) return;

    CmdSession commands(document, OCResString(IDS_QUENVEL, CorvanePresetStrings::Module()).str());
    if (const std::optional<OndixCorvane::SessionCrop> crop = session->GetCrop())
        ApplySessionCrop(commands, *document, *crop);
    std::unique_ptr<CFilterParams> result = session->GetFilterParams();
    if (!result) return;
    // The crop may have replaced nothing but moved the layer; the active layer is still it.
    if (filterLayer) ExecuteIn(commands, *document, new SetFilterLayerQuenvelFiltersCmd(std::move(result)));
    else ExecuteIn(commands, *document, new CConvertToFilterLayerCmd(std::move(result), true));
}

void CImageCt::OnFilterGallery()
{
    CTavrinDoc* document = CCmd::GetActiveDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer) return;
    const std::unique_ptr<OndixCorvane::Session> session = MakeSession();
    if (!session) return;

    // The session works on a canvas-sized copy; the layer keeps its own size.
    const bool grown = document->IsEditTargetSmallerThanCanvas(*layer) &&
                       document->ExpandEditTargetToCanvas(*layer, GetPreferences().GetBackColour(document->GetEditTarget()));
    const CPoint origin = document->GetEditTargetBounds().TopLeft();
    const LockedBitmap* edit = document->GetEditBitmap();
    const Kernel::CPtr<LockedBitmap> image = edit ? edit->Clone() : nullptr;
    if (grown) document->TrimLayerToContent(*layer);
    if (!image) return;

    SetFilterGalleryUISettings(session->GetUISettings());
    const CCompositeFilterParams empty;
    session->AddImage(*image, &empty);
    if (const CRegion* selection = document->GetSelectionRegion(); selection && !selection->IsEmpty())
        if (const Kernel::CPtr<LockedBitmap> mask =
                SelectionMask(*selection, origin, image->GetSize()))
            session->SetMask(*mask);
    if (!session->Do()) return;
    std::unique_ptr<CFilterParams> result = session->GetFilterParams();
    if (!result) return;
    CmdSession commands(document);
    ExecuteIn(commands, *document, new CEffectFilterCmd(std::move(result)));
}
