#pragma once
// vips beside a benchmark in the same process, through its C API, on the very pixels the
// benchmark works on: the picture's bytes are copied once, before any timing, into a picture of
// vips, and every run of an operation writes its whole result into a buffer made beforehand, as
// our side writes into its output bitmap. vips runs on as many threads as this process may use
// cores, with its operation cache off. Built with libvips where the build finds it
// (libvips-dev); without it IsAvailable is false.
#include "platform/kernel/BaseBitmap.h"

#include <optional>
#include <vector>

typedef struct _VipsImage VipsImage;

class CVipsInMemory {
public:
    enum class Clock { Wall, Cpu };

    // program: this program's path (argv[0]), which vips starts with. The picture has 32 bits
    // per pixel; vips takes its four bytes as four bands in their order.
    CVipsInMemory(const char* program, const Kernel::CBaseBitmap& picture);
    ~CVipsInMemory();
    CVipsInMemory(const CVipsInMemory&) = delete;
    CVipsInMemory& operator=(const CVipsInMemory&) = delete;

    bool IsAvailable() const { return m_picture != nullptr; }
    int Threads() const;

    // The median time of the runs of the vips operation of that name (as `vips NAME in out
    // [argument]`, the argument a number such as a sigma) from the picture into memory, after two
    // runs that warm vips up (its first runs cost several times the later ones): wall seconds, or
    // the CPU seconds of the whole process (vips' threads included); 0 when vips is not available
    // or the operation fails.
    double MedianSeconds(const char* operation, Clock clock, std::optional<double> argument = {});

private:
    bool RunOnce(const char* operation, std::optional<double> argument);

    std::vector<unsigned char> m_pixels, m_result;
    VipsImage* m_picture = nullptr;
};
