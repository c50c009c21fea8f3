#pragma once
// Intrusive reference counting: Kernel::CRefCount counts its owners atomically and deletes
// itself when the last one releases; Kernel::CPtr holds one reference.
#include <atomic>
#include <utility>

class CArchive;

namespace Kernel {

class CRefCount {
public:
    CRefCount() = default;
    CRefCount(const CRefCount&) : m_count(0) {} // a copy starts with no owners
    CRefCount& operator=(const CRefCount&) { return *this; }
    virtual ~CRefCount() = default;

    long AddRef() const { return ++m_count; }
    // Drops one reference and deletes the object when none remain.
    long Release() const
    {
        long left = --m_count;
        if (left == 0) delete this;
        return left;
    }
    // Drops one reference without ever deleting (the object is owned elsewhere).
    long ReleaseNoDel() const { return --m_count; }
    long GetRefCount() const { return m_count; }

    // The counted object's own stream part: the count itself is never stored.
    virtual void Serialize(CArchive&) {}

private:
    mutable std::atomic<long> m_count{0};
};

template <class T>
class CPtr {
public:
    CPtr() = default;
    CPtr(std::nullptr_t) {}
    CPtr(T* p) : m_p(p) { if (m_p) m_p->AddRef(); }
    CPtr(const CPtr& o) : CPtr(o.m_p) {}
    CPtr(CPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    template <class U>
    CPtr(const CPtr<U>& o) : CPtr(o.get()) {}
    ~CPtr() { if (m_p) m_p->Release(); }

    CPtr& operator=(CPtr o) noexcept
    {
        std::swap(m_p, o.m_p);
        return *this;
    }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    bool operator==(const CPtr& o) const { return m_p == o.m_p; }
    bool operator==(const T* p) const { return m_p == p; }

    // Gives up the reference without releasing it.
    T* Detach() { return std::exchange(m_p, nullptr); }

private:
    T* m_p = nullptr;
};

} // namespace Kernel
