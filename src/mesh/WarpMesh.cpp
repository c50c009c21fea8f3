/*
 * Warps a bitmap by giving the scanner source positions in place of patch parameters.
 * OnRenderStart drops the last render's state, PreparePatch stores a source polynomial per patch
 * number, and MapParameters reads it unchecked, so an index must be prepared before it is mapped.
 * OnPixelsFilled turns the running pixel count into progress calls.
 */
#include "src/mesh/WarpMesh.h"

#include "src/mesh/DEWarpQuad.h"

#include <limits>

IMPLEMENT_SERIAL(CWarpMesh, CScanMesh, VERSIONABLE_SCHEMA | 12)

namespace {
constexpr long long kPixelsPerReport = 10000;
} // namespace

CWarpMesh::CWarpMesh(const CWarpMesh& other)
    : CScanMesh(other), m_progress(other.m_progress), m_resampler(other.m_resampler)
{
}

void CWarpMesh::Assign(const CMesh& other)
{
    CScanMesh::Assign(other);
    if (const auto* warp = dynamic_cast<const CWarpMesh*>(&other)) {
        m_resampler = warp->m_resampler;
        m_progress = warp->m_progress;
    }
}

std::unique_ptr<CPolyScan_Polygon> CWarpMesh::CreateScanner(Kernel::CBaseBitmap& bitmap, const CRect& clip)
{
    return std::make_unique<CDEWarpQuad>(bitmap, clip, m_resampler);
}

void CWarpMesh::PreparePatch(size_t index, const CMesh_Node* node, const CMeshMatrix&)
{
    if (m_sourcePatches.size() <= index) m_sourcePatches.resize(index + 1);
    const CMesh_Node* source = GetSourceNode(node);
    CMesh_Patch patch;
    // An empty polynomial marks a patch without a source, which MapParameters answers with NaN.
    m_sourcePatches[index] = source && patch.FromNode(source, MeshDir::Right) ? CMesh_PatchPolynomial(patch)
                                                                                : CMesh_PatchPolynomial();
}

O2DDblPoint CWarpMesh::MapParameters(size_t index, double u, double v) const
{
    const CMesh_PatchPolynomial& source = m_sourcePatches[index];
    if (source.IsEmpty()) return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    const O2DDblPoint p = source.Evaluate(u, v);
    // Source coordinates are fractions of the rectangle: left 10, width 200 and p.x 0.25 give 60.
    return {m_sourceRect.left + m_sourceRect.Width() * p.x, m_sourceRect.top + m_sourceRect.Height() * p.y};
}

void CWarpMesh::OnRenderStart()
{
    m_sourcePatches.clear();
    m_reported = 0;
}

void CWarpMesh::OnPixelsFilled(long long pixels)
{
    const long long total = (long long)(m_sourceRect.Width()) * m_sourceRect.Height();
    if (!m_progress || total <= 0 || pixels - m_reported < kPixelsPerReport) return;
    // Keeps whole steps only, so the remainder counts towards the next report: 25,300 pixels store
    // 20,000, and the next report comes from 30,000.
    m_reported = pixels - (pixels - m_reported) % kPixelsPerReport;
    m_progress(int(pixels * 100 / total));
}
