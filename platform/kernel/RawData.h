#pragma once
// Kernel::RefRawData: a reference-counted block of bytes, used to hand encoded images and
// other byte blocks between owners (for example to the clipboard).
#include "platform/kernel/RefCount.h"
#include "platform/win/WinTypes.h"

#include <memory>
#include <new>
#include <vector>

namespace Kernel {

// The allocator kinds a block can be made with; all are plain heap memory here.
struct Allocator {};

template <class Alloc = Allocator>
class RefRawData : public CRefCount {
public:
    RefRawData() = default;
    explicit RefRawData(std::vector<BYTE> bytes) : m_bytes(std::move(bytes)) {}

    BYTE* GetData() { return m_bytes.data(); }
    const BYTE* GetData() const { return m_bytes.data(); }
    size_t GetSize() const { return m_bytes.size(); }
    // Resizes the block (new bytes are zero); false when memory runs out.
    bool SetSize(size_t size)
    {
        try {
            m_bytes.resize(size);
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    // The block as a global memory handle would carry it: a copy of the bytes.
    std::vector<BYTE> GetAsGlobal() const { return m_bytes; }

private:
    std::vector<BYTE> m_bytes;
};

} // namespace Kernel
