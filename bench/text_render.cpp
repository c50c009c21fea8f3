// A 3000-character paragraph of DejaVu Sans at 36 points and 300 pixels per inch, wrapped at
// 4000 pixels, rendered by a text layer at edge qualities 1 and 3, side by side with
// ImageMagick's caption of the same text (its time for an empty caption of the same size
// taken off). Prints the best of several runs of each and the ratios. Run through
// bench/compare_text.sh, which installs ImageMagick.
#include "platform/prosel/Commands.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/text/TypeLayer.h"
#include "src/document/text/TypeLayerLayout.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace {
constexpr int kWidth = 4000;
constexpr int kPoints = 36;
constexpr int kResolution = 300;
constexpr int kChars = 3000;
constexpr int kRuns = 3;

std::string Paragraph()
{
    const std::string words = "The quick brown fox jumps over the lazy dog while five boxing wizards jump quickly. ";
    std::string text;
    while (text.size() < kChars) text += words;
    return text.substr(0, kChars);
}

double BestSeconds(const std::function<void()>& work)
{
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

double LayerSeconds(int quality)
{
    CTavrinDoc document;
    document.SetSize({kWidth, 8000});
    document.SetResolution(kResolution);
    auto layer = std::make_unique<CTypeLayer>();
    layer->SetDocument(&document);
    layer->InitProsel(document.GetTextRoot(), kPoints * kResolution * 32 / 72, 0);
    layer->GetColumn()->SetWidth(kWidth * 32);
    const std::string text = Paragraph();
    Prosel::CCmdInsertText(layer->GetLayout()->GetSelection(), std::u32string(text.begin(), text.end())).Do();
    layer->SetQuality(quality);
    layer->GetBitmap(); // shapes and composes once, outside the timing
    return BestSeconds([&] {
        layer->DiscardBitmap();
        layer->GetBitmap();
    });
}

double MagickSeconds(const std::string& file)
{
    const std::string command = "convert -size " + std::to_string(kWidth) + "x -density " + std::to_string(kResolution) +
                                " -font DejaVu-Sans -pointsize " + std::to_string(kPoints) + " caption:@" + file +
                                " gray:- > /dev/null";
    return BestSeconds([&] {
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "convert failed\n");
    });
}
} // namespace

int main()
{
    const std::string textFile = "/tmp/text_render_paragraph.txt", emptyFile = "/tmp/text_render_empty.txt";
    std::ofstream(textFile) << Paragraph();
    std::ofstream(emptyFile) << " ";
    const double magick = MagickSeconds(textFile) - MagickSeconds(emptyFile);
    const double sharp = LayerSeconds(1), super = LayerSeconds(3);
    std::printf("ImageMagick caption: %.3f s (less the empty caption)\n", magick);
    std::printf("text layer, quality 1: %.3f s, ratio %.2f (goal 2)\n", sharp, sharp / magick);
    std::printf("text layer, quality 3: %.3f s, ratio %.2f (goal 5)\n", super, super / magick);
    return 0;
}
