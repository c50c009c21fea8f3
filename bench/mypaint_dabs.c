/* The dabs of brush_dabs.cpp through libmypaint on its fixed tiled surface: round dabs of
 * the same diameter, hardness 0.5 and, for the stroke, spacing of a quarter diameter. Prints
 * cpu_seconds=<CPU seconds of one run, median of the runs>. With --dump PATH the dabs are laid
 * once, untimed, on a cleared surface, and the surface written as a 16-bit PAM of straight
 * R G B A.
 *
 *   mypaint_dabs scattered|stroke DIAMETER [--dump PATH]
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

/* The surface's tiles hold premultiplied colour and alpha with 1 << 15 as one. */
static int WriteSurface(MyPaintFixedTiledSurface* fixed, const char* path)
{
    FILE* file = fopen(path, "wb");
    if (!file) return 0;
    fprintf(file, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 65535\nTUPLTYPE RGB_ALPHA\nENDHDR\n", kDabLayerWidth,
            kDabLayerHeight);
    unsigned char* row = malloc((size_t)kDabLayerWidth * 8);
    for (int y = 0; y < kDabLayerHeight && row; ++y) {
        for (int tx = 0; tx * MYPAINT_TILE_SIZE < kDabLayerWidth; ++tx) {
            MyPaintTileRequest request;
            mypaint_tile_request_init(&request, 0, tx, y / MYPAINT_TILE_SIZE, TRUE);
            mypaint_tiled_surface_tile_request_start((MyPaintTiledSurface*)fixed, &request);
            const guint16* tileRow = request.buffer + (size_t)(y % MYPAINT_TILE_SIZE) * MYPAINT_TILE_SIZE * 4;
            for (int i = 0; i < MYPAINT_TILE_SIZE && tx * MYPAINT_TILE_SIZE + i < kDabLayerWidth; ++i) {
                const guint16* p = tileRow + 4 * i;
                const double alpha = p[3] / 32768.0;
                for (int c = 0; c < 4; ++c) {
                    const double v = c == 3 ? alpha : alpha > 0 ? p[c] / 32768.0 / alpha : 0;
                    const long level = lround(fmin(1.0, v) * 65535);
                    unsigned char* out = row + ((size_t)(tx * MYPAINT_TILE_SIZE + i) * 4 + c) * 2;
                    out[0] = (unsigned char)(level >> 8);
                    out[1] = (unsigned char)(level & 255);
                }
            }
            mypaint_tiled_surface_tile_request_end((MyPaintTiledSurface*)fixed, &request);
        }
        if (fwrite(row, 1, (size_t)kDabLayerWidth * 8, file) != (size_t)kDabLayerWidth * 8) break;
    }
    free(row);
    return fclose(file) == 0 && row != NULL;
}

/* Lays the dabs as one atomic change of the surface. */
static void Lay(MyPaintSurface* surface, int stroke, int diameter)
{
    mypaint_surface_begin_atomic(surface);
    if (stroke) Stroke(surface, diameter);
    else Scattered(surface, diameter);
    MyPaintRectangle roi;
    mypaint_surface_end_atomic(surface, &roi);
}

/* The fixed surface starts white with every sample at its top value (almost two in its units);
 * the dump clears it to transparent so that both sides paint on the same empty layer. */
static void ClearSurface(MyPaintFixedTiledSurface* fixed)
{
    for (int ty = 0; ty * MYPAINT_TILE_SIZE < kDabLayerHeight; ++ty)
        for (int tx = 0; tx * MYPAINT_TILE_SIZE < kDabLayerWidth; ++tx) {
            MyPaintTileRequest request;
            mypaint_tile_request_init(&request, 0, tx, ty, FALSE);
            mypaint_tiled_surface_tile_request_start((MyPaintTiledSurface*)fixed, &request);
            memset(request.buffer, 0, sizeof(guint16) * 4 * MYPAINT_TILE_SIZE * MYPAINT_TILE_SIZE);
            mypaint_tiled_surface_tile_request_end((MyPaintTiledSurface*)fixed, &request);
        }
}

static int CompareDoubles(const void* a, const void* b)
{
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

int main(int argc, char** argv)
{
    const int dump = argc == 5 && strcmp(argv[3], "--dump") == 0;
    if (argc != 3 && !dump) {
        fprintf(stderr, "usage: %s scattered|stroke DIAMETER [--dump PATH]\n", argv[0]);
        return 2;
    }
    const int stroke = strcmp(argv[1], "stroke") == 0, diameter = atoi(argv[2]);
    MyPaintFixedTiledSurface* fixed = mypaint_fixed_tiled_surface_new(kDabLayerWidth, kDabLayerHeight);
    MyPaintSurface* surface = (MyPaintSurface*)fixed;
    if (dump) {
        ClearSurface(fixed);
        Lay(surface, stroke, diameter);
        const int written = WriteSurface(fixed, argv[4]);
        mypaint_surface_unref(surface);
        return written ? 0 : 1;
    }
    double times[kRuns];
    for (int run = 0; run < kRuns; ++run) {
        const clock_t start = clock();
        Lay(surface, stroke, diameter);
        times[run] = (double)(clock() - start) / CLOCKS_PER_SEC;
    }
    qsort(times, kRuns, sizeof times[0], CompareDoubles);
    printf("cpu_seconds=%.6f\n", times[kRuns / 2]);
    mypaint_surface_unref(surface);
    return 0;
}
