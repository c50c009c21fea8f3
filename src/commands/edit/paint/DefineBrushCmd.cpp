/*
 * Turns what the document shows in the selection into a brush tip or a pattern and passes it to a
 * gallery hook. Both commands draw the merged layers into a temporary layer placed over the
 * selection's bounds. The brush then reduces that to an 8-bit mask, while the pattern keeps the
 * colours, or flattens the whole picture when nothing is selected. The hooks are shared by the
 * whole process and must be set before either command can do anything.
 */
#include "src/commands/edit/paint/DefineBrushCmd.h"

#include "platform/common/OCMessage.h"
#include "platform/common/ResString.h"
#include "src/commands/edit/strings/EditCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/layer/Layer.h"
#include "src/drawingengine/viruv/VirUVBitmapBrushTip.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"

IMPLEMENT_SERIAL(CDefineBrushCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CCreatePatternCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {
constexpr UINT kIdsPatternNoMemory = 535;
// Spacing of a defined brush, in percent of its diameter.
constexpr int kTipSpacing = 25;
} // namespace

BrushCommandHooks& GetBrushCommandHooks()
{
    static BrushCommandHooks hooks;
    return hooks;
}

std::string CDefineBrushCmd::GetDescription(int) const
{
    return EditCommandStrings::Text(EditCommandStrings::IDS_DEFINE_BRUSH);
}

// Reads the selection without a null check, so the caller must make sure there is one, as Do does.
Kernel::CPtr<LockedBitmap> CDefineBrushCmd::MakeTip(CTavrinDoc& document)
{
    const CRect bounds = document.GetSelectionRegion()->GetBounds();
    CLayer composite;
    if (!composite.CreateBitmap(bounds.Size(), ColourMode::RGB, 8, false)) return nullptr;
    // Starts from white so that places no layer covers end up as 0 in the mask and do not paint.
    composite.FillColour(0xFFFFFF, 0, nullptr, 7);
    // Puts the temporary layer at the selection's place in the document, so the merged drawing
    // lands in it at the right offset.
    composite.MoveTo(bounds.TopLeft());
    CDocumentFlattener(&document).DrawMergedInto(composite);
    const LockedBitmap* pixels = composite.GetBitmap();
    Kernel::CPtr<LockedBitmap> tip = CRegion::NewMaskBitmap(bounds.Width(), bounds.Height(), 0, 8);
    if (!tip) return nullptr;
    const int bytes = pixels->GetBytesPerPixel();
    for (int y = 0; y < bounds.Height(); ++y)
        for (int x = 0; x < bounds.Width(); ++x) {
            const BYTE* p = pixels->GetRow(y) + x * bytes;
            // The weights 6, 10 and 5 add up to 21, so the weighted mean stays within 0 to 255.
            // Black gives 255 and white gives 0; bytes 0, 0, 255 give 1275 / 21 = 60 after
            // truncation, hence 195.
            tip->GetRow(y)[x] = BYTE(255 - (6 * p[0] + 10 * p[1] + 5 * p[2]) / 21);
        }
    return tip;
}

int CDefineBrushCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    const CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    if (!selection || selection->IsEmpty()) return CmdResult::NothingDone;
    const CRect bounds = selection->GetBounds();
    // The limit is inclusive and applies to each side of the bounds: 1000 passes, 1001 in either
    // direction is refused.
    if (bounds.Width() > kMaxSide || bounds.Height() > kMaxSide) {
        OCShowMessage(OCMessageKind::Error, EditCommandStrings::Text(EditCommandStrings::IDS_BRUSH_TOO_LARGE));
        return CmdResult::NothingDone;
    }
    const auto& add = GetBrushCommandHooks().addBrush;
    // The hook is tested first, so no tip is rendered when there is nowhere to put it. A tip that
    // could not be made ends as NothingDone too.
    const Kernel::CPtr<LockedBitmap> mask = add ? MakeTip(*document) : nullptr;
    if (!mask) return CmdResult::NothingDone;
    const Kernel::CPtr<VirUVBitmapBrushTip> tip(new VirUVBitmapBrushTip(mask.get(), kTipSpacing));
    // A refusal by the hook counts as Cancelled here, whereas the pattern command reports
    // NothingDone for it.
    return add(*tip) ? CmdResult::Done : CmdResult::Cancelled;
}

// --- Pattern ---

std::string CCreatePatternCmd::GetDescription(int) const
{
    return EditCommandStrings::Text(EditCommandStrings::IDS_CREATE_PATTERN);
}

Kernel::CPtr<LockedBitmap> CCreatePatternCmd::MakePicture(CTavrinDoc& document)
{
    const CRegion* selection = document.GetSelectionRegion();
    // An empty selection counts as none: the whole picture is flattened instead of a part.
    if (!selection || selection->IsEmpty()) return CDocumentFlattener(&document).FlattenOnWhite(false, true);
    const CRect bounds = selection->GetBounds();
    CLayer part;
    // Unlike the brush tip, the part keeps the document's colour mode and channel depth.
    if (!part.CreateBitmap(bounds.Size(), document.GetColourMode(), document.GetBitsPerChannel(), true)) return nullptr;
    part.FillColour(0xFFFFFF, 0, nullptr, 7);
    part.MoveTo(bounds.TopLeft());
    CDocumentFlattener(&document).DrawMergedInto(part);
    // The bitmap is taken out of the local layer so that it can be returned after the layer is
    // destroyed.
    return part.DetachBitmap();
}

int CCreatePatternCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    const auto& add = GetBrushCommandHooks().addPattern;
    if (!document || !add) return CmdResult::NothingDone;
    const Kernel::CPtr<LockedBitmap> picture = MakePicture(*document);
    // A null picture from either path of MakePicture ends here, with the message shown before
    // returning.
    if (!picture) {
        OCShowMessage(OCMessageKind::Error, OCResString(kIdsPatternNoMemory).str());
        return CmdResult::NothingDone;
    }
    return add(*picture) ? CmdResult::Done : CmdResult::NothingDone;
}
