#pragma once
// CWarpMesh: a scanned mesh that warps a bitmap. Every destination pixel inside a patch takes
// its colour from the source at the point with the same patch parameters (u, v) in the source
// mesh, mapped onto the source rectangle and sampled by the resampler. The source position is
// evaluated at the corners of the render's quadrilaterals (at most 4 pixels a side) and
// interpolated across them with the patch parameters.
#include "platform/raster/Resampler.h"
#include "src/mesh/MeshPatchPolynomial.h"
#include "src/mesh/ScanMesh.h"

#include <functional>

class CWarpMesh : public CScanMesh {
    DECLARE_SERIAL(CWarpMesh)
public:
    CWarpMesh() { Interpolator = MeshInterpolator::Bilinear; }
    // Copies the resampler and the progress callback, not the source rectangle.
    CWarpMesh(const CWarpMesh& other);
    CMesh* Clone() const override { return new CWarpMesh(*this); }
    void Assign(const CMesh& other) override;

    // Set by the owner before a render: the resampler over the source bitmap (not owned), the
    // source rectangle in its pixels and the progress callback (percent; may pass 100).
    void SetResampler(const CResampler* resampler) { m_resampler = resampler; }
    const CResampler* GetResampler() const { return m_resampler; }
    void SetSourceRect(const CRect& rect) { m_sourceRect = rect; }
    const CRect& GetSourceRect() const { return m_sourceRect; }
    void SetProgress(std::function<void(int)> callback) { m_progress = std::move(callback); }

protected:
    // The node of the source mesh that matches a node of this mesh; by default the node itself,
    // so that a warp mesh alone maps the source onto the same place.
    virtual const CMesh_Node* GetSourceNode(const CMesh_Node* node) const { return node; }

    double GetMaxSegmentLength() const override { return 4.0; }
    std::unique_ptr<CPolyScan_Polygon> CreateScanner(Kernel::CBaseBitmap& bitmap, const CRect& clip) override;
    void PreparePatch(size_t index, const CMesh_Node* node, const CMeshMatrix& matrix) override;
    // The source position, in source bitmap pixels, of the patch parameters; no number
    // without a source patch.
    O2DDblPoint MapParameters(size_t index, double u, double v) const override;
    void OnRenderStart() override;
    void OnPixelsFilled(long long pixels) override;

private:
    CRect m_sourceRect;
    std::function<void(int)> m_progress;
    const CResampler* m_resampler = nullptr;
    std::vector<CMesh_PatchPolynomial> m_sourcePatches; // by patch number, for the render under way
    long long m_reported = 0;                 // pixels up to the last progress report
};
