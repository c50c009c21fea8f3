/* The vips side of the raster comparisons, in memory: reads a raw 8-bit RGBA picture once,
 * then runs one libvips operation on it RUNS times, each time into memory, and prints the
 * median time of one run in seconds: CPU time (user + system, the whole process, so vips'
 * worker threads count) as "cpu_seconds=<s>", or wall time as "wall_seconds=<s>" when the
 * last argument is "wall". Two runs before them
 * warm vips up (its first runs cost several times the later ones) and are not counted. The
 * operation cache is off, so every run computes. vips takes its number of threads from
 * VIPS_CONCURRENCY.
 *
 *   vips_in_memory PICTURE WIDTH HEIGHT OPERATION RUNS [wall]
 *
 * When VIPS_IN_MEMORY_RESULT names a file, the last run's result is written there as it is.
 * With VIPS_IN_MEMORY_PREMULTIPLIED set, gaussblur and mapim run on the colour premultiplied by
 * alpha, and their result is divided by its alpha again and rounded to bytes, as ours blurs and
 * samples (the comparisons' outputs check that way, untimed).
 *
 * gaussblur: sigma 10, min-ampl 0.01 (a 61-tap mask, as `vips gaussblur in out 10
 * --min-ampl 0.01`); resize: to 50 % with Lanczos 3 (as `vips resize in out 0.5 --kernel
 * lanczos3`); sharpen: sigma 2 (vips sharpens the L of LAB); rank: an 11 x 11 window, index 60
 * (the median, as `vips rank in out 11 11 60`); mapim: a twirl of 180 degrees about the centre,
 * bilinear, edges copied, through a map built before the timed runs that turns as ours does; rot: a quarter turn clockwise (as `vips rot in out
 * d90`); blursharpen: gaussblur sigma 2 (min-ampl 0.01) then sharpen sigma 1, the last two panels
 * of the filter stack bench; copy: the picture as it is (as `vips copy in out`); composite: PICTURE names four pictures, joined by commas (a base, then a multiply,
 * a screen and an overlay layer), blended over the base in that order as one stack (as `vips
 * composite "base multiply screen overlay" out "14 15 16"`; vips blends premultiplied colours
 * and truncates), cast to 8 bits; pngsave: PNG into memory at compression 6 with every row filter tried (as `vips
 * pngsave in out.png --compression 6 --filter all`; vips' own default filter is none), which
 * also prints the PNG's size as "bytes=<n>". Built against Debian's libvips by
 * the scripts. */
#include <vips/vips.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>

static double cpu_seconds(void)
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec +
           usage.ru_stime.tv_usec * 1e-6;
}

static double wall_seconds(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

static int compare(const void* a, const void* b)
{
    const double x = *(const double*) a, y = *(const double*) b;
    return (x > y) - (x < y);
}

/* Where each output pixel of a 180-degree twirl about the centre reads from, two float bands, as
 * ours turns: the place (dx, dy) from the centre reads from (dx, dy) turned by -t, with
 * t = pi (1 - r / R) squared within R, half the smaller side, and 0 beyond. */
static VipsImage* twirl_map(int width, int height)
{
    const size_t bytes = (size_t) width * height * 2 * sizeof(float);
    float* map = malloc(bytes);
    if (!map) return NULL;
    const double cx = width / 2.0, cy = height / 2.0, reach = (width < height ? width : height) / 2.0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double dx = x - cx, dy = y - cy, fall = 1.0 - sqrt(dx * dx + dy * dy) / reach;
            const double turn = fall > 0 ? M_PI * fall * fall : 0.0;
            float* at = map + ((size_t) y * width + x) * 2;
            at[0] = (float) (cx + dx * cos(turn) + dy * sin(turn));
            at[1] = (float) (cy + dy * cos(turn) - dx * sin(turn));
        }
    VipsImage* image = vips_image_new_from_memory_copy(map, bytes, width, height, 2, VIPS_FORMAT_FLOAT);
    free(map);
    return image;
}

static VipsImage* layers[4];

static int run(const char* operation, VipsImage* in, VipsImage* map, VipsImage** out);

/* The operation on the colour premultiplied by alpha, its result back to straight bytes. */
static int run_premultiplied(const char* operation, VipsImage* in, VipsImage* map, VipsImage** out)
{
    VipsImage *premultiplied = NULL, *done = NULL, *straight = NULL, *rounded = NULL;
    int failed = vips_premultiply(in, &premultiplied, NULL);
    if (!failed && strcmp(operation, "mapim") == 0)
        failed = vips_mapim(premultiplied, &done, map, "extend", VIPS_EXTEND_COPY, "premultiplied", TRUE, NULL);
    else if (!failed)
        failed = run(operation, premultiplied, map, &done);
    if (!failed) failed = vips_unpremultiply(done, &straight, NULL);
    if (!failed) failed = vips_rint(straight, &rounded, NULL);
    if (!failed) failed = vips_cast_uchar(rounded, out, NULL);
    if (premultiplied) g_object_unref(premultiplied);
    if (done) g_object_unref(done);
    if (straight) g_object_unref(straight);
    if (rounded) g_object_unref(rounded);
    return failed;
}

static int run(const char* operation, VipsImage* in, VipsImage* map, VipsImage** out)
{
    if (strcmp(operation, "gaussblur") == 0) return vips_gaussblur(in, out, 10.0, "min_ampl", 0.01, NULL);
    if (strcmp(operation, "resize") == 0) return vips_resize(in, out, 0.5, "kernel", VIPS_KERNEL_LANCZOS3, NULL);
    if (strcmp(operation, "sharpen") == 0) return vips_sharpen(in, out, "sigma", 2.0, NULL);
    if (strcmp(operation, "rank") == 0) return vips_rank(in, out, 11, 11, 60, NULL);
    if (strcmp(operation, "mapim") == 0) return vips_mapim(in, out, map, "extend", VIPS_EXTEND_COPY, NULL);
    if (strcmp(operation, "blursharpen") == 0) {
        VipsImage* blurred = NULL;
        if (vips_gaussblur(in, &blurred, 2.0, "min_ampl", 0.01, NULL)) return -1;
        const int sharpened = vips_sharpen(blurred, out, "sigma", 1.0, NULL);
        g_object_unref(blurred);
        return sharpened;
    }
    if (strcmp(operation, "rot") == 0) return vips_rot(in, out, VIPS_ANGLE_D90, NULL);
    if (strcmp(operation, "copy") == 0) return vips_copy(in, out, NULL);
    if (strcmp(operation, "composite") == 0) {
        VipsImage* blended = NULL;
        int modes[3] = {VIPS_BLEND_MODE_MULTIPLY, VIPS_BLEND_MODE_SCREEN, VIPS_BLEND_MODE_OVERLAY};
        if (vips_composite(layers, &blended, 4, modes, NULL)) return -1;
        const int cast = vips_cast_uchar(blended, out, NULL);
        g_object_unref(blended);
        return cast;
    }
    return -1;
}

int main(int argc, char** argv)
{
    if ((argc != 6 && argc != 7) || VIPS_INIT(argv[0])) {
        fprintf(stderr, "usage: %s PICTURE WIDTH HEIGHT gaussblur|resize|sharpen|blursharpen|rank|mapim|rot|copy|composite|pngsave RUNS [wall]\n", argv[0]);
        return 2;
    }
    const int width = atoi(argv[2]), height = atoi(argv[3]), runs = atoi(argv[5]);
    if (width <= 0 || height <= 0 || width > 20000 || height > 20000 || runs <= 0 || runs > 100) return 2;
    double (*clock)(void) = argc == 7 && strcmp(argv[6], "wall") == 0 ? wall_seconds : cpu_seconds;
    const size_t bytes = (size_t) width * height * 4;
    const int composite = strcmp(argv[4], "composite") == 0;
    char* names = strdup(argv[1]);
    VipsImage* in = NULL;
    vips_cache_set_max(0);
    for (int i = 0; i < (composite ? 4 : 1); ++i) {
        const char* name = strtok(i ? NULL : names, ",");
        unsigned char* pixels = malloc(bytes);
        FILE* file = name ? fopen(name, "rb") : NULL;
        if (!pixels || !file || fread(pixels, 1, bytes, file) != bytes) {
            fprintf(stderr, "cannot read %zu bytes from %s\n", bytes, name ? name : argv[1]);
            return 1;
        }
        fclose(file);
        layers[i] = vips_image_new_from_memory(pixels, bytes, width, height, 4, VIPS_FORMAT_UCHAR);
        /* sharpen turns the picture into LAB and composite finds alpha, which needs sRGB. */
        if (composite || strcmp(argv[4], "sharpen") == 0 || strcmp(argv[4], "blursharpen") == 0) layers[i]->Type = VIPS_INTERPRETATION_sRGB;
    }
    in = layers[0];
    const char* keep = getenv("VIPS_IN_MEMORY_RESULT");
    int (*operate)(const char*, VipsImage*, VipsImage*, VipsImage**) =
        getenv("VIPS_IN_MEMORY_PREMULTIPLIED") ? run_premultiplied : run;
    VipsImage* map = strcmp(argv[4], "mapim") == 0 ? twirl_map(width, height) : NULL;
    double times[100 + 2];
    size_t pngBytes = 0;
    for (int i = 0; i < runs + 2; ++i) {
        const double start = clock();
        VipsImage* out = NULL;
        size_t size = 0;
        void* result = NULL;
        if (strcmp(argv[4], "pngsave") == 0) {
            if (vips_pngsave_buffer(in, &result, &size, "compression", 6, "filter", VIPS_FOREIGN_PNG_FILTER_ALL, NULL))
                result = NULL;
        } else if (!operate(argv[4], in, map, &out)) {
            result = vips_image_write_to_memory(out, &size);
        }
        if (!result) vips_error_exit("%s failed", argv[4]);
        times[i] = clock() - start;
        if (keep && i == runs + 1) {
            FILE* file = fopen(keep, "wb");
            if (!file || fwrite(result, 1, size, file) != size || fclose(file)) vips_error_exit("cannot write %s", keep);
        }
        g_free(result);
        if (out) g_object_unref(out);
        pngBytes = size;
    }
    qsort(times + 2, (size_t) runs, sizeof times[0], compare);
    printf("%s_seconds=%.6f\n", clock == cpu_seconds ? "cpu" : "wall", times[2 + runs / 2]);
    if (strcmp(argv[4], "pngsave") == 0) printf("bytes=%zu\n", pngBytes);
    if (map) g_object_unref(map);
    return 0;
}
