/*
 * Turns a text flow into a selection region by laying it out, drawing it into an off-screen bitmap
 * and using the drawing's alpha as the mask. TakeFlow installs a private clone of the text with a
 * new layout and column; construction, loading and copying all go through it, so CreateRegion can
 * count on the three being there and belonging together. The position stays in the recorded unit
 * until CreateRegion converts it to pixels. Archives of an older schema hold plain text and a font
 * record, from which ReadOlderForm rebuilds a flow.
 */
#include "src/commands/selection/commands/TextSelectionCmd.h"

#include "platform/afx/Exceptions.h"
#include "platform/geom2d/O2DTransform.h"
#include "platform/prosel/Commands.h"
#include "platform/prosel/Prosel.h"
#include "platform/schema/OCFF.h"
#include "platform/win/LogFont.h"
#include "platform/win/Unicode.h"
#include "src/commands/selection/commands/SelectionCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/text/TypeLayerRenderer.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/util/region/Region.h"
#include "src/util/units/UnitTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>

IMPLEMENT_SERIAL(CCreateTextSelectionCmd, CSetSelectionCmd, VERSIONABLE_SCHEMA | 11)

namespace {

// Engine lengths are 1/32 pixel.
constexpr double kTsPixelsPerEngineUnit = 1.0 / 32;
// The renderer's edge qualities: aliased and sharp.
constexpr int kTsAliased = 0, kTsAntialiased = 1;

std::u32string TsToUtf32(std::u16string_view text)
{
    std::u32string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        // A high unit followed by a low one forms a single code point: D83D DE00 gives 10000 +
        // F400 + 200 = 1F600 (hex). An unpaired half is passed through unchanged.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            out.push_back(0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00));
        else
            out.push_back(unit);
    }
    return out;
}

} // namespace

// Even an empty command gets a flow, since Serialize, CopyFrom and CreateRegion use the flow or
// its column without a null test.
CCreateTextSelectionCmd::CCreateTextSelectionCmd() { TakeFlow(Prosel::CProsel()); }

CCreateTextSelectionCmd::CCreateTextSelectionCmd(CPoint topLeft, const Prosel::CProsel& flow, bool antialias, DWORD mode)
    : CSetSelectionCmd(mode), m_unit(RecordingUnit()), m_antialias(antialias)
{
    m_position = ConvertPoint(O2DDblPoint(topLeft), kBaseUnit, int(m_unit));
    TakeFlow(flow);
}

CCreateTextSelectionCmd::~CCreateTextSelectionCmd() = default;

void CCreateTextSelectionCmd::TakeFlow(const Prosel::CProsel& flow)
{
    // The clone keeps the command independent of the caller's text, which may be edited or freed
    // afterwards.
    m_flow = flow.Clone(false);
    m_layout = new Prosel::CLayout;
    m_layout->SetIsArtistic(true);
    m_layout->SetArtisticAlignOveridesPara(true);
    m_flow->AddLayout(m_layout.get());
    m_column = new Prosel::CColumn;
    // The text is set out from 0,0; its place on the canvas is applied only when CreateRegion
    // attaches the bitmap.
    m_column->SetArtisticOrigin(CPoint(0, 0));
    m_layout->Insert(m_layout->begin(), m_column.get());
}

std::string CCreateTextSelectionCmd::GetDescription(int) const
{
    return SelectionCommandStrings::Text(SelectionCommandStrings::IDS_POLYGON_SELECTION);
}

void CCreateTextSelectionCmd::Serialize(CArchive& ar)
{
    const int stored = SerializeHead(ar, kSchema);
    if (ar.IsLoading() && stored < kSchema) return ReadOlderForm(ar);
    OCFF::SerializeAsDWord(ar, m_unit);
    OCFF::Serialize(ar, m_position.x);
    OCFF::Serialize(ar, m_position.y);
    OCFF::Serialize(ar, m_antialias);
    if (ar.IsStoring()) {
        ar.WriteObject(m_flow.get());
        return;
    }
    const Kernel::CPtr<Prosel::CProsel> flow(static_cast<Prosel::CProsel*>(ar.ReadOwnedObject(Prosel::CProsel::GetThisClass())));
    // A missing flow object stops the load here, before the dereference below.
    if (!flow) throw CArchiveException(CArchiveException::badIndex);
    TakeFlow(*flow);
}

// Unit, position, the text, two unused values, anti-alias, then a 16-bit byte count and a font
// record. Only a record's size is read from the count; a count past the archive is refused.
void CCreateTextSelectionCmd::ReadOlderForm(CArchive& ar)
{
    OCFF::SerializeAsDWord(ar, m_unit);
    OCFF::Serialize(ar, m_position.x);
    OCFF::Serialize(ar, m_position.y);
    std::string text;
    ar >> text;
    DWORD unused = 0;
    OCFF::SerializeAsDWord(ar, unused);
    OCFF::SerializeAsDWord(ar, unused);
    OCFF::Serialize(ar, m_antialias);
    WORD count = 0;
    ar >> count;
    // Checked before the buffer is allocated and read, so a count larger than the remaining data
    // fails first.
    ar.EnsureAvailable(count);
    LOGFONTW font{};
    // The whole count is read, but at most one record is copied. A longer entry loses its tail yet
    // leaves the archive at its end, and a shorter one leaves the remaining fields zero.
    const UINT taken = std::min<UINT>(count, sizeof font);
    std::vector<BYTE> bytes(count);
    if (ar.Read(bytes.data(), count) != count) throw CArchiveException(CArchiveException::endOfFile);
    std::memcpy(&font, bytes.data(), taken);

    Prosel::CProsel flow;
    TakeFlow(flow);
    // The search is bounded by LF_FACESIZE, so a face name that fills the array without a
    // terminator is still read correctly.
    const std::u16string face(font.lfFaceName, std::find(font.lfFaceName, font.lfFaceName + LF_FACESIZE, u'\0'));
    Prosel::CSelection* selection = m_layout->GetSelection();
    // The font is applied while the flow is still empty, ahead of the insertion, so that the
    // inserted text takes it.
    Prosel::CCmdApplyGlyphDelta(selection, Prosel::Delta(Prosel::CRtfFont{Utf16ToUtf8(face), font.lfCharSet,
                                                                          font.lfPitchAndFamily}))
        .Do();
    std::u32string typed = TsToUtf32(Utf8ToUtf16(text));
    // Dropping the carriage returns leaves "\r\n" as a single "\n".
    std::erase(typed, U'\r');
    Prosel::CCmdInsertText(selection, std::move(typed)).Do();
}

void CCreateTextSelectionCmd::CopyFrom(const CCmd& other)
{
    CSetSelectionCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CCreateTextSelectionCmd*>(&other)) {
        m_unit = source->m_unit;
        m_position = source->m_position;
        m_antialias = source->m_antialias;
        TakeFlow(*source->m_flow);
    }
}

std::unique_ptr<CRegion> CCreateTextSelectionCmd::CreateRegion()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return nullptr;
    const CPoint topLeft = ConvertPoint(m_position, int(m_unit), kBaseUnit).Round();
    // The column must be composed before its box is read, as the box sizes the bitmap.
    m_column->Compose(true);
    const CRect box = m_column->GetBBox();
    // Rounding up keeps partly covered edge pixels: a width of 100 engine units is 3.125 pixels
    // and gets 4.
    const CSize size(int(std::ceil(box.Width() * kTsPixelsPerEngineUnit)), int(std::ceil(box.Height() * kTsPixelsPerEngineUnit)));
    // Text with no extent, such as an empty flow, yields no region.
    if (size.cx <= 0 || size.cy <= 0) return nullptr;
    Kernel::CPtr<CMemoryBitmap> glyphs(new CMemoryBitmap);
    if (!glyphs->CreateBitmap(size.cx, size.cy, 32, Kernel::ColourOrder::BGR, 0, true, 0)) return nullptr;
    CTypeLayerRenderer renderer(glyphs.get(), O2DLtScale(kTsPixelsPerEngineUnit), m_antialias ? kTsAntialiased : kTsAliased);
    // Selection highlighting is turned off so that only the glyphs reach the mask.
    renderer.SetDrawSelection(false);
    renderer.VisitColumn(m_column.get());
    // Channel 3 of the 32-bit bitmap is its alpha, which holds the glyph coverage whatever the
    // text colour.
    const Kernel::CPtr<LockedBitmap> coverage = glyphs->GetChannel(3);
    if (!coverage) return nullptr;
    auto region = std::make_unique<CRegion>(8);
    region->AttachBitmap(topLeft, coverage.get());
    return region;
}
