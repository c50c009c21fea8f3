// The mesh warp tool's render of a 4000 x 3000 RGBA 8-bit layer through a 4 x 4 mesh with one
// moved junction (its handles moving with it), bilinear or bicubic, on one thread or on all.
// compare_opencv_mesh_warp.sh runs OpenCV's remap beside it on the same picture and on the
// source positions this program writes with --map.
//
//   mesh_warp bilinear|bicubic 1|all          prints cpu_seconds=<median of the renders>
//   mesh_warp --map FILE                      writes every pixel's source x, then every
//                                             source y, as float32 rows, and exits
//   mesh_warp bilinear|bicubic 1|all --dump PATH
//                                             also writes the last render (BenchDump.h)
//
// With one thread the figure is the process's CPU time of a render; with all threads it is the
// render's elapsed time, which is what using every thread is for.
#include "BenchDump.h"
#include "platform/raster/Resampler.h"
#include "src/mesh/MeshPatch.h"
#include "src/mesh/WarpMesh.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include "WarpBenchPicture.h"

#include <tbb/global_control.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using WarpBench::kHeight;
using WarpBench::kWidth;
constexpr int kRuns = 5;

// A warp mesh whose source patches come from a second mesh of the same shape.
class PairedMesh : public CWarpMesh {
public:
    explicit PairedMesh(const CMesh& source)
    {
        CreateGrid(4, 4);
        const std::vector<CMesh_Node*> mine = GetNet().AllNodes(), theirs = source.GetNet().AllNodes();
        for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i) m_pairs.emplace(mine[i], theirs[i]);
        // The junction of row 1, column 2 moves with its handles.
        CMesh_Node* moved = GetNet().GetHead()->NextJunction(MeshDir::Down)->NextJunction(MeshDir::Right)->NextJunction(MeshDir::Right);
        const O2DDblPoint offset(0.06, 0.04);
        moved->Pt = moved->Pt + offset;
        for (int d = 0; d < 4; ++d)
            if (CMesh_Node* handle = moved->ControlNeighbour(d)) handle->Pt = handle->Pt + offset;
    }

protected:
    const CMesh_Node* GetSourceNode(const CMesh_Node* node) const override
    {
        const auto found = m_pairs.find(node);
        return found == m_pairs.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<const CMesh_Node*, const CMesh_Node*> m_pairs;
};

// The source position of every destination pixel centre: the patch parameters of the pixel in
// the warped mesh, evaluated in the unwarped one.
bool WriteMap(const CMesh& source, const CMesh& warped, const char* path)
{
    std::vector<std::pair<CMesh_Patch, CMesh_Patch>> patches;
    const std::vector<CMesh_Node*> from = source.GetNet().AllNodes(), to = warped.GetNet().AllNodes();
    for (size_t i = 0; i < to.size(); ++i) {
        CMesh_Patch a, b;
        if (to[i]->Junction && a.FromNode(from[i], MeshDir::Right) && b.FromNode(to[i], MeshDir::Right))
            patches.emplace_back(a, b);
    }
    std::vector<float> xs(size_t(kWidth) * kHeight, -1), ys(xs.size(), -1);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const O2DDblPoint q((x + 0.5) / kWidth, (y + 0.5) / kHeight);
            for (const auto& [src, dst] : patches) {
                double u = 0, v = 0;
                if (!dst.Locate(q, 1e-7, u, v)) continue;
                const O2DDblPoint p = src.Evaluate(u, v);
                xs[size_t(y) * kWidth + x] = float(p.x * kWidth - 0.5);
                ys[size_t(y) * kWidth + x] = float(p.y * kHeight - 0.5);
                break;
            }
        }
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    const bool written = std::fwrite(xs.data(), sizeof(float), xs.size(), file) == xs.size() &&
                         std::fwrite(ys.data(), sizeof(float), ys.size(), file) == ys.size();
    return std::fclose(file) == 0 && written;
}

// FNV-1a over every byte of the picture: equal renders, equal hashes.
unsigned long long ImageHash(const CMemoryBitmap& bitmap)
{
    unsigned long long hash = 14695981039346656037ull;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const BYTE* row = bitmap.GetBits(CPoint(0, y));
        for (int i = 0; i < bitmap.Width() * 4; ++i) hash = (hash ^ row[i]) * 1099511628211ull;
    }
    return hash;
}

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

int main(int argc, char** argv)
{
    const std::string dump = BenchDump::TakePath(argc, argv);
    CMesh source;
    source.CreateGrid(4, 4);
    PairedMesh warped(source);
    if (argc == 3 && std::string(argv[1]) == "--map") return WriteMap(source, warped, argv[2]) ? 0 : 1;
    if (argc != 3) {
        std::fprintf(stderr, "usage: mesh_warp bilinear|bicubic 1|all, or mesh_warp --map FILE\n");
        return 2;
    }
    const int mode = std::string(argv[1]) == "bicubic" ? ResampleMode::Bicubic : ResampleMode::Bilinear;
    const bool oneThread = std::string(argv[2]) == "1";
    std::optional<tbb::global_control> one;
    if (oneThread) one.emplace(tbb::global_control::max_allowed_parallelism, 1);

    const Kernel::CPtr<CMemoryBitmap> picture = WarpBench::Picture();
    Kernel::CPtr<CMemoryBitmap> target(new CMemoryBitmap);
    if (!picture || !target->CreateBitmap(kWidth, kHeight, 32, Kernel::ColourOrder::BGR, 0, true, 0)) return 1;
    CResampler resampler(*picture, mode, AcquireMethod::ClampToEdge, 0);
    const CRect rect(0, 0, kWidth, kHeight);
    warped.SetResampler(&resampler);
    warped.SetSourceRect(rect);
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const double start = oneThread ? CpuSeconds() : WallSeconds();
        warped.Render(*target, rect);
        times.push_back((oneThread ? CpuSeconds() : WallSeconds()) - start);
    }
    std::sort(times.begin(), times.end());
    std::printf("checksum=%u\n", unsigned(target->GetBits(CPoint(kWidth / 2, kHeight / 3))[0]));
    std::printf("image_hash=%016llx\n", ImageHash(*target));
    std::printf("cpu_seconds=%.6f\n", times[kRuns / 2]);
    return dump.empty() || BenchDump::WriteBitmap(dump, *target) ? 0 : 1;
}
