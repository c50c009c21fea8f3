/*
 * Builds the start-up list from two sources, the program's history and the samples registered for
 * the machine, and makes a preview thread for each file the base control asks about. GetFileList
 * puts the history first and appends what AddStartupSamples reads. IsStartupSample reads the same
 * registry section again on each call, so both agree on what a sample is.
 */
#include "src/app/shell/OpenRecentListCtrl.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/ResString.h"
#include "platform/ui/WinApp.h"
#include "src/app/shell/AppStrings.h"
#include "src/app/recentfiles/History.h"
#include "src/importexport/filters/LumivexFilterManager.h"

#include <algorithm>

namespace {

constexpr UINT IDS_OPEN_RECENT_BROWSE = 1778;
constexpr UINT IDS_OPEN_RECENT_LOADING = 166;
// The installation's key of the start-up samples: one value each, its name shown, its data the path.
constexpr const char* kSectionStartupSamples = "Samples\\Startup";

} // namespace

COpenRecentListCtrl::COpenRecentListCtrl(QWidget* parent) : FileListPreviewControl(true, parent)
{
    SetOpenIcon(QIcon());
    SetWaitIcon(QIcon());
    SetOpenText(OCResString(IDS_OPEN_RECENT_BROWSE, AppStrings::Module()).str());
    SetWaitText(OCResString(IDS_OPEN_RECENT_LOADING, AppStrings::Module()).str());
}

COpenRecentListCtrl::~COpenRecentListCtrl() = default;

std::vector<OndixUiGdi::FileInfo> COpenRecentListCtrl::GetFileList()
{
    std::vector<OndixUiGdi::FileInfo> files;
    CWinApp* app = AfxGetApp();
    // Without an application object, or when its recent list is not a CHistory, the history part
    // stays empty and the samples are still appended.
    if (const auto* history = app ? dynamic_cast<const CHistory*>(app->m_pRecentFileList.get()) : nullptr) {
        for (const Kernel::CPtr<CHistoryItem>& item : history->GetItems()) {
            OndixUiGdi::FileInfo entry{std::filesystem::path(item->m_path)};
            // A repeated entry keeps its first place: A, B, A gives A, B.
            if (std::find(files.begin(), files.end(), entry) == files.end()) files.push_back(std::move(entry));
        }
    }
    AddStartupSamples(files);
    return files;
}

void COpenRecentListCtrl::AddStartupSamples(std::vector<OndixUiGdi::FileInfo>& files)
{
    OCAppRegistry* registries = OCAppRegistry::Instance();
    const OCRegistry* machine = registries ? registries->GetRegistry(OCAppRegistry::kMachine) : nullptr;
    if (!machine) return;
    for (const std::string& name : machine->GetValueNameList(kSectionStartupSamples)) {
        std::string path;
        // A value whose data cannot be read is left out and the loop goes on with the next name.
        if (machine->Get(kSectionStartupSamples, name, path)) files.emplace_back(name, path);
    }
}

bool COpenRecentListCtrl::IsStartupSample(const std::filesystem::path& path)
{
    std::vector<OndixUiGdi::FileInfo> samples;
    AddStartupSamples(samples);
    // Paths are compared as written, without resolving them: "a/../b" does not match "b".
    return std::any_of(samples.begin(), samples.end(), [&](const auto& sample) { return sample.path == path; });
}

OndixUiGdi::FileListPreviewThread* COpenRecentListCtrl::CreatePreviewThread(const std::filesystem::path& path, int index,
                                                                            OndixUiGdi::FileListPreviewControl* control)
{
    return new COpenRecentListPreviewThread(path, index, control);
}

COpenRecentListPreviewThread::COpenRecentListPreviewThread(std::filesystem::path path, int index,
                                                           OndixUiGdi::FileListPreviewControl* control)
    : FileListPreviewThread(std::move(path), index, control), m_filterManager(CLumivexFilterManager::GetInstance())
{
}

COpenRecentListPreviewThread::~COpenRecentListPreviewThread()
{
    // Abort comes first so that the endless wait does not last for a whole decode. Both belong
    // here, not in a base destructor, where GetPreview would no longer dispatch to this class.
    Abort();
    WaitUntilFinished(INFINITE);
}

Kernel::CPtr<Kernel::CBaseBitmap> COpenRecentListPreviewThread::GetPreview()
{
    if (GetHeldPreview()) return GetHeldPreview();
    if (GetStopEvent().IsSet()) return nullptr;
    // A current native document carries its preview; no import filter reads the older
    // generation's compound files, so they show no thumbnail.
    Kernel::CPtr<OndixGDI::CLtBitmap> preview =
        m_filterManager->CreateFilePreview(GetFilePath(), CSize(kPreviewSize, kPreviewSize));
    // A stop can arrive while the filter is decoding; the finished thumbnail is then dropped.
    if (GetStopEvent().IsSet()) return nullptr;
    return preview;
}
