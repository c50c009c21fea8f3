#pragma once
// The dabs that brush_dabs.cpp and mypaint_dabs.c lay, so that both sides paint the same:
// scattered dab centres on a 4000 x 3000 layer, and a 10 000-pixel stroke around it.
#ifdef __cplusplus
extern "C" {
#endif

enum { kDabLayerWidth = 4000, kDabLayerHeight = 3000 };

// Centre of scattered dab i.
static inline void ScatteredDab(int i, double* x, double* y)
{
    *x = 100 + (i * 97) % 3800;
    *y = 100 + (i * 61) % 2800;
}

// Corner j of the stroke's path (0 to 4): 3600 + 2600 + 3600 + 200 = 10 000 pixels.
static inline void StrokeCorner(int j, double* x, double* y)
{
    static const double corners[5][2] = {{200, 200}, {3800, 200}, {3800, 2800}, {200, 2800}, {200, 2600}};
    *x = corners[j][0];
    *y = corners[j][1];
}

// Dabs laid per timed run: fewer large ones, so each run paints a similar area.
static inline int ScatteredDabCount(int diameter)
{
    return diameter <= 20 ? 2000 : 100;
}

#ifdef __cplusplus
}
#endif
