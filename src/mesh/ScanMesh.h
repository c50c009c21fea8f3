#pragma once
// CScanMesh: a mesh that renders. Each patch is cut into quadrilaterals flat enough for the
// Quality's tolerance (edges are sampled once per patch column and row), and every
// quadrilateral goes to a polygon scanner carrying its device position and patch parameters
// (or what a subclass maps them to).
// The destination is cut into bands of rows that are cleared and render in parallel; each
// band scans every quadrilateral that reaches it, in the same order as one serial scan would,
// so the result does not depend on the number of threads.
#include "platform/raster/PolyScan.h"
#include "src/mesh/Mesh.h"
#include "src/mesh/MeshChannels.h"
#include "src/mesh/MeshMatrix.h"
#include "src/mesh/MeshPatch.h"

#include <array>
#include <memory>

namespace MeshInterpolator {
enum Type { Bilinear = 0, Bicubic = 1, LocalisedBicubic = 2 };
}
namespace MeshExtrapolator {
enum Type { Constant = 0, Linear = 1, Quadratic = 2, Symmetric = 3, Zero = 4, Mean = 5 };
}

class CScanMesh : public CMesh {
    DECLARE_SERIAL(CScanMesh)
public:
    CScanMesh() = default;
    CScanMesh(const CScanMesh& other);
    CMesh* Clone() const override { return new CScanMesh(*this); }
    void Assign(const CMesh& other) override;

    // Renders the unit square onto rect (device pixels), followed by transform when given
    // (a, b, c, d, e, f: rows (a, b), (c, d), (e, f)). Nothing for a rectangle of 1 pixel or
    // less across, or a map that shrinks either axis below one pixel per unit.
    void Render(Kernel::CBaseBitmap& bitmap, const CRect& rect, const std::array<float, 6>* transform = nullptr);
    void RenderWithMatrix(Kernel::CBaseBitmap& bitmap, const CMeshMatrix& matrix);

    // Archive: 12, the mesh, Quality (32 bits), Interpolator and Extrapolator (16 bits each).
    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

    int Interpolator = MeshInterpolator::LocalisedBicubic;
    int Extrapolator = MeshExtrapolator::Symmetric;
    int Quality = 10;

    // The flatness tolerance in device pixels of a Quality, below 0 as 0 and above 10 as 10.
    static int ToleranceOf(int quality);
    // The sorted parameters at which a render cuts the edges of each patch column (u) and each
    // patch row (v), for a unit-to-device matrix.
    void SampleEdges(const CMeshMatrix& matrix, std::vector<std::vector<double>>& columns,
                     std::vector<std::vector<double>>& rows);

protected:
    virtual DWORD GetBackgroundColour() const { return 0xFFFFFF; }
    // Longest quadrilateral edge in device pixels; -1 for no limit.
    virtual double GetMaxSegmentLength() const { return -1; }
    // A scanner on the bitmap limited to clip.
    virtual std::unique_ptr<CPolyScan_Polygon> CreateScanner(Kernel::CBaseBitmap& bitmap, const CRect& clip);
    // Before the scan: patch number index has its top-left junction at node (row by row).
    virtual void PreparePatch(size_t /*index*/, const CMesh_Node* /*node*/, const CMeshMatrix& /*matrix*/) {}
    // What the scanner interpolates as its U and V elements across the quadrilaterals of patch
    // number index, for the patch parameters (u, v) at their corners: (u, v) itself. Channels
    // are interpolated from what it gives: a mesh with channels keeps this as it is.
    virtual O2DDblPoint MapParameters(size_t /*index*/, double u, double v) const { return {u, v}; }
    // On the thread that started the render, after each band it scanned and once at the end:
    // the pixels all scanners have filled so far.
    virtual void OnPixelsFilled(long long /*pixels*/) {}
    virtual void OnRenderStart() {}
    // Per-junction values (at most 4) interpolated across each patch into the scanner's vertex
    // elements 0 to 3 by the Interpolator; a value of -1 counts as missing. With channels, an
    // Interpolator outside 0..2 scans no quadrilateral.
    virtual int GetChannelCount() const { return 0; }
    virtual double GetChannelValue(const CMesh_Node* /*junction*/, int /*channel*/) const { return 0; }

public:
    using JunctionRows = std::vector<std::vector<CMesh_Node*>>;

private:
    struct RenderState {
        double scale = 1;
        int tolerance = 1;
        O2DDblRect visible; // in unit space
    };
    void SampleEdges(const JunctionRows& grid, const CMeshMatrix& matrix, const RenderState& state,
                     std::vector<std::vector<double>>& columns, std::vector<std::vector<double>>& rows,
                     std::vector<bool>& acrossSeen, std::vector<bool>& downSeen) const;
    // Each band of rows is cleared to the background and scanned; false when there is nothing
    // to scan and the bitmap is left as it was.
    bool ScanPatches(Kernel::CBaseBitmap& bitmap, const CMeshMatrix& matrix, const RenderState& state);
    static constexpr int kMaxChannels = 4;
    MeshChannels::Neighbourhood GatherChannel(const JunctionRows& grid, size_t i, size_t j, int channel) const;

    std::vector<std::array<double, 4>> m_cuts; // the cut points of the last render
};
