/*
 * Renders a filter into the output bitmap on a worker thread and reports back through
 * notifications. Go clips the work to the output, the render rectangle and the mask rectangle,
 * then runs the filter once over the clip or hands it to RenderTiles. Finished tiles pass to the
 * receiver through a locked list, while counters and flags are atomics that it can read during the
 * run. The abort event is the one stop signal, shared by Abort, Escape and a failing tile.
 */
#include "src/filters/FilterBitmapThread.h"

#include "platform/raster/RasterMemoryBitmap.h"
#include "src/util/progress/EscapeRequest.h"

#include <tbb/blocked_range2d.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_group.h>

#include <algorithm>

// An Escape is turned into the abort event, so tiles on other threads stop at their next check and
// WasAborted reports it too.
bool CFilterBitmapProgress::IsCancelRequested()
{
    if (m_abortEvent.IsSet()) return true;
    if (!TakeEscapeRequest()) return false;
    m_abortEvent.Set();
    return true;
}

// The mask is kept as a bare pointer and must outlive the worker. The progress object holds a
// reference to the inherited abort event, which exists before it because the base is constructed
// first.
CFilterBitmapThread::CFilterBitmapThread(Kernel::CPtr<Kernel::CBaseBitmap> output, const CRect& renderRect,
                                         const Kernel::CBaseBitmap* mask, const CRect& maskRect,
                                         const CFilterParams& params, bool tiled)
    : m_output(std::move(output)), m_mask(mask), m_maskRect(maskRect), m_renderRect(renderRect),
      m_params(params.Clone()), m_progress(m_abortEvent), m_tiled(tiled)
{
}

CFilterBitmapThread::~CFilterBitmapThread()
{
    // Go uses the members: the run ends before they go.
    Abort();
    WaitUntilFinished(INFINITE);
}

bool CFilterBitmapThread::RendersInTiles(int type)
{
    // Types listed here answer false: 3 renders whole, 4 in tiles.
    static constexpr int kWholeImage[] = {3, 18, 32, 35, 36, 39, 43, 48, 49, 51, 56,
                                          63, 64, 66, 73, 75, 77, 78, 80, 87, 106};
    return std::find(std::begin(kWholeImage), std::end(kWholeImage), type) == std::end(kWholeImage);
}

void CFilterBitmapThread::SetColours(DWORD foreground, DWORD background)
{
    // Go reads the colours without a lock, so they have to be set before the worker starts.
    m_foreground = foreground;
    m_background = background;
}

bool CFilterBitmapThread::PopFinishedTile(CRect& tile)
{
    std::lock_guard lock(m_tilesLock);
    if (m_finishedList.empty()) return false;
    tile = m_finishedList.front();
    m_finishedList.pop_front();
    return true;
}

void CFilterBitmapThread::PushFinishedTile(const CRect& tile)
{
    std::lock_guard lock(m_tilesLock);
    m_finishedList.push_back(tile);
    // Counts tiles rendered, not tiles waiting: popping one leaves the count alone, so the
    // percentage does not fall as the receiver draws.
    ++m_finishedTiles;
}

int CFilterBitmapThread::GetProgressPercent() const
{
    if (m_tileProgress.load()) {
        // With 3 of 12 tiles finished this gives 25; a count of zero gives 0 instead of a division
        // by zero.
        const int count = m_tileCount.load();
        return count > 0 ? m_finishedTiles.load() * 100 / count : 0;
    }
    return m_progress.GetPercent();
}

void CFilterBitmapThread::Post(WPARAM code)
{
    SendNotification(code, LPARAM(this));
}

void CFilterBitmapThread::Go()
{
    // Without an output the clip is empty, no filter is created, and the run goes straight to the
    // finished notification.
    CRect clip = m_output ? m_output->GetBounds() & m_renderRect : CRect();
    if (m_mask) clip &= m_maskRect;
    std::unique_ptr<CEffectFilter> filter = m_params && !clip.IsRectEmpty() ? m_params->CreateFilter() : nullptr;
    // A filter that reads only the pixels it writes renders in place; any other reads an
    // unchanged copy while it writes.
    CRasterMemoryBitmap copy;
    const bool inPlace = filter && filter->GetReach() == 0;
    if (filter && (inPlace || copy.Create(m_output->Width(), m_output->Height(), m_output->GetBitsPerPixel(),
                                          m_output->GetColourOrder(), 0))) {
        if (!inPlace) copy.BitBlt(0, 0, copy.Width(), copy.Height(), m_output.get(), 0, 0);
        FilterParamBlock block;
        block.input = inPlace ? m_output.get() : &copy;
        block.output = m_output.get();
        block.renderRect = m_renderRect;
        block.foreground = m_foreground;
        block.background = m_background;
        filter->SetProgress(&m_progress);
        try {
            if (m_tiled) {
                RenderTiles(*filter, block, clip);
            } else {
                m_progress.SetDesiredRange(0, 100);
                block.mask = m_mask;
                block.rectNow = clip;
                // A filter that stops because of an abort also returns false, which must not count
                // as a failure.
                if (!filter->Do(block, O2DLtGeneral()) && !m_abortEvent.IsSet()) m_failed = true;
            }
        } catch (...) {
            // Nothing of a failed render is a result.
            m_failed = true;
        }
    } else if (filter) {
        // The filter exists but its input copy could not be created.
        m_failed = true;
    }
    Post(kRenderFinished);
}

void CFilterBitmapThread::RenderTiles(CEffectFilter& filter, const FilterParamBlock& block, const CRect& clip)
{
    // Rounds up so that a partial tile at the edge counts: a clip 600 wide gives (600 + 255) / 256
    // = 3 columns, of 256, 256 and 88 pixels.
    const int columns = (clip.Width() + kTileSize - 1) / kTileSize;
    const int rows = (clip.Height() + kTileSize - 1) / kTileSize;
    m_progress.SetDesiredRange(0, rows * columns);
    m_tileCount = rows * columns;
    m_finishedTiles = 0;
    // Set last, so that a reader who sees tile progress also sees this render's counts.
    m_tileProgress = true;

    tbb::task_group_context context;
    tbb::parallel_for(
        tbb::blocked_range2d<int>(0, rows, 1, 0, columns, 1),
        [&](const tbb::blocked_range2d<int>& range) {
            // Each range works on its own copy of the block, because rectNow differs between tiles
            // running at the same time.
            FilterParamBlock tileBlock = block;
            for (int row = range.rows().begin(); row < range.rows().end(); ++row)
                for (int column = range.cols().begin(); column < range.cols().end(); ++column) {
                    CRect tile(clip.left + column * kTileSize, clip.top + row * kTileSize, 0, 0);
                    tile.right = tile.left + kTileSize;
                    tile.bottom = tile.top + kTileSize;
                    tile &= clip;
                    if (!tile.IsRectEmpty()) {
                        tileBlock.rectNow = tile;
                        const bool done = filter.Do(tileBlock, O2DLtGeneral());
                        // Checked before the result, so a tile cut short by an abort is neither
                        // listed nor taken for a failure. The return leaves this range only; other
                        // ranges stop at their own check.
                        if (m_progress.IsCancelRequested()) return;
                        if (!done) {
                            m_failed = true;
                            // Stops the remaining tiles, so after a failed tile WasAborted is true
                            // as well as HasFailed.
                            m_abortEvent.Set();
                            return;
                        }
                        // Listed before it is announced, so the receiver finds the tile when the
                        // notification arrives.
                        PushFinishedTile(tile);
                        Post(kTileFinished);
                    }
                    m_progress.StepProgress();
                }
        },
        tbb::auto_partitioner(), context);
}
