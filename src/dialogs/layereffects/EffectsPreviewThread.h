#pragma once
// CEffectsPreviewThread: composes a layer with an edited set of effects on a worker thread for
// the Layer Effects dialog's preview, as the renders lay them down (CLayer::ComposeWithEffects),
// a band of rows at a time so that an abort stops it within a band. It works on a copy of the
// layer taken on the user-interface thread. Whatever happens, the run ends with the notification
// kComposed, the worker in lParam, so the receiver can always delete the worker.
#include "platform/common/OCWorkerThread.h"
#include "src/effects/LayerEffects.h"

#include <memory>

class CLayer;

class CEffectsPreviewThread : public OCWorkerThread {
public:
    static constexpr WPARAM kComposed = OCWorkerThread::kResultReady;
    static constexpr int kBandRows = 256;

    // Copies the layer and puts the set on the copy.
    CEffectsPreviewThread(const CLayer& layer, const CLayerEffects& effects);
    ~CEffectsPreviewThread() override;

    const CLayerEffects& GetEffects() const { return m_effects; }
    bool WasAborted() const { return m_abortEvent.IsSet(); }
    // After kComposed: the composition over the copy's effects bounds, null when the run was
    // aborted or the layer's pixel format has no effects drawn.
    std::shared_ptr<const CLayer> GetComposed() const { return m_composed; }

protected:
    void Go() override;

private:
    std::unique_ptr<CLayer> m_layer;
    CLayerEffects m_effects;
    std::shared_ptr<const CLayer> m_composed;
};
