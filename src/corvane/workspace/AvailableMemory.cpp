/*
 * Scans the memory report line by line for one key and turns its kB figure into bytes; 2048 kB
 * gives 2097152.
 */
#include "src/corvane/workspace/AvailableMemory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace OndixCorvane {

std::uint64_t AvailablePhysicalMemory(const std::filesystem::path& report)
{
    std::ifstream in(report);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key, unit;
        std::uint64_t kib = 0;
        // Lines without a number after the key are skipped.
        if (!(fields >> key >> kib) || key != "MemAvailable:") continue;
        fields >> unit;
        return unit == "kB" ? kib * 1024 : 0;
    }
    return 0;
}

} // namespace OndixCorvane
