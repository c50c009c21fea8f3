#pragma once
// What every fuzz target shares: the run of one input under a low allocation cap, with the
// program's messages to the user silenced and a check on leaving that what the input made the
// program ask for stays bounded by the input's size; checks that stop the run; and the file an
// input is written to for readers that take a path.
#include "platform/kernel/AllocationCap.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace Fuzz {

// The largest block one input may make a reader ask for.
inline constexpr std::uint64_t kCap = std::uint64_t(256) << 20;
// What any input may ask for, and how much more each of its bytes may explain (about the
// deflate and LZW ceilings times four bytes a pixel).
inline constexpr std::uint64_t kAskedFloor = std::uint64_t(64) << 20;
inline constexpr std::uint64_t kAskedPerInputByte = 16384;

// Lives for the run of one input.
class CInputScope {
public:
    explicit CInputScope(std::size_t inputSize);
    ~CInputScope();
    CInputScope(const CInputScope&) = delete;
    CInputScope& operator=(const CInputScope&) = delete;

private:
    std::size_t m_inputSize;
    Kernel::AllocationCap::CScope m_cap{kCap};
};

// Prints what failed to hold and aborts, so the engine or the replay records the input.
[[noreturn]] void Fail(std::string_view what);
inline void Check(bool holds, std::string_view what)
{
    if (!holds) Fail(what);
}

// A path of that name in the process's private folder (made on first use under the temporary
// folder, removed at exit).
std::filesystem::path PrivatePath(std::string_view name);
// Writes the input to the private path of that name and answers the path.
std::filesystem::path InputFile(std::string_view name, std::span<const std::uint8_t> bytes);

} // namespace Fuzz
