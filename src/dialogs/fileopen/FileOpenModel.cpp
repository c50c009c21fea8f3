/*
 * Supplies the file open dialog with its starting folder, file types and previews. The constructor
 * asks the filter manager for the file types once, while the preview switch is read from the
 * preferences on each call. Preview tries the compound file reader, then the archive reader, then
 * the import filters, and the first that applies gives the result. Labels turns that result into
 * the three texts shown with it.
 */
#include "src/dialogs/fileopen/FileOpenModel.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCFFStorage.h"
#include "platform/common/ResString.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/importexport/nativeformat/DocumentFilePreview.h"
#include "src/importexport/nativeformat/NativeDocument.h"
#include "src/settings/DirectorySettings.h"
#include "src/settings/Preferences.h"
#include "src/settings/PreferenceSettings.h"
#include "src/settings/RegistryKeys.h"
#include "src/settings/SettingsStrings.h"

namespace {

FilePreviewInfo FromDocumentPreview(const DocumentFilePreview& preview)
{
    return {preview.picture, preview.size.cx, preview.size.cy, preview.bitsPerPixel};
}

} // namespace

CFileOpenModel::CFileOpenModel(const FileOpenRequest& request) : m_request(request)
{
    // The call fills m_filter and returns the index of the chosen entry.
    m_filterIndex = CLumivexFilterManager::GetInstance()->GetOpenFilterString(m_filter, request.nativeFormat, 0,
                                                                              request.pictureTubesOnly);
}

std::string CFileOpenModel::GetInitialFolder() const
{
    const OCRegistry* registry = OCAppRegistry::UserRegistry();
    return m_request.hdrSources ? ReadHdrSourcesDir(registry) : ReadSetting(registry, kOpenDir);
}

bool CFileOpenModel::IsPreviewEnabled() const { return GetPreferences().GetShowFilePreview(); }

void CFileOpenModel::TogglePreview() { GetPreferences().SetShowFilePreview(!IsPreviewEnabled()); }

FilePreviewInfo CFileOpenModel::Preview(const std::filesystem::path& path) const
{
    // Checked first, so no file is opened while the preview is off.
    if (!IsPreviewEnabled() || path.empty()) return {};
    OCFFStorage storage;
    // Both conditions are needed: a compound file without a native extension goes on to the other
    // readers.
    if (storage.Open(path) && CNativeDocument::HasNativeExtension(path))
        return FromDocumentPreview(ReadCompoundFilePreview(storage));
    if (const std::optional<DocumentFilePreview> archive = ReadArchiveFilePreview(path))
        return FromDocumentPreview(*archive);
    CLumivexFilterManager* filters = CLumivexFilterManager::GetInstance();
    FilePreviewInfo preview;
    const Kernel::CPtr<OndixGDI::CLtBitmap> picture = filters->CreateFilePreview(path, {kPreviewSide, kPreviewSide});
    // Without a picture the size is not looked up either, so the whole preview is empty.
    if (!picture) return {};
    preview.picture = Kernel::CPtr<OndixGDI::CBitmap>(picture.get());
    OndixGDI::ImageInfo info;
    // If this fails the picture is still returned, with the sizes left at 0 for not known.
    if (filters->GetInfo(path, info)) {
        preview.width = info.width;
        preview.height = info.height;
        preview.bitsPerPixel = info.bitsPerPixel;
    }
    return preview;
}

std::array<std::string, 3> CFileOpenModel::Labels(const FilePreviewInfo& preview)
{
    const auto label = [](UINT id, int value) {
        std::string text = OCResString(id, SettingsStrings::Module()).str();
        // A width of 640 gives "Width 640"; 0 gives just "Width".
        return value > 0 ? text + " " + std::to_string(value) : text;
    };
    return {label(KeyText::kWidth, preview.width), label(KeyText::kHeight, preview.height),
            label(KeyText::kBitsPerPixel, preview.bitsPerPixel)};
}
