/* The gradients of fill_bench.cpp drawn by pixman into a 4000 x 3000 a8r8g8b8 image: a linear
 * gradient from (0, 0) to (4000, 1000), or a radial one about (2000, 1500) of radius 1500, two
 * opaque stops, padded beyond its ends. Prints cpu_seconds=<CPU seconds of one fill, median>.
 *
 *   pixman_gradients linear|radial [PATH]
 *
 * With PATH the last fill is also written there as a PAM picture (R G B A).
 */
#include <pixman.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { kWidth = 4000, kHeight = 3000, kRuns = 7 };

static int CompareDoubles(const void* a, const void* b)
{
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        fprintf(stderr, "usage: %s linear|radial [PATH]\n", argv[0]);
        return 2;
    }
    const pixman_gradient_stop_t stops[2] = {
        {pixman_int_to_fixed(0), {0xF0F0, 0x8080, 0x2020, 0xFFFF}},
        {pixman_int_to_fixed(1), {0x2020, 0x8080, 0xF0F0, 0xFFFF}},
    };
    pixman_image_t* gradient;
    if (strcmp(argv[1], "linear") == 0) {
        const pixman_point_fixed_t p1 = {pixman_int_to_fixed(0), pixman_int_to_fixed(0)};
        const pixman_point_fixed_t p2 = {pixman_int_to_fixed(4000), pixman_int_to_fixed(1000)};
        gradient = pixman_image_create_linear_gradient(&p1, &p2, stops, 2);
    } else {
        const pixman_point_fixed_t centre = {pixman_int_to_fixed(2000), pixman_int_to_fixed(1500)};
        gradient = pixman_image_create_radial_gradient(&centre, &centre, 0, pixman_int_to_fixed(1500), stops, 2);
    }
    pixman_image_set_repeat(gradient, PIXMAN_REPEAT_PAD);
    uint32_t* bits = malloc((size_t)kWidth * kHeight * 4);
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, bits, kWidth * 4);
    double times[kRuns];
    for (int run = 0; run < kRuns; ++run) {
        const clock_t start = clock();
        pixman_image_composite32(PIXMAN_OP_SRC, gradient, NULL, target, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        times[run] = (double)(clock() - start) / CLOCKS_PER_SEC;
    }
    qsort(times, kRuns, sizeof times[0], CompareDoubles);
    printf("cpu_seconds=%.6f\n", times[kRuns / 2]);
    if (argc == 3) {
        FILE* out = fopen(argv[2], "wb");
        if (!out) return 1;
        fprintf(out, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", kWidth, kHeight);
        for (size_t i = 0; i < (size_t)kWidth * kHeight; ++i) {
            const unsigned char pixel[4] = {bits[i] >> 16, bits[i] >> 8, bits[i], bits[i] >> 24};
            fwrite(pixel, 1, 4, out);
        }
        if (fclose(out) != 0) return 1;
    }
    pixman_image_unref(target);
    pixman_image_unref(gradient);
    free(bits);
    return 0;
}
