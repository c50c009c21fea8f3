#pragma once
// Limits for a helper process that runs code or decodes data the program does not trust, set
// by the helper on itself before it starts: it can then lower them further but never raise
// them, and a runaway helper dies before the program does.
#include <cstdint>

struct OCHelperLimits {
    // Address space the process may have in all, in bytes; 0 leaves it unlimited. Builds with
    // the address or thread sanitizer leave it unlimited too: their shadow memory takes
    // terabytes of address space.
    std::uint64_t addressSpace = 0;
    // Processor time, in seconds; 0 leaves it unlimited.
    std::uint64_t cpuSeconds = 0;
};

// Sets the limits and makes the process the first one the system ends when memory runs out.
// False when a limit could not be set.
bool OCLimitThisProcess(const OCHelperLimits& limits);

// The address space the process has now, in bytes (0 when it cannot be read): what a forked
// helper already holds of its parent, to which its own limit is added.
std::uint64_t OCAddressSpaceInUse();
