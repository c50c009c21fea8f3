/*
 * Runs a filter on a document while its dialog is open. Open clones the target's pixels as the
 * source, StartRender has a worker filter another clone, and OnNotify takes the worker's tiles or
 * finished output into the preview result, which DrawIntoDocument mixes into the document through
 * the mask. m_current is the worker whose output counts; replaced ones stay in m_workers until
 * their finish notice arrives. Accept and Cancel give the document its old pixels back and close
 * the session, after which late notices draw nothing.
 */
#include "src/filters/CommonFilterSession.h"

#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/FilterLayer.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/filters/FilterFactory.h"
#include "src/settings/Preferences.h"
#include "src/util/progress/LocalWait.h"
#include "src/util/progress/ProgressSink.h"
#include "src/util/region/Region.h"

#include <algorithm>

// Two separate clones: one follows the dialog, the other keeps the opening values for Restore.
CCommonFilterSession::CCommonFilterSession(CTavrinDoc& doc, const CFilterParams& params, OCNotifyWindow* notify)
    : m_doc(doc), m_notify(notify), m_params(params.Clone()), m_initialParams(params.Clone())
{
}

CCommonFilterSession::~CCommonFilterSession()
{
    // All workers are told to stop before the first is destroyed, so they can wind down side by
    // side.
    for (auto& worker : m_workers) worker->Abort();
    m_workers.clear();
    // Still set only if neither Accept nor Cancel has released the document.
    if (m_busy) m_doc.SetBusy(false);
}

bool CCommonFilterSession::Open()
{
    m_layer = m_doc.GetActiveLayer();
    const int target = m_doc.GetEditTarget();
    // Editing one of a filter layer's masks is treated like editing an ordinary bitmap, so such
    // targets take the other way.
    const bool onFilterLayer = m_layer && m_layer->IsFilterLayer() && target != EditTarget::LayerMask &&
                               target != EditTarget::FilterMask;
    if (!(onFilterLayer ? OpenOnFilterLayer(static_cast<CFilterLayer&>(*m_layer)) : OpenOnEditTarget())) return false;
    // Starts as a copy of the source, so areas whose tiles are not finished yet show the
    // unfiltered pixels.
    m_previewResult = m_source->Clone();
    if (!m_previewResult) return false;
    // Has to be set before StartRender, which does nothing in a closed session.
    m_open = true;
    StartRender();
    return true;
}

bool CCommonFilterSession::OpenOnEditTarget()
{
    // The preview covers the whole canvas; the layer is trimmed back when the dialog closes.
    if (m_layer && m_doc.IsEditTargetSmallerThanCanvas(*m_layer) &&
        m_doc.ExpandEditTargetToCanvas(*m_layer, GetPreferences().GetBackColour(m_doc.GetEditTarget()))) {
        // Remembered so that the final RestoreDocument trims the layer again.
        m_expanded = true;
        m_layer->SetTrimToContent(false);
    }
    // Fetched after the expansion, so that the source is cloned from the enlarged target.
    LockedBitmap* edit = m_doc.GetEditBitmap();
    if (!edit) return false;
    m_source = edit->Clone();
    if (!m_source) return false;
    m_targetOrigin = m_doc.GetEditTargetBounds().TopLeft();
    m_busy = true;
    m_doc.SetBusy(true);
    const CRegion* selection = m_doc.GetSelectionRegion();
    if (selection && !selection->IsEmpty() && selection->GetBitmap()) {
        m_mask = selection->GetBitmap();
        // Brought from document into target coordinates: a selection at 30 over a target that
        // starts at 10 lies at 20. Only this rectangle is rendered.
        m_maskRect = selection->GetBounds() - m_targetOrigin;
        m_renderRect = m_maskRect;
    } else {
        m_renderRect = m_source->GetBounds();
    }
    return true;
}

bool CCommonFilterSession::OpenOnFilterLayer(CFilterLayer& layer)
{
    m_filterLayerMode = true;
    const LockedBitmap* shown = layer.GetBitmap();
    if (!shown) return false;
    // The layer's shown bitmap is saved apart from the source the filter works on, because closing
    // has to bring back the former.
    m_savedLayerBitmap = shown->Clone();
    m_source = layer.GetTransformedSource();
    if (!m_savedLayerBitmap || !m_source) return false;
    m_targetOrigin = layer.GetBounds().TopLeft();
    if (const CRegion* mask = FindFilterLayerMask(layer); mask && mask->GetBitmap()) {
        m_mask = mask->GetBitmap();
        m_maskRect = mask->GetBounds() - m_targetOrigin;
    }
    // The whole source is rendered even when there is a mask, unlike for an edit target with a
    // selection.
    m_renderRect = m_source->GetBounds();
    return true;
}

const CRegion* CCommonFilterSession::FindFilterLayerMask(const CFilterLayer& layer) const
{
    // With an item index set, only that group's enabled mask counts and the selection is ignored.
    // Otherwise a selection that is not empty comes first, and the mask of the selected filter
    // group is used only without one.
    if (m_itemIndex >= 0) {
        const FilterGroup* group = layer.GetFilterGroup(m_itemIndex);
        return group && group->IsMaskEnabled() ? group->GetMask() : nullptr;
    }
    const CRegion* selection = m_doc.GetSelectionRegion();
    const bool selected = selection && !selection->IsEmpty();
    if (!selected && m_doc.GetSelectedFilterGroup() >= 0) return layer.GetItemMask(m_doc.GetSelectedFilterGroup());
    return selected ? selection : nullptr;
}

void CCommonFilterSession::SetParams(const CFilterParams& params)
{
    // When the present object cannot take over the values, a clone replaces it.
    if (!m_params->Assign(params)) m_params = params.Clone();
    StartRender();
}

// Sets the parameters without rendering. Equal ones keep the running or finished render, which
// Accept can then use. Different ones stop it and void the result, so that Accept returns null
// instead of pixels made with old values.
void CCommonFilterSession::SetFinalParams(const CFilterParams& params)
{
    if (params.IsEqual(*m_params)) return;
    if (!m_params->Assign(params)) m_params = params.Clone();
    if (m_current) {
        m_current->Abort();
        m_current->WaitUntilFinished(OCWorkerThread::INFINITE);
        m_current = nullptr;
    }
    m_resultDone = false;
}

void CCommonFilterSession::Restore()
{
    // Cloned again, so that later changes do not reach the stored opening values.
    m_params = m_initialParams->Clone();
    StartRender();
}

void CCommonFilterSession::StartRender()
{
    if (!m_open) return;
    if (m_current) {
        // The old render is stopped and waited for before the next one starts. Its object stays in
        // m_workers, since its finish notice may still be on the way, and OnNotify deletes it
        // then.
        m_current->Abort();
        m_current->WaitUntilFinished(OCWorkerThread::INFINITE);
        m_current = nullptr;
    }
    m_resultDone = false;
    // The worker writes into its own clone; the source has to stay unfiltered for mixing,
    // restoring and the next render.
    Kernel::CPtr<LockedBitmap> output = m_source->Clone();
    if (!output) {
        m_previewResult = m_source;
        if (onPreviewChanged) onPreviewChanged();
        return;
    }
    const int type = m_params->GetType();
    auto worker = std::make_unique<CFilterBitmapThread>(Kernel::CPtr<Kernel::CBaseBitmap>(output.get()), m_renderRect,
                                                        m_mask, m_maskRect, *m_params,
                                                        CFilterBitmapThread::RendersInTiles(type));
    worker->m_pNotifyWnd = m_notify;
    m_current = worker.get();
    m_workers.push_back(std::move(worker));
    // A render without tiles gives no tile notices to report from, so its name and a start at 0
    // are shown here and ReportWholeImageProgress supplies the later values.
    if (!CFilterBitmapThread::RendersInTiles(type)) {
        if (IProgressSink* sink = GetProgressSink()) sink->SetProgressText(GetFilterFactory().GetFilterName(type));
        SendProgress(0);
    }
    m_current->Start();
}

void CCommonFilterSession::OnNotify(WPARAM code, CFilterBitmapThread* worker)
{
    // The pointer is only compared until it is found in the list, because a notice may arrive
    // after its worker was deleted.
    const auto owned = std::find_if(m_workers.begin(), m_workers.end(),
                                    [worker](const auto& w) { return w.get() == worker; });
    if (owned == m_workers.end()) return;
    if (code == CFilterBitmapThread::kTileFinished) {
        // Tiles of an aborted or replaced render are not shown, nor any after OK or Cancel
        // gave the document its source back.
        if (!m_open || worker != m_current || worker->WasAborted()) return;
        CRect tile;
        // There may be no tile left for this notice, as the wait in Accept takes tiles from the
        // same worker.
        if (!worker->PopFinishedTile(tile)) return;
        m_previewResult->BitBlt(tile.left, tile.top, tile.Width(), tile.Height(), worker->GetOutput(), tile.left,
                                tile.top);
        if (onPreviewChanged) onPreviewChanged();
        if (m_preview) DrawIntoDocument(tile);
        SendProgress(worker->GetProgressPercent());
        return;
    }
    if (code != CFilterBitmapThread::kRenderFinished) return;
    // Only the current, complete render becomes the result; other workers just have their object
    // deleted below.
    if (m_open && !worker->WasAborted() && !worker->HasFailed() && worker == m_current) {
        // Takes over the worker's output without copying; m_previewResult holds it once the worker
        // is gone.
        m_previewResult = static_cast<LockedBitmap*>(worker->GetOutput());
        m_resultDone = true;
        if (onPreviewChanged) onPreviewChanged();
        if (m_preview) DrawIntoDocument(m_source->GetBounds());
    }
    // The worker must not be used after this call.
    DeleteWorker(worker);
    if (m_workers.empty()) EndProgress();
}

void CCommonFilterSession::DeleteWorker(CFilterBitmapThread* worker)
{
    if (worker == m_current) m_current = nullptr;
    std::erase_if(m_workers, [worker](const auto& w) { return w.get() == worker; });
}

void CCommonFilterSession::SetPreview(bool on)
{
    m_preview = on;
    // Turning the preview on renders afresh. Turning it off puts the old pixels back but is not
    // final: the session stays open and the layer stays expanded.
    if (on) StartRender();
    else RestoreDocument(true, false);
}

void CCommonFilterSession::DrawIntoDocument(const CRect& area)
{
    LockedBitmap* edit = m_doc.GetEditBitmap();
    // Pixels are copied and mixed sample by sample, so nothing is drawn if the two bitmaps differ
    // in depth.
    if (!edit || edit->GetBitsPerPixel() != m_previewResult->GetBitsPerPixel()) return;
    CRect rect = area & edit->GetBounds();
    // Outside the mask's rectangle there is no cover to read, and the document keeps its pixels.
    if (m_mask) rect &= m_maskRect;
    if (rect.IsRectEmpty()) return;
    if (!m_mask) {
        edit->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), m_previewResult.get(), rect.left, rect.top);
    } else {
        // The filtered pixels over the source's, as far as the mask covers each.
        const int bytesPerSample = edit->GetBitsPerChannel() / 8;
        const int samples = edit->GetChannels();
        const int maskBytes = m_mask->GetBitsPerChannel() / 8;
        const unsigned maskMax = maskBytes == 2 ? 65535 : 255;
        for (int y = rect.top; y < rect.bottom; ++y) {
            // The unfiltered part comes from the source, not from the document, so drawing the
            // same area twice does not apply the filter's effect twice.
            const BYTE* from = m_source->GetBits(CPoint(rect.left, y));
            const BYTE* filtered = m_previewResult->GetBits(CPoint(rect.left, y));
            const BYTE* cover = m_mask->GetBits(CPoint(rect.left - m_maskRect.left, y - m_maskRect.top));
            BYTE* to = edit->GetBits(CPoint(rect.left, y));
            for (int x = 0; x < rect.Width(); ++x) {
                const unsigned m = Kernel::ReadSample(cover, x * m_mask->GetChannels(), maskBytes);
                for (int c = 0; c < samples; ++c) {
                    const int at = x * samples + c;
                    const unsigned a = Kernel::ReadSample(from, at, bytesPerSample);
                    const unsigned b = Kernel::ReadSample(filtered, at, bytesPerSample);
                    // Weighted mean with rounding: a 100, b 200 and m 128 of 255 give (12700 +
                    // 25600 + 127) / 255 = 150. Cover 0 returns a and full cover returns b. With
                    // 16-bit samples and mask the largest sum, 65535 * 65535 + 32767, still fits
                    // in 32 unsigned bits.
                    Kernel::WriteSample(to, at, bytesPerSample, unsigned((a * (maskMax - m) + b * m + maskMax / 2) / maskMax));
                }
            }
        }
    }
    CRect inDocument = rect;
    // The views expect document coordinates, while the drawing above counts from the target's
    // corner.
    inDocument.OffsetRect(m_targetOrigin);
    CDocumentRect hint(&inDocument);
    m_doc.UpdateAllViews(nullptr, Hint::FilterPreviewChanged, &hint);
}

void CCommonFilterSession::RestoreDocument(bool updateViews, bool final)
{
    LockedBitmap* edit = m_doc.GetEditBitmap();
    // A filter layer gets back what it showed before, not the source given to the filter.
    const LockedBitmap* back = m_filterLayerMode ? m_savedLayerBitmap.get() : m_source.get();
    if (edit && back) edit->BitBlt(0, 0, back->Width(), back->Height(), back, 0, 0);
    // Trimming comes after the pixels are back, so that it is the old content that decides the
    // layer's size. The flags are cleared so that a second final call does not trim or release
    // again.
    if (final && m_expanded && m_layer) {
        m_layer->SetTrimToContent(true);
        m_doc.TrimLayerToContent(*m_layer);
        m_expanded = false;
    }
    if (final && m_busy) {
        m_busy = false;
        m_doc.SetBusy(false);
    }
    if (!updateViews) return;
    CDocumentRect hint;
    hint.m_wholeDocument = true;
    m_doc.UpdateAllViews(nullptr, Hint::PixelsChanged, &hint);
}

Kernel::CPtr<LockedBitmap> CCommonFilterSession::Accept()
{
    Kernel::CPtr<LockedBitmap> result;
    // In this mode nothing is returned, and the running render is aborted.
    if (m_filterLayerMode) {
        // The caller renders the layer with the filter as one of its items.
        Cancel();
        return result;
    }
    if (CFilterBitmapThread* worker = m_current) {
        const bool tiled = CFilterBitmapThread::RendersInTiles(m_params->GetType());
        // Lets a render that is still running finish, meanwhile passing on its progress and, with
        // the preview on, its tiles.
        WaitLocally([worker] { return !worker->IsRunning(); },
                    [this, worker, tiled] {
                        if (worker->WasAborted()) return;
                        SendProgress(worker->GetProgressPercent());
                        CRect tile;
                        if (tiled && worker->PopFinishedTile(tile) && m_preview) {
                            m_previewResult->BitBlt(tile.left, tile.top, tile.Width(), tile.Height(),
                                                    worker->GetOutput(), tile.left, tile.top);
                            DrawIntoDocument(tile);
                        }
                    },
                    100);
        // Ensures that the thread has ended before its output is taken.
        worker->WaitUntilFinished(OCWorkerThread::INFINITE);
        if (!worker->WasAborted() && !worker->HasFailed())
            result = static_cast<LockedBitmap*>(worker->GetOutput());
        EndProgress();
    } else if (m_resultDone) {
        // Without a running worker the preview result counts only if it was completed for the
        // present parameters.
        result = m_previewResult;
    }
    // The old pixels go back even when there is a result, which reaches the caller only as the
    // returned bitmap. The views are told here only when there is none.
    RestoreDocument(!result, true);
    m_open = false;
    return result;
}

void CCommonFilterSession::Cancel()
{
    // Aborts without waiting. The worker stays owned by the list until its notice or the
    // destructor removes it, and the closed session keeps its output out of the document.
    if (m_current) m_current->Abort();
    EndProgress();
    RestoreDocument(true, true);
    m_open = false;
}

void CCommonFilterSession::ReportWholeImageProgress() const
{
    // Renders in tiles are left out, since OnNotify reports them tile by tile.
    if (m_current && !CFilterBitmapThread::RendersInTiles(m_params->GetType()))
        SendProgress(m_current->GetProgressPercent());
}

void CCommonFilterSession::SendProgress(int percent) const
{
    if (IProgressSink* sink = GetProgressSink()) sink->SendProgress(percent, 100);
}

void CCommonFilterSession::EndProgress() const
{
    if (IProgressSink* sink = GetProgressSink()) sink->EndProgress();
}
