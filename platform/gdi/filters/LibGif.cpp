/*
 * Decodes GIF images from memory with giflib. Each read begins with Measure, a walk over the
 * records that paints nothing but finds the canvas size, delays and loop count, and whether the
 * frames' data could fill them. Load and LoadFrames then open a second decoder, give it the
 * measured size and walk again, this time painting. All frames share one RGBA canvas: a frame is
 * painted over what is left there, StoreCanvas copies the result into a bitmap, and only then is
 * the frame's disposal applied.
 */
#include "platform/gdi/filters/LibGif.h"

#include "platform/gdi/filters/CodecPixels.h"
#include "platform/kernel/AllocationCap.h"

#include <algorithm>
#include <cstring>

#include <gif_lib.h>

namespace OndixIMG::LibGif {

namespace {

// The bytes are borrowed and must stay valid while the decoder lives. The position never exceeds
// the size, which keeps the subtraction in ReadInput from wrapping.
struct CMemoryInput {
    const BYTE* data;
    std::size_t size;
    std::size_t position = 0;
};

int ReadInput(GifFileType* gif, GifByteType* buffer, int count)
{
    auto* input = static_cast<CMemoryInput*>(gif->UserData);
    // Hands out what is left when giflib asks for more; the short count tells it that the data has
    // ended. A negative count is treated as 0.
    const std::size_t n = std::min<std::size_t>(std::size_t(std::max(count, 0)), input->size - input->position);
    std::memcpy(buffer, input->data + input->position, n);
    input->position += n;
    return int(n);
}

// Walks the records of a GIF in memory and, when asked, paints each frame onto an RGBA canvas.
class CGifDecoder {
public:
    CGifDecoder(const BYTE* data, std::size_t size) : m_input{data, size}
    {
        int error = 0;
        // giflib keeps the address of m_input and passes it back through UserData on each read, so
        // this object must stay where it is; copying is disabled for that reason too.
        if (IsGIF(data, size)) m_gif = DGifOpen(&m_input, ReadInput, &error);
    }
    ~CGifDecoder()
    {
        if (m_gif) DGifCloseFile(m_gif, nullptr);
    }
    CGifDecoder(const CGifDecoder&) = delete;
    CGifDecoder& operator=(const CGifDecoder&) = delete;

    // Has to be true before Walk is called, because Walk uses m_gif without testing it.
    bool IsOpen() const { return m_gif && ImportLib::IsAcceptableSize(m_gif->SWidth, m_gif->SHeight); }
    // The canvas: the logical screen as far as the frames reach into it (measured by a walk
    // without painting), so that a screen far larger than what the file paints costs nothing.
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Needed before a painting walk, which takes the size as given; only a walk without painting
    // measures it.
    void SetCanvasSize(int width, int height)
    {
        m_width = width;
        m_height = height;
    }
    int LoopCount() const { return m_loopCount; }
    // Whether every frame's data measured so far is long enough to fill its frame.
    bool IsFillable() const { return m_fillable; }
    const std::vector<BYTE>& Canvas() const { return m_canvas; }

    // Reads to the end; for every frame onFrame(index, delay in seconds) is called after the
    // frame has been painted (when painting). False on damaged data or when onFrame says stop.
    bool Walk(bool paint, const std::function<bool(int, double)>& onFrame)
    {
        if (paint) {
            // Measuring and painting need separate decoders: a walk moves the input forward and
            // nothing rewinds it.
            const std::size_t bytes = std::size_t(Width()) * Height() * 4;
            if (bytes == 0 || !Kernel::AllocationCap::Permits(bytes)) return false;
            // All bytes 0 means transparent black, so places no frame paints stay transparent.
            m_canvas.assign(bytes, 0);
        } else {
            m_width = m_height = 0;
        }
        // Holds the settings of a graphics control extension for the one frame that follows it; it
        // is reset after each frame so that a delay or transparent index does not carry over.
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        for (int frame = 0;;) {
            GifRecordType type;
            if (DGifGetRecordType(m_gif, &type) == GIF_ERROR) return false;
            // A file that ends properly but holds no frame counts as a failure.
            if (type == TERMINATE_RECORD_TYPE) return frame > 0;
            if (type == EXTENSION_RECORD_TYPE) {
                if (!ReadExtension(control)) return false;
            } else if (type == IMAGE_DESC_RECORD_TYPE) {
                if (DGifGetImageDesc(m_gif) == GIF_ERROR) return false;
                if (!(paint ? PaintFrame(control) : SkipFrame())) return false;
                // The delay is stored in hundredths of a second, so 10 becomes 0.1. The callback
                // comes before Dispose because it has to see the canvas with this frame still on
                // it.
                if (!onFrame(frame++, control.DelayTime / 100.0)) return false;
                if (paint) Dispose(control);
                control = GraphicsControlBlock{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
            }
        }
    }

private:
    bool ReadExtension(GraphicsControlBlock& control)
    {
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(m_gif, &code, &block) == GIF_ERROR) return false;
        bool netscape = false;
        // Each block starts with its length in byte 0, with the data after it. The loop must run
        // until giflib returns a null block, or the next record would be read from the middle of
        // this extension.
        for (bool first = true; block; first = false) {
            if (code == GRAPHICS_EXT_FUNC_CODE && first && DGifExtensionToGCB(block[0], block + 1, &control) == GIF_ERROR)
                return false;
            // The first block names the application, and a later one carries the loop count: after
            // the NETSCAPE2.0 name, a block of 3, 1, 5, 0 sets the count to 5.
            if (code == APPLICATION_EXT_FUNC_CODE && first)
                netscape = block[0] == 11 && std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0;
            else if (netscape && block[0] >= 3 && block[1] == 1)
                m_loopCount = block[2] | (block[3] << 8);
            if (DGifGetExtensionNext(m_gif, &block) == GIF_ERROR) return false;
        }
        return true;
    }

    // Reads past a frame's data, checking that it is long enough to fill the frame: every LZW
    // code takes at least the minimum code size plus one bit and stands for at most 4096
    // pixels. Widens the canvas to the part of the screen the frame reaches.
    bool SkipFrame()
    {
        constexpr std::uint64_t kMaxPixelsPerCode = 4096;
        const GifImageDesc& image = m_gif->Image;
        if (image.Width < 1 || image.Height < 1 || image.Left < 0 || image.Top < 0) return false;
        int codeSize = 0;
        GifByteType* block = nullptr;
        if (DGifGetCode(m_gif, &codeSize, &block) == GIF_ERROR) return false;
        std::uint64_t bytes = 0;
        // Adds up the lengths of the compressed blocks without decoding them, which keeps
        // measuring cheap however large the frame claims to be.
        while (block) {
            bytes += block[0];
            if (DGifGetCodeNext(m_gif, &block) == GIF_ERROR) return false;
        }
        // An upper bound, with one code added for the rounding: 100 bytes at code size 8 give 800
        // / 9 + 1 = 89 codes, at most 364544 pixels, so a frame of 1000 by 1000 cannot be filled.
        const std::uint64_t codes = bytes * 8 / std::uint64_t(std::max(codeSize, 1) + 1) + 1;
        // Only recorded here, and the walk goes on: GetInfo still describes such a file, while
        // Load and LoadFrames refuse it.
        if (std::uint64_t(image.Width) * std::uint64_t(image.Height) > codes * kMaxPixelsPerCode) m_fillable = false;
        // The canvas always starts at the screen's origin. On a screen of 1000 by 1000, a frame of
        // 200 by 100 at 10, 20 widens it to at least 210 by 120; a frame wholly outside adds
        // nothing.
        if (image.Left < m_gif->SWidth && image.Top < m_gif->SHeight) {
            m_width = std::max(m_width, std::min(m_gif->SWidth, image.Left + image.Width));
            m_height = std::max(m_height, std::min(m_gif->SHeight, image.Top + image.Height));
        }
        return true;
    }

    bool PaintFrame(const GraphicsControlBlock& control)
    {
        const GifImageDesc& image = m_gif->Image;
        if (image.Width < 1 || image.Height < 1 || !ImportLib::IsAcceptableSize(image.Width, image.Height)) return false;
        // A frame's own colour table takes precedence over the one shared by the file; with
        // neither, the indices have no colours and the frame fails.
        const ColorMapObject* map = image.ColorMap ? image.ColorMap : m_gif->SColorMap;
        if (!map) return false;
        // Must happen before the first line is painted, as Dispose puts this copy back; it is made
        // only for frames that ask for it.
        if (control.DisposalMode == DISPOSE_PREVIOUS) m_saved = m_canvas;
        std::vector<GifPixelType> line(std::size_t(image.Width));
        for (int row = 0; row < image.Height; ++row) {
            // Lines outside the canvas are read as well, because the compressed data can only be
            // decoded in sequence; PaintLine then drops them.
            if (DGifGetLine(m_gif, line.data(), image.Width) == GIF_ERROR) return false;
            const int y = image.Interlace ? InterlacedRow(row, image.Height) : row;
            PaintLine(line, image.Left, image.Top + y, map, control.TransparentColor);
        }
        return true;
    }

    void PaintLine(const std::vector<GifPixelType>& line, int left, int y, const ColorMapObject* map, int transparent)
    {
        if (y < 0 || y >= Height()) return;
        for (int i = 0; i < int(line.size()); ++i) {
            const int x = left + i;
            const int index = line[std::size_t(i)];
            // Skipped pixels keep what earlier frames left there, which is how a frame can update
            // just part of the picture. An index beyond the colour table is skipped too, so it
            // never reads past the table.
            if (x < 0 || x >= Width() || index == transparent || index >= map->ColorCount) continue;
            BYTE* p = &m_canvas[(std::size_t(y) * Width() + std::size_t(x)) * 4];
            const GifColorType& c = map->Colors[index];
            p[0] = c.Red;
            p[1] = c.Green;
            p[2] = c.Blue;
            p[3] = 0xFF;
        }
    }

    // Prepares the canvas for the next frame. It relies on m_gif->Image still describing the frame
    // just painted, so it has to run before the next image descriptor is read. Other disposal
    // modes leave the frame in place.
    void Dispose(const GraphicsControlBlock& control)
    {
        if (control.DisposalMode == DISPOSE_PREVIOUS && m_saved.size() == m_canvas.size()) {
            m_canvas.swap(m_saved);
        } else if (control.DisposalMode == DISPOSE_BACKGROUND) {
            // The frame's area becomes transparent and does not take the file's background colour.
            // It is clipped to the canvas first, and left < right keeps a frame beside the canvas
            // from giving a negative length.
            const GifImageDesc& image = m_gif->Image;
            const int top = std::max(0, image.Top), bottom = std::min(Height(), image.Top + image.Height);
            const int left = std::max(0, image.Left), right = std::min(Width(), image.Left + image.Width);
            for (int y = top; y < bottom && left < right; ++y)
                std::memset(&m_canvas[(std::size_t(y) * Width() + std::size_t(left)) * 4], 0, std::size_t(right - left) * 4);
        }
    }

    CMemoryInput m_input;
    GifFileType* m_gif = nullptr;
    // Stays 1 when the file has no loop extension.
    int m_loopCount = 1;
    int m_width = 0;
    int m_height = 0;
    bool m_fillable = true;
    std::vector<BYTE> m_canvas;
    std::vector<BYTE> m_saved;
};

// Stores the RGBA canvas into a bitmap, keeping alpha or compositing on white.
bool StoreCanvas(const CGifDecoder& decoder, Kernel::CBaseBitmap& target, const ImportLib::ImportOptions& options)
{
    const int width = decoder.Width();
    const SampleLayout layout{options.keepAlpha ? 4 : 3, 8};
    if (!CreateForSamples(target, width, decoder.Height(), layout)) return false;
    std::vector<BYTE> row(std::size_t(width) * 4);
    for (int y = 0; y < decoder.Height(); ++y) {
        // Works on a copy of the row, since flattening the canvas itself would lose the
        // transparency that later frames are painted over.
        std::memcpy(row.data(), &decoder.Canvas()[std::size_t(y) * width * 4], row.size());
        if (!options.keepAlpha) {
            FlattenOnColour(row.data(), width, 0xFFFFFF);
            // Closes the gaps left by alpha in place, from left to right, so no pixel is
            // overwritten before it is read. Source and destination can overlap (bytes 4 to 6 move
            // to 3 to 5), hence memmove.
            for (int x = 0; x < width; ++x) std::memmove(&row[std::size_t(x) * 3], &row[std::size_t(x) * 4], 3);
        }
        StoreSamples(target, y, row.data(), layout);
    }
    return true;
}

} // namespace

bool IsGIF(const BYTE* data, std::size_t size)
{
    return size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

namespace {
// The header of the file, and whether its frames' data can fill them.
bool Measure(const BYTE* data, std::size_t size, ImportLib::ImageHeader& header, bool& fillable)
{
    CGifDecoder decoder(data, size);
    if (!decoder.IsOpen()) return false;
    std::vector<double> delays;
    if (!decoder.Walk(false, [&](int, double delay) {
            delays.push_back(delay);
            // The size is below 1 when every frame lies outside the logical screen, and such a
            // file is refused.
            return true;
        }) || decoder.Width() < 1 || decoder.Height() < 1)
        return false;
    header.width = header.canvasWidth = decoder.Width();
    header.height = header.canvasHeight = decoder.Height();
    header.bitsPerPixel = 32;
    header.colourOrder = Kernel::ColourOrder::BGR;
    header.frameCount = int(delays.size());
    header.frameDelays = std::move(delays);
    header.loopCount = decoder.LoopCount();
    fillable = decoder.IsFillable();
    return true;
}
} // namespace

bool GetInfo(const BYTE* data, std::size_t size, ImportLib::ImageHeader& header)
{
    bool fillable = false;
    return Measure(data, size, header, fillable);
}

bool Load(const BYTE* data, std::size_t size, Kernel::CBaseBitmap& target, const ImportLib::ImportOptions& options)
{
    ImportLib::ImageHeader header;
    bool fillable = false;
    if (!Measure(data, size, header, fillable) || !fillable) return false;
    CGifDecoder decoder(data, size);
    if (!decoder.IsOpen()) return false;
    decoder.SetCanvasSize(header.canvasWidth, header.canvasHeight);
    bool stored = false;
    // Stop after the first frame: its canvas is the picture.
    decoder.Walk(true, [&](int, double) {
        stored = StoreCanvas(decoder, target, options);
        return false;
    });
    // Walk returns false here even on success because the callback stops it, so the outcome is
    // taken from StoreCanvas.
    return stored;
}

bool LoadFrames(const BYTE* data, std::size_t size, const std::function<Kernel::CBaseBitmap*(int)>& nextTarget,
                const ImportLib::ImportOptions& options)
{
    ImportLib::ImageHeader header;
    bool fillable = false;
    if (!Measure(data, size, header, fillable) || !fillable) return false;
    // Limits the pixels of all frames together, since each one becomes a bitmap of full canvas
    // size; the product is formed in 64 bits.
    if (std::int64_t(header.frameCount) * header.canvasWidth * header.canvasHeight > ImportLib::kMaxPixels) return false;
    CGifDecoder decoder(data, size);
    decoder.SetCanvasSize(header.canvasWidth, header.canvasHeight);
    return decoder.IsOpen() && decoder.Walk(true, [&](int frame, double) {
        // Asked for once per frame, in order. A null target ends the walk with false, and bitmaps
        // filled before a failure are left as they are.
        Kernel::CBaseBitmap* target = nextTarget(frame);
        return target && StoreCanvas(decoder, *target, options);
    });
}

} // namespace OndixIMG::LibGif
