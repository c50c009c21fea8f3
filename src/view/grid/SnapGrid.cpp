/*
 * Draws a snap grid over a 32-bit target and stores its settings in the registry. Draw asks each
 * axis slice which lines to show, carries them through the context's transform, marks their pixels
 * in a GridPixels map and blends that map into the target at the end. The registry value holds a
 * schema number followed by the Serialize form; loading falls back to defaults, which it writes
 * back, when that value cannot be used.
 */
#include "src/view/grid/SnapGrid.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/schema/OCFF.h"
#include "src/settings/RegistryKeys.h"
#include "src/util/paintcontext/WinPaintContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

IMPLEMENT_SERIAL(CSnapGrid, CObject, CSnapGrid::kSchema)

namespace {

// A position at 1/32-pixel precision, as a target point.
O2DDblPoint GridTarget(const O2DLtBase& toTarget, double x, double y)
{
    // Truncation happens in document pixels, before the transform: 3.99 becomes 127 / 32 =
    // 3.96875.
    O2DDblPoint p(std::trunc(x * 32) / 32, std::trunc(y * 32) / 32);
    toTarget.ApplyTo(p);
    return p;
}

// Collects the pixels of the lines, the later line's colour winning where lines cross, and
// blends each pixel once.
class GridPixels {
public:
    // One byte per target pixel: 0 means untouched, 1 and 2 pick a colour in Blend. The target is
    // held by reference and must outlive this object.
    explicit GridPixels(Kernel::CBaseBitmap& target)
        : m_target(target), m_colourOf(size_t(target.Width()) * size_t(target.Height()), BYTE(0))
    {
    }
    void Put(LONG x, LONG y, BYTE colour)
    {
        // Clipping happens here, so callers may pass lines that run past the target.
        if (x >= 0 && y >= 0 && x < m_target.Width() && y < m_target.Height())
            m_colourOf[size_t(y) * size_t(m_target.Width()) + size_t(x)] = colour;
    }
    void Row(LONG y, double from, double to, BYTE colour)
    {
        // The ends may come in either order, as under a mirroring transform. The range is half
        // open: 2.5 to 7.2 marks pixels 2 to 7, and 0 to 40 marks 0 to 39.
        for (LONG x = LONG(std::floor(std::min(from, to))); x < LONG(std::ceil(std::max(from, to))); ++x) Put(x, y, colour);
    }
    void Column(LONG x, double from, double to, BYTE colour)
    {
        for (LONG y = LONG(std::floor(std::min(from, to))); y < LONG(std::ceil(std::max(from, to))); ++y) Put(x, y, colour);
    }
    // Colour 1 and 2 are the two colours given (0x00BBGGRR), blended in at 0..255.
    void Blend(const COLORREF colours[2], unsigned opacity, bool blueFirst)
    {
        for (LONG y = 0; y < m_target.Height(); ++y)
            for (LONG x = 0; x < m_target.Width(); ++x) {
                const BYTE which = m_colourOf[size_t(y) * size_t(m_target.Width()) + size_t(x)];
                if (!which) continue;
                const COLORREF c = colours[which - 1];
                const unsigned rgb[3] = {blueFirst ? GetBValue(c) : GetRValue(c), GetGValue(c),
                                         blueFirst ? GetRValue(c) : GetBValue(c)};
                BYTE* pixel = m_target.GetBits(CPoint(x, y));
                // Adding 127 rounds to nearest: 100 blended with 200 at 127 gives 38327 / 255 =
                // 150. The fourth byte of the pixel is left as it was.
                for (int k = 0; k < 3; ++k) pixel[k] = BYTE((pixel[k] * (255 - opacity) + rgb[k] * opacity + 127) / 255);
            }
    }

private:
    Kernel::CBaseBitmap& m_target;
    std::vector<BYTE> m_colourOf;
};

} // namespace

void CSnapGrid::SetOrigin(CPoint origin)
{
    m_x.SetOffset(origin.x);
    m_y.SetOffset(origin.y);
}

void CSnapGrid::SetSpacing(float x, float y)
{
    m_x.SetSpacing(x);
    m_y.SetSpacing(y);
}

void CSnapGrid::SetSubdivisions(int x, int y)
{
    m_x.SetSubdivisions(x);
    m_y.SetSubdivisions(y);
}

COLORREF CSnapGrid::GetSubLineColour() const
{
    // A channel of 0 becomes 204, and 255 stays 255.
    auto toWhite = [](BYTE c) { return BYTE(c + (255 - c) * 0.8); };
    return RGB(toWhite(GetRValue(m_colour)), toWhite(GetGValue(m_colour)), toWhite(GetBValue(m_colour)));
}

void CSnapGrid::Draw(WinPaintContext& context, const CRect& rect, bool blueFirst) const
{
    Kernel::CBaseBitmap* target = context.GetTarget();
    // Blend writes separate colour bytes of a four-byte pixel, so other depths are refused.
    if (!m_shown || !target || target->GetBitsPerPixel() != 32) return;
    const O2DLtGeneral toTarget = context.GetTransform();
    const auto xs = m_x.GetVisibleLines(rect.left, rect.right, toTarget);
    const auto ys = m_y.GetVisibleLines(rect.top, rect.bottom, toTarget);
    // One axis without lines does not stop the other from being drawn in the line style; dots need
    // both.
    if (xs.count == 0 && ys.count == 0) return;
    GridPixels pixels(*target);
    constexpr BYTE kMain = 1, kSub = 2;
    // Every style other than kStyleLines draws dots. They are blended at 255, so the opacity
    // setting has no effect on them.
    if (m_style != kStyleLines) {
        for (int i = 0; i < ys.count; ++i)
            for (int j = 0; j < xs.count; ++j) {
                const O2DDblPoint p = GridTarget(toTarget, xs.first + j * xs.step, ys.first + i * ys.step);
                pixels.Put(LONG(std::floor(p.x)), LONG(std::floor(p.y)), kMain);
            }
        const COLORREF colours[2] = {m_colour, m_colour};
        pixels.Blend(colours, 255, blueFirst);
        return;
    }
    // A horizontal line at y, a vertical one at x, from one edge of the rectangle to the other.
    const auto row = [&](double y, BYTE colour) {
        // The line is placed at the y of its left end, so the transform is expected to keep
        // horizontal lines horizontal; column relies on the same for vertical ones.
        const O2DDblPoint from = GridTarget(toTarget, rect.left, y), to = GridTarget(toTarget, rect.right, y);
        pixels.Row(LONG(std::floor(from.y)), from.x, to.x, colour);
    };
    const auto column = [&](double x, BYTE colour) {
        const O2DDblPoint from = GridTarget(toTarget, x, rect.top), to = GridTarget(toTarget, x, rect.bottom);
        pixels.Column(LONG(std::floor(from.x)), from.y, to.y, colour);
    };
    for (int i = 0; i < ys.count; ++i) {
        const double y = ys.first + i * ys.step;
        row(y, kMain);
        // k = 0 is the main line and k = subCount the next one, so only the lines between are
        // drawn. Rounding to 1/32 first keeps GridTarget from truncating further: 22.67716 becomes
        // 726 / 32 = 22.6875 instead of 22.65625.
        for (int k = 1; k < ys.subCount; ++k) row(std::trunc((y + k * ys.subStep) * 32 + 0.5) / 32, kSub);
    }
    // Columns come after rows, so a vertical sub-line takes the pixel where it crosses a
    // horizontal main line.
    for (int j = 0; j < xs.count; ++j) {
        const double x = xs.first + j * xs.step;
        column(x, kMain);
        for (int k = 1; k < xs.subCount; ++k) column(std::trunc((x + k * xs.subStep) * 32 + 0.5) / 32, kSub);
    }
    const COLORREF colours[2] = {m_colour, GetSubLineColour()};
    // SetOpacity stores its argument unchecked, so it is clamped here; 50 % becomes 127.
    pixels.Blend(colours, unsigned(std::clamp(m_opacity, 0, 100)) * 255 / 100, blueFirst);
}

void CSnapGrid::Serialize(CArchive& ar)
{
    // The order is the stored format. Subdivisions, style, colour and opacity are not part of it.
    m_x.Serialize(ar);
    m_y.Serialize(ar);
    if (ar.IsStoring()) {
        ar << BYTE(m_shown ? 1 : 0);
    } else {
        BYTE shown = 0;
        ar >> shown;
        m_shown = shown != 0;
    }
}

std::string CSnapGrid::GetDefaultKey() const { return kSectionSnapGrid.Text(); }

void CSnapGrid::SaveConfiguration(std::string_view section)
{
    OCRegistry* registry = OCAppRegistry::UserRegistry();
    if (!registry) return;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        int schema = kSchema;
        OCFF::SerializeSchema(ar, schema);
        Serialize(ar);
    }
    registry->Set(section, kValueSnapGrid.Text(), file.Detach());
}

bool CSnapGrid::ReadConfiguration(std::string_view section)
{
    OCRegistry* registry = OCAppRegistry::UserRegistry();
    std::vector<BYTE> bytes;
    if (!registry || !registry->Get(section, kValueSnapGrid.Text(), bytes)) return false;
    // Reading goes into a temporary, so a value that breaks off half way leaves this grid
    // unchanged.
    CSnapGrid read;
    try {
        CMemFile file(std::move(bytes));
        CArchive ar(&file, CArchive::load);
        int schema = 0;
        OCFF::SerializeSchema(ar, schema);
        if (schema != kSchema) return false;
        read.Serialize(ar);
    } catch (const CArchiveException&) {
        return false;
    }
    if (!read.m_x.HasLines() || !read.m_y.HasLines()) return false;
    // Only what the archive holds is copied, x slice first, then y; this grid keeps its own
    // subdivisions.
    for (bool y : {false, true}) {
        GetSlice(y).SetOffset(read.GetSlice(y).GetOffset());
        GetSlice(y).SetSpacing(read.GetSlice(y).GetSpacing());
    }
    m_shown = read.m_shown;
    return true;
}

void CSnapGrid::LoadConfiguration(std::string_view section)
{
    if (ReadConfiguration(section)) return;
    // A failed read replaces the stored value with the defaults.
    ApplyDefaults();
    SaveConfiguration(section);
}

void CSnapGrid::ApplyDefaults()
{
    // The default spacing depends on the measurement unit current at this call. Style, colour and
    // opacity stay as they are.
    for (bool y : {false, true}) {
        GetSlice(y).SetOffset(0);
        GetSlice(y).SetSpacing(CSnapGridSlice::DefaultSpacing());
        GetSlice(y).SetSubdivisions(CSnapGridSlice::kDefaultSubdivisions);
    }
    m_shown = false;
}
