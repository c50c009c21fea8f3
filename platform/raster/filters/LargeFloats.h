#pragma once
// A large block of floats, not cleared, for a full-size intermediate picture. It is asked for
// in huge pages where the system offers them: touching hundreds of megabytes page by page
// otherwise costs more than the blur that fills them.
#include <cstddef>
#include <memory>

// A block of at least `bytes`, in huge pages where the system offers them, released with
// std::free. Throws std::bad_alloc when memory runs out.
void* AllocateHugePageBlock(size_t bytes);

class CLargeFloats {
public:
    // Throws std::bad_alloc when memory runs out.
    explicit CLargeFloats(size_t count);

    float* Data() const { return m_data.get(); }

private:
    struct Free {
        void operator()(float* p) const;
    };
    std::unique_ptr<float, Free> m_data;
};
