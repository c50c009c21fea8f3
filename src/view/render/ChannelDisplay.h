#pragma once
// How a view shows a document's channels, worked out once per redraw from the shown set:
// all colour channels, one channel as grey (copied to the others), some channels with the
// rest at 0, or none (only overlay channels over white).
#include <set>
#include <vector>

class CTavrinDoc;

struct ChannelDisplay {
    bool anyColour = true;  // at least one colour channel is shown
    bool greyMode = false;  // exactly one of several is shown, not in its own colour
    bool maskMode = false;  // some but not all are shown otherwise
    int shownChannel = 0;   // the one shown in grey mode
    std::vector<int> hiddenChannels;
    std::vector<int> overlayChannels; // shown overlays: the layer mask first, then alpha channels
    bool tintOverlays = true;         // with colour shown, or with several overlays

    static ChannelDisplay For(const CTavrinDoc& document, const std::set<int>& shown, bool channelsInColour);
};
