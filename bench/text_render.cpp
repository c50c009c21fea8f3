// A 3000-character paragraph of DejaVu Sans at 36 points and 300 pixels per inch, wrapped at
// 4000 pixels, drawn black at edge qualities 1 and 3 by each side, timed by CPU time (user +
// system, the pool's threads included) in paired rounds, each side once per round at each
// quality, in turn; prints each side's median, the median ratio with its range, and how much ink
// each side laid down (the sum of its coverage, in whole pixels) as the measure of how far the
// rasterised glyphs agree. Run through bench/compare_text.sh.
//
// Ours: a text layer from the text to its RGBA pixels: layout (line breaking) of the
// paragraph, each line shaped with HarfBuzz, each glyph's unhinted outline rasterised by
// FreeType's rasteriser at its pen position, and the layer's colour filled through the line's
// coverage into the layer (whose pixels start transparent white, as every layer's do). At
// quality 3 the lines are drawn three times the size and reduced (Catmull-Rom widened three
// times, in 14-bit fixed point, down the columns first) to the layer's size.
// The peer: the lines our layout broke (line breaking is a small part of the work), each shaped
// by HarfBuzz and each glyph loaded and rendered by FreeType, unhinted, at its pen position to
// 1/64 pixel, into a grey strip of the line; at quality 3 the font is three times the size and
// the strip is reduced with the same filter (in 14-bit fixed point); then the same colour is filled through the
// coverage into an RGBA picture of the same width, made of zeroed new memory as the layer is.
// Neither side keeps rasterised glyphs from one occurrence of a glyph to the next, nor anything
// from one render to the next but the opened font.
#include "platform/prosel/Commands.h"
#include "platform/raster/TargetClones.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/text/TypeLayer.h"
#include "src/document/text/TypeLayerLayout.h"
#include "src/document/text/TypeLayerRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
constexpr int kRounds = 9;
constexpr int kSuperSampling = CTypeLayerRenderer::kSuperSampling;
constexpr std::uint32_t kTextColour = 0; // black, as RGB in the low bytes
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

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Work> double CpuSecondsOf(Work&& work)
{
    const double start = CpuSeconds();
    work();
    return CpuSeconds() - start;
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

double Ink(const LockedBitmap* bitmap)
{
    const Kernel::PixelLayout layout = bitmap ? bitmap->GetLayout() : Kernel::PixelLayout{};
    if (!layout.HasAlpha() || layout.bitsPerChannel != 8) return 0;
    double ink = 0;
    for (int y = 0; y < bitmap->Height(); ++y) {
        const BYTE* pixel = bitmap->GetRow(y);
        for (int x = 0; x < bitmap->Width(); ++x, pixel += layout.channels) ink += pixel[layout.alphaIndex] / 255.0;
    }
    return ink;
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

// The reduction of our super-sampled edges: Catmull-Rom widened to the factor, its weights
// normalised, source indices clamped to the strip, in 14-bit fixed point.
struct ReduceTaps {
    // Output o (its centre at source 3o + 1.5) reads sources 3o - 4 to 3o + 6; the kernel is 0
    // two widened units away.
    static constexpr int kCount = 4 * kSuperSampling - 1;
    static constexpr int kOffset = kCount / 2 - 1;
    std::array<int, kCount> weight{};
    ReduceTaps()
    {
        double raw[kCount], total = 0;
        for (int k = 0; k < kCount; ++k) {
            const double d = std::fabs(double(k - kCount / 2) / kSuperSampling);
            raw[k] = d < 1 ? (1.5 * d - 2.5) * d * d + 1 : ((-0.5 * d + 2.5) * d - 4) * d + 2;
            total += raw[k];
        }
        for (int k = 0; k < kCount; ++k) weight[size_t(k)] = int(std::lround(raw[k] / total * (1 << 14)));
    }
};

// sums[x] += in[x] * weight, vectorised (this file is built with -O3).
ONDIX_TARGET_CLONES("avx2", "default")
void AddWeighted(const unsigned char* __restrict in, int* __restrict sums, int count, int weight)
{
    for (int x = 0; x < count; ++x) sums[x] += in[x] * weight;
}

unsigned char Clamped14(int sum) { return (unsigned char)std::clamp((sum + (1 << 13)) >> 14, 0, 255); }

// Reduces the output pixels of the area from a strip kSuperSampling times its size: down the
// columns first, then along the rows, each output's taps read from the row's pixels of its
// phase (pixel 3t + m of the row is phase m's t), so that both passes run along memory.
void ReduceStrip(const std::vector<unsigned char>& strip, int stripWidth, int stripHeight, const CRect& area,
                 std::vector<unsigned char>& out, int outWidth)
{
    static const ReduceTaps taps;
    constexpr int s = kSuperSampling, reach = (ReduceTaps::kCount + s - 1) / s;
    thread_local std::vector<int> column;
    thread_local std::vector<unsigned char> phases;
    const int from = std::max(0, s * area.left - ReduceTaps::kOffset), to = std::min(stripWidth, s * area.right + ReduceTaps::kCount);
    const int first = area.left - reach, span = area.Width() + 2 * reach; // the phases' t
    column.resize(size_t(stripWidth));
    phases.resize(size_t(s) * size_t(span));
    for (int y = area.top; y < area.bottom; ++y) {
        std::fill(column.begin() + from, column.begin() + to, 0);
        for (int k = 0; k < ReduceTaps::kCount; ++k) {
            if (taps.weight[size_t(k)] == 0) continue; // the kernel's zeros, one unit from the centre
            const int sy = std::clamp(s * y - ReduceTaps::kOffset + k, 0, stripHeight - 1);
            const unsigned char* in = strip.data() + size_t(sy) * size_t(stripWidth);
            AddWeighted(in + from, column.data() + from, to - from, taps.weight[size_t(k)]);
        }
        for (int m = 0; m < s; ++m)
            for (int t = 0; t < span; ++t)
                phases[size_t(m * span + t)] = Clamped14(column[size_t(std::clamp(s * (first + t) + m, from, to - 1))]);
        int* sums = column.data(); // the column sums are read; their start holds the row's sums now
        std::fill(sums, sums + area.Width(), 0);
        for (int k = 0; k < ReduceTaps::kCount; ++k) {
            if (taps.weight[size_t(k)] == 0) continue;
            // Output x reads pixel 3x - kOffset + k = 3(x + j - reach) + m.
            const int m = (k - ReduceTaps::kOffset + s * reach) % s, j = (k - ReduceTaps::kOffset + s * reach) / s;
            AddWeighted(phases.data() + m * span + j, sums, area.Width(), taps.weight[size_t(k)]);
        }
        unsigned char* target = out.data() + size_t(y) * size_t(outWidth) + area.left;
        for (int x = 0; x < area.Width(); ++x) target[x] = Clamped14(sums[x]);
    }
}

// FreeType and HarfBuzz at one scale of the font: unhinted outlines, as ours draws.
struct PeerFont {
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
    int scale = 1;
    explicit PeerFont(FT_Library library, int s) : scale(s)
    {
        if (!library || FT_New_Face(library, kFont, 0, &face)) return;
        FT_Set_Char_Size(face, 0, kPoints * 64, kResolution * s, kResolution * s);
        font = hb_ft_font_create_referenced(face);
        hb_ft_font_set_load_flags(font, FT_LOAD_NO_HINTING);
    }
    ~PeerFont() { if (font) hb_font_destroy(font); }
};

struct Picture {
    std::unique_ptr<std::uint32_t, decltype(&std::free)> pixels{nullptr, &std::free};
    int height = 0;
};

// Shapes each line with HarfBuzz and draws every glyph's FreeType coverage, at its pen position
// to 1/64 pixel, into a grey strip of the line at the font's scale (the strip kept from line to
// line, cleared where it was drawn); at scale 3 the strip is reduced as ours reduces. The text
// colour is then filled through the line's coverage into an RGBA picture of the column's width,
// lines one font height apart, over what is there: the same last step as ours.
Picture PeerRender(const PeerFont& peer, int lineHeight, int ascent, const std::vector<std::string>& lines)
{
    const int s = peer.scale;
    Picture picture;
    picture.height = lineHeight * int(lines.size() + 1);
    picture.pixels.reset(static_cast<std::uint32_t*>(std::calloc(size_t(kWidth) * size_t(picture.height), 4)));
    const int stripWidth = kWidth * s, stripHeight = lineHeight * s;
    std::vector<unsigned char> strip(size_t(stripWidth) * size_t(stripHeight));
    std::vector<unsigned char> reduced(s == 1 ? 0 : size_t(kWidth) * size_t(lineHeight));
    hb_buffer_t* buffer = hb_buffer_create();
    for (size_t n = 0; n < lines.size(); ++n) {
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf8(buffer, lines[n].data(), int(lines[n].size()), 0, -1);
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(peer.font, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
        FT_Pos pen = 0;
        CRect drawn(stripWidth, stripHeight, 0, 0);
        for (unsigned g = 0; g < count; ++g) {
            const FT_Pos x = pen + position[g].x_offset;
            FT_Vector phase{x & 63, 0};
            FT_Set_Transform(peer.face, nullptr, &phase);
            if (!FT_Load_Glyph(peer.face, info[g].codepoint, FT_LOAD_NO_HINTING | FT_LOAD_RENDER)) {
                const FT_Bitmap& glyph = peer.face->glyph->bitmap;
                const int left = int(x >> 6) + peer.face->glyph->bitmap_left;
                const int top = ascent * s - peer.face->glyph->bitmap_top;
                const CRect box = CRect(left, top, left + int(glyph.width), top + int(glyph.rows)) & CRect(0, 0, stripWidth, stripHeight);
                for (int y = box.top; y < box.bottom; ++y) {
                    const unsigned char* in = glyph.buffer + (y - top) * glyph.pitch - left;
                    unsigned char* out = strip.data() + size_t(y) * size_t(stripWidth);
                    for (int px = box.left; px < box.right; ++px) out[px] = std::max(out[px], in[px]);
                }
                if (!box.IsRectEmpty()) drawn = CRect(std::min(drawn.left, box.left), std::min(drawn.top, box.top),
                                                      std::max(drawn.right, box.right), std::max(drawn.bottom, box.bottom));
            }
            pen += position[g].x_advance;
        }
        if (drawn.IsRectEmpty()) continue;
        const std::vector<unsigned char>* coverage = &strip;
        CRect area = drawn;
        if (s != 1) { // the output pixels whose taps reach the drawn ones
            constexpr int reach = 2;
            area = CRect(std::max(0, drawn.left / s - reach), std::max(0, drawn.top / s - reach),
                         std::min(kWidth, drawn.right / s + reach), std::min(lineHeight, drawn.bottom / s + reach));
            ReduceStrip(strip, stripWidth, stripHeight, area, reduced, kWidth);
            coverage = &reduced;
        }
        const int lineTop = int(n) * lineHeight;
        for (int y = area.top; y < area.bottom; ++y) {
            const unsigned char* in = coverage->data() + size_t(y) * size_t(kWidth);
            std::uint32_t* out = picture.pixels.get() + size_t(lineTop + y) * kWidth;
            for (int x = area.left; x < area.right; ++x) {
                if (in[x] == 0) continue;
                const std::uint32_t alpha = out[x] >> 24;
                out[x] = kTextColour | (in[x] + alpha * (255u - in[x]) / 255u) << 24;
            }
        }
        for (int y = drawn.top; y < drawn.bottom; ++y)
            std::memset(strip.data() + size_t(y) * size_t(stripWidth) + drawn.left, 0, size_t(drawn.Width()));
    }
    hb_buffer_destroy(buffer);
    return picture;
}

double Ink(const Picture& picture)
{
    double ink = 0;
    for (size_t i = 0; i < size_t(kWidth) * size_t(picture.height); ++i) ink += (picture.pixels.get()[i] >> 24) / 255.0;
    return ink;
}
} // namespace

int main()
{
    const std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> library([] {
        FT_Library opened = nullptr;
        return FT_Init_FreeType(&opened) ? nullptr : opened;
    }(), &FT_Done_FreeType);
    const PeerFont normal(library.get(), 1), super(library.get(), kSuperSampling);
    if (!normal.font || !super.font) {
        std::fprintf(stderr, "cannot open %s\n", kFont);
        return 1;
    }
    const int lineHeight = int(normal.face->size->metrics.height >> 6), ascent = int(normal.face->size->metrics.ascender >> 6);
    const std::vector<std::string> lines = WrappedLines();
    const std::string text = Paragraph();
    CTavrinDoc document;
    document.SetSize({kWidth, 8000});
    document.SetResolution(kResolution);
    for (const int quality : {1, 3}) {
        const PeerFont& peer = quality == 3 ? super : normal;
        std::vector<double> ours, theirs, ratios;
        for (int round = 0; round < kRounds; ++round) {
            theirs.push_back(CpuSecondsOf([&] { PeerRender(peer, lineHeight, ascent, lines); }));
            ours.push_back(CpuSecondsOf([&] { RenderedLayer(document, text, quality); }));
            ratios.push_back(ours.back() / theirs.back());
        }
        const double oursInk = Ink(RenderedLayer(document, text, quality)->GetBitmap());
        const double peerInk = Ink(PeerRender(peer, lineHeight, ascent, lines));
        std::printf("quality %d: text layer %.3f s CPU, HarfBuzz + FreeType %.3f s CPU, ratio %.2f (%.2f to %.2f over %d rounds, goal 1)\n",
                    quality, Median(ours), Median(theirs), Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()), kRounds);
        std::printf("outputs: glyph coverage against FreeType: ink of %.0f pixels beside %.0f, %+.2f %%\n", oursInk, peerInk,
                    100 * (oursInk / peerInk - 1));
    }
    return 0;
}
