/*
 * Carries out copy, paste and delete on the document's current edit target. Each Do chooses a
 * route from the document's state: copy looks for edited text before pixels, paste goes by its
 * mode and edit target, and delete prefers an active path to pixels. The routes that write pixels
 * share one frame: BeginEdit, start the undo diff, change the pixels, finish the diff, notify the
 * views, EndEdit. Adding or deleting a whole layer is left to nested commands. Pictures are read
 * and scaled before any edit begins, so a paste with nothing usable leaves the document as it was.
 */
#include "src/commands/edit/clipboard/ClipboardCmds.h"

#include "platform/common/OCMessage.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/raster/BlendLayer.h"
#include "platform/raster/Resampler.h"
#include "src/commands/base/CmdRunner.h"
#include "platform/prosel/Commands.h"
#include "src/commands/edit/clipboard/TextClipboard.h"
#include "src/commands/edit/strings/EditCommandStrings.h"
#include "src/commands/layers/stack/AddLayerCmd.h"
#include "src/commands/layers/stack/DeleteLayerCmds.h"
#include "src/commands/paths/PathCmds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"
#include "src/document/vector/Path.h"
#include "src/document/params/DocParams.h"
#include "src/importexport/clipboard/ClipboardBitmap.h"
#include "src/importexport/clipboard/ClipboardHooks.h"
#include "src/importexport/clipboard/TavrinDataSource.h"
#include "src/importexport/filters/ImportExportStrings.h"
#include "src/settings/Preferences.h"
#include "src/tools/text/SetTextLayerPropertiesCmd.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoDiff.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoPaths.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/util/region/Region.h"
#include "src/document/names/DocumentNameGenerators.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

// These macros define the runtime classes whose names the command registry uses as keys, so
// renaming a class also changes the name it is filed under.
IMPLEMENT_SERIAL(CCopyToClipboardCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CPasteCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CDeleteCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {

// The "New Layer" text under which a pasted layer is added.
constexpr UINT kIdsNewLayer = 239;
constexpr UINT kIdsInsufficientMemory = 535;

// The data belongs to the clipboard and may become invalid when its contents change, so callers
// use the pointer at once and do not keep it.
const QMimeData* ClipboardData()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

// The first kind the clipboard offers, read; null when none can be read.
Kernel::CPtr<LockedBitmap> ReadFirst(std::initializer_list<ClipboardKind> kinds, ClipboardKind* found = nullptr)
{
    const QMimeData* data = ClipboardData();
    if (!data) return nullptr;
    // The list is in the caller's order of preference. The first kind on offer decides the result:
    // when reading it fails, null is returned and later kinds are not tried. The found kind is
    // stored before the read, so it has meaning only together with a bitmap.
    for (ClipboardKind kind : kinds) {
        if (!HasClipboardKind(*data, kind)) continue;
        if (found) *found = kind;
        return ReadClipboardBitmap(*data, kind);
    }
    return nullptr;
}

bool IsGrey(const LockedBitmap& bitmap)
{
    return bitmap.GetColourOrder() == Kernel::ColourOrder::Grey ||
           bitmap.GetColourOrder() == Kernel::ColourOrder::GreyAlpha;
}

int BitsPerChannel(const LockedBitmap& bitmap)
{
    // Every depth other than 16 is reported as 8.
    return bitmap.GetLayout().bitsPerChannel == 16 ? 16 : 8;
}

// The bitmap scaled to the rectangle's size, width and height independently.
Kernel::CPtr<LockedBitmap> ScaleTo(const LockedBitmap& bitmap, CSize size)
{
    Kernel::CPtr<LockedBitmap> scaled(new CMemoryBitmap);
    // The copy keeps the source's pixel depth and colour order, so only the size changes in the
    // resampling.
    if (!scaled->CreateBitmap(size.cx, size.cy, bitmap.GetBitsPerPixel(), bitmap.GetColourOrder(), 0, true, 0))
        return nullptr;
    if (!CResampler(bitmap, ResampleMode::Bicubic).Resample(*scaled)) return nullptr;
    return scaled;
}

// The selection's bounds on the canvas; empty without a selection.
CRect PasteTarget(const CTavrinDoc& document)
{
    const CRegion* selection = document.GetSelectionRegion();
    if (!selection || selection->IsEmpty()) return {};
    // Clipping to the canvas can make the target smaller than the selection: one reaching from x =
    // -5 to 10 gives a target from 0 to 10. A selection wholly off the canvas gives an empty
    // rectangle, which the paste treats like no selection.
    return selection->GetBounds() & document.GetCanvasRect();
}

// The clipboard's picture scaled to the paste target, which it sets; null without either.
Kernel::CPtr<LockedBitmap> ReadScaledToTarget(const CTavrinDoc& document, CRect& target)
{
    // The target is settled first, so the clipboard is not read when there is nowhere to paste.
    target = PasteTarget(document);
    if (target.IsRectEmpty()) return nullptr;
    const Kernel::CPtr<LockedBitmap> bitmap = ReadFirst({ClipboardKind::Own, ClipboardKind::Picture});
    return bitmap ? ScaleTo(*bitmap, target.Size()) : nullptr;
}

// Names the whole layer as changed; ClearPixels sends a rectangle instead when a selection bounds
// the change.
void UpdateLayer(CTavrinDoc& document, CLayer* layer)
{
    CDocumentLayer hint;
    hint.AddLayer(layer);
    document.SetModifiedAndUpdateAll(Hint::LayerChanged, &hint);
}

} // namespace

// --- Copy ---

CCopyToClipboardCmd::CCopyToClipboardCmd() { ResetParams(); }

const CParamSchema<CCopyToClipboardCmd>& CCopyToClipboardCmd::Schema()
{
    // A function-local static, built at the first call and shared by all instances.
    static const CParamSchema<CCopyToClipboardCmd> schema(10, {ParamField<&CCopyToClipboardCmd::m_merged>("Merged", false)});
    return schema;
}

std::string CCopyToClipboardCmd::GetDescription(int) const { return EditCommandStrings::Text(EditCommandStrings::IDS_COPY); }

int CCopyToClipboardCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    // Copied text is not a step worth recording into a macro.
    if (CopySelectedText(*document)) return CmdResult::NothingDone;
    // setMimeData takes ownership, hence the release. It happens only once a clipboard is known to
    // exist; until then the unique_ptr would free the source. When SetBitmap fails, nothing is put
    // on the clipboard.
    auto source = std::make_unique<CTavrinDataSource>();
    if (source->SetBitmap(*document, m_merged))
        if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setMimeData(source.release());
    return CmdResult::Done;
}

// --- Paste ---

CPasteCmd::CPasteCmd() { ResetParams(); }

const CParamSchema<CPasteCmd>& CPasteCmd::Schema()
{
    static const CParamSchema<CPasteCmd> schema(10, {ParamField<&CPasteCmd::m_mode>("Mode", int(AsNewImage))});
    return schema;
}

std::string CPasteCmd::GetDescription(int) const { return EditCommandStrings::Text(EditCommandStrings::IDS_PASTE); }

int CPasteCmd::Do()
{
    // Settled before the document is asked for, because a new image can be pasted in a session
    // that has none.
    if (m_mode == AsNewImage) return PasteAsNewImage();
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    if (m_mode == AsNewLayer) return PasteAsNewLayer(*document);
    if (m_mode != IntoSelection) return CmdResult::NothingDone;
    // Edited text comes before the edit target. When the clipboard holds no text, control goes on
    // to the picture routes below even though text is being edited.
    if (Prosel::CSelection* text = EditedTextSelection(*document); text && ClipboardHasText())
        return RunNested(*document, new CSetTextLayerPropertiesCmd(new Prosel::CCmdInsertText(text, ClipboardText()), true));
    const int target = document->GetEditTarget();
    if (target == EditTarget::LayerPixels) return PasteIntoLayer(*document);
    if (EditTarget::IsMaskTarget(target)) return PasteIntoRegion(*document);
    return CmdResult::NothingDone;
}

int CPasteCmd::PasteAsNewImage()
{
    // ReadFirst overwrites this before it can return a bitmap, so the starting value never decides
    // the transparency below.
    ClipboardKind kind = ClipboardKind::Picture;
    const Kernel::CPtr<LockedBitmap> bitmap =
        ReadFirst({ClipboardKind::Own, ClipboardKind::TransparentDib, ClipboardKind::Picture}, &kind);
    if (!bitmap) return CmdResult::NothingDone;
    // The new document takes its size and depth from the picture. A grey picture of 7 by 5 pixels
    // gives a 7 by 5 document with colour mode 3; other colour orders give mode 0.
    const CDocParams params(1, bitmap->Width(), bitmap->Height(), CTavrinDoc::kDefaultResolution, IsGrey(*bitmap) ? 3 : 0,
                            BitsPerChannel(*bitmap), 1, 0);
    // Only a bitmap read as the plain Picture kind is opened without transparency.
    return OpenImageDocument(params, *bitmap, kind != ClipboardKind::Picture) ? CmdResult::Done
                                                                               : CmdResult::NothingDone;
}

int CPasteCmd::PasteAsNewLayer(CTavrinDoc& document)
{
    const Kernel::CPtr<LockedBitmap> bitmap = ReadFirst({ClipboardKind::Own, ClipboardKind::Picture});
    if (!bitmap) return CmdResult::NothingDone;
    auto layer = std::make_unique<CLayer>();
    if (!layer->SetBitmap(bitmap.get(), true)) {
        OCShowMessage(OCMessageKind::Error, OCResString(kIdsInsufficientMemory, ImportExportStrings::Module()).str());
        return CmdResult::NothingDone;
    }
    // The picture may differ from the document in colour mode or depth, so it is converted. This
    // and the naming come before the add command, which takes the layer over.
    layer->ConvertFormat(document.GetColourMode(), document.GetBitsPerChannel());
    layer->SetName(CLayerNameGenerator(&document, 0).GenerateName());
    RunNested(document, new CAddLayerCmd(&document, std::move(layer), kIdsNewLayer, true, true, true, true));
    return CmdResult::Done;
}

int CPasteCmd::PasteIntoLayer(CTavrinDoc& document)
{
    CLayer* active = document.GetActiveLayer();
    if (!active) return CmdResult::NothingDone;
    CRect target;
    // Whatever can refuse the paste is checked before BeginEdit, so no early return leaves an edit
    // open.
    const Kernel::CPtr<LockedBitmap> scaled = ReadScaledToTarget(document, target);
    if (!scaled) return CmdResult::NothingDone;

    document.BeginEdit();
    // A layer smaller than the canvas is enlarged first, so that the picture has pixels to land on
    // wherever the selection lies. The flag remembers whether that happened, and the layer is
    // trimmed again only in that case.
    const bool enlarged = document.IsEditTargetSmallerThanCanvas(*active) &&
                          document.ExpandEditTargetToCanvas(*active, GetPreferences().GetBackColour(EditTarget::LayerPixels));
    // A temporary layer carries the scaled picture, so that ordinary layer rendering can do the
    // pasting. For a selection with bounds from 2,1 to 18,9 it is 16 by 8 pixels and sits at 2,1.
    CLayer pasted;
    pasted.SetBitmap(scaled.get(), true);
    pasted.MoveTo(target.TopLeft());
    pasted.ConvertFormat(document.GetColourMode(), document.GetBitsPerChannel());
    const Kernel::CPtr<CUndoDiff> record = CreateUndoRecord<CUndoDiff>(&document, UndoType::Diff);
    // The diff has to begin before the pixels change and end after them. Without a record the
    // paste still goes ahead, just with no diff to undo.
    if (record) {
        record->BeginLayerEdit(active, EditTarget::LayerPixels, -1, -1);
        AddUndoEvent(record.get());
    }
    // The selection can be dereferenced here because ReadScaledToTarget gives a picture only when
    // there is a selection that is not empty. Its mask limits the result, so corners of the
    // stretched picture outside an ellipse change nothing.
    pasted.RenderIntoInsideRegion(*active, *document.GetSelectionRegion());
    active->InvalidateContentBounds();
    if (record) record->EndLayerEdit(active, nullptr);
    UpdateLayer(document, active);
    if (enlarged) document.TrimLayerToContent(*active);
    document.EndEdit();
    return CmdResult::Done;
}

int CPasteCmd::PasteIntoRegion(CTavrinDoc& document)
{
    CLayer* active = document.GetActiveLayer();
    CRegion* region = document.GetEditTargetRegion();
    // May still be null here; it is used only after ReadScaledToTarget has succeeded, which
    // requires a selection.
    const CRegion* selection = document.GetSelectionRegion();
    if (!active || !region) return CmdResult::NothingDone;
    CRect target;
    const Kernel::CPtr<LockedBitmap> scaled = ReadScaledToTarget(document, target);
    if (!scaled) return CmdResult::NothingDone;

    document.BeginEdit();
    const int editTarget = document.GetEditTarget();
    const bool enlarged = document.IsEditTargetSmallerThanCanvas(*active) &&
                          document.ExpandEditTargetToCanvas(*active, GetPreferences().GetBackColour(editTarget));
    const Kernel::CPtr<CUndoDiff> record = CreateUndoRecord<CUndoDiff>(&document, UndoType::Diff);
    if (record) {
        record->BeginLayerEdit(active, editTarget, document.GetSelectedFilterGroup(), document.GetCurrentChannelId());
        AddUndoEvent(record.get());
    }
    if (LockedBitmap* mask = region->GetBitmap()) {
        // Read after the enlargement, which can change the region's bounds. The target is in
        // canvas coordinates while the mask bitmap starts at the region's corner: with that corner
        // at -4,-2, a target from 10,6 to 20,12 becomes 14,8 to 24,14 in the bitmap.
        const CRect bounds = region->GetBounds();
        BlendSettings blend;
        blend.mask.bitmap = selection->GetBitmap();
        // The selection's bitmap starts at its own unclipped bounds, while the target is clipped
        // to the canvas. For a selection starting at x = -5 the target starts at 0, and the offset
        // of 5 accounts for the columns that lie outside.
        blend.mask.offset = CPoint(target.left - selection->GetBounds().left, target.top - selection->GetBounds().top);
        BlendLayer(*mask, target - bounds.TopLeft(), *scaled, CRect(0, 0, target.Width(), target.Height()), blend);
    }
    if (record) record->EndLayerEdit(active, nullptr);
    UpdateLayer(document, active);
    if (enlarged) document.TrimLayerToContent(*active);
    document.EndEdit();
    return CmdResult::Done;
}

// --- Delete ---

std::string CDeleteCmd::GetDescription(int) const { return EditCommandStrings::Text(EditCommandStrings::IDS_DELETE); }

int CDeleteCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    CPathOwner* owner = document->GetActivePathOwner();
    const CPath* path = owner ? owner->GetPath() : nullptr;
    // A path without items does not count, so Delete then falls back to clearing pixels.
    if (path && path->HasItems()) return DeletePathPart(*document, *owner);
    return ClearPixels(*document);
}

int CDeleteCmd::DeletePathPart(CTavrinDoc& document, CPathOwner& owner)
{
    if (!document.GetActivePathItem()) return RunNested(document, new CDeletePathCmd);
    CLayer* layer = document.GetActiveLayer();
    if (!layer) return CmdResult::NothingDone;
    // Not null, since Do comes here only after finding items in this path.
    CPath& path = *owner.GetPath();
    // Comparing the addresses as CPathOwner tells whether the path is the active layer's own.
    // Taking the only item from a vector layer would leave it without a shape, so the layer is
    // deleted instead.
    if (&owner == static_cast<CPathOwner*>(layer) && layer->IsVectorLayer() && path.GetItemCount() == 1) {
        RunNested(document, new CDeleteLayerCmd);
        return CmdResult::Done;
    }
    // Views are told, and the undo record is given the path, while the item is still in place.
    document.UpdateAllViews(nullptr, Hint::ActivePathAboutToChange);
    if (const Kernel::CPtr<CUndoPathEdit> record = CreateUndoRecord<CUndoPathEdit>(&document, UndoType::PathEdit)) {
        record->SetPath(owner);
        AddUndoEvent(record.get());
    }
    // The index is read while the item is still active; the active item is cleared afterwards,
    // because it would otherwise refer to the part just removed.
    path.RemoveItem(document.GetActivePathItemIndex());
    owner.OnPathChanged();
    document.SetActivePathItem(nullptr);
    document.UpdateAllViews(nullptr, Hint::ActivePathChanged);
    return CmdResult::Done;
}

int CDeleteCmd::ClearPixels(CTavrinDoc& document)
{
    CLayer* layer = document.GetActiveLayer();
    const int target = document.GetEditTarget();
    if (!layer || (target != EditTarget::LayerPixels && !EditTarget::IsMaskTarget(target))) return CmdResult::NothingDone;

    document.BeginEdit();
    const Kernel::CPtr<CUndoDiff> record = CreateUndoRecord<CUndoDiff>(&document, UndoType::Diff);
    if (record) {
        record->BeginLayerEdit(layer, target, document.GetSelectedFilterGroup(), document.GetCurrentChannelId());
        AddUndoEvent(record.get());
    }
    const COLORREF colour = GetPreferences().GetBackColour(target);
    const CRegion* selection = document.GetSelectionRegion();
    // An empty selection counts as none, so the whole target is cleared. Pasting differs: there an
    // empty selection means there is no target.
    if (selection && selection->IsEmpty()) selection = nullptr;
    if (target == EditTarget::LayerPixels) {
        // A transparent layer's selected pixels become clear; an opaque one takes the colour.
        layer->FillColour(colour, 0, selection, int(document.GetActiveColourChannelMask()));
    } else if (CRegion* region = document.GetEditTargetRegion()) {
        // A mask holds a single grey value for each pixel, so just the low byte of the colour is
        // used: 0x404040 writes 0x40.
        region->FillValue(selection, BYTE(colour & 0xFF));
    }
    // The content bounds known so far describe the pixels before the fill, so they are dropped
    // before the layer is trimmed.
    layer->InvalidateContentBounds();
    document.TrimLayerToContent(*layer);
    if (record) record->EndLayerEdit(layer, nullptr);
    // With a selection just its bounds are reported as changed; without one the whole layer is.
    if (selection) {
        const CRect bounds = selection->GetBounds();
        CDocumentRect hint(&bounds);
        document.SetModifiedAndUpdateAll(Hint::LayerChanged, &hint);
    } else {
        UpdateLayer(document, layer);
    }
    document.EndEdit();
    return CmdResult::Done;
}
