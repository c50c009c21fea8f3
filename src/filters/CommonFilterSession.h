#pragma once
// CCommonFilterSession: what the common filter dialog does with a document while a filter is
// set up, without any window. It takes the pixels of the edit target as the source, renders
// previews of the current parameters on one worker at a time, draws finished parts into the
// document (through the selection's mask when there is one), and at the end either hands the
// finished render to the caller (OK) or puts the source back (Cancel). On a filter layer whose
// pixels are edited it works in filter-layer mode: the source is the layer's transformed
// input, the preview shows that filter alone over it, and OK and Cancel put the layer's own
// rendering back (the caller makes the filter one of the layer's items). Worker notifications
// reach it through OnNotify on the user-interface thread; the host passes them on from the
// notification window it gives the workers.
#include "platform/common/OCWorkerThread.h"
#include "platform/raster/filters/FilterParams.h"
#include "src/filters/FilterBitmapThread.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <functional>
#include <memory>
#include <vector>

class CFilterLayer;
class CLayer;
class CRegion;
class CTavrinDoc;

class CCommonFilterSession {
public:
    CCommonFilterSession(CTavrinDoc& doc, const CFilterParams& params, OCNotifyWindow* notify);
    ~CCommonFilterSession();
    CCommonFilterSession(const CCommonFilterSession&) = delete;
    CCommonFilterSession& operator=(const CCommonFilterSession&) = delete;

    // Which group of a filter layer the filter is for (its mask limits the preview); -1, the
    // default, the whole layer. Set before Open.
    void SetFilterItem(int index) { m_itemIndex = index; }
    // Takes the source from the document; false when there is nothing to filter.
    bool Open();
    bool IsFilterLayerMode() const { return m_filterLayerMode; }

    const CFilterParams& GetParams() const { return *m_params; }
    const CFilterParams& GetInitialParams() const { return *m_initialParams; }
    // New parameters from the panel: a new render.
    void SetParams(const CFilterParams& params);
    // Back to the parameters the session opened with, and a new render.
    void Restore();
    // Aborts the current render, waits for it, and starts one of the current parameters.
    void StartRender();
    // A worker's notification (code kTileFinished or kRenderFinished).
    void OnNotify(WPARAM code, CFilterBitmapThread* worker);

    bool IsPreviewOn() const { return m_preview; }
    // Off puts the source back at once; on starts a render. Renders for the pane go on.
    void SetPreview(bool on);

    // The parameters OK applies. When they differ from those of the last render, that render
    // is aborted and its result dropped, so Accept answers none and the caller renders them.
    void SetFinalParams(const CFilterParams& params);
    // OK: waits for a running render (drawing its tiles and reporting progress; Escape stops
    // it), puts the source back into the document and answers the finished render, or null
    // when none completed. In filter-layer mode it neither waits nor answers a render.
    Kernel::CPtr<LockedBitmap> Accept();
    // Cancel: the document exactly as it was.
    void Cancel();

    LockedBitmap* GetSource() const { return m_source.get(); }
    LockedBitmap* GetPreviewResult() const { return m_previewResult.get(); }
    const CRect& GetRenderRect() const { return m_renderRect; }
    CFilterBitmapThread* GetCurrentWorker() const { return m_current; }
    size_t GetWorkerCount() const { return m_workers.size(); }
    int GetProgressPercent() const { return m_current ? m_current->GetProgressPercent() : 0; }
    // While a whole-image render runs: its percentage to the status bar (the host calls this
    // on a timer; tiled renders report with each tile).
    void ReportWholeImageProgress() const;
    // Called after the preview result changed (the pane redraws).
    std::function<void()> onPreviewChanged;

private:
    bool OpenOnEditTarget();
    bool OpenOnFilterLayer(CFilterLayer& layer);
    // The mask that limits a filter-layer preview: the group's when it has an enabled one, else
    // for the whole layer the selected group's (without a selection) or the selection.
    const CRegion* FindFilterLayerMask(const CFilterLayer& layer) const;
    void DrawIntoDocument(const CRect& rect);
    // Puts the source (in filter-layer mode the layer's own rendering) back; a final restore
    // also trims a layer that was grown to the canvas for the preview.
    void RestoreDocument(bool updateViews, bool final);
    void DeleteWorker(CFilterBitmapThread* worker);
    void SendProgress(int percent) const;
    void EndProgress() const;

    CTavrinDoc& m_doc;
    OCNotifyWindow* m_notify;
    std::unique_ptr<CFilterParams> m_params;
    std::unique_ptr<CFilterParams> m_initialParams;
    Kernel::CPtr<LockedBitmap> m_source;
    Kernel::CPtr<LockedBitmap> m_previewResult;
    const LockedBitmap* m_mask = nullptr;
    CRect m_maskRect;
    CRect m_renderRect;
    CPoint m_targetOrigin;
    bool m_preview = true;
    bool m_open = false;
    CLayer* m_layer = nullptr;
    int m_itemIndex = -1;
    bool m_filterLayerMode = false;
    Kernel::CPtr<LockedBitmap> m_savedLayerBitmap; // filter-layer mode: the rendering put back
    bool m_expanded = false;                       // the layer was grown to the canvas
    bool m_busy = false;                           // this session set the document's busy flag
    // Whether the preview result is a finished render of the current parameters (not the
    // source shown after a render failed).
    bool m_resultDone = false;
    std::vector<std::unique_ptr<CFilterBitmapThread>> m_workers;
    CFilterBitmapThread* m_current = nullptr;
};
