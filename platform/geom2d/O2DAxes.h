#pragma once
// Whether a transform's linear part maps each axis onto itself (scales and flips) or onto the
// other (quarter turns), within rounding noise: such transforms keep horizontal and vertical
// lines straight across.
class O2DLtBase;

bool KeepsAxes(const O2DLtBase& transform);
bool SwapsAxes(const O2DLtBase& transform);
