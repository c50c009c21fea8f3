/*
 * Lets a process limit its own address space and processor time, offer itself first to the
 * out-of-memory killer, and measure the address space it already uses.
 */
#include "platform/common/HelperProcessLimits.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kShadowMemory = true;
#else
constexpr bool kShadowMemory = false;
#endif

bool SetLimit(int resource, std::uint64_t value)
{
    // Soft and hard limit are set alike, since a process could otherwise raise the soft one again.
    const rlimit limit{rlim_t(value), rlim_t(value)};
    return setrlimit(resource, &limit) == 0;
}

} // namespace

bool OCLimitThisProcess(const OCHelperLimits& limits)
{
    bool set = true;
    // The call stands before "&& set" so that an earlier failure does not skip the later limits.
    if (limits.addressSpace && !kShadowMemory) set = SetLimit(RLIMIT_AS, limits.addressSpace) && set;
    if (limits.cpuSeconds) set = SetLimit(RLIMIT_CPU, limits.cpuSeconds) && set;
    const int fd = open("/proc/self/oom_score_adj", O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
        // 1000 is the highest adjustment the kernel accepts; the terminating null is not written.
        static constexpr char kFirstToGo[] = "1000";
        set = write(fd, kFirstToGo, sizeof kFirstToGo - 1) == ssize_t(sizeof kFirstToGo - 1) && set;
        close(fd);
    }
    return set;
}

std::uint64_t OCAddressSpaceInUse()
{
    // The first field of /proc/self/statm is the whole address space, in pages.
    std::FILE* statm = std::fopen("/proc/self/statm", "re");
    if (!statm) return 0;
    unsigned long long pages = 0;
    const bool read = std::fscanf(statm, "%llu", &pages) == 1;
    std::fclose(statm);
    return read ? pages * std::uint64_t(sysconf(_SC_PAGESIZE)) : 0;
}
