#pragma once
// The rules of the layer options dialog that need no window: the channels it offers, the
// colour of each, how a blend range reads, and the preview that shows the dialog's values on
// the active layer and gives the layer its own back.
#include "platform/raster/BlendRanges.h"
#include "platform/win/WinTypes.h"

#include <string>
#include <vector>

class CLayer;
class CTavrinDoc;

namespace LayerOptions {
// "Grey", then for an RGB document (colour mode 0) "Red", "Green" and "Blue".
std::vector<std::string> Channels(int colourMode);
// The end colour of the channel's ramps: red, green or blue for channels 1 to 3, else white.
COLORREF ChannelColour(int channel);
// "black low\black high  white low\white high".
std::string RangeText(const CBlendRanges::Range& range);
// This layer's range of a channel is 2 x channel, the underlying layers' the next.
inline int RangeIndex(int channel, bool underlying) { return 2 * channel + (underlying ? 1 : 0); }
} // namespace LayerOptions

// Keeps the active layer's blend mode, opacity and blend ranges as the dialog found them.
class CLayerOptionsPreview {
public:
    // Allowed: whether the dialog may change the layer at all.
    CLayerOptionsPreview(CTavrinDoc* document, bool allowed);

    CLayer* GetLayer() const { return m_layer; }
    // Shows the values on the layer, or with show false the saved ones, and redraws it; the
    // document is not marked changed, as the command makes the real change.
    void Show(bool show, int blendMode, int opacity, const CBlendRanges& ranges);
    // Gives the layer its saved values back; redraw: also tell the views.
    void Restore(bool redraw);

private:
    void Apply(int blendMode, int opacity, const CBlendRanges& ranges, bool redraw);

    CTavrinDoc* m_document = nullptr;
    CLayer* m_layer = nullptr;
    int m_savedBlendMode = 0;
    int m_savedOpacity = 100;
    CBlendRanges m_savedRanges;
};
