#pragma once
// OndixUiGdi::ExportOptimizer: what the export optimiser's window shows and keeps, without the
// window: one, two or four preview panes, each with the settings of one export format and the
// bytes those settings encode to, the list of formats with their settings, the current pane
// and the zoom. A program subclass fills the format list, encodes, and stores the settings;
// the window (ExportOptimizerSheet) draws the panes and hands the user's changes back here.
#include "platform/gdi/filters/Filter.h"
#include "platform/ui/export/ExportEncodingQueue.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace OndixUiGdi {

// The animation behind an export, as the optimiser's animation page shows and edits it.
class AnimationInfo {
public:
    virtual ~AnimationInfo() = default;
    virtual int GetFrameCount() const = 0;
    // Seconds.
    virtual double GetFrameDelay(int frame) const = 0;
    virtual std::string GetFrameName(int frame) const = 0;
    virtual int GetLoopCount() const = 0;
    virtual void SetLoopCount(int count) = 0;
    virtual void SetFrameDelay(int frame, double seconds) = 0;
};

class ExportOptimizer {
public:
    using Info = OndixGDI::Filter::tagExportInfo;
    using Data = ExportEncodingQueue::Data;
    // An encoding as the worker runs it, owning copies of all it reads.
    using Encoding = ExportEncodingQueue::Work;
    // What the window ends with.
    static constexpr int kExport = 100;
    static constexpr int kCancel = 2;
    static constexpr int kNoMemory = -1;
    static constexpr int kMaxPanes = 4;
    // Whether the window offers the animation page, and vector formats.
    static inline bool s_bAnimationSupport = false;
    static inline bool s_bVectorSupport = true;

    // The settings the export starts from; they are the caller's and outlive Initialise.
    explicit ExportOptimizer(const Info& info) : m_openedWith(info) {}
    // Cancels the encodings that still run, without waiting for them.
    virtual ~ExportOptimizer();
    ExportOptimizer(const ExportOptimizer&) = delete;
    ExportOptimizer& operator=(const ExportOptimizer&) = delete;

    // Fills the format list, gives one pane the settings the optimiser was opened with, lets
    // the subclass restore its panes (OnInitDialog) and starts encoding every pane.
    void Initialise();

    // The formats, in the list's order.
    int GetFormatCount() const { return int(m_formats.size()); }
    const Info& GetFormat(int index) const { return *m_formats[size_t(index)]; }
    // The index of the format of the identifier; -1 when it is not listed.
    int FindFormat(const GUID& guid) const;
    virtual std::string GetFormatName(const GUID& guid) const = 0;

    // 1, 2 or 4 panes; a new pane starts as a copy of the current one.
    int GetPaneCount() const { return int(m_panes.size()); }
    void SetPaneCount(int count);
    int GetCurrentPane() const { return m_current; }
    void SelectPane(int pane);
    const Info& GetPaneOptions(int pane) const { return *m_panes[size_t(pane)].options; }
    // The pane's settings to change in place; OnSettingsChanged then encodes them again.
    Info& EditPaneOptions(int pane) { return *m_panes[size_t(pane)].options; }
    void OnSettingsChanged(int pane);
    // The pane takes these settings and encodes them.
    void SetPreviewOptions(int pane, const Info& options);
    // The pane takes the format's listed settings (at the pane's size and frame).
    void SetPaneFormat(int pane, int format);
    // Panes encode on a worker (ExportEncodingQueue), one encoding at a time, so that the
    // window shows at once and stays live while a large picture encodes; a pane whose settings
    // change cancels its encoding before starting the next. The pane's encoded bytes, waiting
    // for its encoding to end; null when the encoding failed.
    const Data& GetPaneData(int pane);
    // Whether the pane's bytes are still being made.
    bool IsEncoding(int pane) const;
    // Takes the results of encodings that have ended; true when a pane got new bytes.
    bool TakeFinishedEncodings();
    // Called on the worker thread whenever an encoding ends (the window posts itself a call
    // to TakeFinishedEncodings); none stops the calls, without waiting for the worker.
    void SetEncodingsHandler(std::function<void()> handler);

    // Preview scale (1 is one screen pixel per picture pixel).
    double GetZoom() const { return m_zoom; }
    void SetZoom(double zoom);
    // The largest of the usual zoom steps that shows the current pane's picture whole in an
    // area of this size; 1 at most.
    double GetZoomToFit(CSize area) const;

    // Export: the settings are stored, and the current pane's settings and bytes are the result.
    void StoreAll() { StoreSettings(); }
    const Info& GetExportSettings() const { return GetPaneOptions(m_current); }
    Data GetExportData() { return GetPaneData(m_current); }

    // The document's animation, or null when the export has none.
    virtual AnimationInfo* GetAnimationInfo() { return nullptr; }

protected:
    // Appends one settings object per export format (AddFormat); answers their number.
    virtual int CreateFormatOptions() = 0;
    // Restores the panes of an earlier run; called once the first pane exists.
    virtual void OnInitDialog() {}
    // Remembers the formats' settings and the panes.
    virtual void StoreSettings() = 0;
    // Called on the window's thread: the work that encodes the picture with the settings,
    // giving null on any failure. It runs on the worker, so it holds copies of what it reads
    // (never the document) and nothing of the optimiser, which may be gone before it ends.
    virtual Encoding PrepareEncoding(const Info& info) = 0;
    // A copy of settings that keeps what a subclass adds to them.
    virtual std::unique_ptr<Info> CloneOptions(const Info& info) const { return std::make_unique<Info>(info); }

    void AddFormat(std::unique_ptr<Info> options) { m_formats.push_back(std::move(options)); }
    const Info& GetOpenedWith() const { return m_openedWith; }

private:
    struct Pane {
        std::unique_ptr<Info> options;
        Data data;
        std::shared_ptr<ExportEncodingQueue::Task> encoding; // set while the bytes are being made
    };
    // Whom the worker tells that an encoding ended; shared with the encodings' callbacks so
    // that the optimiser can stop the calls and go while the worker still runs.
    struct Listener {
        std::mutex lock;
        std::function<void()> handler;
        void Notify();
    };
    void Encode(int pane);
    // Cancels the pane's encoding unless another pane shares it.
    void DropEncoding(int pane);

    const Info& m_openedWith;
    std::vector<std::unique_ptr<Info>> m_formats;
    std::vector<Pane> m_panes;
    std::shared_ptr<Listener> m_listener = std::make_shared<Listener>();
    int m_current = 0;
    double m_zoom = 1.0;
    bool m_starting = false; // within Initialise: panes are encoded at its end
};

} // namespace OndixUiGdi
