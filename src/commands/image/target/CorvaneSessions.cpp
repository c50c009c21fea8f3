// Quenvel and Filter Gallery: the Image menu's two photo-workspace sessions. Each hands a copy
// of the layer's pixels to a session and turns an OK into commands of one undo step.
#include "src/commands/image/target/ImageCt.h"
#include "src/commands/image/target/CorvaneEditing.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCMessage.h"
#include "platform/geom2d/O2DTransform.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/ui/core/Accelerators.h"
#include "src/corvane/engine/CorvaneContexts.h"
#include "src/corvane/engine/DefaultComposite.h"
#include "src/commands/corvane/CorvanePresetStrings.h"
#include "src/commands/corvane/CorvanePresets.h"
#include "src/commands/edit/effect/EffectFilterCmd.h"
#include "src/commands/image/canvas/CropCmd.h"
#include "src/commands/image/transform/RotateCmd.h"
#include "src/commands/layers/stack/ConvertLayerCmds.h"
#include "src/commands/layers/stack/FilterLayerParamsCmds.h"
#include "src/corvane/engine/Session.h"
#include "src/document/doc/ColourManager.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/FilterLayer.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/CmdSession.h"
#include "src/util/bitmap/LockedLTB.h"
#include "src/util/region/Region.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

std::unique_ptr<OndixCorvane::Session> MakeSession()
{
    const OndixCorvane::SessionFactory& maker = OndixCorvane::SessionMaker();
    return maker ? maker() : nullptr;
}

// Gives a session the document's colour management and the application's registries and user
// files; the menu's sessions also keep their window placement in the registry.
void GiveHostServices(OndixCorvane::Session& session, CColourManager& colours, bool withRegistry)
{
    session.SetColourManager(&colours);
    OCAppRegistry* registries = OCAppRegistry::Instance();
    session.SetAppRegistry(registries);
    session.SetAppUserFile(OCAppUserFile::Instance());
    if (withRegistry && registries) session.SetRegistry(registries->GetRegistry(OCAppRegistry::kUser));
}

// The commands that turn a session's result into one step. When one fails or is cancelled,
// those before it are taken back, newest first, and the step is abandoned.
class ResultSteps {
public:
    ResultSteps(CmdSession& session, CTavrinDoc& document) : m_session(session), m_document(document) {}

    bool Run(CCmd* command)
    {
        Kernel::CPtr<CCmd> held(command);
        held->SetInteractive(false);
        held->SetDocument(&m_document);
        const int result = m_session.Execute(held);
        if (result == CmdResult::Done || result == CmdResult::NothingNeeded) {
            m_done.push_back(held);
            return true;
        }
        for (auto it = m_done.rbegin(); it != m_done.rend(); ++it)
            if ((*it)->CanUndo()) (*it)->Undo();
        m_done.clear();
        m_session.Abandon();
        return false;
    }

private:
    CmdSession& m_session;
    CTavrinDoc& m_document;
    std::vector<Kernel::CPtr<CCmd>> m_done;
};

// While a session runs, keys reach it through its own keyboard context and the program's
// shortcuts stay away from its window; both are put back when it ends, whatever the outcome.
class SessionShortcuts {
public:
    SessionShortcuts(int context, OndixCorvane::Session& session)
        : m_previous(OndixACC::SetContext(context)), m_window(session.GetWindow())
    {
        if (m_window) OndixACC::ExemptDialog(m_window);
    }
    ~SessionShortcuts()
    {
        OndixACC::SetContext(m_previous);
        if (m_window) OndixACC::UnexemptDialog(m_window);
    }
    SessionShortcuts(const SessionShortcuts&) = delete;
    SessionShortcuts& operator=(const SessionShortcuts&) = delete;

private:
    int m_previous;
    CWnd* m_window;
};

// Runs the session; one that could not run its image says why.
bool DoSession(OndixCorvane::Session& session)
{
    if (session.Do()) return true;
    if (const std::string failure = session.GetFailure(); !failure.empty()) OCShowMessage(OCMessageKind::Error, failure);
    return false;
}

bool RunSession(OndixCorvane::Session& session, int context)
{
    const SessionShortcuts shortcuts(context, session);
    return DoSession(session);
}

// The session's crop on the whole image: a turn first, about the crop's centre with the canvas
// grown to fit, then the crop shifted by what the growth added above and left. False when a
// command did not finish.
bool ApplySessionCrop(ResultSteps& steps, const CTavrinDoc& document, const OndixCorvane::SessionCrop& crop)
{
    CRect clip = crop.clip - crop.translation;
    if (crop.angle != 0) {
        O2DDblRect turned(document.GetCanvasRect());
        CRotateCmd::TurnAbout(crop.centre, crop.angle).ApplyTo(turned);
        clip.OffsetRect(-LONG(std::lround(std::min(turned.left, turned.right))),
                        -LONG(std::lround(std::min(turned.top, turned.bottom))));
        if (!steps.Run(new CRotateCmd(crop.angle, TransformTarget::WholeImage))) return false;
    }
    return steps.Run(new CCropCmd(clip, 0.0, 0.0, 1, true));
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
    LockedBitmap* source = filterLayer ? filterLayer->GetSourceBitmap() : layer->GetBitmap();
    if (!source) return;
    std::unique_ptr<CFilterParams> start;
    if (filterLayer && filterLayer->GetQuenvelParams()) start = filterLayer->GetQuenvelParams()->Clone();
    const std::unique_ptr<CCompositeFilterParams> defaults = OndixCorvane::DefaultComposite();
    if (!start) {
        // A layer without Quenvel filters starts from one group holding the muted stack.
        auto composite = std::make_unique<CCompositeFilterParams>();
        composite->AddParams(defaults->Clone());
        start = std::move(composite);
    }

    std::unique_ptr<OndixCorvane::Session> session = MakeSession();
    if (!session) return;
    CColourManager colours(document);
    session->SetColourManager(&colours);
    SetQuenvelUISettings(session->GetUISettings());
    session->SetDefaultParams(*defaults);
    GiveHostServices(*session, colours, true);
    session->AddImage(source, start.get());
    if (!RunSession(*session, kQuenvelContext)) return;
    // The session's pictures go before the commands render the result on the layer again.
    const std::optional<OndixCorvane::SessionCrop> crop = session->GetCrop();
    std::unique_ptr<CFilterParams> result = session->GetFilterParams();
    session.reset();

    CmdSession commands(document, OCResString(IDS_QUENVEL, CorvanePresetStrings::Module()).str());
    ResultSteps steps(commands, *document);
    if (crop && !ApplySessionCrop(steps, *document, *crop)) return;
    if (!result) return;
    // The crop may have replaced nothing but moved the layer; the active layer is still it.
    if (filterLayer) steps.Run(new SetFilterLayerQuenvelFiltersCmd(std::move(result)));
    else steps.Run(new CConvertToFilterLayerCmd(std::move(result), true));
}

void CImageCt::OnFilterGallery()
{
    CTavrinDoc* document = CCmd::GetActiveDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer) return;
    std::unique_ptr<OndixCorvane::Session> session = MakeSession();
    if (!session) return;

    // The session works on a canvas-sized copy; the layer keeps its own size.
    const bool grown = document->IsEditTargetSmallerThanCanvas(*layer) &&
                       document->ExpandEditTargetToCanvas(*layer, GetPreferences().GetBackColour(document->GetEditTarget()));
    const CPoint origin = document->GetEditTargetBounds().TopLeft();
    const LockedBitmap* edit = document->GetEditBitmap();
    Kernel::CPtr<LockedBitmap> image = edit ? edit->Clone() : nullptr;
    if (grown) document->TrimLayerToContent(*layer);
    if (!image) return;

    CColourManager colours(document);
    session->SetColourManager(&colours);
    SetFilterGalleryUISettings(session->GetUISettings());
    GiveHostServices(*session, colours, true);
    const CCompositeFilterParams empty;
    session->AddImage(image, &empty);
    if (const CRegion* selection = document->GetSelectionRegion(); selection && !selection->IsEmpty())
        if (const Kernel::CPtr<LockedBitmap> mask =
                SelectionMask(*selection, origin, image->GetSize()))
            session->SetMask(*mask);
    if (!RunSession(*session, kFilterGalleryContext)) return;
    std::unique_ptr<CFilterParams> result = session->GetFilterParams();
    session.reset();
    image = nullptr;
    if (!result) return;
    CmdSession commands(document);
    ResultSteps(commands, *document).Run(new CEffectFilterCmd(std::move(result)));
}

const LockedBitmap* CorvaneImageOf(const CLayer& layer)
{
    if (!layer.IsFilterLayer()) return layer.GetBitmap();
    const auto& filterLayer = static_cast<const CFilterLayer&>(layer);
    return filterLayer.GetQuenvelBitmap() ? filterLayer.GetQuenvelBitmap() : filterLayer.GetSourceBitmap();
}

EffectEditorOutcome EditInCorvaneSession(CTavrinDoc& document, const LockedBitmap& image, const CFilterParams& start)
{
    const std::unique_ptr<OndixCorvane::Session> session = MakeSession();
    if (!session) return {};
    CColourManager colours(&document);
    GiveHostServices(*session, colours, false);
    // The gallery's shape, with the record's own bar, farm and colour values.
    OndixCorvane::UISettings& settings = session->GetUISettings();
    const OndixCorvane::UISettings defaults;
    SetFilterGalleryUISettings(settings);
    settings.m_nBarOption = defaults.m_nBarOption;
    settings.m_nFarmOption = defaults.m_nFarmOption;
    settings.m_clrBackground = defaults.m_clrBackground;
    settings.m_clrForeground = defaults.m_clrForeground;
    const Kernel::CPtr<LockedBitmap> copy = image.Clone();
    if (!copy) return {};
    session->AddImage(copy, &start);
    if (!DoSession(*session)) return {};
    return EffectEditorOutcome{true, session->GetFilterParams(), nullptr};
}
