#pragma once
// The rules of the file-open dialog: where it starts, which file types it offers, whether the
// preview is shown (the preference "Show File Preview") and what the preview of a file holds:
// a picture with its width, height and bits per pixel, read by the native document readers
// first and the import filters after.
#include "platform/gdi/Bitmap.h"

#include <array>
#include <filesystem>
#include <string>

struct FileOpenRequest {
    bool multiple = true;
    bool nativeFormat = true;
    bool pictureTubesOnly = false;
    bool hdrSources = false;
};

struct FilePreviewInfo {
    Kernel::CPtr<OndixGDI::CBitmap> picture; // none: the preview is empty
    int width = 0;                           // 0 when not known
    int height = 0;
    int bitsPerPixel = 0;
};

class CFileOpenModel {
public:
    // The longest side of a preview picture.
    static constexpr int kPreviewSide = 100;

    explicit CFileOpenModel(const FileOpenRequest& request);

    const FileOpenRequest& GetRequest() const { return m_request; }
    // "HdrSourcesDir" of "Directories" for HDR sources when it is set, else "OpenDir".
    std::string GetInitialFolder() const;
    // The file types in the framework's form ("Text|*.a;*.b|...") and the 1-based entry chosen.
    const std::string& GetFilter() const { return m_filter; }
    int GetFilterIndex() const { return m_filterIndex; }

    bool IsPreviewEnabled() const;
    // Turns the preview off or on and keeps the choice in the preferences.
    void TogglePreview();

    // What the preview shows of the file: nothing while the preview is off or for an empty name.
    FilePreviewInfo Preview(const std::filesystem::path& path) const;
    // "Width", "Height" and "Bits/Pixel", each followed by " %d" when its value is known.
    static std::array<std::string, 3> Labels(const FilePreviewInfo& preview);

private:
    FileOpenRequest m_request;
    std::string m_filter;
    int m_filterIndex = 1;
};
