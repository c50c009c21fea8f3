/*
 * Turns one set of filter parameters into one undoable change. Do checks the target and the filter
 * kind, then applies at once or first runs an editor hook, whose accepted parameters replace
 * m_params. These paths meet in Apply, which opens the undo record before it touches any pixel,
 * renders into the edit bitmap or a working copy of it, and closes the record once the result is
 * in place. A filter layer whose pixels are edited gets a filter item through AddToFilterLayer
 * instead.
 */
#include "src/commands/edit/effect/EffectFilterCmd.h"

#include "platform/raster/BlendLayer.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/schema/OCFF.h"
#include "src/commands/edit/effect/EffectFilterHooks.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/FilterLayer.h"
#include "src/document/layer/Layer.h"
#include "src/document/layer/SpareBitmaps.h"
#include "src/filters/FilterFactory.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoDiff.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoFilterLayer.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/progress/EscapeRequest.h"
#include "src/util/progress/FilterProgress.h"
#include "src/util/progress/ProgressSink.h"
#include "src/util/region/Region.h"
#include "src/document/names/DocumentNameGenerators.h"

IMPLEMENT_SERIAL(CEffectFilterCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {

// The type id that older archives used for a kind that no longer exists.
constexpr int kObsoleteFilterType = 50;

// What the effect may edit: the layer's pixels only of an ordinary raster layer.
bool CanEditTarget(const CTavrinDoc& document, const CLayer& layer)
{
    // Tested before the target is looked at, so locked pixels also refuse edits of a mask.
    if (layer.ArePixelsLocked()) return false;
    return document.GetEditTarget() != EditTarget::LayerPixels ||
           !(layer.IsGroup() || layer.IsAdjustmentLayer() || layer.IsVectorLayer());
}

// The work rectangle in edit-bitmap coordinates and the selection's mask laid over it.
struct EffectWorkArea {
    // The selection's bounds, not clipped: they may reach past the bitmap on any side.
    CRect area;
    // area cut to the bitmap; empty when the selection misses the target.
    CRect work;
    BlendMask mask;
};

EffectWorkArea FindWorkArea(const CTavrinDoc& document, const CRect& targetBounds)
{
    EffectWorkArea result;
    const CRect full(0, 0, targetBounds.Width(), targetBounds.Height());
    const CRegion* selection = document.GetSelectionRegion();
    if (selection && !selection->IsEmpty()) {
        const CRect bounds = selection->GetBounds();
        result.area = bounds - targetBounds.TopLeft();
        result.work = result.area & full;
        result.mask.bitmap = selection->GetBitmap();
        // The mask pixel that lies over work's top left corner. With the target's left at 10 and
        // the selection's at 4, area.left is -6 and work.left is 0, so the mask is read from
        // column 0 + 10 - 4 = 6.
        result.mask.offset = CPoint(result.work.left + targetBounds.left - bounds.left, result.work.top + targetBounds.top - bounds.top);
    } else {
        result.area = full;
        result.work = full;
    }
    return result;
}

// Gives the layer back the pixels the record took before a render into them that stopped
// part-way; the record is left empty, so that it undoes nothing.
void RestoreFromRecord(CTavrinDoc& document, CLayer& layer, CUndoDiff& record)
{
    const bool modified = document.IsModified();
    // Closed first, as after a finished edit, and then undone on the spot; the flag is put back
    // last, since the undo may change it.
    record.EndLayerEdit(&layer, nullptr);
    record.Undo();
    document.SetModifiedFlag(modified);
}

} // namespace

// One set for the whole program, empty until something fills it; an editor whose hook is empty
// makes Do return NothingDone.
EffectFilterHooks& GetEffectFilterHooks()
{
    static EffectFilterHooks hooks;
    return hooks;
}

CEffectFilterCmd::CEffectFilterCmd(std::unique_ptr<CFilterParams> params) : m_params(std::move(params)) {}

CEffectFilterCmd::~CEffectFilterCmd() = default;

void CEffectFilterCmd::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_params.get());
    } else {
        // Dropped before the read, so that a read that throws leaves the command without
        // parameters rather than with its old ones.
        m_params.reset();
        m_params.reset(static_cast<CFilterParams*>(ar.ReadOwnedObject(CFilterParams::GetThisClass())));
    }
    // Runs after a store too: the archive gets the parameters as they stood, and the command in
    // memory is converted afterwards.
    Normalise();
}

void CEffectFilterCmd::Normalise()
{
    if (!m_params) return;
    if (m_params->GetType() == kObsoleteFilterType) {
        m_params = std::make_unique<CBlackAndWhiteFilmParams>();
        return;
    }
    if (const auto* hsl = dynamic_cast<const CHSLParams*>(m_params.get()); hsl && hsl->m_colourize) {
        auto colourize = std::make_unique<ColourizeParams>();
        colourize->m_hue = hsl->m_colourizeHue;
        colourize->m_saturation = hsl->m_colourizeSaturation;
        colourize->m_lightness = hsl->m_colourizeLightness;
        // Frees the object that hsl points to, so its values have to be copied before this line.
        m_params = std::move(colourize);
    }
}

std::string CEffectFilterCmd::GetDescription(int) const
{
    return m_params ? GetFilterFactory().GetFilterName(m_params->GetType()) : std::string();
}

bool CEffectFilterCmd::HasEditableParams() const
{
    if (!m_params) return false;
    const int type = m_params->GetType();
    return GetFilterFactory().GetDialogClass(type) || CFilterFactory::GetEditorKind(type) == FilterEditor::FilterPanel;
}

std::string CEffectFilterCmd::ParamsOutOfRange() const { return m_params ? m_params->OutOfRange() : std::string(); }

void CEffectFilterCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    // Clones, so that two commands do not share one parameter object. A self-copy or a command of
    // another class leaves m_params alone.
    if (const auto* source = dynamic_cast<const CEffectFilterCmd*>(&other); source && source != this)
        m_params = source->m_params ? source->m_params->Clone() : nullptr;
}

void CEffectFilterCmd::RememberAsLastFilter() const
{
    GetFilterFactory().SetLastFilter(m_params->Clone().release());
}

int CEffectFilterCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer || !m_params || !CanEditTarget(*document, *layer)) return CmdResult::NothingDone;
    const int type = m_params->GetType();
    if (!GetFilterFactory().SupportsFormat(type, document->GetEditColourMode(), document->GetBitsPerChannel()))
        return CmdResult::NothingDone;
    const int editor = CFilterFactory::GetEditorKind(type);
    if (editor == FilterEditor::None) return CmdResult::NothingDone;

    if (!IsInteractive() || editor == FilterEditor::Immediate) {
        // A render that failed leaves nothing to undo: no step.
        const int result = Apply(*m_params, nullptr);
        if (result == kRenderCancelled) return CmdResult::Cancelled;
        // Covers Apply's 1 and the negative codes of a failed render, other than the cancel taken
        // out above.
        if (result != 0) return CmdResult::NothingDone;
        RememberAsLastFilter();
        return CmdResult::Done;
    }
    switch (editor) {
    case FilterEditor::AdjustmentDialog: {
        // Unlike the other two editors, this one leaves the factory's last filter alone.
        const int result = EditWithAdjustmentDialog();
        return result == kRenderCancelled ? CmdResult::Cancelled : result;
    }
    case FilterEditor::FilterPanel: {
        const int result = EditWithFilterDialog();
        if (result == kRenderCancelled) return CmdResult::Cancelled;
        if (result == 0) RememberAsLastFilter();
        return result;
    }
    case FilterEditor::PhotoWorkspace: {
        const int result = EditWithCorvane();
        if (result == kRenderCancelled) return CmdResult::Cancelled;
        if (result == 0) RememberAsLastFilter();
        return result;
    }
    default:
        return CmdResult::Done;
    }
}

int CEffectFilterCmd::EditWithFilterDialog()
{
    const auto& hook = GetEffectFilterHooks().filterDialog;
    if (!hook) return CmdResult::NothingDone;
    EffectEditorOutcome outcome = hook(*GetDocument(), *m_params);
    if (!outcome.accepted) return CmdResult::Cancelled;
    if (outcome.params) m_params = std::move(outcome.params);
    // A null result makes Apply render; otherwise the dialog's picture is blended in. outcome owns
    // it and outlives the call.
    return Apply(*m_params, outcome.result.get());
}

int CEffectFilterCmd::EditWithCorvane()
{
    const auto& hook = GetEffectFilterHooks().photoWorkspace;
    if (!hook) return CmdResult::NothingDone;
    EffectEditorOutcome outcome = hook(*GetDocument(), *m_params);
    // A session that gives no parameters back applies nothing, as a cancel does.
    if (!outcome.accepted || !outcome.params) return CmdResult::Cancelled;
    m_params = std::move(outcome.params);
    return Apply(*m_params, nullptr);
}

int CEffectFilterCmd::EditWithAdjustmentDialog()
{
    const auto& hook = GetEffectFilterHooks().adjustmentDialog;
    if (!hook) return CmdResult::NothingDone;
    CTavrinDoc& document = *GetDocument();
    const bool modified = document.IsModified();
    EffectEditorOutcome outcome = hook(document, *m_params);
    if (!outcome.accepted) {
        // The dialog's preview may have marked the document; cancelling leaves it as it was.
        document.BeginEdit();
        document.UpdateAllViews(nullptr, Hint::LayerChanged, nullptr);
        document.SetModifiedFlag(modified);
        document.EndEdit();
        return CmdResult::Cancelled;
    }
    if (outcome.params) m_params = std::move(outcome.params);
    return Apply(*m_params, nullptr);
}

int CEffectFilterCmd::Apply(const CFilterParams& params, const LockedBitmap* finished)
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer) return CmdResult::NothingDone;
    // Here finished is ignored: the layer takes the parameters, not the pixels.
    if (layer->IsFilterLayer() && document->GetEditTarget() == EditTarget::LayerPixels) return AddToFilterLayer(params);
    const std::unique_ptr<CEffectFilter> filter = params.CreateFilter();
    if (!filter || !CanEditTarget(*document, *layer)) return CmdResult::NothingDone;

    const int target = document->GetEditTarget();
    // May be null: the edit then goes on without an undo step, and never in place, as there would
    // be nothing to restore from.
    const Kernel::CPtr<CUndoDiff> record = CreateUndoRecord<CUndoDiff>(document, UndoType::Diff);
    if (record) {
        // Has to come before the target is expanded or drawn on, so that the record starts from
        // the untouched layer.
        record->BeginLayerEdit(layer, target, document->GetSelectedFilterGroup(), document->GetCurrentChannelId());
        AddUndoEvent(record.get());
    }
    // Grown first, so that the effect can reach canvas pixels the stored bitmap does not cover,
    // such as the soft edge of a blur; the trim further down cuts it back to its content.
    if (document->IsEditTargetSmallerThanCanvas(*layer))
        document->ExpandEditTargetToCanvas(*layer, GetPreferences().GetBackColour(target));

    LockedBitmap* edit = document->GetEditBitmap();
    if (!edit) {
        document->TrimLayerToContent(*layer);
        return CmdResult::NothingDone;
    }
    // Read after the expansion, which can move the origin that area and work are counted from.
    const CRect targetBounds = document->GetEditTargetBounds();
    const EffectWorkArea area = FindWorkArea(*document, targetBounds);

    BlendSettings blend;
    // A mask's one grey channel is always edited; the colour channels shown do not choose it.
    if (!EditTarget::IsMaskTarget(target)) blend.channels = document->GetActiveColourChannelMask();
    blend.mask = area.mask;
    Kernel::CPtr<LockedBitmap> rendered;
    int result = 0;
    // Each return below has to pass EndEdit, or the document stays inside the edit.
    document->BeginEdit();
    if (finished) {
        if (area.work.IsRectEmpty()) {
            document->EndEdit();
            return CmdResult::Done;
        }
        // Crossfade moves each pixel towards the finished one by the mask's strength. area.work
        // addresses both bitmaps, so finished must have the edit bitmap's size and origin.
        blend.mode = BlendMode::Crossfade;
        BlendLayer(*edit, area.work, *finished, area.work, blend);
    } else {
        if (area.work.IsRectEmpty()) {
            document->TrimLayerToContent(*layer);
            document->EndEdit();
            return CmdResult::Done;
        }
        // A per-pixel filter over the whole of every channel renders into the edit bitmap
        // itself, with no working copy; the undo record's copy restores it when stopped.
        const bool inPlace = record && !area.mask.bitmap && filter->MapsEachPixelAlone() &&
                             blend.channels == BlendSettings{}.channels &&
                             (EditTarget::IsMaskTarget(target) || document->GetColourMode() == ColourMode::RGB);
        // A working copy is needed when the filter reads neighbours, which in place would already
        // be changed, or when a selection or a switched-off channel needs the old pixels for the
        // blend. It is also needed without a record, the sole source for restoring a stopped
        // render in place. A mask target leaves blend.channels at its default and so passes the
        // channel test.
        if (!inPlace) {
            // A kept working bitmap spares the system's zero-filling of fresh pages.
            rendered = SpareBitmaps::CopyOf(*edit);
            if (!rendered) {
                document->EndEdit();
                return CmdResult::NothingDone;
            }
        }
        FilterParamBlock block;
        block.input = edit;
        block.output = inPlace ? edit : rendered.get();
        if (const CRegion* layerMask = layer->GetMask()) {
            block.layerMask = layerMask->GetBitmap();
            block.layerMaskBounds = layerMask->GetBounds() - targetBounds.TopLeft();
            block.layerMaskOutside = layerMask->GetDefaultValue();
        }
        // renderRect may reach past the bitmap; rectNow is the part inside it.
        block.renderRect = area.area;
        block.rectNow = area.work;
        block.foreground = GetPreferences().GetForeColour(EditTarget::LayerPixels);
        block.background = GetPreferences().GetBackColour(EditTarget::LayerPixels);

        CFilterProgress progress;
        progress.SetFrame(GetProgressSink(), GetFilterFactory().GetFilterName(params.GetType()));
        progress.SetDesiredRange(0, 100);
        // Before Start, so that an old Esc does not stop this render while one pressed as the bar
        // appears still does.
        ClearEscapeRequest();
        progress.Start();
        filter->SetProgress(&progress);
        result = progress.ApplyEffectFilterThreaded(*filter, block);
        // A stop wins over the filter's own answer, even when the filter ran to its end.
        if (progress.IsCancelRequested()) result = kRenderCancelled;
        progress.Finish();
        // progress ends with this block but filter lives until Apply returns, so the pointer is
        // taken back.
        filter->SetProgress(nullptr);

        if (result < 0) {
            // Only an in-place render has touched the edit bitmap; a working copy is simply
            // dropped.
            if (inPlace) RestoreFromRecord(*document, *layer, *record);
            document->TrimLayerToContent(*layer);
            document->EndEdit();
            return result;
        }
        if (rendered) {
            if (area.mask.bitmap) {
                blend.mode = BlendMode::Crossfade;
                BlendLayer(*edit, area.work, *rendered, area.work, blend);
            } else {
                blend.mode = BlendMode::Copy;
                BlendLayer(*edit, *rendered, blend);
            }
            SpareBitmaps::Keep(std::move(rendered));
        }
    }

    document->RenderEditedFilterMask();
    // Dropped before the trim, which has to go by the new pixels.
    layer->InvalidateContentBounds();
    document->TrimLayerToContent(*layer);
    // After the trim, so that the record ends with the layer as it will stay.
    if (record) record->EndLayerEdit(layer, nullptr);
    CDocumentLayer hint;
    hint.AddLayer(layer);
    document->SetModifiedAndUpdateAll(Hint::LayerChanged, &hint);
    document->EndEdit();
    return result;
}

int CEffectFilterCmd::AddToFilterLayer(const CFilterParams& params)
{
    CTavrinDoc* document = GetDocument();
    CLayer* active = document ? document->GetActiveLayer() : nullptr;
    auto* layer = active && active->IsFilterLayer() ? dynamic_cast<CFilterLayer*>(active) : nullptr;
    if (!layer) return CmdResult::NothingDone;
    document->BeginEdit();
    const CRegion* selection = document->GetSelectionRegion();
    std::unique_ptr<CRegion> mask = selection && !selection->IsEmpty() ? std::make_unique<CRegion>(*selection) : nullptr;
    int group = document->GetSelectedFilterGroup();
    // Tells the undo record what to take away: -1 for the whole new group, otherwise the index of
    // the added item.
    int item = -1;
    // A selection forces a new group even when one is selected, because the mask belongs to the
    // group and would otherwise cover its older items too.
    if (layer->GetFilterGroupCount() == 0 || group == -1 || mask) {
        auto added = std::make_unique<FilterGroup>(FilterGroupNameGenerator(*layer).GenerateName(), 100, 0,
                                                   std::move(mask));
        added->AddItem(std::make_unique<FilterParamsItem>(params.Clone(), 100, 0, nullptr));
        layer->AddFilterGroup(std::move(added));
        group = layer->GetFilterGroupCount() - 1;
        document->SetSelectedFilterGroup(group);
    } else {
        if (!layer->AddFilter(group, params.Clone(), 100, 0, nullptr)) {
            document->EndEdit();
            return CmdResult::NothingDone;
        }
        item = layer->GetFilterGroup(group)->GetCount() - 1;
    }
    // Made after the change, unlike in Apply, because it stores the group and item indexes that
    // the change gave.
    if (const auto record = CreateUndoRecord<CUndoAddFilter>(document, UndoType::AddFilter)) {
        record->SetItem(layer, group, item);
        AddUndoEvent(record.get());
    }
    CDocumentLayer hint;
    hint.AddLayer(layer);
    document->SetModifiedAndUpdateAll(Hint::FilterAdded, &hint);
    document->EndEdit();
    return CmdResult::Done;
}
