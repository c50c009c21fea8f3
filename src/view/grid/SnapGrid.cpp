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

IMPLEMENT_SERIAL(CSnapGrid, CObject, CSnapGrid::kSchema)

namespace {

// Positions at 1/32-pixel precision, as target pixels.
double GridTargetX(const O2DLtBase& toTarget, double x, double y)
{
    O2DDblPoint p(std::trunc(x * 32) / 32, std::trunc(y * 32) / 32);
    toTarget.ApplyTo(p);
    return p.x;
}
double GridTargetY(const O2DLtBase& toTarget, double x, double y)
{
    O2DDblPoint p(std::trunc(x * 32) / 32, std::trunc(y * 32) / 32);
    toTarget.ApplyTo(p);
    return p.y;
}

// Writes pixels of a 32-bit target, blending the colour in at an opacity of 0..255.
class GridPixels {
public:
    GridPixels(Kernel::CBaseBitmap& target, COLORREF colour, unsigned opacity, bool blueFirst)
        : m_target(target), m_opacity(opacity)
    {
        const BYTE r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
        m_rgb[0] = blueFirst ? b : r;
        m_rgb[1] = g;
        m_rgb[2] = blueFirst ? r : b;
    }
    void Put(LONG x, LONG y) const
    {
        if (x < 0 || y < 0 || x >= m_target.Width() || y >= m_target.Height()) return;
        BYTE* pixel = m_target.GetBits(CPoint(x, y));
        for (int k = 0; k < 3; ++k) pixel[k] = BYTE((pixel[k] * (255 - m_opacity) + m_rgb[k] * m_opacity + 127) / 255);
    }
    void Row(LONG y, double from, double to) const
    {
        for (LONG x = LONG(std::floor(std::min(from, to))); x < LONG(std::ceil(std::max(from, to))); ++x) Put(x, y);
    }
    void Column(LONG x, double from, double to) const
    {
        for (LONG y = LONG(std::floor(std::min(from, to))); y < LONG(std::ceil(std::max(from, to))); ++y) Put(x, y);
    }

private:
    Kernel::CBaseBitmap& m_target;
    unsigned m_opacity;
    BYTE m_rgb[3];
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
    auto toWhite = [](BYTE c) { return BYTE(c + (255 - c) * 0.8); };
    return RGB(toWhite(GetRValue(m_colour)), toWhite(GetGValue(m_colour)), toWhite(GetBValue(m_colour)));
}

void CSnapGrid::Draw(WinPaintContext& context, const CRect& rect, bool blueFirst) const
{
    Kernel::CBaseBitmap* target = context.GetTarget();
    if (!m_shown || !target || target->GetBitsPerPixel() != 32) return;
    const O2DLtGeneral toTarget = context.GetTransform();
    const auto xs = m_x.GetVisibleLines(rect.left, rect.right, toTarget);
    const auto ys = m_y.GetVisibleLines(rect.top, rect.bottom, toTarget);
    if (m_style != kStyleLines) {
        const GridPixels dots(*target, m_colour, 255, blueFirst);
        for (int i = 0; i < ys.count; ++i)
            for (int j = 0; j < xs.count; ++j) {
                const double x = xs.first + j * xs.step, y = ys.first + i * ys.step;
                dots.Put(LONG(std::floor(GridTargetX(toTarget, x, y))), LONG(std::floor(GridTargetY(toTarget, x, y))));
            }
        return;
    }
    const unsigned opacity = unsigned(std::clamp(m_opacity, 0, 100)) * 255 / 100;
    const GridPixels main(*target, m_colour, opacity, blueFirst);
    const GridPixels sub(*target, GetSubLineColour(), opacity, blueFirst);
    for (int i = 0; i < ys.count; ++i) {
        const double y = ys.first + i * ys.step;
        main.Row(LONG(std::floor(GridTargetY(toTarget, rect.left, y))), GridTargetX(toTarget, rect.left, y),
                 GridTargetX(toTarget, rect.right, y));
        for (int k = 1; k < ys.subCount; ++k) {
            const double subY = std::trunc((y + k * ys.subStep) * 32 + 0.5) / 32;
            sub.Row(LONG(std::floor(GridTargetY(toTarget, rect.left, subY))), GridTargetX(toTarget, rect.left, subY),
                    GridTargetX(toTarget, rect.right, subY));
        }
    }
    for (int j = 0; j < xs.count; ++j) {
        const double x = xs.first + j * xs.step;
        main.Column(LONG(std::floor(GridTargetX(toTarget, x, rect.top))), GridTargetY(toTarget, x, rect.top),
                    GridTargetY(toTarget, x, rect.bottom));
        for (int k = 1; k < xs.subCount; ++k) {
            const double subX = std::trunc((x + k * xs.subStep) * 32 + 0.5) / 32;
            sub.Column(LONG(std::floor(GridTargetX(toTarget, subX, rect.top))), GridTargetY(toTarget, subX, rect.top),
                       GridTargetY(toTarget, subX, rect.bottom));
        }
    }
}

void CSnapGrid::Serialize(CArchive& ar)
{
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
    ApplyDefaults();
    SaveConfiguration(section);
}

void CSnapGrid::ApplyDefaults()
{
    for (bool y : {false, true}) {
        GetSlice(y).SetOffset(0);
        GetSlice(y).SetSpacing(CSnapGridSlice::DefaultSpacing());
        GetSlice(y).SetSubdivisions(CSnapGridSlice::kDefaultSubdivisions);
    }
    m_shown = false;
}
