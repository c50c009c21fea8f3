/*
 * Times single vips operations on a private copy of a bitmap. The constructor starts vips and
 * wraps the copy in m_picture; RunOnce builds an operation on that picture and computes it into
 * m_result; MedianSeconds repeats RunOnce under the chosen clock. In a build without vips
 * m_picture stays null, so MedianSeconds returns 0 before it runs anything.
 */
#include "bench/VipsInMemory.h"

#include "bench/BenchProcess.h"

#include <cstdio>
#include <cstring>

#ifdef BENCH_WITH_VIPS
#include <vips/vips.h>

#include <sched.h>

CVipsInMemory::CVipsInMemory(const char* program, const Kernel::CBaseBitmap& picture)
{
    if (VIPS_INIT(program)) {
        std::fprintf(stderr, "vips cannot start: %s\n", vips_error_buffer());
        return;
    }
    cpu_set_t cores;
    vips_concurrency_set(sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1);
    vips_cache_set_max(0);
    const size_t row = size_t(picture.Width()) * 4;
    m_pixels.resize(row * size_t(picture.Height()));
    for (int y = 0; y < picture.Height(); ++y)
        std::memcpy(m_pixels.data() + row * size_t(y), picture.GetRow(y), row);
    // vips keeps a pointer to these bytes rather than a copy, so m_pixels must not be resized or
    // freed while m_picture exists.
    m_picture = vips_image_new_from_memory(m_pixels.data(), m_pixels.size(), picture.Width(), picture.Height(), 4,
                                           VIPS_FORMAT_UCHAR);
}

CVipsInMemory::~CVipsInMemory()
{
    if (m_picture) g_object_unref(m_picture);
}

int CVipsInMemory::Threads() const { return vips_concurrency_get(); }

bool CVipsInMemory::RunOnce(const char* operation, std::optional<double> argument)
{
    VipsImage* out = nullptr;
    // The null ends the variable argument list. vips evaluates lazily: this call mainly sets up
    // the operation, and the pixels are computed when the result is written to the target below.
    if (argument ? vips_call(operation, m_picture, &out, *argument, nullptr)
                 : vips_call(operation, m_picture, &out, nullptr)) {
        std::fprintf(stderr, "vips %s failed: %s\n", operation, vips_error_buffer());
        vips_error_clear();
        return false;
    }
    const size_t size = VIPS_IMAGE_SIZEOF_IMAGE(out);
    if (m_result.size() != size) m_result.assign(size, 0); // faulted in once, outside the timed runs
    VipsImage* target =
        vips_image_new_from_memory(m_result.data(), size, out->Xsize, out->Ysize, out->Bands, out->BandFmt);
    const bool written = vips_image_write(out, target) == 0;
    g_object_unref(target);
    g_object_unref(out);
    if (!written) std::fprintf(stderr, "vips %s failed: %s\n", operation, vips_error_buffer());
    return written;
}

#else

CVipsInMemory::CVipsInMemory(const char*, const Kernel::CBaseBitmap&) {}
CVipsInMemory::~CVipsInMemory() = default;
int CVipsInMemory::Threads() const { return 0; }
bool CVipsInMemory::RunOnce(const char*, std::optional<double>) { return false; }

#endif

double CVipsInMemory::MedianSeconds(const char* operation, Clock clock, std::optional<double> argument)
{
    if (!IsAvailable() || !RunOnce(operation, argument) || !RunOnce(operation, argument)) return 0;
    bool failed = false;
    // RunOnce stands on the left of the || so that it still runs after an earlier failure, and one
    // failed run is enough to turn the median into 0.
    const auto run = [&] { failed = !RunOnce(operation, argument) || failed; };
    const double median =
        clock == Clock::Cpu ? BenchProcess::MedianCpuSeconds(run) : BenchProcess::MedianSeconds(run);
    return failed ? 0 : median;
}
