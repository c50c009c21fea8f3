#pragma once
// GeodesicThread: after a stroke of the Smart Selection Brush, measures for the pixels near the
// selection edge how far each lies from the selected and from the unselected pixels along paths
// that prefer the picture's edges; the border band is cut from the two maps. Pictures above
// 1,000,000 pixels are measured at half size, above 10,000,000 at quarter size. The worker keeps
// its own copy of the seed (1 selected, 2 not), so the brush may go on changing its seed. It
// posts 33008 to the window given when it ends, also after an abort, whose maps are then refused.
#include "platform/common/OCWorkerThread.h"
#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/RefCount.h"
#include "src/smartselect/GridFactor.h"
#include "src/smartselect/RunGrid.h"
#include "src/smartselect/Trimap.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

using DistanceMap = RunGrid<float>;

class GeodesicThread : public OCWorkerThread {
public:
    static constexpr UINT kDoneMessage = 0x80F0;

    GeodesicThread(Kernel::CPtr<Kernel::CBaseBitmap> source, const Trimap& seed, OCNotifyWindow* mainWindow);
    ~GeodesicThread() override;

    bool IsDone() const { return m_done.load(); }
    // Hands both maps over once the run is done and was not aborted; false (and nothing
    // handed) otherwise: an aborted run's maps are incomplete.
    bool TakeMaps(std::unique_ptr<DistanceMap>* selectedSide, std::unique_ptr<DistanceMap>* unselectedSide);

    // The zone the edge-aware distances are measured in (label 0): cells no further than a fifth
    // of the diagonal from the selected pixels (else 2) and no further than a quarter of that from
    // the unselected ones (else 1).
    static Trimap MakeZone(const DistanceMap& selectedSide, const DistanceMap& unselectedSide);

protected:
    void Go() override;

private:
    bool Aborted() const { return m_abortEvent.IsSet(); }
    // Straight distances in steps of 1 and √2 from the label's cells, for every other cell.
    void Chamfer(const Trimap& seeds, int label, DistanceMap& map, std::vector<float>& buffer) const;
    // Distances in which a step costs its length plus 65025 / (edge + 1), measured inside the
    // zone; cells outside it stay +infinity.
    void Geodesic(const std::vector<float>& edges, const Trimap& zone, const Trimap& seeds, int label,
                  DistanceMap& map, std::vector<float>& buffer) const;

    Kernel::CPtr<Kernel::CBaseBitmap> m_source;
    Trimap m_seed;
    std::unique_ptr<DistanceMap> m_selectedSide, m_unselectedSide;
    OCNotifyWindow* m_mainWindow;
    std::atomic<bool> m_done{false};
};
