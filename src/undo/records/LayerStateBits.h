#pragma once
// The state bits that layer records keep and give back: the low seven (visible, the locks,
// linked, transparent).
#include "src/document/layer/Layer.h"

constexpr DWORD kRecordedStateBits = 0x7F;

// Sets each of bits 0 to 6 of the layer's state to the recorded bit.
inline void SetRecordedStateBits(CLayer& layer, DWORD recorded)
{
    for (int bit = 0; bit < 7; ++bit) layer.SetStateFlag(bit, (recorded >> bit) & 1);
}
