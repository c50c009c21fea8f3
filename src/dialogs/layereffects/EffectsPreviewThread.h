#pragma once
// CEffectsPreviewThread: composes a layer with an edited set of effects on a worker thread for
// the Layer Effects dialog's preview, as the renders lay them down (ComposeLayerEffects), a
// band of rows at a time so that an abort stops it within a band. It works on a copy of the
// layer taken off its document on the user-interface thread, so the document's layer is never
// read by the worker. Whatever happens, the run ends with the notification kComposed, the
// worker's serial number in lParam, so the receiver can always let the worker go.
#include "platform/common/OCWorkerThread.h"
#include "src/effects/LayerEffects.h"

#include <functional>
#include <memory>

class CLayer;

class CEffectsPreviewThread : public OCWorkerThread {
public:
    static constexpr WPARAM kComposed = OCWorkerThread::kResultReady;
    static constexpr int kBandRows = 256;

    // Copies the layer (a plain pixel layer) and puts the set on the copy.
    CEffectsPreviewThread(const CLayer& layer, const CLayerEffects& effects, int serial);
    ~CEffectsPreviewThread() override;

    int GetSerial() const { return m_serial; }
    const CLayerEffects& GetEffects() const { return m_effects; }
    bool WasAborted() const { return m_abortEvent.IsSet(); }
    // After kComposed: the composition over the copy's effects bounds, null when the run was
    // aborted or the layer's pixel format has no effects drawn.
    std::shared_ptr<const CLayer> GetComposed() const { return m_composed; }

    // For tests: called on the worker before each band, to hold a run at a known point.
    static void SetBandHook(std::function<void(CEffectsPreviewThread&)> hook);

protected:
    void Go() override;

private:
    std::unique_ptr<CLayer> m_layer;
    CLayerEffects m_effects;
    int m_serial = 0;
    std::shared_ptr<const CLayer> m_composed;
};
