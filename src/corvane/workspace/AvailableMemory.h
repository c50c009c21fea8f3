#pragma once
// The physical memory the system can still hand out, for sizing caches.
#include <cstdint>
#include <filesystem>

namespace OndixCorvane {

// MemAvailable of the kernel's memory report, in bytes; 0 when the report cannot be read,
// which callers treat as no memory to spare.
std::uint64_t AvailablePhysicalMemory(const std::filesystem::path& report = "/proc/meminfo");

} // namespace OndixCorvane
