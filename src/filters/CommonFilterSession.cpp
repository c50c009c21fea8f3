#include "src/filters/CommonFilterSession.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/filters/FilterFactory.h"
#include "src/util/progress/LocalWait.h"
#include "src/util/progress/ProgressSink.h"
#include "src/util/region/Region.h"

#include <algorithm>

CCommonFilterSession::CCommonFilterSession(CTavrinDoc& doc, const CFilterParams& params, OCNotifyWindow* notify)
    : m_doc(doc), m_notify(notify), m_params(params.Clone()), m_initialParams(params.Clone())
{
}

CCommonFilterSession::~CCommonFilterSession()
{
    for (auto& worker : m_workers) worker->Abort();
    m_workers.clear();
}

bool CCommonFilterSession::Open()
{
    LockedBitmap* edit = m_doc.GetEditBitmap();
    if (!edit) return false;
    m_source = edit->Clone();
    if (!m_source) return false;
    m_previewResult = m_source->Clone();
    m_targetOrigin = m_doc.GetEditTargetBounds().TopLeft();
    const CRegion* selection = m_doc.GetSelectionRegion();
    if (selection && !selection->IsEmpty() && selection->GetBitmap()) {
        m_mask = selection->GetBitmap();
        m_maskRect = selection->GetBounds();
        m_maskRect.OffsetRect(-m_targetOrigin.x, -m_targetOrigin.y);
        m_renderRect = m_maskRect;
    } else {
        m_renderRect = m_source->GetBounds();
    }
    m_open = true;
    StartRender();
    return true;
}

void CCommonFilterSession::SetParams(const CFilterParams& params)
{
    if (!m_params->Assign(params)) m_params = params.Clone();
    StartRender();
}

void CCommonFilterSession::Restore()
{
    m_params = m_initialParams->Clone();
    StartRender();
}

void CCommonFilterSession::StartRender()
{
    if (!m_open) return;
    if (m_current) {
        m_current->Abort();
        m_current->WaitUntilFinished(OCWorkerThread::INFINITE);
        m_current = nullptr;
    }
    m_resultDone = false;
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
    if (!CFilterBitmapThread::RendersInTiles(type)) {
        if (IProgressSink* sink = GetProgressSink()) sink->SetProgressText(GetFilterFactory().GetFilterName(type));
        SendProgress(0);
    }
    m_current->Start();
}

void CCommonFilterSession::OnNotify(WPARAM code, CFilterBitmapThread* worker)
{
    const auto owned = std::find_if(m_workers.begin(), m_workers.end(),
                                    [worker](const auto& w) { return w.get() == worker; });
    if (owned == m_workers.end()) return;
    if (code == CFilterBitmapThread::kTileFinished) {
        // Tiles of an aborted or replaced render are not shown, nor any after OK or Cancel
        // gave the document its source back.
        if (!m_open || worker != m_current || worker->WasAborted()) return;
        CRect tile;
        if (!worker->PopFinishedTile(tile)) return;
        m_previewResult->BitBlt(tile.left, tile.top, tile.Width(), tile.Height(), worker->GetOutput(), tile.left,
                                tile.top);
        if (onPreviewChanged) onPreviewChanged();
        if (m_preview) DrawIntoDocument(tile);
        SendProgress(worker->GetProgressPercent());
        return;
    }
    if (code != CFilterBitmapThread::kRenderFinished) return;
    if (m_open && !worker->WasAborted() && !worker->HasFailed() && worker == m_current) {
        m_previewResult = static_cast<LockedBitmap*>(worker->GetOutput());
        m_resultDone = true;
        if (onPreviewChanged) onPreviewChanged();
        if (m_preview) DrawIntoDocument(m_source->GetBounds());
    }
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
    if (on) StartRender();
    else RestoreDocument(true);
}

void CCommonFilterSession::DrawIntoDocument(const CRect& area)
{
    LockedBitmap* edit = m_doc.GetEditBitmap();
    if (!edit || edit->GetBitsPerPixel() != m_previewResult->GetBitsPerPixel()) return;
    CRect rect = area & edit->GetBounds();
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
                    Kernel::WriteSample(to, at, bytesPerSample, unsigned((a * (maskMax - m) + b * m + maskMax / 2) / maskMax));
                }
            }
        }
    }
    CRect inDocument = rect;
    inDocument.OffsetRect(m_targetOrigin);
    CDocumentRect hint(&inDocument);
    m_doc.UpdateAllViews(nullptr, Hint::FilterPreviewChanged, &hint);
}

void CCommonFilterSession::RestoreDocument(bool updateViews)
{
    LockedBitmap* edit = m_doc.GetEditBitmap();
    if (edit && m_source) edit->BitBlt(0, 0, m_source->Width(), m_source->Height(), m_source.get(), 0, 0);
    if (!updateViews) return;
    CDocumentRect hint;
    hint.m_wholeDocument = true;
    m_doc.UpdateAllViews(nullptr, Hint::PixelsChanged, &hint);
}

Kernel::CPtr<LockedBitmap> CCommonFilterSession::Accept()
{
    Kernel::CPtr<LockedBitmap> result;
    if (CFilterBitmapThread* worker = m_current) {
        const bool tiled = CFilterBitmapThread::RendersInTiles(m_params->GetType());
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
        worker->WaitUntilFinished(OCWorkerThread::INFINITE);
        if (!worker->WasAborted() && !worker->HasFailed())
            result = static_cast<LockedBitmap*>(worker->GetOutput());
        EndProgress();
    } else if (m_resultDone) {
        result = m_previewResult;
    }
    RestoreDocument(!result);
    m_open = false;
    return result;
}

void CCommonFilterSession::Cancel()
{
    if (m_current) m_current->Abort();
    EndProgress();
    RestoreDocument(true);
    m_open = false;
}

void CCommonFilterSession::ReportWholeImageProgress() const
{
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
