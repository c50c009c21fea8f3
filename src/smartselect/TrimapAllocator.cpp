/*
 * Recycles trimaps through one list per height: Release clears a trimap and appends it to the list
 * of its height, Acquire takes the front one of the wanted height before it resorts to new, and
 * Clone fills an acquired one from its source.
 */
#include "src/smartselect/TrimapAllocator.h"

#include "platform/win/Debug.h"

#include <cstdio>

TrimapAllocator::~TrimapAllocator()
{
    const std::lock_guard lock(m_lock);
    for (auto& [height, trimaps] : m_free)
        for (Trimap* t : trimaps) delete t;
    // The pool's hit rate is for the developer at the debugger, not for the program's output.
    if (!IsDebuggerPresent()) return;
    char line[64];
    std::snprintf(line, sizeof line, "TrimapAllocator %g%% efficient\n",
                  m_requests ? double(m_hits) * 100.0 / m_requests : 0.0);
    OutputDebugString(line);
}

Trimap* TrimapAllocator::Acquire(int width, int height)
{
    const std::lock_guard lock(m_lock);
    ++m_requests;
    std::list<Trimap*>& trimaps = m_free[height];
    if (trimaps.empty()) return new Trimap(width, height);
    ++m_hits;
    Trimap* t = trimaps.front();
    trimaps.pop_front();
    t->Resize(width, height);
    return t;
}

void TrimapAllocator::Release(Trimap* trimap)
{
    if (!trimap) return;
    const std::lock_guard lock(m_lock);
    trimap->Clear();
    m_free[trimap->GetHeight()].push_back(trimap);
}

Trimap* TrimapAllocator::Clone(const Trimap& source)
{
    const std::lock_guard lock(m_lock);
    // Acquire locks m_lock again on this thread, which needs the mutex to stay recursive; the call
    // also counts as a request.
    Trimap* t = Acquire(source.GetWidth(), source.GetHeight());
    t->CopyFrom(source);
    return t;
}
