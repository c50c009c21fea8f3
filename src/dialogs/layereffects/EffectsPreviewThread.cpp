/*
 * Draws a layer's effects on a worker from private copies made in the constructor. Go composes
 * band after band into one layer, publishes it in m_composed only when the whole run succeeded,
 * and then notifies.
 */
#include "src/dialogs/layereffects/EffectsPreviewThread.h"

#include "src/document/layer/Layer.h"
#include "src/document/layer/LayerEffectsComposition.h"

#include <algorithm>

namespace {
// A static inside a function is built on first use, so no order of static initialisation matters.
std::function<void(CEffectsPreviewThread&)>& BandHook()
{
    static std::function<void(CEffectsPreviewThread&)> hook;
    return hook;
}
} // namespace

void CEffectsPreviewThread::SetBandHook(std::function<void(CEffectsPreviewThread&)> hook)
{
    BandHook() = std::move(hook);
}

CEffectsPreviewThread::CEffectsPreviewThread(const CLayer& layer, const CLayerEffects& effects, int serial)
    : m_layer(std::make_unique<CLayer>(layer)), m_effects(effects), m_serial(serial)
{
    // The copy keeps no way back into the document, whose layers the worker must not read.
    m_layer->SetDocument(nullptr);
    m_layer->SetParentGroup(nullptr);
    m_layer->OpenLayerEffects();
    m_layer->GetLayerEffects().SetEffects(effects);
    m_layer->CloseLayerEffects();
}

CEffectsPreviewThread::~CEffectsPreviewThread()
{
    // The wait belongs here: by the time a base destructor runs, the members Go works on are gone.
    Abort();
    WaitUntilFinished(INFINITE);
}

void CEffectsPreviewThread::Go()
{
    try {
        const CRect bounds = m_layer->GetEffectsBounds();
        auto composed = std::make_shared<CLayer>();
        bool drawn = !bounds.IsRectEmpty();
        if (drawn) {
            const LockedBitmap* pixels = m_layer->GetBitmap();
            drawn = pixels && composed->CreateBitmapForRect(bounds, 32, pixels->GetColourOrder());
        }
        for (int top = bounds.top; drawn && top < bounds.bottom && !m_abortEvent.IsSet(); top += kBandRows) {
            if (BandHook()) BandHook()(*this);
            // An abort may have come while the hook held the run, so the event is read again.
            if (m_abortEvent.IsSet()) break;
            // The last band may be shorter: 600 rows make bands of 256, 256 and 88.
            const CRect band(bounds.left, top, bounds.right, std::min<int>(bounds.bottom, top + kBandRows));
            CLayer part;
            drawn = ComposeLayerEffects(*m_layer, band, part);
            if (drawn) composed->CopyRectFromLayer(band.left, band.top, band.Width(), band.Height(), part, band.left, band.top);
        }
        if (drawn && !m_abortEvent.IsSet()) m_composed = std::move(composed);
    } catch (...) {
        // An exception must not leave the thread. It is recorded as an abort, so the receiver
        // drops the run.
        m_abortEvent.Set();
    }
    SendNotification(kComposed, LPARAM(m_serial));
}
