// A screen cast's frame as a stream buffer holds it, copied as the screen capture copies it:
// the first 13 bytes give the negotiated width and height (16 bits each), the chunk's offset
// and row stride (32 bits each, little-endian) and the pixel order (odd: red first); the rest
// is the buffer's memory. A frame copied has the negotiated size and is opaque.
#include "fuzz/FuzzSupport.h"
#include "platform/snapgrab/PipeWireFrame.h"

#include <cstring>

namespace {

template <typename T>
T Field(const std::uint8_t* data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kHeader = 13;
    if (size < kHeader) return 0;
    const Fuzz::CInputScope run(size);
    const VideoFrameLayout layout{QSize(Field<std::uint16_t>(data), Field<std::uint16_t>(data + 2)),
                                  Field<std::uint32_t>(data + 4), Field<std::int32_t>(data + 8), (data[12] & 1) != 0};
    const QImage frame = CopyVideoFrame(data + kHeader, qint64(size - kHeader), layout);
    if (frame.isNull()) return 0;
    Fuzz::Check(frame.size() == layout.size && frame.format() == QImage::Format_RGB32, "a frame of another size or form");
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (qAlpha(frame.pixel(x, y)) != 255) Fuzz::Check(false, "a frame pixel not opaque");
    return 0;
}
