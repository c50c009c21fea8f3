/*
 * Keeps a limit and a high-water mark per thread; Permits updates the mark, and CScope swaps both
 * out and back.
 */
#include "platform/kernel/AllocationCap.h"

#include <algorithm>
#include <utility>

namespace Kernel::AllocationCap {

namespace {
struct CapState {
    std::uint64_t limit = kDefaultLimit;
    std::uint64_t largest = 0;
};
CapState& State()
{
    thread_local CapState state;
    return state;
}
} // namespace

bool Permits(std::uint64_t bytes)
{
    CapState& state = State();
    // Recorded before the comparison, so refused requests count too.
    state.largest = std::max(state.largest, bytes);
    return bytes <= state.limit;
}

std::uint64_t Limit() { return State().limit; }

std::uint64_t LargestRequest() { return State().largest; }

CScope::CScope(std::uint64_t limit)
    : m_limit(std::exchange(State().limit, limit)), m_largest(std::exchange(State().largest, 0))
{
}

CScope::~CScope()
{
    State().limit = m_limit;
    // The outer record keeps the larger value: 100 before and 300 inside leave 300.
    State().largest = std::max(m_largest, State().largest);
}

} // namespace Kernel::AllocationCap
