#pragma once
// OndixUiGdi::FileListPreviewControl: a list of files shown as thumbnails, each rendered on a
// worker thread of its own (FileListPreviewThread) while the entry shows the wait text. An
// optional first entry, the open entry, lets the user browse for another file. A subclass
// supplies the files and the preview threads. A few threads run at a time; the others wait
// their turn. Previews are kept by path, so a refreshed list shows them at once.
#include "platform/common/OCWorkerThread.h"
#include "platform/kernel/BaseBitmap.h"
#include "platform/ui/Wnd.h"

#include <QIcon>
#include <QListWidget>

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace OndixUiGdi {

class FileListPreviewThread;

// One entry: the file and the name shown under its thumbnail.
struct FileInfo {
    // The file's name is shown.
    explicit FileInfo(std::filesystem::path file);
    // A registered entry: the name shown, then the file's path.
    FileInfo(std::string shownName, const std::string& file);

    std::filesystem::path path;
    std::string name;
    bool operator==(const FileInfo& other) const { return path == other.path; }
};

class FileListPreviewControl : public QListWidget, public CWnd {
public:
    static constexpr int kThumbnailSize = 150;
    static constexpr std::size_t kRunningPreviews = 4;

    // withOpenEntry: the list begins with the open entry.
    explicit FileListPreviewControl(bool withOpenEntry, QWidget* parent = nullptr);
    // Stops every preview and waits for its thread.
    ~FileListPreviewControl() override;

    void SetOpenIcon(const QIcon& icon) { m_openIcon = icon; }
    void SetWaitIcon(const QIcon& icon) { m_waitIcon = icon; }
    void SetOpenText(std::string text) { m_openText = std::move(text); }
    void SetWaitText(std::string text) { m_waitText = std::move(text); }
    const std::string& GetOpenText() const { return m_openText; }
    const std::string& GetWaitText() const { return m_waitText; }

    // Lists GetFileList's entries anew and starts their previews.
    void Refresh();
    const std::vector<FileInfo>& GetEntries() const { return m_entries; }
    // The entry shown in a row of the list, null for the open entry.
    const FileInfo* EntryOfRow(int row) const;
    // The entry is no longer wanted: its preview stops (or never starts).
    void StopPreview(int index);
    // The preview shown for the entry; null while it waits or when it has none.
    Kernel::CPtr<Kernel::CBaseBitmap> GetShownPreview(int index) const;
    // Whether any preview is still to come.
    bool IsWaitingForPreviews() const { return !m_running.empty() || !m_queued.empty(); }

    // The thumbnail of a preview: its pixels fitted into kThumbnailSize on a square.
    static QImage ThumbnailImage(const Kernel::CBaseBitmap& preview);

protected:
    virtual std::vector<FileInfo> GetFileList() = 0;
    // A new thread for the entry at index, owned by the control.
    virtual FileListPreviewThread* CreatePreviewThread(const std::filesystem::path& path, int index,
                                                       FileListPreviewControl* control) = 0;

private:
    // Posts the workers' notifications to this window.
    class Notifier : public OCNotifyWindow {
    public:
        explicit Notifier(CWnd& window) : m_window(window) {}
        void PostMessage(UINT message, WPARAM wParam, LPARAM lParam) override { m_window.PostMessage(message, wParam, lParam); }

    private:
        CWnd& m_window;
    };

    void StopAll();
    void StartQueued();
    QListWidgetItem* ItemOfEntry(int index) const;
    LRESULT OnWorkerNotify(WPARAM code, LPARAM serial);

    Notifier m_notifier{*this};
    bool m_withOpenEntry;
    QIcon m_openIcon;
    QIcon m_waitIcon;
    std::string m_openText;
    std::string m_waitText;
    std::vector<FileInfo> m_entries;
    std::map<std::filesystem::path, Kernel::CPtr<Kernel::CBaseBitmap>> m_previews; // by path
    std::vector<Kernel::CPtr<Kernel::CBaseBitmap>> m_shown;                         // by entry
    std::deque<std::unique_ptr<FileListPreviewThread>> m_queued;
    std::map<LPARAM, std::unique_ptr<FileListPreviewThread>> m_running; // by serial
    LPARAM m_nextSerial = 1;

    DECLARE_MESSAGE_MAP()
};

} // namespace OndixUiGdi
