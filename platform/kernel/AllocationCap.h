#pragma once
// Kernel::AllocationCap: the most memory one block may take whose size outside data gave
// (a picture's pixels, a decoded archive entry, a codec's working memory). Readers ask before
// they allocate such a block; the largest request is recorded, so that what a file made the
// program ask for can be checked. Limit and record belong to the calling thread.
#include <cstdint>

namespace Kernel::AllocationCap {

// Largest block by default: 16 GiB.
inline constexpr std::uint64_t kDefaultLimit = std::uint64_t(1) << 34;

// Records the request; true when it is within the thread's limit.
bool Permits(std::uint64_t bytes);
std::uint64_t Limit();
// The largest request since the thread started or the innermost CScope began.
std::uint64_t LargestRequest();

// Sets the thread's limit and clears the record while it lives; both come back afterwards.
class CScope {
public:
    explicit CScope(std::uint64_t limit);
    ~CScope();
    CScope(const CScope&) = delete;
    CScope& operator=(const CScope&) = delete;

private:
    std::uint64_t m_limit;
    std::uint64_t m_largest;
};

} // namespace Kernel::AllocationCap
