/*
 * Turns menu commands into commands on the active document and decides when their entries can be
 * chosen. OnCmdMsg tries the message map first; effect ids that the map does not handle go to
 * OnLaunchEffect, which builds filter parameters and wraps them in a CEffectFilterCmd. The run
 * handlers defined here pass a new command to RunOnActiveDocument, except OnDuplicate, which
 * executes its own through a separate session. The update handlers build a fresh ImageRules per
 * call and keep no state between calls. Their conditions depend on short-circuit order:
 * NotPlaying() being true implies a document, and Unlocked() being true implies a layer, so later
 * terms can dereference those pointers.
 */
#include "src/commands/image/target/ImageCt.h"

#include "platform/raster/filters/FilterParams.h"
#include "platform/ui/core/CmdUI.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/edit/effect/EffectFilterCmd.h"
#include "src/commands/edit/effect/EffectFilterHooks.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/commands/image/canvas/CanvasDialogHooks.h"
#include "src/commands/image/canvas/CanvasSizeCmd.h"
#include "src/commands/image/canvas/CropCmd.h"
#include "src/commands/image/canvas/RevealAllCmd.h"
#include "src/commands/image/colour/AutoLevelsCmd.h"
#include "src/commands/image/colour/CalculationsCmd.h"
#include "src/commands/image/colour/SetImageColourModeCmd.h"
#include "src/commands/image/duplicate/DuplicateImageCmd.h"
#include "src/commands/image/ImageCommandIds.h"
#include "src/commands/image/transform/FlipCmd.h"
#include "src/commands/image/transform/ImageSizeCmd.h"
#include "src/commands/image/transform/RotateCmd.h"
#include "src/commands/image/transform/TransformDialogHooks.h"
#include "src/commands/image/target/EffectLaunch.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/document/doc/Selection.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/filters/FilterFactory.h"
#include "src/undo/core/CmdSession.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/view/MeasureMt.h"
#include "src/view/toolbase/ToolManager.h"
#include "src/util/region/Region.h"

#include <cmath>
#include <optional>
#include <numbers>

// Handlers that take the command id use the range macro even for a single id, because ON_COMMAND
// passes no id to its handler. The image rotation entry is a real range, so its ids have to stay
// contiguous from ID_ROTATE_IMAGE_90_CW to ID_ROTATE_IMAGE_180. Effect launch ids are not listed
// here; OnCmdMsg picks them up after this map has declined them.
BEGIN_MESSAGE_MAP(CImageCt, CBaseCt)
    ON_COMMAND(ID_IMAGE_FLIPIMAGEHORZ, &CImageCt::OnFlipImageHorizontal)
    ON_UPDATE_COMMAND_UI(ID_IMAGE_FLIPIMAGEHORZ, &CImageCt::OnUpdateNotPlaying)
    ON_COMMAND(ID_IMAGE_FLIPIMAGEVERT, &CImageCt::OnFlipImageVertical)
    ON_UPDATE_COMMAND_UI(ID_IMAGE_FLIPIMAGEVERT, &CImageCt::OnUpdateNotPlaying)
    ON_COMMAND(ID_IMAGE_FLIPLAYERHORZ, &CImageCt::OnFlipLayersHorizontal)
    ON_UPDATE_COMMAND_UI(ID_IMAGE_FLIPLAYERHORZ, &CImageCt::OnUpdateLayers)
    ON_COMMAND(ID_IMAGE_FLIPLAYERVERT, &CImageCt::OnFlipLayersVertical)
    ON_UPDATE_COMMAND_UI(ID_IMAGE_FLIPLAYERVERT, &CImageCt::OnUpdateLayers)
    ON_COMMAND(ID_IMAGE_FLIPSELECTIONHORZ, &CImageCt::OnFlipSelectionHorizontal)
    ON_UPDATE_COMMAND_UI(ID_IMAGE_FLIPSELECTIONHORZ, &CImageCt::OnUpdateSelection)
    ON_COMMAND(ID_IMAGE_FLIPSELECTIONVERT, &CImageCt::OnFlipSelectionVertical)
    ON_UPDATE_COMMAND_UI(ID_IMAGE_FLIPSELECTIONVERT, &CImageCt::OnUpdateSelection)
    ON_COMMAND(ID_FLIP_PATH_HORIZONTALLY, &CImageCt::OnFlipPathHorizontal)
    ON_UPDATE_COMMAND_UI(ID_FLIP_PATH_HORIZONTALLY, &CImageCt::OnUpdatePath)
    ON_COMMAND(ID_FLIP_PATH_VERTICALLY, &CImageCt::OnFlipPathVertical)
    ON_UPDATE_COMMAND_UI(ID_FLIP_PATH_VERTICALLY, &CImageCt::OnUpdatePath)
    ON_COMMAND_RANGE(ID_ROTATE_SELECTION_90_CW, ID_ROTATE_SELECTION_90_CW, &CImageCt::OnRotateSelection)
    ON_UPDATE_COMMAND_UI(ID_ROTATE_SELECTION_90_CW, &CImageCt::OnUpdateSelection)
    ON_COMMAND_RANGE(ID_ROTATE_SELECTION_90_ACW, ID_ROTATE_SELECTION_90_ACW, &CImageCt::OnRotateSelection)
    ON_UPDATE_COMMAND_UI(ID_ROTATE_SELECTION_90_ACW, &CImageCt::OnUpdateSelection)
    ON_COMMAND_RANGE(ID_ROTATE_SELECTION_180, ID_ROTATE_SELECTION_180, &CImageCt::OnRotateSelection)
    ON_UPDATE_COMMAND_UI(ID_ROTATE_SELECTION_180, &CImageCt::OnUpdateSelection)
    ON_COMMAND_RANGE(ID_ROTATE_IMAGE_90_CW, ID_ROTATE_IMAGE_180, &CImageCt::OnRotateImage)
    ON_UPDATE_COMMAND_UI_RANGE(ID_ROTATE_IMAGE_90_CW, ID_ROTATE_IMAGE_180, &CImageCt::OnUpdateNotPlaying)
    ON_COMMAND_RANGE(ID_ROTATE_LAYER_90_CW, ID_ROTATE_LAYER_90_CW, &CImageCt::OnRotateLayers)
    ON_UPDATE_COMMAND_UI(ID_ROTATE_LAYER_90_CW, &CImageCt::OnUpdateNotPlaying)
    ON_COMMAND_RANGE(ID_ROTATE_LAYER_90_ACW, ID_ROTATE_LAYER_90_ACW, &CImageCt::OnRotateLayers)
    ON_UPDATE_COMMAND_UI(ID_ROTATE_LAYER_90_ACW, &CImageCt::OnUpdateNotPlaying)
    ON_COMMAND_RANGE(ID_ROTATE_LAYER_180, ID_ROTATE_LAYER_180, &CImageCt::OnRotateLayers)
    ON_UPDATE_COMMAND_UI(ID_ROTATE_LAYER_180, &CImageCt::OnUpdateNotPlaying)
    ON_COMMAND(ID_IMAGE_ROTATE, &CImageCt::OnRotateCustom)
    ON_UPDATE_COMMAND_UI(ID_IMAGE_ROTATE, &CImageCt::OnUpdateRotateCustom)
    ON_COMMAND(ID_IMAGE_RESIZE, &CImageCt::OnImageSize)
    ON_UPDATE_COMMAND_UI(ID_IMAGE_RESIZE, &CImageCt::OnUpdateImageSize)
    ON_COMMAND(ID_IMAGE_CANVASSIZE, &CImageCt::OnCanvasSize)
    ON_UPDATE_COMMAND_UI(ID_IMAGE_CANVASSIZE, &CImageCt::OnUpdateCanvasSize)
    ON_COMMAND(ID_IMAGE_CROP, &CImageCt::OnCrop)
    ON_UPDATE_COMMAND_UI(ID_IMAGE_CROP, &CImageCt::OnUpdateCrop)
    ON_COMMAND(ID_REVEAL_ALL, &CImageCt::OnRevealAll)
    ON_UPDATE_COMMAND_UI(ID_REVEAL_ALL, &CImageCt::OnUpdateRevealAll)
    ON_COMMAND_RANGE(ID_COLOUR_MODE_RGB_8BPC, ID_COLOUR_MODE_RGB_8BPC, &CImageCt::OnColourMode)
    ON_UPDATE_COMMAND_UI(ID_COLOUR_MODE_RGB_8BPC, &CImageCt::OnUpdateColourMode)
    ON_COMMAND_RANGE(ID_COLOUR_MODE_RGB_16BPC, ID_COLOUR_MODE_RGB_16BPC, &CImageCt::OnColourMode)
    ON_UPDATE_COMMAND_UI(ID_COLOUR_MODE_RGB_16BPC, &CImageCt::OnUpdateColourMode)
    ON_COMMAND_RANGE(ID_COLOUR_MODE_GREYSCALE_8BPC, ID_COLOUR_MODE_GREYSCALE_8BPC, &CImageCt::OnColourMode)
    ON_UPDATE_COMMAND_UI(ID_COLOUR_MODE_GREYSCALE_8BPC, &CImageCt::OnUpdateColourMode)
    ON_COMMAND_RANGE(ID_COLOUR_MODE_GREYSCALE_16BPC, ID_COLOUR_MODE_GREYSCALE_16BPC, &CImageCt::OnColourMode)
    ON_UPDATE_COMMAND_UI(ID_COLOUR_MODE_GREYSCALE_16BPC, &CImageCt::OnUpdateColourMode)
    ON_COMMAND_RANGE(ID_COLOUR_MODE_CMYK_8BPC, ID_COLOUR_MODE_CMYK_8BPC, &CImageCt::OnColourMode)
    ON_UPDATE_COMMAND_UI(ID_COLOUR_MODE_CMYK_8BPC, &CImageCt::OnUpdateColourMode)
    ON_COMMAND_RANGE(ID_COLOUR_MODE_CMYK_16BPC, ID_COLOUR_MODE_CMYK_16BPC, &CImageCt::OnColourMode)
    ON_UPDATE_COMMAND_UI(ID_COLOUR_MODE_CMYK_16BPC, &CImageCt::OnUpdateColourMode)
    ON_COMMAND(ID_AUTO_LEVELS, &CImageCt::OnAutoLevels)
    ON_UPDATE_COMMAND_UI(ID_AUTO_LEVELS, &CImageCt::OnUpdateFilterCommand)
    ON_COMMAND(ID_AUTO_CONTRAST, &CImageCt::OnAutoContrast)
    ON_UPDATE_COMMAND_UI(ID_AUTO_CONTRAST, &CImageCt::OnUpdateFilterCommand)
    ON_COMMAND(ID_IMAGE_CALCULATIONS, &CImageCt::OnCalculations)
    ON_UPDATE_COMMAND_UI(ID_IMAGE_CALCULATIONS, &CImageCt::OnUpdateCalculations)
    ON_COMMAND(ID_DUPLICATE_IMAGE, &CImageCt::OnDuplicate)
    ON_UPDATE_COMMAND_UI(ID_DUPLICATE_IMAGE, &CImageCt::OnUpdateDuplicate)
    ON_COMMAND(ID_LAST_EFFECT_FILTER, &CImageCt::OnLastEffect)
    ON_COMMAND(ID_FIX_PHOTO, &CImageCt::OnQuenvel)
    ON_UPDATE_COMMAND_UI(ID_FIX_PHOTO, &CImageCt::OnUpdateQuenvel)
    ON_COMMAND(ID_FILTER_GALLERY, &CImageCt::OnFilterGallery)
    ON_UPDATE_COMMAND_UI(ID_FILTER_GALLERY, &CImageCt::OnUpdateFilterGallery)
    ON_UPDATE_COMMAND_UI(ID_LAST_EFFECT_FILTER, &CImageCt::OnUpdateLastEffect)
END_MESSAGE_MAP()

namespace {

// What the update rules read of the active document, afresh each time.
struct ImageRules {
    // Both pointers may be null: without a document there is no layer either, and a document may
    // have no active layer.
    ImageRules() : doc(CCmd::GetActiveDocument()), layer(doc ? doc->GetActiveLayer() : nullptr) {}

    // Must stay declared before layer: members are initialised in declaration order, and layer is
    // read through this pointer.
    CTavrinDoc* doc;
    CLayer* layer;

    // Falls back to LayerPixels without a document, so a rule that tests the target must establish
    // the document or layer separately.
    int Target() const { return doc ? doc->GetEditTarget() : EditTarget::LayerPixels; }
    // True implies that layer is not null, which lets callers use rules.layer after this test.
    bool Unlocked() const { return layer && !layer->ArePixelsLocked(); }
    // False without a document as well as during playback, so a true result also guards a later
    // use of rules.doc.
    bool NotPlaying() const { return doc && !doc->IsAnimationPlaying(); }
    bool HasSelection() const
    {
        // A region that exists but is empty counts as no selection.
        const CRegion* selection = doc ? doc->GetSelectionRegion() : nullptr;
        return selection && !selection->IsEmpty();
    }
};

// The angle of the line the measure tool holds, when it is the current tool and its two ends
// differ: hundredths of a degree from the x axis toward y (downward), 0 to 35999.
std::optional<int> MeasuredAngle()
{
    CToolManager& tools = CToolManager::Instance();
    // The id is compared before the cast, and a tool of another class gives null, so both cases
    // end in "no angle" below.
    const auto* measure =
        tools.GetCurrentToolId() == int(ID_TOOL_MEASURE) ? dynamic_cast<const CMeasureMt*>(tools.GetCurrentTool()) : nullptr;
    // Equal end points have no direction, and atan2(0, 0) would pass for a genuine horizontal
    // line.
    if (!measure || measure->GetStart() == measure->GetEnd()) return std::nullopt;
    const CSize d = measure->GetEnd() - measure->GetStart();
    // atan2 gives -180 to 180 degrees, so the rounded value lies between -18000 and 18000 and the
    // last line lifts negative ones by a full turn. A line going 10 right and 10 up has d = (10,
    // -10), which gives -4500 and then 31500.
    const double degrees = std::atan2(double(d.cy), double(d.cx)) * 180.0 / std::numbers::pi;
    const int angle = int(std::lround(degrees * 100.0)) % 36000;
    return angle < 0 ? angle + 36000 : angle;
}

// Whether the editor the effect command opens for the type is there: adjustment dialogs come
// with their library, the photo workspace's sessions with the workspace.
bool HasEditor(int type)
{
    // Asks the factory which editor a filter type uses and tests just the hook that this kind
    // depends on. It is evaluated at each update, so an entry becomes available once its hook is
    // installed.
    switch (CFilterFactory::GetEditorKind(type)) {
    case FilterEditor::AdjustmentDialog:
        return bool(GetEffectFilterHooks().adjustmentDialog);
    case FilterEditor::PhotoWorkspace:
        // Two things are needed: the hook through which the effect command opens the workspace,
        // and a workspace that can run sessions.
        return GetEffectFilterHooks().photoWorkspace && CImageCt::HasPhotoWorkspace();
    // The remaining kinds depend on neither hook, so nothing can be missing for them here.
    default:
        return true;
    }
}

// The kinds that only render on the layer's own pixels.
bool NeedsLayerPixels(int type)
{
    // OnUpdateLastEffect uses this to refuse these three while a mask or height map is being
    // edited.
    return type == FilterType::LensFlare || type == FilterType::Lighting || type == FilterType::StainedGlass;
}

} // namespace

CImageCt::CImageCt() { RegisterWithMainFrame("ImageCT", 431); }

void RegisterImageTargets(CommandTargetRegistry& registry)
{
    // The registry gets a factory rather than an object, and each call of it hands ownership of a
    // new target to the caller. The frame argument is unused.
    registry.Add(CImageCt::kFramePosition, [](CXTPMDIFrameWnd&) { return std::make_unique<CImageCt>(); });
}

// Extends the base routing with the effect launch ids. Returning true stops the search for a
// handler, so ids and notification codes that are not dealt with here must return false to reach
// other targets.
bool CImageCt::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CBaseCt::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return true;
    if (!IsEffectLaunchCommand(nID) || (nCode != CN_COMMAND && nCode != CN_UPDATE_COMMAND_UI)) return false;
    // By the MFC convention, a non-null handler info asks who would handle the command without
    // running it. The target names itself and returns before anything is launched or updated.
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return true;
    }
    if (nCode == CN_COMMAND) {
        OnLaunchEffect(nID);
        return true;
    }
    // For CN_UPDATE_COMMAND_UI the extra pointer carries the CCmdUI of the entry; the CN_COMMAND
    // case has already returned above.
    auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
    // The two matte entries have a rule of their own, based on the kind of layer and on there
    // being no selection.
    if (nID == ID_REMOVE_WHITE_MATTE || nID == ID_REMOVE_BLACK_MATTE) OnUpdateRemoveMatte(pCmdUI);
    else OnUpdateFilterCommand(pCmdUI);
    return true;
}

void CImageCt::ApplyEffectFilter(std::unique_ptr<CFilterParams> params)
{
    // Null parameters are accepted and do nothing, which is how an id without launch parameters
    // ends quietly. Otherwise the command takes over ownership of the parameters.
    if (params) RunOnActiveDocument(new CEffectFilterCmd(std::move(params)));
}

void CImageCt::OnLaunchEffect(UINT commandId)
{
    const CTavrinDoc* document = CCmd::GetActiveDocument();
    // The parameters are built before it is known whether a command can run, so the missing
    // document is replaced by an empty size here.
    ApplyEffectFilter(MakeEffectLaunchParams(commandId, document ? document->GetSize() : CSize()));
}

namespace {
// The common rule of the filter entries: the filter works on the edit target's format, there
// are unlocked pixels to change that are not a vector layer's, and no animation plays.
bool FilterAllowed(const ImageRules& rules, int type)
{
    // The order of the terms matters: the document is tested before its format and bitmap are
    // read, and Unlocked() proves the layer before IsVectorLayer() is called. A vector layer is
    // refused for its own pixels but passes when another target, such as its mask, is being
    // edited.
    return rules.doc &&
           GetFilterFactory().SupportsFormat(type, rules.doc->GetEditColourMode(), rules.doc->GetBitsPerChannel()) &&
           rules.doc->GetEditBitmap() && rules.Unlocked() &&
           !(rules.layer->IsVectorLayer() && rules.Target() == EditTarget::LayerPixels) && rules.NotPlaying();
}
} // namespace

void CImageCt::OnUpdateFilterCommand(CCmdUI* pCmdUI)
{
    // An unknown id gives type 0, which is passed to the factory's format test like any other
    // type.
    const int type = EffectTypeOfCommand(pCmdUI->m_nID);
    // The editor is required for launch entries alone. Auto Levels and Auto Contrast share this
    // handler but run CAutoLevelsCmd, so a missing filter editor must not disable them.
    pCmdUI->Enable(FilterAllowed(ImageRules(), type) && (!IsEffectLaunchCommand(pCmdUI->m_nID) || HasEditor(type)));
}

void CImageCt::OnUpdateFilterGallery(CCmdUI* pCmdUI)
{
    // The gallery is checked as a composite filter, since no single effect has been chosen when
    // the entry is updated.
    pCmdUI->Enable(HasPhotoWorkspace() && FilterAllowed(ImageRules(), FilterType::CompositeFilter));
}

void CImageCt::OnUpdateQuenvel(CCmdUI* pCmdUI)
{
    const ImageRules rules;
    // Stricter than FilterAllowed: the document itself must be RGB and the layer's own pixels must
    // be the target, on a raster or filter layer. Unlocked() comes before the two layer calls
    // because it rules out a null layer.
    const bool enable = HasPhotoWorkspace() && rules.doc && rules.doc->GetColourMode() == ColourMode::RGB &&
                        rules.Target() == EditTarget::LayerPixels && rules.doc->GetEditBitmap() && rules.Unlocked() &&
                        (rules.layer->IsRasterLayer() || rules.layer->IsFilterLayer()) && rules.NotPlaying();
    pCmdUI->Enable(enable);
}

void CImageCt::OnUpdateRemoveMatte(CCmdUI* pCmdUI)
{
    const ImageRules rules;
    const CLayer* layer = rules.layer;
    // A non-null layer implies a document, since ImageRules reads the layer from it, so rules.doc
    // needs no test of its own. The background layer is excluded, as are vector, adjustment and
    // group layers, and any non-empty selection disables the entry.
    pCmdUI->Enable(layer && !layer->IsVectorLayer() && !layer->IsAdjustmentLayer() && !layer->IsGroup() &&
                   rules.Target() == EditTarget::LayerPixels && !rules.doc->IsBackgroundLayer(layer) &&
                   !rules.HasSelection());
}

// --- Flip and rotate ---

void CImageCt::OnFlipImageHorizontal() { RunOnActiveDocument(new CFlipCmd(0, TransformTarget::WholeImage)); }
// In these flip handlers the first argument is the direction, 0 for horizontal and 1 for vertical,
// and the second says what is flipped.
void CImageCt::OnFlipImageVertical() { RunOnActiveDocument(new CFlipCmd(1, TransformTarget::WholeImage)); }
void CImageCt::OnFlipLayersHorizontal() { RunOnActiveDocument(new CFlipCmd(0, TransformTarget::SelectedLayers)); }
void CImageCt::OnFlipLayersVertical() { RunOnActiveDocument(new CFlipCmd(1, TransformTarget::SelectedLayers)); }
void CImageCt::OnFlipSelectionHorizontal() { RunOnActiveDocument(new CFlipCmd(0, TransformTarget::Selection)); }
void CImageCt::OnFlipSelectionVertical() { RunOnActiveDocument(new CFlipCmd(1, TransformTarget::Selection)); }
void CImageCt::OnFlipPathHorizontal() { RunOnActiveDocument(new CFlipCmd(0, TransformTarget::ActivePath)); }
void CImageCt::OnFlipPathVertical() { RunOnActiveDocument(new CFlipCmd(1, TransformTarget::ActivePath)); }

namespace {
// The quarter or half turn a fixed rotate entry makes, anticlockwise in hundredths of a degree.
int FixedTurn(UINT commandId)
{
    // Turns are counted anticlockwise, so 90 degrees clockwise is written as the 270 degree turn
    // 27000, while 90 degrees anticlockwise is 9000.
    switch (commandId) {
    case ID_ROTATE_IMAGE_90_CW: case ID_ROTATE_LAYER_90_CW: case ID_ROTATE_SELECTION_90_CW:
        return 27000;
    case ID_ROTATE_IMAGE_90_ACW: case ID_ROTATE_LAYER_90_ACW: case ID_ROTATE_SELECTION_90_ACW:
        return 9000;
    // Serves the three 180 degree entries, and would also catch any id newly routed here without a
    // case of its own.
    default:
        return 18000;
    }
}

// Shared by the image, layer and selection entries, which differ just in the target they pass.
void RunFixedTurn(UINT commandId, int target)
{
    Kernel::CPtr<CCmd> rotate(new CRotateCmd(FixedTurn(commandId), target));
    // The angle is already settled by the entry, so the command is made non-interactive before it
    // runs. Rotate Custom leaves its command interactive, as its angle is a proposal.
    rotate->SetInteractive(false);
    RunOnActiveDocument(std::move(rotate));
}
} // namespace

void CImageCt::OnRotateImage(UINT commandId) { RunFixedTurn(commandId, TransformTarget::WholeImage); }

void CImageCt::OnRotateLayers(UINT commandId) { RunFixedTurn(commandId, TransformTarget::SelectedLayers); }

void CImageCt::OnRotateSelection(UINT commandId) { RunFixedTurn(commandId, TransformTarget::Selection); }

int CImageCt::FoldMeasuredAngle(int angle)
{
    // d is how far the angle lies below the next multiple of 9000, which is 0 when the line is
    // already level or upright. Angles above 36000 would make the remainder negative, so the input
    // range must hold.
    const int d = (36000 - angle) % 9000;
    if (d == 0) return 0;
    // Picks the shorter way, writing a negative turn as 36000 minus its size. Angle 1000 gives d =
    // 8000 and returns 1000; angle 8000 gives d = 1000 and returns 35000, that is -1000. The tie
    // at 4500 takes the negative way and returns 31500.
    return d <= 4500 ? 36000 - d : 9000 - d;
}

void CImageCt::OnRotateCustom()
{
    const ImageRules rules;
    if (!rules.doc) return;
    const std::optional<int> measured = MeasuredAngle();
    // A non-empty selection narrows the rotation to itself; otherwise the whole image turns.
    const int target = rules.HasSelection() ? TransformTarget::Selection : TransformTarget::WholeImage;
    // Without a usable measured line the proposal is 0, the same value that a line already level
    // or upright gives.
    RunOnActiveDocument(new CRotateCmd(measured ? FoldMeasuredAngle(*measured) : 0, target));
}

void CImageCt::OnUpdateNotPlaying(CCmdUI* pCmdUI) { pCmdUI->Enable(ImageRules().NotPlaying()); }

void CImageCt::OnUpdateLayers(CCmdUI* pCmdUI)
{
    const ImageRules rules;
    const CSelection* selected = rules.doc ? &rules.doc->GetSelectedLayers() : nullptr;
    // selected is null exactly when there is no document, and NotPlaying() is false then, so the
    // pointer is not used. One background layer among the selected layers is enough to disable the
    // entry.
    pCmdUI->Enable(rules.NotPlaying() && selected->GetCount() > 0 && !selected->ContainsBackgroundLayer());
}

void CImageCt::OnUpdateSelection(CCmdUI* pCmdUI)
{
    const ImageRules rules;
    // A selection alone is not enough: the active layer must also be a raster layer.
    pCmdUI->Enable(rules.NotPlaying() && rules.HasSelection() && rules.layer && rules.layer->IsRasterLayer());
}

void CImageCt::OnUpdatePath(CCmdUI* pCmdUI)
{
    const ImageRules rules;
    // NotPlaying() must come first, because it is what proves that rules.doc is not null.
    pCmdUI->Enable(rules.NotPlaying() && rules.doc->GetActivePathObject());
}

// Rotate Custom and Image Size need their dialogs.
void CImageCt::OnUpdateRotateCustom(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(ImageRules().NotPlaying() && bool(GetTransformDialogHooks().rotate));
}

// --- Image size ---

void CImageCt::OnImageSize()
{
    const CTavrinDoc* document = CCmd::GetActiveDocument();
    if (!document) return;
    // The command starts from the document's present size and resolution, which is why the
    // document has to be tested here and not left to RunOnActiveDocument.
    RunOnActiveDocument(new CImageSizeCmd(document->GetSize(), document->GetResolution(), 7));
}

void CImageCt::OnUpdateImageSize(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(ImageRules().NotPlaying() && bool(GetTransformDialogHooks().imageSize));
}

void CImageCt::OnCanvasSize()
{
    const CTavrinDoc* document = CCmd::GetActiveDocument();
    if (document) RunOnActiveDocument(new CCanvasSizeCmd(document->GetSize(), false, 4));
}

void CImageCt::OnUpdateCanvasSize(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(ImageRules().NotPlaying() && bool(CanvasSizeDialogHook()));
}

void CImageCt::OnCrop() { RunOnActiveDocument(new CCropCmd); }

void CImageCt::OnUpdateCrop(CCmdUI* pCmdUI)
{
    const ImageRules rules;
    // Unlike the flip and rotate entries for a selection, cropping sets no condition on the active
    // layer.
    pCmdUI->Enable(rules.NotPlaying() && rules.HasSelection());
}

void CImageCt::OnRevealAll() { RunOnActiveDocument(new RevealAllCmd); }

// Enabled while some layer reaches beyond the canvas.
void CImageCt::OnUpdateRevealAll(CCmdUI* pCmdUI)
{
    const ImageRules rules;
    pCmdUI->Enable(rules.NotPlaying() && rules.doc->GetLayersExtent() != rules.doc->GetCanvasRect());
}

// --- Colour ---

namespace {
// Ties a menu command to a colour mode and a bit depth. Running the command and showing its check
// mark both use this table, so the two cannot disagree.
struct ColourModeEntry {
    UINT command;
    int mode;
    int bits;
};
// The mode numbers are compared with GetColourMode() for the check mark, so they have to match the
// ColourMode values.
constexpr ColourModeEntry kColourModes[] = {
    {ID_COLOUR_MODE_RGB_8BPC, 0, 8},  {ID_COLOUR_MODE_RGB_16BPC, 0, 16}, {ID_COLOUR_MODE_GREYSCALE_8BPC, 3, 8},
    {ID_COLOUR_MODE_GREYSCALE_16BPC, 3, 16}, {ID_COLOUR_MODE_CMYK_8BPC, 1, 8}, {ID_COLOUR_MODE_CMYK_16BPC, 1, 16},
};
const ColourModeEntry& FindColourMode(UINT commandId)
{
    for (const ColourModeEntry& entry : kColourModes)
        if (entry.command == commandId) return entry;
    // Keeps the returned reference valid for an id outside the table. The message map sends just
    // the six listed ids here, so a new mode needs a row as well as map entries, or it would act
    // as 8-bit RGB.
    return kColourModes[0];
}
} // namespace

void CImageCt::OnColourMode(UINT commandId)
{
    const ColourModeEntry& entry = FindColourMode(commandId);
    RunOnActiveDocument(new CSetImageColourModeCmd(entry.mode, entry.bits));
}

void CImageCt::OnUpdateColourMode(CCmdUI* pCmdUI)
{
    const ImageRules rules;
    const ColourModeEntry& entry = FindColourMode(pCmdUI->m_nID);
    pCmdUI->Enable(rules.doc != nullptr);
    // Mode and depth must both match: a 16-bit RGB document checks the 16-bit RGB entry and leaves
    // the 8-bit one unchecked.
    pCmdUI->SetCheck(rules.doc && rules.doc->GetColourMode() == entry.mode &&
                     rules.doc->GetBitsPerChannel() == entry.bits);
}

// Auto Levels and Auto Contrast are one command class, told apart by this argument: 0 for levels,
// 1 for contrast.
void CImageCt::OnAutoLevels() { RunOnActiveDocument(new CAutoLevelsCmd(0)); }

void CImageCt::OnAutoContrast() { RunOnActiveDocument(new CAutoLevelsCmd(1)); }

void CImageCt::OnCalculations() { RunOnActiveDocument(new CalculationsCmd); }

// As the other filters, and only with its dialog.
void CImageCt::OnUpdateCalculations(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FilterAllowed(ImageRules(), FilterType::Calculations) && bool(CalculationsCmd::Dialog()));
}

// --- Duplicate ---

// The copy opens a new document: no step on the active one's stack.
void CImageCt::OnDuplicate()
{
    CTavrinDoc* document = CCmd::GetActiveDocument();
    if (!document) return;
    Kernel::CPtr<CCmd> duplicate(new CDuplicateImageCmd);
    // RunOnActiveDocument is bypassed here, so the source document must be set by hand before the
    // session executes the command.
    duplicate->SetDocument(document);
    CmdSession session(nullptr);
    session.Execute(duplicate);
}

// Needs its options dialog; playback does not matter.
void CImageCt::OnUpdateDuplicate(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(ImageRules().doc && bool(CDuplicateImageCmd::OptionsDialog()));
}

// --- Last Effect ---

void CImageCt::OnLastEffect()
{
    const CFilterParams* last = GetFilterFactory().GetLastFilter();
    if (!last) return;
    // The command owns its parameters, so it gets a clone. The factory's copy stays in place and
    // the same effect can be repeated again.
    Kernel::CPtr<CCmd> command(new CEffectFilterCmd(last->Clone()));
    command->SetInteractive(false);
    RunOnActiveDocument(std::move(command));
}

void CImageCt::OnUpdateLastEffect(CCmdUI* pCmdUI)
{
    const ImageRules rules;
    const CFilterParams* last = GetFilterFactory().GetLastFilter();
    // The entry shows the name of the last filter even while it is disabled; with no last filter
    // its text is left as it was.
    if (last) pCmdUI->SetText(GetFilterFactory().GetFilterName(last->GetType()).c_str());
    const int target = rules.Target();
    // A raster layer qualifies with any target, other layers just through their mask or height
    // map. Filters that need layer pixels then drop the mask and height map cases: with a raster
    // layer's mask as target, Lighting is disabled while a filter outside that group stays
    // enabled.
    pCmdUI->Enable(last && rules.Unlocked() &&
                   (rules.layer->IsRasterLayer() || target == EditTarget::LayerMask ||
                    target == EditTarget::HeightMap) &&
                   (!NeedsLayerPixels(last->GetType()) || target == EditTarget::LayerPixels));
}
