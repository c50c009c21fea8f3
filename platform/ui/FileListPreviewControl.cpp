/*
 * Fills a list widget with one item per file and swaps in thumbnails as worker threads deliver
 * them. Refresh queues the entries' threads, StartQueued moves them to the running map, and a
 * worker's notification comes back as a message to OnWorkerNotify, which takes the preview, frees
 * the thread and starts the next. The serial number ties a notification to its run.
 */
#include "platform/ui/FileListPreviewControl.h"

#include "platform/ui/BitmapImage.h"
#include "platform/ui/FileListPreviewThread.h"

#include <QPainter>

#include <algorithm>

namespace OndixUiGdi {

// The member path is declared before name, so it is already set when name is taken from it; file
// has been moved from by then.
FileInfo::FileInfo(std::filesystem::path file) : path(std::move(file)), name(path.filename().string()) {}

FileInfo::FileInfo(std::string shownName, const std::string& file) : path(file), name(std::move(shownName)) {}

BEGIN_MESSAGE_MAP(FileListPreviewControl, CWnd)
    ON_MESSAGE(OCWorkerThread::kNotifyMessage, &FileListPreviewControl::OnWorkerNotify)
END_MESSAGE_MAP()

FileListPreviewControl::FileListPreviewControl(bool withOpenEntry, QWidget* parent)
    : QListWidget(parent), CWnd(this), m_withOpenEntry(withOpenEntry)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(kThumbnailSize, kThumbnailSize));
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    // Each entry takes its own height: the open entry, without a picture, one line, leaving the
    // room to the files' thumbnails.
    setUniformItemSizes(false);
}

// Threads hold pointers to this control and its notifier, so they must end while both still exist.
FileListPreviewControl::~FileListPreviewControl() { StopAll(); }

void FileListPreviewControl::StopAll()
{
    m_queued.clear();
    // All are told to stop before the first wait, so they wind down side by side rather than one
    // after another.
    for (auto& [serial, thread] : m_running) thread->Abort();
    m_running.clear(); // each thread waits for its run to end
}

void FileListPreviewControl::Refresh()
{
    StopAll();
    clear();
    m_entries = GetFileList();
    m_shown.assign(m_entries.size(), nullptr);
    if (m_withOpenEntry) addItem(new QListWidgetItem(m_openIcon, QString::fromStdString(m_openText)));
    for (int index = 0; index < int(m_entries.size()); ++index) {
        const FileInfo& entry = m_entries[std::size_t(index)];
        auto* item = new QListWidgetItem(m_waitIcon, QString::fromStdString(entry.name));
        item->setToolTip(QString::fromStdString(m_waitText));
        addItem(item);
        FileListPreviewThread* thread = CreatePreviewThread(entry.path, index, this);
        if (!thread) continue;
        auto held = m_previews.find(entry.path);
        if (held != m_previews.end()) thread->m_heldPreview = held->second;
        // Numbers go on across refreshes, so a late notification from a stopped run finds no match
        // among the new ones.
        thread->m_serial = m_nextSerial++;
        thread->m_pNotifyWnd = &m_notifier;
        m_queued.emplace_back(thread);
    }
    StartQueued();
}

void FileListPreviewControl::StartQueued()
{
    while (m_running.size() < kRunningPreviews && !m_queued.empty()) {
        std::unique_ptr<FileListPreviewThread> thread = std::move(m_queued.front());
        m_queued.pop_front();
        // A thread that cannot start is dropped, and its place goes to the next in the queue.
        if (!thread->Start()) continue;
        const LPARAM serial = thread->m_serial;
        m_running.emplace(serial, std::move(thread));
    }
}

const FileInfo* FileListPreviewControl::EntryOfRow(int row) const
{
    // With the open entry, row 0 gives -1 and so null, and row 1 gives entry 0.
    const int index = row - (m_withOpenEntry ? 1 : 0);
    return index >= 0 && index < int(m_entries.size()) ? &m_entries[std::size_t(index)] : nullptr;
}

QListWidgetItem* FileListPreviewControl::ItemOfEntry(int index) const { return item(index + (m_withOpenEntry ? 1 : 0)); }

void FileListPreviewControl::StopPreview(int index)
{
    std::erase_if(m_queued, [index](const auto& thread) { return thread->GetIndex() == index; });
    // An aborted thread stays in the map until its notification is handled, so it keeps its place
    // among the four until then.
    for (auto& [serial, thread] : m_running)
        if (thread->GetIndex() == index) thread->Abort();
}

Kernel::CPtr<Kernel::CBaseBitmap> FileListPreviewControl::GetShownPreview(int index) const
{
    if (index < 0 || index >= int(m_entries.size())) return nullptr;
    return m_shown[std::size_t(index)];
}

QImage FileListPreviewControl::ThumbnailImage(const Kernel::CBaseBitmap& preview)
{
    const QImage pixels = BitmapToImage(preview);
    if (pixels.isNull()) return {};
    QImage square(kThumbnailSize, kThumbnailSize, QImage::Format_ARGB32);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    // A 300 x 200 preview becomes 150 x 100 and is drawn 25 pixels down, with transparent bands
    // above and below.
    const QImage fitted = pixels.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage((kThumbnailSize - fitted.width()) / 2, (kThumbnailSize - fitted.height()) / 2, fitted);
    return square;
}

LRESULT FileListPreviewControl::OnWorkerNotify(WPARAM code, LPARAM serial)
{
    if (code != OCWorkerThread::kResultReady) return 0;
    auto running = m_running.find(serial);
    if (running == m_running.end()) return 0; // a run of an earlier list
    std::unique_ptr<FileListPreviewThread> thread = std::move(running->second);
    m_running.erase(running);
    // Read before the thread is freed. A stopped run may still have made a preview, which is then
    // discarded.
    const bool stopped = thread->GetStopEvent().IsSet();
    Kernel::CPtr<Kernel::CBaseBitmap> preview = thread->TakePreview();
    const int index = thread->GetIndex();
    thread.reset();
    if (preview && !stopped) {
        // The index fits the current entries, since Refresh stops and drops every run before it
        // replaces them.
        m_previews[m_entries[std::size_t(index)].path] = preview;
        m_shown[std::size_t(index)] = preview;
        if (QListWidgetItem* entry = ItemOfEntry(index)) {
            entry->setIcon(QIcon(QPixmap::fromImage(ThumbnailImage(*preview))));
            entry->setToolTip(QString());
            // The entry laid out while it waited is as large as its text: laid out again with
            // its picture, which would otherwise be cut to that size.
            scheduleDelayedItemsLayout();
        }
    }
    StartQueued();
    return 0;
}

} // namespace OndixUiGdi
