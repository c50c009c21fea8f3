#pragma once
// The layer effects part of the way between two sets, for frames made between two frames of
// an animation.
class CLayerEffects;

// The effects a fraction of the way from one set to another (0 the first, 1 the second): for
// each kind either holds, the colour, opacity and sizes move between the two, and the rest is
// the first's (the second's when only it has the kind). An end without the kind, or with it
// disabled, counts as that effect at opacity 0, so that an effect fades in or out. The result
// is at scale 1.
CLayerEffects TweenLayerEffects(const CLayerEffects& from, const CLayerEffects& to, double fraction);
