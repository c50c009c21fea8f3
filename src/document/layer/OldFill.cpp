/*
 * Reads the old pair of fill and transparency descriptors and builds a current fill from the
 * first. Both are read before any conversion starts, so the archive stands behind the pair even
 * when the fill has no current counterpart and the answer is null. Solid fills carry over their
 * colour; gradients carry over two points and their colour stops.
 */
#include "src/document/layer/OldFill.h"

#include "platform/afx/Archive.h"
#include "platform/kernel/Gradient.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/drawingengine/viruv/VirUVFill.h"
#include "src/drawingengine/viruv/VirUVTrans.h"
#include "src/util/drawobject/DrawObject.h"

namespace {

// Old points were in pixels, the current fills' in 1/32 pixel.
constexpr int kOldFillUnits = 32;

// A point read from the file in current units; one too far out to scale makes the record damaged.
CPoint OldFillPoint(CPoint stored)
{
    // The product is tested as a double before the LONG multiplication below, which could
    // otherwise overflow. A stored 100 becomes 3200.
    for (LONG v : {stored.x, stored.y})
        if (!CDrawObject::IsStoredCoordinate(double(v) * kOldFillUnits))
            throw CArchiveException(CArchiveException::genericException);
    return CPoint(stored.x * kOldFillUnits, stored.y * kOldFillUnits);
}

std::unique_ptr<CGradientFill> OldFillGeometry(int kind)
{
    switch (kind) {
    case VirUVFillKind::Linear: return std::make_unique<CLinearFill>();
    case VirUVFillKind::Radial: return std::make_unique<CRadialFill>();
    case VirUVFillKind::Conical: return std::make_unique<CConicalFill>();
    case VirUVFillKind::Square: return std::make_unique<CSquareFill>();
    default: return nullptr;
    }
}

std::unique_ptr<CObject> ConvertOldFill(const VirUVFill& old)
{
    if (old.GetKind() == VirUVFillKind::Solid) {
        // The kind number and the actual class are checked separately; if they disagree, the
        // result is no fill.
        const auto* solid = dynamic_cast<const VirUVFillSolid*>(&old);
        return solid ? std::make_unique<CSolidFill>(solid->GetColour(), 255) : nullptr;
    }
    const auto* gradient = dynamic_cast<const VirUVFillGradient*>(&old);
    std::unique_ptr<CGradientFill> fill = gradient ? OldFillGeometry(old.GetKind()) : nullptr;
    if (!fill) return nullptr;
    CPoint start, end, third;
    gradient->GetPoints(start, end, third);
    fill->SetStart(OldFillPoint(start));
    fill->SetEnd(OldFillPoint(end));
    // The old colours carry no alpha: they were opaque, as a new gradient's opacity stops are.
    Kernel::CGradientSolid stops;
    std::vector<Kernel::CGradientStop> colours;
    // The mask keeps the 24 colour bits, and positions change from percent to a fraction: 50
    // becomes 0.5.
    for (int i = 0; i < gradient->GetStopCount(); ++i)
        colours.emplace_back(gradient->GetStopColour(i).GetColour() & 0xFFFFFFu, gradient->GetPosition(i) / 100.0);
    stops.GetRGBStops().Assign(std::move(colours));
    fill->SetGradient(&stops);
    return fill;
}

} // namespace

std::unique_ptr<CObject> ReadOldFill(CArchive& ar)
{
    VirUVFill* fill = nullptr;
    ar >> fill;
    // Owned at once, because reading the transparency next may throw.
    const std::unique_ptr<VirUVFill> oldFill(fill);
    VirUVTrans* trans = nullptr;
    ar >> trans;
    const std::unique_ptr<VirUVTrans> oldTrans(trans);
    return oldFill ? ConvertOldFill(*oldFill) : nullptr;
}
