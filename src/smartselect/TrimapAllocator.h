#pragma once
// TrimapAllocator: free trimaps kept by height for reuse, so that the many temporary trimaps of
// a segmentation keep their row storage. A trimap it hands out belongs to the caller until it
// is given back; the allocator deletes the ones it still holds. One lock (re-entrant) guards the
// lists and counters, so the tool and its worker thread may share one allocator.
#include "src/smartselect/Trimap.h"

#include <list>
#include <map>
#include <mutex>

class TrimapAllocator {
public:
    TrimapAllocator() = default;
    ~TrimapAllocator();
    TrimapAllocator(const TrimapAllocator&) = delete;
    TrimapAllocator& operator=(const TrimapAllocator&) = delete;

    // A cleared trimap of that size: the oldest free one of that height, resized, when there
    // is one (a hit), else a new one.
    Trimap* Acquire(int width, int height);
    // Takes a trimap back, cleared; null is ignored.
    void Release(Trimap* trimap);
    Trimap* Clone(const Trimap& source);

    int GetHits() const { return m_hits; }

private:
    std::recursive_mutex m_lock;
    std::map<int, std::list<Trimap*>> m_free;
    int m_requests = 0;
    int m_hits = 0;
};
