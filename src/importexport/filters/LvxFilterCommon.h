#pragma once
// What the program's own file filters share: they decode into the target bitmap that a
// tagLvxFilterImportInfo names and save the program bitmap that an LvxFilterWrapper wraps.
#include "platform/gdi/filters/Filter.h"
#include "src/util/bitmap/FilterWrapper.h"

// The base of the program's own filters: they read only from memory and, unless a filter
// writes files itself, write only to memory.
class LvxMemoryFilter : public OndixGDI::Filter {
public:
    Kernel::CPtr<OndixGDI::CBitmap> LoadFromFile(const std::filesystem::path& path, const tagImportInfo& info,
                                                 bool* cancelled) const override;
    using Filter::Save;
    bool Save(const std::filesystem::path& path, const Kernel::CBaseBitmap& bitmap, const tagExportInfo& info) const override;
};

// The target of a tagLvxFilterImportInfo, with a reference; none for other records.
Kernel::CPtr<LockedBitmap> GetDestinationBitmap(const OndixGDI::Filter::tagImportInfo& info);

// The program bitmap to encode: the wrapped bitmap, or a copy of its clip rectangle when that
// is smaller than the bitmap. None when the bitmap is not an LvxFilterWrapper around a
// program bitmap or the copy cannot be made.
Kernel::CPtr<LockedBitmap> GetBitmapToSave(const Kernel::CBaseBitmap& bitmap);

// The result of a decode into target: a new wrapper around it.
Kernel::CPtr<OndixGDI::CBitmap> WrapDecoded(LockedBitmap* target);
