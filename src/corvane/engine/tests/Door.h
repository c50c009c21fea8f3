#pragma once
// Doors for the worker tests: a render stops at its door until the test opens it, and the test
// can wait for renders to get there, so what a worker does meanwhile is certain.
#include "platform/raster/filters/EffectFilter.h"
#include "platform/raster/filters/FilterParams.h"
#include "platform/raster/filters/FilterTypes.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

class Door {
public:
    void Arrive()
    {
        std::unique_lock lock(m_mutex);
        ++m_arrived;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
    }
    void WaitForArrivals(int count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_arrived >= count; });
    }
    void Open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_arrived = 0;
    bool m_open = false;
};

// Paints the image grey at its mark after passing its door (when it has one); counts renders.
class MarkFilter : public CEffectFilter {
public:
    MarkFilter(BYTE mark, Door* door, std::atomic<int>* renders = nullptr) : m_mark(mark), m_door(door), m_renders(renders) {}
    bool Do(Kernel::CBaseBitmap* bitmap) override
    {
        if (m_door) m_door->Arrive();
        if (m_renders) ++*m_renders;
        bitmap->Clear(DWORD(m_mark) * 0x010101 | 0xFF000000);
        return true;
    }

private:
    BYTE m_mark;
    Door* m_door;
    std::atomic<int>* m_renders;
};

// Parameters whose filter is a MarkFilter at the door in s_door (none: no door).
class MarkParams : public TFilterParams<MarkParams, FilterType::MotionBlur> {
    DECLARE_FILTER_PARAMS(MarkParams)
public:
    static inline Door* s_door = nullptr;
    int m_mark = 0;
    std::unique_ptr<CEffectFilter> CreateFilter() const override { return std::make_unique<MarkFilter>(BYTE(m_mark), s_door); }
};
