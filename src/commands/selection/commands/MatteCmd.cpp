/*
 * Writes a solved matte into the active layer as one undoable pixel edit. The trimap decides which
 * cells are written, and the colour and alpha vectors hold one entry for each unknown cell in
 * raster order, so the three must agree in count. Do and the loading half of Serialize both check
 * that count, because ApplyMatte walks the entries with a running index and no bounds check. Do
 * opens the undo record, grows the layer if needed, and only then writes.
 */
#include "src/commands/selection/commands/MatteCmd.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/commands/base/LayerPixelEdit.h"
#include "src/commands/selection/commands/SelectionCommandStrings.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoDiff.h"
#include "src/undo/records/UndoFactory.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CMatteCmd, CCmd, VERSIONABLE_SCHEMA | CMatteCmd::kSchema)

namespace {

// The number of label-0 cells of a trimap.
std::size_t UnknownCount(const Trimap& t)
{
    std::size_t count = 0;
    // Each search resumes at the end of the last run: runs 3 to 7 and 10 to 12 add 4 and 2, giving
    // 6.
    for (int y = 0, x = 0, end = 0; t.NextUnknownRun(&y, &x, &end); x = end) count += std::size_t(end - x);
    return count;
}

// A value 0 to 1 as a channel of the depth, halves rounded up; a stored value that is not a
// number counts as 0.
unsigned Channel(float v, unsigned full)
{
    // A NaN would pass through the clamp unchanged, and converting it to unsigned is undefined.
    if (std::isnan(v)) return 0;
    // At 8 bits 0.5 gives 127.5, then 128 after rounding. The clamp comes before the cast, so 1.2
    // ends at 255 and a negative value at 0.
    const double s = std::floor(double(v * float(full)) + 0.5);
    return unsigned(std::clamp(s, 0.0, double(full)));
}

} // namespace

CMatteCmd::CMatteCmd(const Trimap& trimap, const std::vector<MattingColour>& foreground, const std::vector<float>& alpha)
    : m_trimap(trimap), m_foreground(foreground), m_alpha(alpha)
{
}

bool CMatteCmd::Writes(const Kernel::PixelLayout& layout, int colourOrder)
{
    if (layout.bitsPerChannel != 8 && layout.bitsPerChannel != 16) return false;
    if (colourOrder == Kernel::ColourOrder::GreyAlpha) return layout.channels == 2;
    return colourOrder == Kernel::ColourOrder::BGR && layout.channels == 4 && layout.alphaIndex == 3;
}

void CMatteCmd::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    m_trimap.Serialize(ar);
    if (ar.IsStoring()) {
        ar << DWORD(m_alpha.size());
        // The loop runs on the alpha count, so the foreground must be equally long.
        for (std::size_t i = 0; i < m_alpha.size(); ++i)
            ar << m_alpha[i] << m_foreground[i].c0 << m_foreground[i].c1 << m_foreground[i].c2;
        return;
    }
    DWORD count = 0;
    // The trimap is already loaded here, which the count check below depends on.
    ar >> count;
    // One entry for each matted cell, or the matte would be read past its end.
    if (count != UnknownCount(m_trimap)) throw CArchiveException(CArchiveException::badIndex);
    ar.EnsureAvailable(count, 4 * sizeof(float));
    m_alpha.assign(count, 0);
    m_foreground.assign(count, {});
    for (std::size_t i = 0; i < count; ++i) ar >> m_alpha[i] >> m_foreground[i].c0 >> m_foreground[i].c1 >> m_foreground[i].c2;
}

std::string CMatteCmd::GetDescription(int) const
{
    return SelectionCommandStrings::Text(SelectionCommandStrings::IDS_EXTRACT_MATTE);
}

void CMatteCmd::ApplyMatte(Kernel::CBaseBitmap& bitmap, CPoint offset) const
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    const int bytes = layout.BytesPerSample();
    const unsigned full = bytes == 2 ? 65535u : 255u;
    const bool grey = bitmap.GetColourOrder() == Kernel::ColourOrder::GreyAlpha;
    const CRect inside(0, 0, bitmap.Width(), bitmap.Height());
    std::size_t i = 0;
    for (int y = 0, x = 0, end = 0, label = 0; m_trimap.NextRun(&y, &x, &end, &label); x = end) {
        if (label != TrimapUnknown && label != TrimapBackground) continue;
        for (int px = x; px < end; ++px) {
            const CPoint at(px + offset.x, y + offset.y);
            // The index advances even for cells that fall outside the bitmap. With offset.x -1,
            // cell 0 is skipped but uses entry 0, so cell 1 still gets entry 1 at pixel 0.
            const std::size_t entry = label == TrimapUnknown ? i++ : 0;
            if (!inside.PtInRect(at)) continue;
            BYTE* p = bitmap.GetBits(at);
            if (label == TrimapBackground) {
                // Clears the colour samples along with the alpha.
                std::fill_n(p, layout.BytesPerPixel(), BYTE(0));
                continue;
            }
            const MattingColour& c = m_foreground[entry];
            if (grey) {
                // Grey has one colour sample, taken from c2 alone.
                Kernel::WriteSample(p, 0, bytes, Channel(c.c2, full));
            } else {
                // Samples run blue, green, red, so the three colour fields are written in reverse
                // order.
                Kernel::WriteSample(p, 0, bytes, Channel(c.c2, full));
                Kernel::WriteSample(p, 1, bytes, Channel(c.c1, full));
                Kernel::WriteSample(p, 2, bytes, Channel(c.c0, full));
            }
            Kernel::WriteSample(p, layout.alphaIndex, bytes, Channel(m_alpha[entry], full));
        }
    }
}

int CMatteCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer || layer->ArePixelsLocked() || !layer->IsRasterLayer()) return CmdResult::NothingDone;
    const LockedBitmap* before = layer->GetBitmap();
    // These checks come before the record is created, so a refusal leaves no undo step and no
    // changed pixel.
    if (!before || !Writes(before->GetLayout(), before->GetColourOrder()) || m_alpha.size() != UnknownCount(m_trimap) ||
        m_foreground.size() != m_alpha.size())
        return CmdResult::NothingDone;
    const Kernel::CPtr<CUndoDiff> record = CreateUndoRecord<CUndoDiff>(document, UndoType::Diff);
    if (record) record->BeginLayerEdit(layer, EditTarget::LayerPixels, -1, -1);
    // Expanding can change the layer's bounds and bitmap, so both are fetched again below instead
    // of reusing the earlier pointer.
    if (document->IsEditTargetSmallerThanCanvas(*layer))
        document->ExpandEditTargetToCanvas(*layer, GetPreferences().GetBackColour(EditTarget::LayerPixels));
    const CRect place = layer->GetBounds();
    // Trimap cells are canvas positions. For a layer at (40, 30) the offset is (-40, -30), and
    // cell (45, 32) lands on pixel (5, 2).
    ApplyMatte(*layer->GetBitmap(), CPoint(-place.left, -place.top));
    FinishLayerPixelEdit(*this, *document, *layer, record.get());
    return CmdResult::Done;
}
