#include "src/dialogs/layereffects/EffectsPreviewThread.h"

#include "src/document/layer/Layer.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <algorithm>

CEffectsPreviewThread::CEffectsPreviewThread(const CLayer& layer, const CLayerEffects& effects)
    : m_layer(std::make_unique<CLayer>(layer)), m_effects(effects)
{
    m_layer->OpenLayerEffects();
    m_layer->GetLayerEffects().SetEffects(effects);
    m_layer->CloseLayerEffects();
}

CEffectsPreviewThread::~CEffectsPreviewThread()
{
    Abort();
    WaitUntilFinished(INFINITE);
}

void CEffectsPreviewThread::Go()
{
    try {
        const CRect bounds = m_layer->GetEffectsBounds();
        auto composed = std::make_shared<CLayer>();
        const LockedBitmap* pixels = m_layer->GetBitmap();
        bool drawn = pixels && !bounds.IsRectEmpty() && composed->CreateBitmapForRect(bounds, 32, pixels->GetColourOrder());
        for (int top = bounds.top; drawn && top < bounds.bottom && !m_abortEvent.IsSet(); top += kBandRows) {
            const CRect band(bounds.left, top, bounds.right, std::min<int>(bounds.bottom, top + kBandRows));
            CLayer part;
            drawn = m_layer->ComposeWithEffects(band, part);
            if (drawn) composed->CopyRectFromLayer(band.left, band.top, band.Width(), band.Height(), part, band.left, band.top);
        }
        if (drawn && !m_abortEvent.IsSet()) m_composed = std::move(composed);
    } catch (...) {
        m_abortEvent.Set();
    }
    SendNotification(kComposed, LPARAM(this));
}
