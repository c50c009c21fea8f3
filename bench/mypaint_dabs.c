/* The dabs of brush_dabs.cpp through libmypaint on its fixed tiled surface: round dabs of
 * the same diameter, hardness 0.5 and, for the stroke, spacing of a quarter diameter. Prints
 * cpu_seconds=<CPU seconds of one run, median of the runs>.
 *
 *   mypaint_dabs scattered|stroke DIAMETER
 */
#include "BrushDabPath.h"

#include <mypaint-fixed-tiled-surface.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { kRuns = 7 };

static void Dab(MyPaintSurface* surface, double x, double y, float radius)
{
    mypaint_surface_draw_dab(surface, (float)x, (float)y, radius, 0.75f, 0.375f, 0.125f, 1.0f, 0.5f, 1.0f, 1.0f, 0.0f,
                             0.0f, 0.0f);
}

static void Scattered(MyPaintSurface* surface, int diameter)
{
    const int count = ScatteredDabCount(diameter);
    for (int i = 0; i < count; ++i) {
        double x, y;
        ScatteredDab(i, &x, &y);
        Dab(surface, x, y, diameter / 2.0f);
    }
}

static void Stroke(MyPaintSurface* surface, int diameter)
{
    const double spacing = diameter * 0.25;
    double x0, y0, carried = 0;
    StrokeCorner(0, &x0, &y0);
    Dab(surface, x0, y0, diameter / 2.0f);
    for (int j = 1; j < 5; ++j) {
        double x1, y1;
        StrokeCorner(j, &x1, &y1);
        const double length = hypot(x1 - x0, y1 - y0);
        double at = spacing - carried;
        for (; at <= length; at += spacing)
            Dab(surface, x0 + (x1 - x0) * at / length, y0 + (y1 - y0) * at / length, diameter / 2.0f);
        carried = length - (at - spacing);
        x0 = x1, y0 = y1;
    }
}

static int CompareDoubles(const void* a, const void* b)
{
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s scattered|stroke DIAMETER\n", argv[0]);
        return 2;
    }
    const int stroke = strcmp(argv[1], "stroke") == 0, diameter = atoi(argv[2]);
    MyPaintFixedTiledSurface* fixed = mypaint_fixed_tiled_surface_new(kDabLayerWidth, kDabLayerHeight);
    MyPaintSurface* surface = (MyPaintSurface*)fixed;
    double times[kRuns];
    for (int run = 0; run < kRuns; ++run) {
        const clock_t start = clock();
        mypaint_surface_begin_atomic(surface);
        if (stroke) Stroke(surface, diameter);
        else Scattered(surface, diameter);
        MyPaintRectangle roi;
        mypaint_surface_end_atomic(surface, &roi);
        times[run] = (double)(clock() - start) / CLOCKS_PER_SEC;
    }
    qsort(times, kRuns, sizeof times[0], CompareDoubles);
    printf("cpu_seconds=%.6f\n", times[kRuns / 2]);
    mypaint_surface_unref(surface);
    return 0;
}
