#include "platform/gdi/filters/LibRAW.h"

#include "platform/gdi/filters/CodecPixels.h"
#include "platform/gdi/filters/LibJPEG.h"
#include "platform/kernel/MemoryBaseBitmap.h"
#include "platform/kernel/MovePages.h"

#include <libraw/libraw.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <cstring>
#include <vector>

namespace OndixIMG {

namespace {

// LibRaw's flips by rotation (EXIF orientation - 1): bit 0 mirrors left to right, bit 1 top
// to bottom, bit 2 swaps the sides (3 half turn, 5 quarter turn anticlockwise, 6 clockwise).
constexpr int kFlipOfRotation[8] = {0, 1, 3, 2, 4, 6, 7, 5};
// No compression LibRaw reads packs more sensor samples into a byte than deflate does (about
// 1032 to 1): a file whose sensor holds more pixels than that for its size is damaged, and
// developing it would allocate the claimed size long before its data runs out.
constexpr std::uint64_t kMostPixelsPerByte = 1032;

int RotationOfFlip(int flip)
{
    for (int rotation = 0; rotation < 8; ++rotation)
        if (kFlipOfRotation[rotation] == flip) return rotation;
    return 0;
}

struct ProcessedImage {
    libraw_processed_image_t* image = nullptr;
    ~ProcessedImage() { LibRaw::dcraw_clear_mem(image); }
};

int OnProgress(void* data, LibRaw_progress stage, int, int)
{
    const auto* progress = static_cast<const IRAW::Progress*>(data);
    // Stages are single bits in processing order; 20 of them make a development.
    const int percent = stage == LIBRAW_PROGRESS_START ? 0 : std::min(100, (std::countr_zero(unsigned(stage)) + 1) * 5);
    return (*progress)(percent) ? 0 : 1;
}

// Copies a processed image of 3 colours into target as samples.
bool StoreProcessed(const libraw_processed_image_t& image, Kernel::CBaseBitmap& target)
{
    if (image.type != LIBRAW_IMAGE_BITMAP || image.colors != 3 || (image.bits != 8 && image.bits != 16)) return false;
    const SampleLayout layout{3, image.bits};
    const std::size_t rowBytes = layout.RowBytes(image.width);
    if (std::size_t(image.data_size) < rowBytes * image.height) return false;
    if (!CreateForSamples(target, image.width, image.height, layout)) return false;
    for (int y = 0; y < image.height; ++y) StoreSamples(target, y, image.data + rowBytes * std::size_t(y), layout);
    return true;
}

// Writes the developed rows (16-bit, blue first) inside LibRaw's own picture, which holds four
// samples a pixel and so has room for three, at the offset within a page that the target's rows
// have, and moves those pages into the target: its memory is neither zeroed by the system nor
// written twice. For an upright development at full size into a memory bitmap whose rows follow
// each other without padding; false, with nothing done, for any other.
bool MoveDevelopedRows(LibRaw& lib, Kernel::CBaseBitmap& target)
{
    const libraw_image_sizes_t& sizes = lib.imgdata.sizes;
    const int width = target.Width(), height = target.Height();
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    const std::size_t rowBytes = std::size_t(width) * 6;
    if (!dynamic_cast<Kernel::CMemoryBaseBitmap*>(&target) || !lib.imgdata.image || sizes.flip != 0 ||
        lib.imgdata.params.output_bps != 16 || lib.imgdata.idata.colors != 3 || sizes.iwidth != width ||
        sizes.iheight != height || target.GetRowIncrement() != std::ptrdiff_t(rowBytes) || rowBytes > INT_MAX)
        return false;
    BYTE* rows = target.GetRow(0);
    auto* picture = reinterpret_cast<BYTE*>(lib.imgdata.image);
    const std::size_t lead = Kernel::SharedPageOffsetShift(rows, picture);
    if (lead % 2 || lead + pixels * 6 > pixels * 8) return false;
    // LibRaw goes through the pixels in order, reading each one's samples (8 bytes from 8 p) as
    // it writes its three developed ones (6 bytes from lead + 6 p); a write reaches samples not
    // yet read only within the first lead / 2 + 3 pixels. Those pixels' samples are kept, and
    // their developed samples written again from them afterwards.
    const std::size_t kept = std::min(pixels, lead / 2 + 3);
    const std::uint16_t* samples = lib.imgdata.image[0];
    const std::vector<std::uint16_t> first(samples, samples + kept * 4);
    if (lib.copy_mem_image(picture + lead, int(rowBytes), 1) != LIBRAW_SUCCESS) return false;
    auto* developed = reinterpret_cast<std::uint16_t*>(picture + lead);
    const std::uint16_t* curve = lib.imgdata.color.curve;
    for (std::size_t p = 0; p < kept; ++p)
        for (int c = 0; c < 3; ++c) developed[p * 3 + std::size_t(c)] = curve[first[p * 4 + std::size_t(2 - c)]];
    Kernel::MoveBytes(rows, picture + lead, pixels * 6);
    return true;
}

// LibRaw's settings for a development with the options.
void ApplyOptions(libraw_output_params_t& params, const DCRAWOptions& options)
{
    params.output_bps = options.bitsPerChannel == 8 ? 8 : 16;
    params.use_camera_wb = options.whiteBalance == DCRAW::WhiteBalance::Camera;
    params.use_auto_wb = options.whiteBalance == DCRAW::WhiteBalance::Auto;
    params.output_color = std::clamp(int(options.colourSpace), int(DCRAW::ColourSpace::Raw), int(DCRAW::ColourSpace::XYZ));
    params.half_size = options.halfSize;
    params.highlight = std::clamp(options.highlightMode, int(DCRAW::kClip), int(DCRAW::kRebuildMost));
}

// LibRaw's settings for a development as the raw panels asked, through the reader's getters:
// the colour-space index is LibRaw's output colour (raw, sRGB, Adobe RGB, wide gamut, ProPhoto);
// white balance 0 is automatic, 1 the camera's, 2 daylight; exposure is in stops; the black
// point raises the black level by tenths of a percent of the range; highlight mode 0 clips,
// 1 leaves them unclipped, 2 rebuilds them as strongly as the strength (1-7) says; noise
// reduction is the wavelet threshold in tens; the aberration corrections scale red and blue
// by hundredths of a percent.
void ApplySettings(LibRaw& lib, const IRAW& raw)
{
    libraw_output_params_t& params = lib.imgdata.params;
    params.output_bps = raw.GetOutputBits() == 8 ? 8 : 16;
    params.output_color = std::clamp(raw.GetOutputColourSpace(), int(DCRAW::ColourSpace::Raw), int(DCRAW::ColourSpace::ProPhoto));
    params.use_auto_wb = raw.GetWhiteBalance() == 0;
    params.use_camera_wb = raw.GetWhiteBalance() == 1;
    // Exposure scales the output's white point, after LibRaw's own brightening, so that
    // each stop doubles or halves the linear values whatever the picture holds.
    params.bright = float(std::exp2(std::clamp(raw.GetExposure(), -2.0, 2.0)));
    const int black = int(lib.imgdata.color.black);
    const int range = int(lib.imgdata.color.maximum) - black;
    const int point = std::clamp(raw.GetBlackPoint(), 0, 100);
    params.user_black = point > 0 && range > 0 ? black + range * point / 1000 : -1;
    switch (raw.GetHighlightMode()) {
    case 1: params.highlight = DCRAW::kUnclip; break;
    case 2: params.highlight = std::clamp(DCRAW::kBlend + raw.GetHighlightStrength(), int(DCRAW::kRebuildLeast), int(DCRAW::kRebuildMost)); break;
    default: params.highlight = DCRAW::kClip; break;
    }
    params.threshold = float(std::clamp(raw.GetNoiseReduction(), 0, 100) * 10);
    params.aber[0] = 1.0 + std::clamp(raw.GetRedCyan(), -100, 100) * 1e-4;
    params.aber[2] = 1.0 + std::clamp(raw.GetBlueYellow(), -100, 100) * 1e-4;
}

// Widens a row of grey or blue-green-red pixels, as LibRaw wrote them at its start, in place
// into blue, green, red and opaque alpha; from the end, so that no pixel is overwritten
// before it is read.
template <typename Sample>
void SpreadToFourSamples(Sample* row, int width, int colours)
{
    constexpr Sample kOpaque = std::numeric_limits<Sample>::max();
    for (int x = width - 1; x >= 0; --x) {
        const Sample* from = row + std::size_t(x) * colours;
        const Sample b = from[0], g = colours == 3 ? from[1] : b, r = colours == 3 ? from[2] : b;
        Sample* to = row + std::size_t(x) * 4;
        to[0] = b;
        to[1] = g;
        to[2] = r;
        to[3] = kOpaque;
    }
}

} // namespace

IRAW::IRAW() : m_raw(std::make_unique<LibRaw>(LIBRAW_OPIONS_NO_DATAERR_CALLBACK)) {}

IRAW::~IRAW() = default;

std::unique_ptr<IRAW> OpenRAW(const BYTE* data, std::size_t size)
{
    if (!data || size == 0) return nullptr;
    std::unique_ptr<IRAW> raw(new IRAW);
    LibRaw& lib = *raw->m_raw;
    if (lib.open_buffer(const_cast<BYTE*>(data), size) != LIBRAW_SUCCESS || !lib.imgdata.idata.raw_count) return nullptr;
    const libraw_image_sizes_t& sizes = lib.imgdata.sizes;
    if (sizes.raw_width < 1 || sizes.raw_height < 1 || sizes.width < 1 || sizes.height < 1 ||
        !ImportLib::IsAcceptableSize(sizes.raw_width, sizes.raw_height) || !ImportLib::IsAcceptableSize(sizes.width, sizes.height) ||
        std::uint64_t(sizes.raw_width) * sizes.raw_height > kMostPixelsPerByte * size)
        return nullptr;
    ImportLib::ImageHeader& header = raw->m_header;
    raw->m_rotation = RotationOfFlip(sizes.flip);
    raw->TurnHeader();
    header.bitsPerPixel = 48;
    header.colourOrder = Kernel::ColourOrder::BGR;
    header.frameCount = 1;
    return raw;
}

void IRAW::SetRotation(int rotation)
{
    if (rotation < 0 || rotation > 7) return;
    m_rotation = rotation;
    m_raw->imgdata.params.user_flip = kFlipOfRotation[rotation];
    TurnHeader();
}

void IRAW::TurnHeader()
{
    const libraw_image_sizes_t& sizes = m_raw->imgdata.sizes;
    const bool sideways = m_rotation >= 4;
    m_header.width = m_header.canvasWidth = sideways ? sizes.height : sizes.width;
    m_header.height = m_header.canvasHeight = sideways ? sizes.width : sizes.height;
}

bool IRAW::GetPreview(Kernel::CBaseBitmap& target)
{
    if (m_raw->unpack_thumb() != LIBRAW_SUCCESS) return false;
    int error = 0;
    ProcessedImage thumb{m_raw->dcraw_make_mem_thumb(&error)};
    if (!thumb.image) return false;
    if (thumb.image->type == LIBRAW_IMAGE_JPEG)
        return LibJPEG::Load(thumb.image->data, thumb.image->data_size, target, {});
    if (!ImportLib::IsAcceptableSize(thumb.image->width, thumb.image->height)) return false;
    return StoreProcessed(*thumb.image, target);
}

bool IRAW::Process(const DCRAWOptions* options, const Progress& progress, bool* stopped)
{
    if (stopped) *stopped = false;
    if (options)
        ApplyOptions(m_raw->imgdata.params, *options);
    else
        ApplySettings(*m_raw, *this);
    if (progress) m_raw->set_progress_handler(&OnProgress, const_cast<Progress*>(&progress));
    // The raw data is unpacked once; each development processes it again.
    const bool unpack = !(m_raw->imgdata.progress_flags & LIBRAW_PROGRESS_LOAD_RAW);
    const int unpacked = unpack ? m_raw->unpack() : LIBRAW_SUCCESS;
    const int processed = unpacked == LIBRAW_SUCCESS ? m_raw->dcraw_process() : unpacked;
    m_raw->set_progress_handler(nullptr, nullptr);
    if (processed == LIBRAW_SUCCESS) return true;
    if (stopped) *stopped = processed == LIBRAW_CANCELLED_BY_CALLBACK;
    return false;
}

bool IRAW::Develop(Kernel::CBaseBitmap& target, const Progress& progress, bool* stopped)
{
    if (!Process(nullptr, progress, stopped)) return false;
    // LibRaw writes its rows, blue first, inside its own picture for the target to take
    // (MoveDevelopedRows) or straight into the target when they follow each other a stride
    // apart; otherwise through a picture of its own making.
    int width = 0, height = 0, colours = 0, bits = 0;
    m_raw->get_mem_image_format(&width, &height, &colours, &bits);
    const SampleLayout layout{3, bits};
    if (colours == 3 && (bits == 8 || bits == 16) && CreateForSamples(target, width, height, layout)) {
        const std::ptrdiff_t stride = target.GetRowIncrement();
        if ((height < 2 || target.GetRow(1) == target.GetRow(0) + stride) && stride == int(stride))
            return MoveDevelopedRows(*m_raw, target) || m_raw->copy_mem_image(target.GetRow(0), int(stride), 1) == LIBRAW_SUCCESS;
    }
    int error = 0;
    ProcessedImage image{m_raw->dcraw_make_mem_image(&error)};
    return image.image && StoreProcessed(*image.image, target);
}

bool IRAW::DevelopInto(Kernel::CBaseBitmap& target, const DCRAWOptions& options, const Progress& progress, bool* stopped)
{
    if (stopped) *stopped = false;
    const Kernel::PixelLayout layout = target.GetLayout();
    if (target.GetColourOrder() != Kernel::ColourOrder::BGR || layout.channels != 4 || !target.HasPixels()) return false;
    // LibRaw writes the rows itself, each a stride below the one before.
    const std::ptrdiff_t stride = target.GetRowIncrement();
    if (target.Height() > 1 && target.GetRow(1) != target.GetRow(0) + stride) return false;
    DCRAWOptions asked = options;
    asked.bitsPerChannel = layout.bitsPerChannel;
    if (!Process(&asked, progress, stopped)) return false;
    int width = 0, height = 0, colours = 0, bits = 0;
    m_raw->get_mem_image_format(&width, &height, &colours, &bits);
    if (width != target.Width() || height != target.Height() || bits != layout.bitsPerChannel || (colours != 1 && colours != 3))
        return false;
    if (m_raw->copy_mem_image(target.GetRow(0), int(stride), 1) != LIBRAW_SUCCESS) return false;
    for (int y = 0; y < height; ++y) {
        if (bits == 8)
            SpreadToFourSamples(target.GetRow(y), width, colours);
        else
            SpreadToFourSamples(reinterpret_cast<std::uint16_t*>(target.GetRow(y)), width, colours);
    }
    return true;
}

namespace LibRAW {

bool GetInfo(const BYTE* data, std::size_t size, ImportLib::ImageHeader& header)
{
    const std::unique_ptr<IRAW> raw = OpenRAW(data, size);
    if (!raw) return false;
    header = raw->GetHeader();
    return true;
}

bool IsDNG(const BYTE* data, std::size_t size)
{
    if (!data || size == 0) return false;
    LibRaw raw(LIBRAW_OPIONS_NO_DATAERR_CALLBACK);
    raw.open_buffer(const_cast<BYTE*>(data), size);
    return raw.imgdata.idata.dng_version != 0;
}

bool DevelopedSize(const BYTE* data, std::size_t size, const DCRAWOptions& options, int& width, int& height)
{
    const std::unique_ptr<IRAW> raw = OpenRAW(data, size);
    if (!raw) return false;
    // LibRaw's own answer, which leaves the opened file fit for questions only.
    LibRaw& lib = *raw->m_raw;
    ApplyOptions(lib.imgdata.params, options);
    if (lib.adjust_sizes_info_only() != LIBRAW_SUCCESS) return false;
    width = lib.imgdata.sizes.iwidth;
    height = lib.imgdata.sizes.iheight;
    return width > 0 && height > 0;
}

bool Load(const BYTE* data, std::size_t size, Kernel::CBaseBitmap& target, const IRAW::Progress& progress, bool* stopped)
{
    if (stopped) *stopped = false;
    const std::unique_ptr<IRAW> raw = OpenRAW(data, size);
    return raw && raw->Develop(target, progress, stopped);
}

} // namespace LibRAW

bool TurnUpright(Kernel::CBaseBitmap& bitmap, int rotation)
{
    if (rotation <= 0 || rotation > 7 || !bitmap.HasPixels() || bitmap.GetBitsPerPixel() % 8) return rotation == 0;
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    const int pixelBytes = bitmap.GetBytesPerPixel();
    std::vector<BYTE> source(std::size_t(width) * height * pixelBytes);
    for (int y = 0; y < height; ++y)
        std::memcpy(&source[std::size_t(y) * width * pixelBytes], bitmap.GetRow(y), std::size_t(width) * pixelBytes);
    // Orientations 5 to 8 (rotations 4 to 7) swap the sides.
    const bool swap = rotation >= 4;
    const int outWidth = swap ? height : width;
    const int outHeight = swap ? width : height;
    if (swap && !bitmap.Create(outWidth, outHeight, bitmap.GetBitsPerPixel(), bitmap.GetColourOrder(), bitmap.GetBitmapOrigin()))
        return false;
    for (int y = 0; y < outHeight; ++y) {
        BYTE* row = bitmap.GetRow(y);
        for (int x = 0; x < outWidth; ++x) {
            int sx = x, sy = y;
            switch (rotation) {
            case 1: sx = width - 1 - x; break;                       // mirrored
            case 2: sx = width - 1 - x; sy = height - 1 - y; break;  // half turn
            case 3: sy = height - 1 - y; break;                      // mirrored upside down
            case 4: sx = y; sy = x; break;                           // transposed
            case 5: sx = y; sy = height - 1 - x; break;              // quarter turn clockwise
            case 6: sx = width - 1 - y; sy = height - 1 - x; break;  // transverse
            case 7: sx = width - 1 - y; sy = x; break;               // quarter turn anticlockwise
            }
            std::memcpy(row + std::size_t(x) * pixelBytes, &source[(std::size_t(sy) * width + sx) * pixelBytes], pixelBytes);
        }
    }
    return true;
}

} // namespace OndixIMG
