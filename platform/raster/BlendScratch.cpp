/*
 * Lends out per-thread row sets as a stack: construction takes the set at index leased,
 * destruction lowers the count. Leases must therefore end in reverse order, on the thread that
 * took them.
 */
#include "platform/raster/BlendScratch.h"

#include <algorithm>
#include <memory>

namespace {
// The calling thread's sets of rows, one per blend running on it, and how many are leased.
struct ThreadScratch {
    // Held by pointer so that a nested lease growing this vector does not move rows already lent.
    std::vector<std::unique_ptr<CBlendScratch::Rows>> sets;
    size_t leased = 0;
};

ThreadScratch& ThisThreadScratch()
{
    thread_local ThreadScratch scratch;
    return scratch;
}

CBlendScratch::Rows& Lease(int width)
{
    ThreadScratch& scratch = ThisThreadScratch();
    if (scratch.leased == scratch.sets.size()) scratch.sets.push_back(std::make_unique<CBlendScratch::Rows>());
    CBlendScratch::Rows& rows = *scratch.sets[scratch.leased++];
    const size_t size = size_t(std::max(width, 0));
    // The three rows grow together, so one length speaks for all; old contents are not cleared.
    if (rows.coverage.size() < size) {
        rows.source.resize(size);
        rows.blended.resize(size);
        rows.coverage.resize(size);
    }
    return rows;
}
} // namespace

CBlendScratch::CBlendScratch(int width) : m_rows(Lease(width)) {}

CBlendScratch::~CBlendScratch()
{
    --ThisThreadScratch().leased;
}
