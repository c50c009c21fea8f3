// Writing GIF files: each frame gets its own palette from the shared palette reduction.
#include "platform/gdi/filters/LibGif.h"

#include "platform/gdi/filters/PaletteQuantiser.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <gif_lib.h>

namespace OndixIMG::LibGif {

namespace {

// The picture's palette and indices as giflib takes them: a colour map of a power of two of
// entries, at least two.
struct CIndexedFrame {
    // Length is a power of two from 2 up, so it can exceed the colours the picture uses; the extra
    // entries are black padding that no index refers to.
    std::vector<GifColorType> colours;
    std::vector<GifPixelType> indices;
    int transparentIndex = NO_TRANSPARENT_COLOR;
};

// Turns the shared palette reduction's result into giflib's types. False means the reduction
// failed, and the frame is then unusable.
bool IndexFrame(const Kernel::CBaseBitmap& bitmap, const ImportLib::ExportOptions& options, CIndexedFrame& frame)
{
    Palette::CIndexedPicture picture;
    if (!Palette::IndexPicture(bitmap, options, picture)) return false;
    for (const Palette::Colour& colour : picture.colours) frame.colours.push_back(GifColorType{colour.red, colour.green, colour.blue});
    frame.indices = std::move(picture.indices);
    if (picture.transparentIndex >= 0) frame.transparentIndex = picture.transparentIndex;
    // giflib's colour maps must hold a power of two of entries and refuse a single one, so 5
    // colours are padded to 8 and one colour to 2.
    std::size_t mapSize = 2;
    while (mapSize < frame.colours.size()) mapSize *= 2;
    frame.colours.resize(mapSize, GifColorType{0, 0, 0});
    return true;
}

// giflib's write callback: appends to the vector handed to EGifOpen as user data. An exception
// must not unwind through giflib's C code, so running out of memory is returned as 0 bytes
// written, which giflib takes as a write error.
int WriteOutput(GifFileType* gif, const GifByteType* bytes, int count)
{
    auto* out = static_cast<std::vector<BYTE>*>(gif->UserData);
    try {
        out->insert(out->end(), bytes, bytes + count);
        return count;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// Owns the encoder handle; closing writes the trailer.
class CGifEncoder {
public:
    explicit CGifEncoder(std::vector<BYTE>& out)
    {
        int error = 0;
        m_gif = EGifOpen(&out, WriteOutput, &error);
    }
    // Reached with an open handle only when encoding stopped before Finish. Closing still writes
    // to the output vector, which must therefore outlive the encoder.
    ~CGifEncoder()
    {
        if (m_gif) EGifCloseFile(m_gif, nullptr);
    }
    CGifEncoder(const CGifEncoder&) = delete;
    CGifEncoder& operator=(const CGifEncoder&) = delete;

    bool Start(int width, int height, bool loop, int loopCount)
    {
        if (!m_gif) return false;
        // Selects GIF89a, which the extension blocks need; the version goes out with the screen
        // descriptor, so it is set first.
        EGifSetGifVersion(m_gif, true);
        if (EGifPutScreenDesc(m_gif, width, height, 8, 0, nullptr) == GIF_ERROR) return false;
        if (!loop) return true;
        // Sub-block number 1, then the loop count in 16 bits, low byte first: 300 becomes 0x2C,
        // 0x01.
        const GifByteType count[3] = {1, GifByteType(loopCount & 0xFF), GifByteType((loopCount >> 8) & 0xFF)};
        return EGifPutExtensionLeader(m_gif, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR
            && EGifPutExtensionBlock(m_gif, 11, "NETSCAPE2.0") != GIF_ERROR
            && EGifPutExtensionBlock(m_gif, 3, count) != GIF_ERROR && EGifPutExtensionTrailer(m_gif) != GIF_ERROR;
    }

    bool PutFrame(int width, int height, const CIndexedFrame& frame, double delay, bool interlaced)
    {
        GraphicsControlBlock control{};
        // A frame with transparent pixels is cleared after showing, or it would shine through the
        // holes of the next one.
        control.DisposalMode = frame.transparentIndex == NO_TRANSPARENT_COLOR ? DISPOSE_DO_NOT : DISPOSE_BACKGROUND;
        // GIF counts delays in hundredths of a second in 16 bits: 0.04 s becomes 4, and anything
        // longer than 655.35 s is cut to that.
        control.DelayTime = int(std::clamp(std::lround(delay * 100.0), 0L, 65535L));
        control.TransparentColor = frame.transparentIndex;
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(m_gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_ERROR) return false;

        ColorMapObject* map = GifMakeMapObject(int(frame.colours.size()), frame.colours.data());
        const bool described = map && EGifPutImageDesc(m_gif, 0, 0, width, height, interlaced, map) != GIF_ERROR;
        // giflib copies the map into the image descriptor, so this one is freed on success and
        // failure alike; null is accepted.
        GifFreeMapObject(map);
        if (!described) return false;
        std::vector<GifPixelType> line(static_cast<std::size_t>(width));
        for (int stored = 0; stored < height; ++stored) {
            // giflib writes lines in the order given, so an interlaced picture has to be handed
            // over in its stored order. The line is a copy because EGifPutLine may alter its
            // buffer.
            const int y = interlaced ? InterlacedRow(stored, height) : stored;
            std::copy_n(frame.indices.begin() + std::ptrdiff_t(y) * width, width, line.begin());
            if (EGifPutLine(m_gif, line.data(), width) == GIF_ERROR) return false;
        }
        return true;
    }

    bool Finish()
    {
        int error = 0;
        const bool ok = EGifCloseFile(m_gif, &error) == GIF_OK;
        // Cleared whatever the outcome, so that the destructor does not close the handle twice.
        m_gif = nullptr;
        return ok;
    }

private:
    GifFileType* m_gif = nullptr;
};

} // namespace

int InterlacedRow(int stored, int height)
{
    static const int start[] = {0, 4, 2, 1};
    static const int step[] = {8, 8, 4, 2};
    int before = 0;
    for (int pass = 0; pass < 4; ++pass) {
        const int rows = height > start[pass] ? (height - start[pass] + step[pass] - 1) / step[pass] : 0;
        if (stored < before + rows) return start[pass] + (stored - before) * step[pass];
        before += rows;
    }
    return height - 1;
}

bool SaveAnimation(std::vector<BYTE>& out, const std::vector<const Kernel::CBaseBitmap*>& frames,
                   const ImportLib::ExportOptions& options)
{
    if (frames.empty() || !frames[0]) return false;
    const int width = frames[0]->Width();
    const int height = frames[0]->Height();
    if (width < 1 || height < 1 || width > 65535 || height > 65535) return false;
    // Every frame is written at the origin with the first one's size, so all must match it.
    for (const Kernel::CBaseBitmap* frame : frames)
        if (!frame || !frame->HasPixels() || frame->Width() != width || frame->Height() != height) return false;

    std::vector<BYTE> file;
    CGifEncoder encoder(file);
    if (!encoder.Start(width, height, frames.size() > 1, options.loopCount)) return false;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        CIndexedFrame indexed;
        if (!IndexFrame(*frames[i], options, indexed)) return false;
        // Frames beyond the list repeat its last delay: with 2 delays, frames 2 and up use the
        // second.
        const double delay = options.frameDelays.empty() ? 0.0 : options.frameDelays[std::min(i, options.frameDelays.size() - 1)];
        if (!encoder.PutFrame(width, height, indexed, delay, options.interlaced)) return false;
    }
    if (!encoder.Finish()) return false;
    // Appended only after the trailer is written, so a failure leaves the caller's bytes
    // untouched.
    out.insert(out.end(), file.begin(), file.end());
    return true;
}

bool Save(std::vector<BYTE>& out, const Kernel::CBaseBitmap& bitmap, const ImportLib::ExportOptions& options)
{
    return SaveAnimation(out, {&bitmap}, options);
}

} // namespace OndixIMG::LibGif
