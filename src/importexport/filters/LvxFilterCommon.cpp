/*
 * Links the program's filters to its bitmaps through dynamic casts: an import record may name the
 * bitmap to decode into, and a wrapper may carry the one to encode. Both lookups answer null for
 * an object of another type, so callers test the result before they use it.
 */
#include "src/importexport/filters/LvxFilterCommon.h"

Kernel::CPtr<OndixGDI::CBitmap> LvxMemoryFilter::LoadFromFile(const std::filesystem::path&, const tagImportInfo&,
                                                              bool* cancelled) const
{
    if (cancelled) *cancelled = false;
    return nullptr;
}

bool LvxMemoryFilter::Save(const std::filesystem::path&, const Kernel::CBaseBitmap&, const tagExportInfo&) const
{
    return false;
}

Kernel::CPtr<LockedBitmap> GetDestinationBitmap(const OndixGDI::Filter::tagImportInfo& info)
{
    const auto* program = dynamic_cast<const tagLvxFilterImportInfo*>(&info);
    return program ? program->target : nullptr;
}

Kernel::CPtr<LockedBitmap> GetBitmapToSave(const Kernel::CBaseBitmap& bitmap)
{
    const auto* wrapper = dynamic_cast<const LvxFilterWrapper*>(&bitmap);
    if (!wrapper) return nullptr;
    const Kernel::CPtr<Kernel::CBaseBitmap> wrapped = wrapper->GetBitmap();
    Kernel::CPtr<LockedBitmap> program(dynamic_cast<LockedBitmap*>(wrapped.get()));
    if (!program) return nullptr;
    const CRect clip = program->GetClipRect();
    // An empty clip rectangle counts as no clip. In both cases here the bitmap itself is shared,
    // not copied, so an encoder must leave its pixels alone.
    if (clip.IsRectEmpty() || clip == program->GetBounds()) return program;
    return program->CopyRect(clip);
}

Kernel::CPtr<OndixGDI::CBitmap> WrapDecoded(LockedBitmap* target)
{
    Kernel::CPtr<LvxFilterWrapper> wrapper(new LvxFilterWrapper);
    wrapper->SetBitmap(target);
    return Kernel::CPtr<OndixGDI::CBitmap>(wrapper.get());
}
