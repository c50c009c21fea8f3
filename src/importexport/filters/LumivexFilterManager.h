#pragma once
// CLumivexFilterManager: the program's import and export filter manager. On top of the
// graphics library's manager it offers the program's own HD Photo and PNG filters, saves to
// memory through them with their own defaults, loads files and packed DIBs into program
// bitmaps, builds the open dialog's filter string with the native format first, and keeps the
// export settings and the last used export filters in the registry.
#include "platform/gdi/filters/FilterManager.h"
#include "src/util/bitmap/LockedBitmap.h"

class ExportOptions;

class CLumivexFilterManager : public OndixGDI::FilterManager {
public:
    // The one manager, made on the first call; every call installs it as the library's
    // current manager.
    static CLumivexFilterManager* GetInstance();

    // The program's own filters encode with their defaults and the compression (clamped to
    // their range unless exact); the bits per pixel are theirs. Other filters as the library.
    using FilterManager::Save;
    bool Save(const Kernel::CBaseBitmap& bitmap, std::vector<BYTE>& out, const GUID& guid, int bitsPerPixel,
              int compression, bool exact) override;

    // Around a camera raw file's development session: Begin makes the session's keyboard
    // context current, keeping the one it replaces (a second Begin replaces the kept one), makes
    // the session's window, and shapes the session with the program's help topic, recent-file
    // count, histogram panel and the main window's option of shortcut keys in tooltips; End
    // makes the kept context current again.
    void BeginCorvaneSession(OndixCorvane::Session& session, const GUID& filter) override;
    void EndCorvaneSession(OndixCorvane::Session& session, const GUID& filter, bool loaded) override;

    // Fills filter with the open dialog's filter string and answers the 1-based entry to
    // preselect: the entry of every picture the program reads, then the native entry when
    // asked, then each import format; tubesOnly offers picture tubes only.
    int GetOpenFilterString(std::string& filter, bool nativeFirst, int unused, bool tubesOnly) const;

    // The file's first picture (the filter that recognises it) as a new program bitmap with
    // the file's resolution; none when no filter reads it. A copy that cannot be made shows
    // the insufficient-memory message.
    Kernel::CPtr<LockedBitmap> LoadBitmapFile(const std::filesystem::path& path, bool* cancelled = nullptr);
    // The same of a file's bytes that GetInfo recognised and kept.
    Kernel::CPtr<LockedBitmap> LoadBitmapFile(const std::vector<BYTE>& bytes, const OndixGDI::ImageInfo& info,
                                              bool* cancelled);
    Kernel::CPtr<LockedBitmap> LoadBitmapFromDIB(const BYTE* data, std::size_t size);
    // A thumbnail of a picture file, fitted into maximum with its aspect ratio kept and never
    // enlarged: the preview a document archive carries ("preview.jpg", or "preview.gif" of an
    // animation), else the file's first picture through the import filters. Null when
    // neither can be read. Safe on any thread once the manager exists.
    Kernel::CPtr<OndixGDI::CLtBitmap> CreateFilePreview(const std::filesystem::path& path, CSize maximum);
    // Every frame of the file as program bitmaps, with the file's description.
    bool LoadFrames(const std::filesystem::path& path, std::vector<Kernel::CPtr<LockedBitmap>>& frames,
                    OndixGDI::ImageInfo& info, const OndixGDI::Filter::tagImportInfo* importInfo);

    // The export filter last chosen for animations or for still pictures (GIF and PNG until
    // one is stored).
    GUID GetLastExportFilter(bool animation) const;
    void SetLastExportFilter(const GUID& guid, bool animation) const;

    // The settings per export filter, in the section "ExportOptions" followed by the filter's
    // default extension; nothing happens for an identifier that names no export filter.
    void SaveExportOptions(const ExportOptions& options, const GUID& guid) const;
    void LoadExportOptions(ExportOptions& options, const GUID& guid) const;

private:
    CLumivexFilterManager();
    // The program's bitmap of a loaded one: with takePixels (nothing else holds the loaded
    // bitmap) its pixels are moved when they are its own, else copied.
    Kernel::CPtr<LockedBitmap> ToProgramBitmap(OndixGDI::CBitmap& bitmap, bool takePixels) const;

    int m_savedContext = 0; // the keyboard context current before a development session
};
