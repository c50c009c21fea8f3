/* The vips side of the raster comparisons, in memory: reads a raw 8-bit RGBA picture once,
 * then runs one libvips operation on it RUNS times, each time into memory, and prints the
 * median CPU time (user + system, the whole process, so vips' worker threads count) of one
 * run in seconds. Two runs before them warm vips up (its first runs cost several times the
 * later ones) and are not counted. The operation cache is off, so every run computes.
 *
 *   vips_in_memory PICTURE WIDTH HEIGHT gaussblur|resize RUNS
 *
 * gaussblur: sigma 10, min-ampl 0.01 (a 61-tap mask, as `vips gaussblur in out 10
 * --min-ampl 0.01`); resize: to 50 % with Lanczos 3 (as `vips resize in out 0.5 --kernel
 * lanczos3`). Built by side_by_side.py against Debian's libvips. */
#include <vips/vips.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>

static double cpu_seconds(void)
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec +
           usage.ru_stime.tv_usec * 1e-6;
}

static int compare(const void* a, const void* b)
{
    const double x = *(const double*) a, y = *(const double*) b;
    return (x > y) - (x < y);
}

int main(int argc, char** argv)
{
    if (argc != 6 || VIPS_INIT(argv[0])) {
        fprintf(stderr, "usage: %s PICTURE WIDTH HEIGHT gaussblur|resize RUNS\n", argv[0]);
        return 2;
    }
    const int width = atoi(argv[2]), height = atoi(argv[3]), runs = atoi(argv[5]);
    const size_t bytes = (size_t) width * height * 4;
    if (width <= 0 || height <= 0 || runs <= 0 || runs > 100) return 2;
    unsigned char* pixels = malloc(bytes);
    FILE* file = fopen(argv[1], "rb");
    if (!pixels || !file || fread(pixels, 1, bytes, file) != bytes) {
        fprintf(stderr, "cannot read %zu bytes from %s\n", bytes, argv[1]);
        return 1;
    }
    fclose(file);
    vips_cache_set_max(0);
    VipsImage* in = vips_image_new_from_memory(pixels, bytes, width, height, 4, VIPS_FORMAT_UCHAR);
    double times[100 + 2];
    for (int i = 0; i < runs + 2; ++i) {
        const double start = cpu_seconds();
        VipsImage* out = NULL;
        const int failed = strcmp(argv[4], "gaussblur") == 0
                               ? vips_gaussblur(in, &out, 10.0, "min_ampl", 0.01, NULL)
                               : vips_resize(in, &out, 0.5, "kernel", VIPS_KERNEL_LANCZOS3, NULL);
        size_t size = 0;
        void* result = failed ? NULL : vips_image_write_to_memory(out, &size);
        if (!result) vips_error_exit("%s failed", argv[4]);
        times[i] = cpu_seconds() - start;
        g_free(result);
        g_object_unref(out);
    }
    qsort(times + 2, (size_t) runs, sizeof times[0], compare);
    printf("%.6f\n", times[2 + runs / 2]);
    g_object_unref(in);
    free(pixels);
    return 0;
}
