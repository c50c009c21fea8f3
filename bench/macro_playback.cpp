// Our side of compare_macro.sh: ten commands (invert, flip, rotate 90, Gaussian blur, levels,
// hue/saturation, posterize, brightness/contrast, sharpen, image size 50 %) on a 4000 x 3000
// RGB picture, played as one macro or run one by one through their own sessions.
//
//   macro_playback make PICTURE.rgb          writes the picture (8-bit RGB noise, smoothed)
//   macro_playback play|direct PICTURE.rgb [--process]
//
// play and direct print the CPU seconds (user + system, the whole process) of the commands
// alone as "cpu_seconds="; with --process they print nothing, and the figure is the process's
// own, reading the picture included, as it is for the program run beside it.
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/LevelsParams.h"
#include "src/commands/edit/effect/EffectFilterCmd.h"
#include "src/commands/edit/macro/MacroCmds.h"
#include "src/commands/image/transform/FlipCmd.h"
#include "src/commands/image/transform/ImageSizeCmd.h"
#include "src/commands/image/transform/RotateCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/settings/PreferenceSettings.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/records/UndoRecordRegistration.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

bool MakePicture(const char* path)
{
    // Noise averaged over 4-pixel runs, so that the blur and sharpen see some structure.
    std::mt19937 random(23);
    std::vector<unsigned char> row(size_t(kWidth) * 3);
    std::ofstream file(path, std::ios::binary);
    for (int y = 0; y < kHeight; ++y) {
        for (size_t i = 0; i < row.size(); i += 12) {
            const unsigned char r = random(), g = random(), b = random();
            for (size_t j = i; j < i + 12 && j < row.size(); j += 3) row[j] = r, row[j + 1] = g, row[j + 2] = b;
        }
        file.write(reinterpret_cast<const char*>(row.data()), std::streamsize(row.size()));
    }
    return bool(file);
}

std::unique_ptr<CTavrinDoc> ReadDocument(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    auto document = std::make_unique<CTavrinDoc>();
    InstallCommandStack(*document, kUndoSteps.defaultValue);
    document->SetSize(CSize(kWidth, kHeight));
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(CSize(kWidth, kHeight), ColourMode::RGB, 8, false);
    std::vector<char> row(size_t(kWidth) * 3);
    LockedBitmap& bitmap = *layer->GetBitmap();
    const int step = bitmap.GetBytesPerPixel();
    for (int y = 0; y < kHeight && file.read(row.data(), std::streamsize(row.size())); ++y) {
        BYTE* out = bitmap.GetRow(y);
        for (int x = 0; x < kWidth; ++x) {
            out[x * step + 0] = BYTE(row[size_t(x) * 3 + 2]);
            out[x * step + 1] = BYTE(row[size_t(x) * 3 + 1]);
            out[x * step + 2] = BYTE(row[size_t(x) * 3 + 0]);
        }
    }
    CLayer* added = layer.get();
    document->AddLayer(std::move(layer), true);
    document->SetCurrentLayer(added);
    return document;
}

template <class Params>
CCmd* Effect(void (*set)(Params&))
{
    auto params = std::make_unique<Params>();
    set(*params);
    return new CEffectFilterCmd(std::move(params));
}

// The ten steps, as a recorded macro holds them: commands that ask nothing.
std::vector<Kernel::CPtr<CCmd>> TenSteps()
{
    std::vector<CCmd*> steps = {
        Effect<CInvertParams>([](CInvertParams&) {}),
        new CFlipCmd(1, 0),
        new CRotateCmd(27000, 0),
        Effect<CGaussianBlurParams>([](CGaussianBlurParams& p) { p.m_radius = 2; }),
        Effect<CLevelsParams>([](CLevelsParams& p) {
            p.SetInput1(0, 25);
            p.SetInput2(0, 230);
        }),
        Effect<CHSLParams>([](CHSLParams& p) {
            p.m_hue[0] = 10;
            p.m_saturation[0] = 20;
        }),
        Effect<CPosterizeParams>([](CPosterizeParams& p) { p.m_levels = 8; }),
        Effect<CBrightnessContrastParams>([](CBrightnessContrastParams& p) {
            p.m_brightness = 10;
            p.m_contrast = 10;
        }),
        Effect<CSharpenParams>([](CSharpenParams&) {}),
        new CImageSizeCmd(CSize(kHeight / 2, kWidth / 2), 72.0, 7),
    };
    std::vector<Kernel::CPtr<CCmd>> held;
    for (CCmd* step : steps) {
        step->SetInteractive(false);
        held.emplace_back(step);
    }
    return held;
}

void Run(CTavrinDoc& document, const Kernel::CPtr<CCmd>& command)
{
    command->SetDocument(&document);
    CmdSession session(&document);
    session.Execute(command);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "make") == 0) return MakePicture(argv[2]) ? 0 : 1;
    if (argc < 3 || (std::strcmp(argv[1], "play") != 0 && std::strcmp(argv[1], "direct") != 0)) {
        std::fprintf(stderr, "usage: macro_playback make|play|direct PICTURE.rgb [--process]\n");
        return 2;
    }
    RegisterUndoRecords(ProgramUndoRecords());
    const std::unique_ptr<CTavrinDoc> document = ReadDocument(argv[2]);
    const bool play = std::strcmp(argv[1], "play") == 0;
    const double start = ProcessCpuSeconds();
    if (play) {
        const MacroSteps macro{"Ten steps", TenSteps()};
        Run(*document, Kernel::CPtr<CCmd>(new CPlayMacroCmd(&macro, nullptr)));
    } else {
        for (const Kernel::CPtr<CCmd>& step : TenSteps()) Run(*document, step);
    }
    const double spent = ProcessCpuSeconds() - start;
    if (document->GetSize() != CSize(kHeight / 2, kWidth / 2)) {
        std::fprintf(stderr, "the steps did not all run\n");
        return 1;
    }
    if (argc < 4 || std::strcmp(argv[3], "--process") != 0) std::printf("cpu_seconds=%.4f\n", spent);
    return 0;
}
