// A 3000-character paragraph of DejaVu Sans at 36 points and 300 pixels per inch, wrapped at
// 4000 pixels: laid out and rasterised by a text layer at edge qualities 1 and 3, from the
// text to the layer's pixels, side by side with the same lines shaped by HarfBuzz and each
// glyph rasterised by FreeType into one grey picture, in this process. Both are timed by CPU
// time (user + system); the peer is given the lines our layout broke (line breaking is a small
// part of the work) and writes no file. Prints the median of several runs of each and the
// ratios, and how much ink each side laid down (the sum of its coverage, in whole pixels) as
// the measure of how far the rasterised glyphs agree. Run through bench/compare_text.sh.
#include "platform/prosel/Commands.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/text/TypeLayer.h"
#include "src/document/text/TypeLayerLayout.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
constexpr int kWidth = 4000;
constexpr int kPoints = 36;
constexpr int kResolution = 300;
constexpr int kChars = 3000;
constexpr int kRuns = 5;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string Paragraph()
{
    const std::string words = "The quick brown fox jumps over the lazy dog while five boxing wizards jump quickly. ";
    std::string text;
    while (text.size() < kChars) text += words;
    return text.substr(0, kChars);
}

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double MedianSeconds(const std::function<void()>& work)
{
    std::vector<double> runs;
    for (int run = 0; run < kRuns; ++run) {
        const double start = CpuSeconds();
        work();
        runs.push_back(CpuSeconds() - start);
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// A text layer of the paragraph at the quality, its pixels rendered.
std::unique_ptr<CTypeLayer> RenderedLayer(CTavrinDoc& document, const std::string& text, int quality)
{
    auto layer = std::make_unique<CTypeLayer>();
    layer->SetDocument(&document);
    layer->InitProsel(document.GetTextRoot(), kPoints * kResolution * 32 / 72, 0);
    layer->GetColumn()->SetWidth(kWidth * 32);
    Prosel::CCmdInsertText(layer->GetLayout()->GetSelection(), std::u32string(text.begin(), text.end())).Do();
    layer->SetQuality(quality);
    layer->GetBitmap();
    return layer;
}

struct Measured {
    double seconds = 0;
    double ink = 0; // the sum of the coverage, in whole pixels
};

Measured LayerRender(int quality)
{
    CTavrinDoc document;
    document.SetSize({kWidth, 8000});
    document.SetResolution(kResolution);
    const std::string text = Paragraph();
    Measured measured;
    measured.seconds = MedianSeconds([&] { RenderedLayer(document, text, quality); });
    const auto layer = RenderedLayer(document, text, quality);
    const LockedBitmap* bitmap = layer->GetBitmap();
    const Kernel::PixelLayout layout = bitmap ? bitmap->GetLayout() : Kernel::PixelLayout{};
    if (!layout.HasAlpha() || layout.bitsPerChannel != 8) return measured;
    for (int y = 0; y < bitmap->Height(); ++y) {
        const BYTE* pixel = bitmap->GetRow(y);
        for (int x = 0; x < bitmap->Width(); ++x, pixel += layout.channels) measured.ink += pixel[layout.alphaIndex] / 255.0;
    }
    return measured;
}

// The lines the text layer breaks the paragraph into.
std::vector<std::string> WrappedLines()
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
    std::vector<std::string> lines;
    for (const Prosel::CLinePart& line : layer.GetColumn()->GetLines())
        lines.push_back(text.substr(size_t(line.m_start), size_t(line.m_end - line.m_start)));
    return lines;
}

// Shapes each line with HarfBuzz and draws every glyph's FreeType coverage into one grey
// picture the width of the column, lines one font height apart.
Measured FreeTypeRender(const std::vector<std::string>& lines)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, kFont, 0, &face)) return {-1, 0};
    FT_Set_Char_Size(face, 0, kPoints * 64, kResolution, kResolution);
    hb_font_t* font = hb_ft_font_create_referenced(face);
    const int lineHeight = int(face->size->metrics.height >> 6), ascent = int(face->size->metrics.ascender >> 6);
    const int height = lineHeight * int(lines.size() + 1);
    std::vector<unsigned char> picture(size_t(kWidth) * size_t(height));
    const double seconds = MedianSeconds([&] {
        std::fill(picture.begin(), picture.end(), 0);
        for (size_t n = 0; n < lines.size(); ++n) {
            hb_buffer_t* buffer = hb_buffer_create();
            hb_buffer_add_utf8(buffer, lines[n].data(), int(lines[n].size()), 0, -1);
            hb_buffer_guess_segment_properties(buffer);
            hb_shape(font, buffer, nullptr, 0);
            unsigned count = 0;
            const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
            const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
            int penX = 0;
            const int baseline = int(n) * lineHeight + ascent;
            for (unsigned g = 0; g < count; ++g) {
                if (!FT_Load_Glyph(face, info[g].codepoint, FT_LOAD_RENDER)) {
                    const FT_Bitmap& glyph = face->glyph->bitmap;
                    const int left = (penX + position[g].x_offset) / 64 + face->glyph->bitmap_left;
                    const int top = baseline - face->glyph->bitmap_top;
                    for (int y = 0; y < int(glyph.rows); ++y) {
                        if (top + y < 0 || top + y >= height) continue;
                        for (int x = 0; x < int(glyph.width); ++x) {
                            if (left + x < 0 || left + x >= kWidth) continue;
                            unsigned char& out = picture[size_t(top + y) * kWidth + size_t(left + x)];
                            out = std::max(out, glyph.buffer[y * glyph.pitch + x]);
                        }
                    }
                }
                penX += position[g].x_advance;
            }
            hb_buffer_destroy(buffer);
        }
    });
    hb_font_destroy(font);
    FT_Done_FreeType(library);
    double ink = 0;
    for (const unsigned char coverage : picture) ink += coverage / 255.0;
    return {seconds, ink};
}
} // namespace

int main()
{
    const Measured peer = FreeTypeRender(WrappedLines());
    if (peer.seconds < 0) {
        std::fprintf(stderr, "cannot open %s\n", kFont);
        return 1;
    }
    std::printf("HarfBuzz + FreeType, the same lines: %.3f s CPU\n", peer.seconds);
    for (const auto& [quality, goal] : {std::pair{1, 2}, std::pair{3, 5}}) {
        const Measured ours = LayerRender(quality);
        std::printf("text layer, quality %d: %.3f s CPU, ratio %.2f (goal %d)\n", quality, ours.seconds,
                    ours.seconds / peer.seconds, goal);
        std::printf("outputs: glyph coverage against FreeType: ink of %.0f pixels beside %.0f, %+.2f %%\n", ours.ink,
                    peer.ink, 100 * (ours.ink / peer.ink - 1));
    }
    return 0;
}
