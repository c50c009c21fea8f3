/*
 * Supplies the channel names, colours and range text the dialog displays, and applies trial
 * settings to a layer that can be undone. The preview object saves the layer's settings when
 * constructed; showing and restoring then both go through Apply, with either the trial values or
 * the saved ones.
 */
#include "src/dialogs/layeroptions/LayerOptionsModel.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"

#include <cstdio>

std::vector<std::string> LayerOptions::Channels(int colourMode)
{
    if (colourMode == 0) return {"Grey", "Red", "Green", "Blue"};
    return {"Grey"};
}

// COLORREF keeps red in the low byte, so 0x0000FF is red and 0xFF0000 is blue. Channel 0 and
// unknown indexes give white.
COLORREF LayerOptions::ChannelColour(int channel)
{
    switch (channel) {
    case 1: return 0x0000FF;
    case 2: return 0x00FF00;
    case 3: return 0xFF0000;
    default: return 0xFFFFFF;
    }
}

std::string LayerOptions::RangeText(const CBlendRanges::Range& range)
{
    char text[48];
    // Values 20, 40, 200 and 255 give "20\40  200\255".
    std::snprintf(text, sizeof text, "%d\\%d  %d\\%d", range.blackLow, range.blackHigh, range.whiteLow, range.whiteHigh);
    return text;
}

CLayerOptionsPreview::CLayerOptionsPreview(CTavrinDoc* document, bool allowed)
    : m_document(document), m_layer(allowed && document ? document->GetActiveLayer() : nullptr)
{
    // Without permission, a document or an active layer, m_layer stays null and Apply does
    // nothing.
    if (!m_layer) return;
    m_savedBlendMode = m_layer->GetBlendMode();
    m_savedOpacity = m_layer->GetOpacity();
    m_savedRanges = m_layer->GetBlendRanges();
}

void CLayerOptionsPreview::Show(bool show, int blendMode, int opacity, const CBlendRanges& ranges)
{
    if (show) Apply(blendMode, opacity, ranges, true);
    else Restore(true);
}

void CLayerOptionsPreview::Restore(bool redraw) { Apply(m_savedBlendMode, m_savedOpacity, m_savedRanges, redraw); }

void CLayerOptionsPreview::Apply(int blendMode, int opacity, const CBlendRanges& ranges, bool redraw)
{
    // A non-null layer implies a non-null document, as the constructor takes the layer from it, so
    // one test covers both.
    if (!m_layer) return;
    m_document->BeginEdit();
    m_layer->SetBlendMode(blendMode);
    m_layer->SetOpacity(unsigned(opacity));
    m_layer->SetBlendRanges(ranges);
    if (redraw) {
        CDocumentLayer hint;
        hint.AddLayer(m_layer);
        m_document->UpdateAllViews(nullptr, Hint::LayerChanged, &hint);
    }
    m_document->EndEdit();
}
