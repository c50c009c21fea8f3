// Gallery and preset group files (either file form) as a gallery reads one when it is first
// used. A group that reads saves in the form it was read from (as its gallery writes files of
// that kind) to a file that reads to the same items.
#include "fuzz/FuzzSupport.h"
#include "fuzz/GalleryKinds.h"
#include "src/galleries/core/GalleryGroup.h"

#include <algorithm>

namespace {

bool OfAKnownKind(const CGalleryItem& item)
{
    return std::any_of(std::begin(Fuzz::kGalleryItemKinds), std::end(Fuzz::kGalleryItemKinds),
                       [&](const CRuntimeClass* kind) { return item.IsKindOf(kind); });
}

bool SameItems(const CGalleryGroup& a, const CGalleryGroup& b)
{
    if (a.GetName() != b.GetName() || a.GetItemCount() != b.GetItemCount()) return false;
    for (int i = 0; i < a.GetItemCount(); ++i)
        if (a.GetItem(i)->GetName() != b.GetItem(i)->GetName() ||
            a.GetItem(i)->GetRuntimeClass() != b.GetItem(i)->GetRuntimeClass())
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    CGalleryGroup group;
    group.SetWritable(false);
    group.SetPath(Fuzz::InputFile("input.hjz", {data, size}));
    if (!group.Load()) return 0;
    for (int i = 0; i < group.GetItemCount(); ++i)
        Fuzz::Check(group.GetItem(i) && OfAKnownKind(*group.GetItem(i)), "an item is of a gallery's kind");
    const auto copy = Fuzz::PrivatePath("copy.hjz");
    const bool archiveForm = IsGalleryArchiveFormFile(group.GetPath());
    Fuzz::Check(archiveForm ? group.SaveToFile(copy) : group.CompArchive::SaveToFile(copy), "a group that read saves");
    CGalleryGroup again;
    again.SetWritable(false);
    again.SetPath(copy);
    Fuzz::Check(again.Load(), "a saved group reads");
    Fuzz::Check(SameItems(group, again), "a saved group reads to the same items");
    return 0;
}
