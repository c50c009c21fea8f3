// A 3000-character paragraph of DejaVu Sans at 36 points and 300 pixels per inch, wrapped at
// 4000 pixels, rendered by a text layer at edge qualities 1 and 3, side by side with
// ImageMagick's label of the same lines (its time for a one-character label taken off). Prints the best of several runs of each and the ratios. Run through
// bench/compare_text.sh, which installs ImageMagick.
#include "platform/prosel/Commands.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/text/TypeLayer.h"
#include "src/document/text/TypeLayerLayout.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// The text layer's lines, joined by ImageMagick's line-break escape.
std::string WrappedLines()
{
    CTavrinDoc document;
    document.SetResolution(kResolution);
    CTypeLayer layer;
    layer.SetDocument(&document);
    layer.InitProsel(document.GetTextRoot(), kPoints * kResolution * 32 / 72, 0);
    layer.GetColumn()->SetWidth(kWidth * 32);
    const std::string text = Paragraph();
    Prosel::CCmdInsertText(layer.GetLayout()->GetSelection(), std::u32string(text.begin(), text.end())).Do();
    layer.GetColumn()->Compose(true);
    std::string lines;
    for (const Prosel::CLinePart& line : layer.GetColumn()->GetLines())
        lines += (lines.empty() ? "" : "\\n") + text.substr(size_t(line.m_start), size_t(line.m_end - line.m_start));
    return lines;
}

// ImageMagick's usual security policy refuses to read text from a file and stops a label of
// this size at its width limit: the lines go on the command line, under a policy of wider
// limits that the benchmark writes for itself.
const char* MagickPolicyFolder()
{
    static const char* folder = [] {
        const char* path = "/tmp/text_render_magick";
        std::filesystem::create_directories(path);
        std::ofstream(std::string(path) + "/policy.xml")
            << "<policymap>\n"
               "  <policy domain=\"resource\" name=\"width\" value=\"1MP\"/>\n"
               "  <policy domain=\"resource\" name=\"height\" value=\"1MP\"/>\n"
               "  <policy domain=\"resource\" name=\"area\" value=\"1GP\"/>\n"
               "  <policy domain=\"resource\" name=\"memory\" value=\"2GiB\"/>\n"
               "</policymap>\n";
        return path;
    }();
    return folder;
}

// The text holds only letters, spaces and full stops.
double MagickSeconds(const std::string& text)
{
    const std::string command = std::string("MAGICK_CONFIGURE_PATH=") + MagickPolicyFolder() + " convert -density " +
                                std::to_string(kResolution) + " -font DejaVu-Sans -pointsize " + std::to_string(kPoints) +
                                " 'label:" + text + "' gray:- > /dev/null";
    return BestSeconds([&] {
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "convert failed\n");
    });
}
} // namespace

int main()
{
    const double magick = MagickSeconds(WrappedLines()) - MagickSeconds(".");
    const double sharp = LayerSeconds(1), super = LayerSeconds(3);
    std::printf("ImageMagick label: %.3f s (less a one-character label)\n", magick);
    std::printf("text layer, quality 1: %.3f s, ratio %.2f (goal 2)\n", sharp, sharp / magick);
    std::printf("text layer, quality 3: %.3f s, ratio %.2f (goal 5)\n", super, super / magick);
    return 0;
}
