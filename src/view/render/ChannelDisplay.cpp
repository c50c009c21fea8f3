/*
 * Sorts a document's colour channels into shown and hidden ones and derives the flags that every
 * tile of a redraw then follows.
 */
#include "src/view/render/ChannelDisplay.h"

#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"

ChannelDisplay ChannelDisplay::For(const CTavrinDoc& document, const std::set<int>& shown, bool channelsInColour)
{
    ChannelDisplay display;
    const int count = document.GetColourChannelCount();
    std::vector<int> shownColour;
    for (int c = 0; c < count; ++c) {
        if (shown.count(c))
            shownColour.push_back(c);
        else
            display.hiddenChannels.push_back(c);
    }
    // Greyscale, or nothing hidden: the defaults stand and the colour is drawn in full.
    if (document.GetColourMode() == ColourMode::Greyscale || display.hiddenChannels.empty()) {
        display.hiddenChannels.clear();
    } else {
        // With three channels and only channel 1 shown, 0 and 2 are hidden and grey mode is on.
        // With 0 and 1 shown, mask mode is on and 2 is hidden. With none shown, all three flags
        // are false.
        display.greyMode = shownColour.size() == 1 && count > 1 && !channelsInColour;
        display.maskMode = !display.greyMode && !shownColour.empty();
        display.anyColour = !shownColour.empty();
        if (display.greyMode) display.shownChannel = shownColour.front();
    }
    if (shown.count(LayerPlane::Mask)) display.overlayChannels.push_back(LayerPlane::Mask);
    for (int i = 0; i < document.GetChannelCount(); ++i)
        if (const int id = document.GetChannel(i)->GetChannelId(); shown.count(id)) display.overlayChannels.push_back(id);
    display.tintOverlays = display.anyColour || display.overlayChannels.size() > 1;
    return display;
}
