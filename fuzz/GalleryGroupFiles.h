#pragma once
// Gallery group files (either file form) as a gallery reads one when it is first used. Every
// item of a group that reads passes the caller's check, and the group saves in the form it was
// read from (as its gallery writes files of that kind) to a file that reads to the same items.
#include "fuzz/FuzzSupport.h"
#include "src/galleries/core/GalleryGroup.h"

#include <functional>

namespace Fuzz {

inline bool SameItems(const CGalleryGroup& a, const CGalleryGroup& b)
{
    if (a.GetName() != b.GetName() || a.GetItemCount() != b.GetItemCount()) return false;
    for (int i = 0; i < a.GetItemCount(); ++i)
        if (a.GetItem(i)->GetName() != b.GetItem(i)->GetName() ||
            a.GetItem(i)->GetRuntimeClass() != b.GetItem(i)->GetRuntimeClass())
            return false;
    return true;
}

// The group read from the input, or null when it was refused. The check names what it holds.
inline std::unique_ptr<CGalleryGroup> ReadGroupFile(std::span<const std::uint8_t> input,
                                                    const std::function<bool(const CGalleryItem&)>& itemHolds,
                                                    std::string_view what)
{
    auto group = std::make_unique<CGalleryGroup>();
    group->SetWritable(false);
    group->SetPath(InputFile("input.hjz", input));
    if (!group->Load()) return nullptr;
    for (int i = 0; i < group->GetItemCount(); ++i) Check(group->GetItem(i) && itemHolds(*group->GetItem(i)), what);
    const auto copy = PrivatePath("copy.hjz");
    const bool archiveForm = IsGalleryArchiveFormFile(group->GetPath());
    Check(archiveForm ? group->SaveToFile(copy) : group->CompArchive::SaveToFile(copy), "a group that read saves");
    CGalleryGroup again;
    again.SetWritable(false);
    again.SetPath(copy);
    Check(again.Load(), "a saved group reads");
    Check(SameItems(*group, again), "a saved group reads to the same items");
    return group;
}

} // namespace Fuzz
