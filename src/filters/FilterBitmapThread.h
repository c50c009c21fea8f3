#pragma once
// CFilterBitmapThread: renders one preview of a filter on a worker thread. Most filters
// render in tiles of 256 by 256 pixels spread over all processors; every finished tile goes to
// a locked list and is announced to the notification window at once, so the preview fills in
// while the rest is computed. Filters that need the whole image render in one piece and report
// a percentage. Whatever happens (abort, empty clip, no filter, a failure inside a tile), the
// render ends with the finished notification, so the receiver can always delete the worker.
#include "platform/common/OCWorkerThread.h"
#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/RefCount.h"
#include "platform/raster/filters/FilterParams.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

// The progress of one render: it stops the filter when the worker is aborted or when the user
// pressed Escape (the program's own request), which also aborts the worker.
class CFilterBitmapProgress : public CEffectFilterProgress {
public:
    explicit CFilterBitmapProgress(OCEvent& abortEvent) : m_abortEvent(abortEvent) {}
    bool IsCancelRequested() override;

private:
    OCEvent& m_abortEvent;
};

class CFilterBitmapThread : public OCWorkerThread {
public:
    // Codes of the notification message (OCWorkerThread::kNotifyMessage), the worker in lParam.
    static constexpr WPARAM kRenderFinished = 0x8001;
    static constexpr WPARAM kTileFinished = 0x8002;
    static constexpr int kTileSize = 256;

    // output: a copy of the source that the filter writes (whatever the render does not reach
    // keeps the source's pixels). The parameters are cloned.
    CFilterBitmapThread(Kernel::CPtr<Kernel::CBaseBitmap> output, const CRect& renderRect,
                        const Kernel::CBaseBitmap* mask, const CRect& maskRect, const CFilterParams& params,
                        bool tiled);
    ~CFilterBitmapThread() override;

    // Whether a kind renders in tiles; the others need the whole image at once.
    static bool RendersInTiles(int type);

    void SetColours(DWORD foreground, DWORD background);
    // The oldest finished tile, removed from the list; false when the list is empty.
    bool PopFinishedTile(CRect& tile);
    int GetProgressPercent() const;
    // Read after the finished notification or after waiting for the worker.
    Kernel::CBaseBitmap* GetOutput() const { return m_output.get(); }
    // True when the render failed (a tile or the filter raised an error): the output is not a
    // result.
    bool HasFailed() const { return m_failed.load(); }
    bool WasAborted() const { return m_abortEvent.IsSet(); }
    int GetTileCount() const { return m_tileCount.load(); }

protected:
    void Go() override;

private:
    void PushFinishedTile(const CRect& tile);
    void RenderTiles(CEffectFilter& filter, const FilterParamBlock& block, const CRect& clip);
    void Post(WPARAM code);

    Kernel::CPtr<Kernel::CBaseBitmap> m_output;
    const Kernel::CBaseBitmap* m_mask;
    CRect m_maskRect;
    CRect m_renderRect;
    std::unique_ptr<CFilterParams> m_params;
    CFilterBitmapProgress m_progress;
    bool m_tiled;
    DWORD m_foreground = 0, m_background = 0;

    std::atomic<bool> m_tileProgress{false};
    std::atomic<int> m_tileCount{0};
    std::atomic<int> m_finishedTiles{0};
    std::atomic<bool> m_failed{false};
    mutable std::mutex m_tilesLock;
    std::deque<CRect> m_finishedList;
};
