#pragma once
// The option records of the image codecs: what a decode may keep and what an encode should
// write. The filter layer's import and export information derive from them, so a codec sees
// the settings of the call that reached it.
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace OndixIMG::ImportLib {

// String-table ids of the reasons the codecs and the filter manager give for a failure.
constexpr UINT IDS_FAILURE_TOO_LARGE = 23020;      // "%s" is the size, "width x height"
constexpr UINT IDS_FAILURE_EMPTY_FILE = 23021;
constexpr UINT IDS_FAILURE_UNKNOWN_FORMAT = 23022;
constexpr UINT IDS_FAILURE_DAMAGED = 23023;
constexpr UINT IDS_FAILURE_NOT_ENCODED = 23024;

// Why the last load or save through the filters failed on this thread, in the user's words;
// empty when no reason was noted. The filter manager clears it as a load or save of a file
// begins; the first reason noted after that, the most particular one, is kept.
void ClearFailure();
void NoteFailure(const std::string& reason);
const std::string& GetFailure();

// Largest picture a codec decodes: each side at most kMaxSide pixels and at most
// kMaxPixels pixels in all, so that a size read from a file cannot exhaust memory. A size
// refused notes itself as the reason.
constexpr std::int64_t kMaxSide = 1 << 17;
constexpr std::int64_t kMaxPixels = std::int64_t(1) << 28;
bool IsAcceptableSize(std::int64_t width, std::int64_t height);

struct ImportOptions {
    virtual ~ImportOptions() = default;
    ImportOptions() = default;
    ImportOptions(const ImportOptions&) = default;
    ImportOptions& operator=(const ImportOptions&) = default;

    // Keep an alpha channel that the file holds; without it, pixels are composited on white.
    bool keepAlpha = true;
    // Decode every frame of a multi-frame file, not only the first.
    bool allFrames = false;
};

struct ExportOptions {
    virtual ~ExportOptions() = default;
    ExportOptions() = default;
    ExportOptions(const ExportOptions&) = default;
    ExportOptions& operator=(const ExportOptions&) = default;

    // Bits per pixel of the output; -1 lets the codec follow the bitmap, alpha included.
    int bitsPerPixel = -1;
    // Quality (JPEG, 0 to 100) or compression level (PNG 0 to 9; TIFF 0 none, 1 LZW, 2 deflate).
    int compression = -1;
    bool interlaced = false;
    // Write transparency: alpha where the format holds it (GIF: pixels with alpha below half
    // become the transparent index).
    bool transparent = false;
    // Colour behind transparent pixels when the output cannot keep alpha (0x00BBGGRR).
    COLORREF canvasColour = 0xFFFFFF;
    // Composite onto the canvas colour even at a depth that keeps alpha (HD Photo).
    bool flatten = false;
    // Palette size of palette formats (2 to 256).
    int numColours = 256;
    // Write palette indices in a format that holds either them or colours (PNG).
    bool indexed = false;
    // How a palette format maps colours to its entries (Dither values), and which entries it
    // has (PaletteKind values).
    int dither = 0;
    int palette = 0;
    // Dots per inch; a vertical value of -1 means the same as the horizontal one.
    double xResolution = 96.0;
    double yResolution = -1.0;
    // Animation: times each frame shows, in seconds, and how often the animation plays
    // (0 for ever).
    std::vector<double> frameDelays;
    int loopCount = 0;
    // JPEG: colour detail stored at half the resolution in both directions (4:2:0), as
    // encoders do by default; off keeps it whole (4:4:4).
    bool chromaSubsampling = true;

    double GetYResolution() const { return yResolution < 0.0 ? xResolution : yResolution; }
    // Whether a bitmap's alpha is to be written: transparency asked for, the bitmap's own
    // depth, or a depth that holds alpha.
    bool KeepsAlpha() const { return transparent || bitsPerPixel < 0 || bitsPerPixel == 32 || bitsPerPixel == 64; }
    // Whether 16-bit samples are to be written as 8-bit ones: a depth of at most 32 bits asked for.
    bool NarrowsTo8Bits() const { return bitsPerPixel > 0 && bitsPerPixel <= 32; }
};

// Dither values of ExportOptions: each pixel takes its nearest entry, or the error of each
// pixel's choice is spread over the pixels right and below it (Floyd-Steinberg).
enum Dither : int { kDitherNone = 0, kDitherErrorDiffusion = 1 };

// Palette kinds of ExportOptions: entries chosen for the picture (its own colours when few
// enough, else median cut), the 216 colours of the web's 6 x 6 x 6 cube, or evenly spaced greys.
enum PaletteKind : int { kPaletteOptimised = 0, kPaletteWeb = 1, kPaletteGreyscale = 2 };

// Settings of ExportOptions beyond the pixel format and transparency that an encoder
// honours (ExportCaps::Options bits).
enum ExportOption : DWORD {
    kOptionInterlaced = 0x1,  // interlaced or progressive output
    kOptionDither = 0x2,      // dither of palette formats
    kOptionPaletteKind = 0x4, // palette kind of palette formats
};

// What an encoder can write.
struct ExportCaps {
    DWORD AllSupportedFormats = 0; // Kernel::SupportedFormat bits
    DWORD TransparentFormats = 0;  // formats it can write with transparency
    DWORD OpaqueFormats = 0;       // formats it can write without transparency
    DWORD Options = 0;             // ExportOption bits

    bool SupportsTransparent(DWORD format) const { return (TransparentFormats & format) != 0; }
    bool SupportsOpaque(DWORD format) const { return (OpaqueFormats & format) != 0; }
    bool SupportsOption(ExportOption option) const { return (Options & option) != 0; }
};

} // namespace OndixIMG::ImportLib

namespace OndixIMG::ImportLib {

// What a codec learns of a file without decoding its pixels.
struct ImageHeader {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int colourOrder = 1;
    // Frames the codec decodes.
    int frameCount = 0;
    // Frames the file stores when more than those decoded (an animated PNG, of which only the
    // first frame is read); 0 otherwise.
    int storedFrameCount = 0;
    int StoredFrames() const { return storedFrameCount > frameCount ? storedFrameCount : frameCount; }
    // Size of the animation's canvas; frames are decoded at this size.
    int canvasWidth = 0;
    int canvasHeight = 0;
    // Seconds each frame shows, one entry per frame of an animation.
    std::vector<double> frameDelays;
    // How often an animation plays: 0 for ever, 1 once (no loop record).
    int loopCount = 1;
    double xResolution = 0.0; // dots per inch; 0 when the file gives none
    double yResolution = 0.0;
    // Lossy formats (JPEG): the quality the file was written at as an encoder's quality
    // setting (1 to 100), estimated from its quantisation tables; 0 when unknown. And whether
    // its colour detail is stored at a lower resolution than its brightness.
    int quality = 0;
    bool chromaSubsampled = false;
};

} // namespace OndixIMG::ImportLib
