// Healing 20 round spots of radius 50 on a 6000 x 4000 RGBA 8-bit picture: each
// spot's source circle, 150 pixels right and 90 down, laid over the target
// circle by HealRegion with a round mask, the boundary read from the picture
// itself. heal_spots_opencv.py runs OpenCV's seamlessClone on the same picture,
// spots and masks (compare_opencv_heal.sh).
//
//   heal_spots [squares]   prints checksum=<sum of sampled bytes> and
//   cpu_seconds=<median of 5 runs>; with a file name, writes there the 20 healed
//   target squares (101 x 101, blue, green, red bytes, spot by spot)
#include "platform/kernel/ColourOrder.h"
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/filters/Heal.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kRadius = 50;
constexpr int kSpots = 20;
constexpr int kRuns = 5;

// The pattern heal_spots_opencv.py makes too: blue, green and red ramps,
// opaque.
std::unique_ptr<CRasterMemoryBitmap> Picture() {
  auto bitmap = std::make_unique<CRasterMemoryBitmap>();
  if (!bitmap->Create(kWidth, kHeight, 32, Kernel::ColourOrder::BGR, 0))
    return nullptr;
  for (int y = 0; y < kHeight; ++y) {
    BYTE *p = bitmap->GetBits(CPoint(0, y));
    for (int x = 0; x < kWidth; ++x, p += 4) {
      p[0] = BYTE((x * 3 + y) & 255);
      p[1] = BYTE((x ^ y) & 255);
      p[2] = BYTE(((x * y) >> 4) & 255);
      p[3] = 255;
    }
  }
  return bitmap;
}

std::unique_ptr<CRasterMemoryBitmap> RoundMask() {
  const int side = 2 * kRadius + 1;
  auto mask = std::make_unique<CRasterMemoryBitmap>();
  mask->Create(side, side, 8, Kernel::ColourOrder::Grey, 0);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int dx = x - kRadius, dy = y - kRadius;
      *mask->GetBits(CPoint(x, y)) =
          dx * dx + dy * dy <= kRadius * kRadius ? 255 : 0;
    }
  return mask;
}

// Spot k's target centre; its source lies 150 right and 90 down.
CPoint TargetCentre(int k) {
  return CPoint(400 + (k % 5) * 1200, 500 + (k / 5) * 1000);
}

CRect Around(CPoint centre) {
  return CRect(centre.x - kRadius, centre.y - kRadius, centre.x + kRadius + 1,
               centre.y + kRadius + 1);
}

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The target squares, spot by spot, rows of blue, green and red bytes.
bool WriteSquares(const CRasterMemoryBitmap &picture, const char *path) {
  std::ofstream out(path, std::ios::binary);
  for (int k = 0; k < kSpots; ++k) {
    const CRect square = Around(TargetCentre(k));
    for (int y = square.top; y < square.bottom; ++y)
      for (int x = square.left; x < square.right; ++x)
        out.write(reinterpret_cast<const char *>(picture.GetBits(CPoint(x, y))), 3);
  }
  return bool(out);
}

} // namespace

int main(int argc, char **argv) {
  const auto mask = RoundMask();
  const CRect maskRect(0, 0, 2 * kRadius + 1, 2 * kRadius + 1);
  std::vector<double> times;
  long checksum = 0;
  for (int run = 0; run < kRuns; ++run) {
    const auto picture = Picture();
    if (!picture)
      return 1;
    const double start = CpuSeconds();
    for (int k = 0; k < kSpots; ++k) {
      const CPoint target = TargetCentre(k);
      const CRect targetRect = Around(target),
                  sourceRect = Around(CPoint(target.x + 150, target.y + 90));
      if (!OndixRaster::HealRegion(*picture, targetRect, *picture, targetRect,
                                   *picture, sourceRect, mask.get(), maskRect))
        return 1;
    }
    times.push_back(CpuSeconds() - start);
    checksum = 0;
    for (int k = 0; k < kSpots; ++k) {
      const CPoint target = TargetCentre(k);
      for (int c = 0; c < 3; ++c)
        checksum += picture->GetBits(CPoint(target.x + 7, target.y - 11))[c];
    }
    if (run + 1 == kRuns && argc > 1 && !WriteSquares(*picture, argv[1]))
      return 1;
  }
  std::sort(times.begin(), times.end());
  std::printf("checksum=%ld\ncpu_seconds=%.6f\n", checksum,
              times[times.size() / 2]);
  return 0;
}
