/*
 * Bounds what one input may allocate, gives the process a private temporary folder and aborts with
 * a message when a check fails. CInputScope measures on leaving, so it must outlive the reading it
 * judges.
 */
#include "fuzz/FuzzSupport.h"

#include "platform/common/OCMessage.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace Fuzz {

namespace {

struct PrivateFolder {
    PrivateFolder()
    {
        const char* base = std::getenv("TMPDIR");
        // An unset or empty TMPDIR falls back to /tmp; mkdtemp then replaces the X's in place.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/lumvex-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) Fail("cannot make the private temporary folder");
        path = pattern;
    }
    ~PrivateFolder()
    {
        // The error code keeps a failed removal from throwing out of a destructor at exit.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

} // namespace

CInputScope::CInputScope(std::size_t inputSize) : m_inputSize(inputSize)
{
    OCSetMessageHandler([](OCMessageKind, std::string_view) {});
}

CInputScope::~CInputScope()
{
    const std::uint64_t asked = Kernel::AllocationCap::LargestRequest();
    // An input of 1000 bytes may ask for 67108864 + 16384000 = 83492864 bytes in one block.
    if (asked > kAskedFloor + std::uint64_t(m_inputSize) * kAskedPerInputByte) {
        std::fprintf(stderr, "an input of %zu bytes made the program ask for a block of %llu bytes\n", m_inputSize,
                     static_cast<unsigned long long>(asked));
        Fail("allocation not bounded by the input's size");
    }
}

void Fail(std::string_view what)
{
    std::fprintf(stderr, "fuzz check failed: %.*s\n", int(what.size()), what.data());
    std::abort();
}

std::filesystem::path PrivatePath(std::string_view name)
{
    static PrivateFolder folder;
    return folder.path / std::string(name);
}

std::filesystem::path InputFile(std::string_view name, std::span<const std::uint8_t> bytes)
{
    const std::filesystem::path path = PrivatePath(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Buffered bytes reach the file here, so a failed write shows now.
    if (!out.flush()) Fail("cannot write the input file");
    return path;
}

} // namespace Fuzz
