#pragma once
// OndixGDI::BitmapResource: a bitmap that stands for a picture file, whose pixels may leave
// memory while no one holds them. Holders take a full-resolution lock; a resource without a
// lock can be stowed: its pixels are packed losslessly into bytes of its own and freed, and
// come back unchanged, in the same bitmap object, when the bitmap is next asked for. It keeps
// the name of the file it stands for, the container format and whether that file exists.
#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/RefCount.h"
#include "platform/win/Guid.h"

#include <string>
#include <vector>

namespace OndixGDI {

class BitmapResource : public Kernel::CRefCount {
public:
    // A resource on a bitmap held in memory; hasOriginal says a file stands behind it, from
    // which the picture can be read again.
    explicit BitmapResource(bool hasOriginal = false) : m_hasOriginal(hasOriginal) {}

    // Takes the bitmap (a reference); any stowed pixels of an earlier one are dropped.
    void Attach(Kernel::CPtr<Kernel::CBaseBitmap> bitmap);
    // The bitmap, its pixels unpacked first when they were stowed; null when none is attached.
    Kernel::CBaseBitmap* GetBitmap();
    const Kernel::CBaseBitmap* GetAttached() const { return m_bitmap.get(); }
    CSize GetOriginalSize() const { return m_size; }
    int GetColourOrder() const { return m_bitmap ? m_bitmap->GetColourOrder() : 0; }

    // The full-resolution lock: taking it unpacks the pixels; stowing waits until every
    // lock is given back.
    void SetSubSamplingIndex(int level, bool hold);
    void DecrementSubSampleLevelLock();
    int GetLevelLocks() const { return m_locks; }

    // Packs the pixels and frees them; false (nothing changed) while locked, when already
    // stowed, with nothing attached or when the packing fails.
    bool StowEmbedded();
    bool IsStowed() const { return !m_packed.empty(); }
    size_t GetStowedBytes() const { return m_packed.size(); }

    const std::string& GetFileName() const { return m_fileName; }
    void SetFileName(std::string name) { m_fileName = std::move(name); }
    const GUID& GetContainerFormat() const { return m_container; }
    void SetContainerFormat(const GUID& container) { m_container = container; }
    bool HasOriginal() const { return m_hasOriginal; }

private:
    bool Unstow();

    Kernel::CPtr<Kernel::CBaseBitmap> m_bitmap;
    CSize m_size;
    std::vector<BYTE> m_packed;
    int m_locks = 0;
    std::string m_fileName;
    GUID m_container;
    bool m_hasOriginal;
};

} // namespace OndixGDI
