/*
 * Moves whole files in and out of strings as raw bytes, and runs a callback under a temporary cap
 * on file size.
 */
#include "HdrFileTestPlanes.h"

#include <csignal>
#include <fstream>
#include <iterator>

#include <sys/resource.h>

namespace HdrFileTests {

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void WithFileSizeLimit(std::uint64_t bytes, const std::function<void()>& call)
{
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    limited.rlim_cur = bytes;
    // The signal is ignored before the limit drops, because its default action would end the
    // process instead of letting the write fail.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limited);
    call();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldSignal);
}

} // namespace HdrFileTests
