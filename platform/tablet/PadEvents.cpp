/*
 * Recognises a pad among the X server's input devices, notes which of its buttons and valuators
 * are keys, rings and strips, and turns its events into extension packets. A control's place in
 * the layout PadLayoutOf makes is the index DecodePadEvent puts in its packets. Nothing is kept
 * between calls; the packets leave here without a context or serial number.
 */
#include "platform/tablet/PadEvents.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// The valuators of the strips and of the rings in a pad's layout.
constexpr int kStripValuators[] = {3, 4};
constexpr int kRingValuators[] = {5, 6};
// Buttons 4 to 7 are the scroll buttons of X.
constexpr int kLastLowKeyButton = 3;
constexpr int kFirstHighKeyButton = 8;
constexpr int kScrollButtons = 4;

// Finds "pad" as a whole word, bounded by spaces or the ends of the name, whatever its case:
// "Tablet Pad" matches, "Touchpad" does not. The search goes on after a partial hit.
bool NamesAPad(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (size_t at = name.find("pad"); at != std::string::npos; at = name.find("pad", at + 1)) {
        const bool startsWord = at == 0 || name[at - 1] == ' ';
        const bool endsWord = at + 3 == name.size() || name[at + 3] == ' ';
        if (startsWord && endsWord) return true;
    }
    return false;
}

// The axes of the listed valuators that the device has with a range.
std::vector<PadAxis> AxesOf(const XiDevice& device, const int (&numbers)[2])
{
    std::vector<PadAxis> axes;
    // Following the list, not the device, keeps the order fixed. A missing axis moves the next one
    // up: with valuator 6 but no 5, ring 0 is valuator 6.
    for (const int number : numbers)
        for (const XiValuator& valuator : device.valuators)
            if (valuator.number == number && valuator.maximum > valuator.minimum)
                axes.push_back({number, int(std::lround(valuator.minimum)), int(std::lround(valuator.maximum))});
    return axes;
}

PACKETEXT EmptyPacket(BYTE tablet)
{
    PACKETEXT packet;
    packet.pkExpKeys.nTablet = packet.pkTouchRing.nTablet = packet.pkTouchStrip.nTablet = tablet;
    // Zero would address control 0, so the parts a packet does not report need the marker.
    packet.pkExpKeys.nControl = packet.pkTouchRing.nControl = packet.pkTouchStrip.nControl = kNoPadControl;
    return packet;
}

DWORD RawPosition(const PadAxis& axis, double value)
{
    // On an axis of 0 to 71, value 0 gives 0, 1 gives 2 and 71 gives 72. The negated test also
    // turns a NaN into 0.
    if (!(value > axis.minimum && value <= axis.maximum)) return 0;
    return DWORD(std::lround(value - axis.minimum)) + 1;
}

} // namespace

std::optional<PadLayout> PadLayoutOf(const XiDevice& device)
{
    if (!device.slavePointer || !NamesAPad(device.name)) return std::nullopt;
    PadLayout pad;
    pad.device = device.id;
    // 13 buttons make 9 keys. With 5 buttons the subtraction alone would leave 1, so max keeps the
    // 3 low keys.
    pad.keys = device.buttons <= kLastLowKeyButton ? device.buttons : std::max(kLastLowKeyButton, device.buttons - kScrollButtons);
    pad.rings = AxesOf(device, kRingValuators);
    pad.strips = AxesOf(device, kStripValuators);
    return pad;
}

int PadKeyOfButton(int button)
{
    if (button >= 1 && button <= kLastLowKeyButton) return button - 1;
    // Closes the gap the scroll buttons leave: button 3 is key 2 and button 8 is key 3.
    if (button >= kFirstHighKeyButton) return button - kScrollButtons - 1;
    return -1;
}

std::vector<PACKETEXT> DecodePadEvent(const PadLayout& pad, BYTE tablet, const XiPadEvent& event)
{
    std::vector<PACKETEXT> packets;
    if (event.device != pad.device) return packets;
    if (event.kind != XiPadEvent::Kind::Motion) {
        const int key = PadKeyOfButton(event.button);
        if (key < 0 || key >= pad.keys) return packets;
        PACKETEXT packet = EmptyPacket(tablet);
        packet.pkExpKeys.nControl = BYTE(key);
        packet.pkExpKeys.nState = event.kind == XiPadEvent::Kind::ButtonPress ? 1 : 0;
        packets.push_back(packet);
        return packets;
    }
    const auto report = [&](const std::vector<PadAxis>& axes, SLIDERDATA PACKETEXT::*part) {
        for (size_t control = 0; control < axes.size(); ++control)
            for (const auto& [number, value] : event.valuators)
                if (number == axes[control].valuator) {
                    PACKETEXT packet = EmptyPacket(tablet);
                    (packet.*part).nControl = BYTE(control);
                    (packet.*part).nPosition = RawPosition(axes[control], value);
                    packets.push_back(packet);
                }
    };
    report(pad.rings, &PACKETEXT::pkTouchRing);
    report(pad.strips, &PACKETEXT::pkTouchStrip);
    return packets;
}
