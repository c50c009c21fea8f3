/*
 * Stores picture-brush tips as archive files in the category folders its base class manages.
 * StartUp finds the roots, lists the categories and loads the first, which calls back into
 * LoadItem for each file. Adding and saving both go through WriteTip, which builds the whole file
 * in memory before the disk is touched.
 */
#include "src/galleries/picturebrushes/ImageListManager.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCReplacementFile.h"
#include "platform/kernel/ArchiveMaps.h"
#include "src/drawingengine/viruv/VirUVPictureBrushTip.h"
#include "src/galleries/core/GalleryStrings.h"

namespace {

constexpr char kIlmFolderKey[] = "PictureBrushDir";

} // namespace

ImageListManager& ImageListManager::Instance()
{
    static ImageListManager manager;
    return manager;
}

void ImageListManager::StartUp()
{
    const std::string section = GalleryStrings::Text(GalleryStrings::IDS_DIRECTORIES);
    std::string shared;
    OCAppRegistry* app = OCAppRegistry::Instance();
    // Without a registry or a value the shared root stays empty, and the scan then skips it.
    if (OCRegistry* machine = app ? app->GetRegistry(OCAppRegistry::kMachine) : nullptr)
        machine->Get(section, kIlmFolderKey, shared);
    std::filesystem::path user;
    // Without an installation value the user's folder is named after the value.
    if (OCAppUserFile* files = OCAppUserFile::Instance(); files && !files->GetUserRegFolder(section, kIlmFolderKey, user, false, false))
        files->GetUserRegFolder(section, kIlmFolderKey, user, true, false);
    SetRoots(shared, user);
    ScanFolders();
    LoadCategory(0);
}

// Judges by the roots alone, so when StartUp finds neither root the next call tries again.
void ImageListManager::EnsureStartedUp()
{
    if (!HasRoots()) StartUp();
}

Kernel::CPtr<VirUVPictureBrushTip> ReadPictureBrushTipFile(const std::filesystem::path& path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary)) return nullptr;
    try {
        CArchive ar(&file, CArchive::load);
        Persist::CArchiveMapsScope maps(ar);
        Kernel::CPtr<VirUVPictureBrushTip> tip = new VirUVPictureBrushTip;
        // A file that ends early makes the archive throw, and the half-read tip is dropped in
        // favour of null.
        tip->Serialize(ar);
        return tip;
    } catch (const std::exception&) {
        return nullptr;
    }
}

Kernel::CPtr<VirUVBrushTip> ImageListManager::LoadItem(int index)
{
    // A damaged file keeps its place as an empty entry.
    return ReadPictureBrushTipFile(CurrentFolder() / GetFileName(index));
}

bool ImageListManager::WriteTip(const std::filesystem::path& path, VirUVPictureBrushTip& tip) const
{
    CMemFile memory;
    try {
        CArchive ar(&memory, CArchive::store);
        Persist::CArchiveMapsScope maps(ar);
        tip.Serialize(ar);
        // Closing flushes the archive's buffer; the bytes taken below could otherwise lack the
        // end.
        ar.Close();
    } catch (const std::exception&) {
        return false;
    }
    const std::vector<BYTE>& bytes = memory.Data();
    return OCReplaceFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool ImageListManager::AddItem(VirUVPictureBrushTip& tip)
{
    const std::filesystem::path folder = CurrentFolder();
    const std::string fileName = ItemFileName(tip.m_Name);
    if (folder.empty() || fileName.empty() || !WriteTip(folder / fileName, tip)) return false;
    // Reached only after a successful write. The entry shares the caller's tip instead of copying
    // it, so the tip must be a reference-counted heap object.
    SetEntry(fileName, Kernel::CPtr<VirUVBrushTip>(&tip));
    return true;
}

// Keeps the entry's file name even when the tip's own name has changed since.
bool ImageListManager::SaveItem(int index)
{
    VirUVPictureBrushTip* tip = GetPictureBrushTip(index);
    return tip && WriteTip(CurrentFolder() / GetFileName(index), *tip);
}
