#pragma once
// CutoutCutter: Cutout Studio's cuts, made on a thread of their own so that the studio keeps
// answering while the graph cut and the edge's matte run. The cutter owns the segmenter: the
// studio hands it the marks painted since the last request with the settings to cut with, and
// gets the cover back on the UI thread. Requests made while a cut runs are merged, and only
// the latest settings are cut when it ends: a newer change supersedes the ones before it.
#include "src/smartselect/CutoutSegmenter.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <future>
#include <vector>

class CutoutCutter : public QObject {
public:
    struct Dab {
        CPoint centre;
        int radius = 0;
        bool keep = true;
    };

    CutoutCutter() = default;
    ~CutoutCutter() override;

    // Before any cut: false (and nothing to cut) for a layout the graph cut cannot segment.
    bool SetImage(const Kernel::CPtr<Kernel::CBaseBitmap>& image) { return m_segmenter.SetImage(image); }
    void SetSelection(const Kernel::CBaseBitmap& mask, CPoint offset) { m_segmenter.SetSelection(mask, offset); }

    // Marks to take into the next cut, after any clear asked for before them.
    void Mark(const Dab& dab) { m_pending.dabs.push_back(dab); }
    void ClearMarks();
    // Cuts with the marks so far; onCut gets the cover when it is the latest request's.
    void Request(float smoothness, int edgeWidth);
    bool IsCutting() const { return m_running.valid(); }
    // Waits for every cut asked for and returns the latest cover (empty without keep marks or
    // before the first request).
    std::vector<std::uint8_t> Finish();

    std::function<void(const std::vector<std::uint8_t>& cover)> onCut;
    // Tests: runs on the cutting thread before each cut.
    static void SetCutHook(std::function<void()> hook);

private:
    struct Work {
        std::vector<Dab> dabs;
        bool clear = false;
        float smoothness = 0;
        int edgeWidth = 0;
        bool wanted = false;
    };
    void StartPending();
    // On the cutting thread: applies the work's marks to the segmenter and cuts.
    std::vector<std::uint8_t> Cut(const Work& work);
    void OnCutEnded();

    CutoutSegmenter m_segmenter;
    Work m_pending;
    std::future<std::vector<std::uint8_t>> m_running;
    std::vector<std::uint8_t> m_latest;
};
