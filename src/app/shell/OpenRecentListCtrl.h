#pragma once
// COpenRecentListCtrl: the recently opened files (each path once, most recent first) followed
// by the sample pictures the installation registers, as thumbnails rendered in the
// background; the start-up wizard shows it. COpenRecentListPreviewThread renders one of them.
#include "platform/ui/FileListPreviewControl.h"
#include "platform/ui/FileListPreviewThread.h"

class CLumivexFilterManager;

class COpenRecentListCtrl : public OndixUiGdi::FileListPreviewControl {
public:
    explicit COpenRecentListCtrl(QWidget* parent = nullptr);
    ~COpenRecentListCtrl() override;

    // Appends the installation's registered samples, in the registry's order.
    static void AddStartupSamples(std::vector<OndixUiGdi::FileInfo>& files);
    // Whether the path is exactly that of a registered sample.
    static bool IsStartupSample(const std::filesystem::path& path);

protected:
    std::vector<OndixUiGdi::FileInfo> GetFileList() override;
    OndixUiGdi::FileListPreviewThread* CreatePreviewThread(const std::filesystem::path& path, int index,
                                                           OndixUiGdi::FileListPreviewControl* control) override;
};

class COpenRecentListPreviewThread : public OndixUiGdi::FileListPreviewThread {
public:
    static constexpr int kPreviewSize = 150;

    COpenRecentListPreviewThread(std::filesystem::path path, int index, OndixUiGdi::FileListPreviewControl* control);
    // Stops the run and waits for it before the members it reads go.
    ~COpenRecentListPreviewThread() override;

protected:
    // A thumbnail within kPreviewSize square; null when stopped, for a document of the older
    // generation of the native format (not read by this program) or when the file has none.
    Kernel::CPtr<Kernel::CBaseBitmap> GetPreview() override;

private:
    CLumivexFilterManager* m_filterManager; // taken on the UI thread
};
