/*
 * Drives a plug-in through one filter run, calling its entry point with one selector after another
 * and moving pixels between the image and the buffers the plug-in sees. The record is the shared
 * state: the plug-in leaves there the rectangles, planes and rates it wants next, and small
 * snapshots of them steer the copying. Output goes into a working copy while later input still
 * needs the original, and the finish step merges that copy into the image. Buffers are allocated
 * before prepare and released after the result is taken.
 */
#include "src/filters/plugins/host/PluginFilterRun.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>

namespace {

// The advance-state callback has no context argument, so it finds its run through this pointer,
// which RunFilter sets before sending any selector.
PluginFilterRun* g_running = nullptr;

int16_t AdvanceStateCallback() { return g_running ? g_running->AdvanceState() : std::int16_t(kPluginParameterError); }

constexpr std::int32_t kMaxSpace = 83643196;
constexpr std::int32_t kTileSize = 256;
constexpr std::int32_t kResolution96 = 96 << 16;
// Image byte of each plane: red, green, blue, alpha.
constexpr std::size_t kPlaneByte[4] = {2, 1, 0, 3};

// Only the all-zero rectangle counts as empty, as that is how a plug-in says it is done. The
// rectangle 5, 5, 5, 5 has no area but keeps the continue loop going.
bool IsEmpty(const PluginRect& r) { return r.top == 0 && r.left == 0 && r.bottom == 0 && r.right == 0; }

std::int64_t Area(const PluginRect& r)
{
    const std::int64_t rows = std::max(0, r.bottom - r.top), columns = std::max(0, r.right - r.left);
    return rows * columns;
}

// Turns a 16.16 fixed-point rate into a whole step, rounding to the nearest: 0x18000 (1.5) plus
// 0x8000 is 0x20000, so 2. A zero rate becomes 1, as the step is used as a divisor.
std::int32_t RoundedRate(std::int32_t rate) { return std::max(1, std::int32_t((std::int64_t(rate) + 0x8000) >> 16)); }

// The rounded quotient of a sum of colours by A x 255, halves away from zero, within 0..255.
std::uint8_t MixedColour(std::int64_t sum, std::int64_t a)
{
    const std::int64_t divisor = a * 255;
    // The clamp is needed because the alpha passed in was rounded down. Weights adding up to 509
    // give alpha 1, and a colour of 255 then yields 509 x 255 / 255 = 509.
    return std::uint8_t(std::clamp<std::int64_t>((sum + divisor / 2) / divisor, 0, 255));
}

// One row of step-1 pixels between the image (blue, green, red, alpha) and a plug-in buffer
// holding planes 0 to Unit - 1 of each pixel (red, green, blue, alpha); the fixed plane
// offsets let the compiler unroll and vectorise it.
template <int Unit, bool ToBuffer>
void CopyPixelRow(std::uint8_t* image, std::uint8_t* buffer, std::int32_t columns)
{
    for (std::int32_t j = 0; j < columns; ++j) {
        std::uint8_t* pixel = image + 4 * j;
        std::uint8_t* slot = buffer + Unit * j;
        for (int p = 0; p < Unit; ++p) {
            if constexpr (ToBuffer)
                slot[p] = pixel[kPlaneByte[p]];
            else
                pixel[kPlaneByte[p]] = slot[p];
        }
    }
}

// Turns the run-time plane count into a compile-time one. The default branch stands for four
// planes, so the caller must pass 1 to 4.
template <bool ToBuffer>
void CopyPixelRows(std::uint8_t* image, std::uint8_t* buffer, std::int32_t columns, std::int32_t unit)
{
    switch (unit) {
    case 1: CopyPixelRow<1, ToBuffer>(image, buffer, columns); break;
    case 2: CopyPixelRow<2, ToBuffer>(image, buffer, columns); break;
    case 3: CopyPixelRow<3, ToBuffer>(image, buffer, columns); break;
    default: CopyPixelRow<4, ToBuffer>(image, buffer, columns); break;
    }
}

} // namespace

PluginFilterRun::PluginFilterRun(PluginEntryPoint entry, const PluginRunRequest& request, PluginRunImage image,
                                 PluginHostServices& services)
    : m_entry(entry), m_request(request), m_image(image), m_services(services)
{
}

std::int16_t PluginFilterRun::Call(std::int16_t selector)
{
    // Starts at zero, so a plug-in that never writes its result counts as having succeeded.
    std::int16_t result = 0;
    m_entry(selector, &m_record, &m_data, &result);
    return result;
}

void PluginFilterRun::FillCallbacks()
{
    m_services.FillCallbacks(m_record);
    m_record.advanceState = AdvanceStateCallback;
}

std::int16_t PluginFilterRun::Run(const std::vector<std::uint8_t>& parameters, const std::vector<std::uint8_t>& data)
{
    std::memset(&m_record, 0, sizeof(m_record));
    FillCallbacks();
    if (!parameters.empty()) m_record.parameters = m_services.NewHandleWith(parameters);
    if (!data.empty()) m_data = reinterpret_cast<intptr_t>(m_services.NewHandleWith(data));
    if (!m_request.repeat) {
        if ((m_request.imageMode == 1 && !m_request.supportsGreyscale) ||
            (m_request.imageMode == 3 && !m_request.supportsRGB))
            return kPluginWrongImageMode;
        if (const std::int16_t result = CallParameters()) return result;
    }
    return RunFilter();
}

std::int16_t PluginFilterRun::CallParameters()
{
    // Kept across the clearing, or the plug-in would lose its earlier parameters. The data value
    // lives outside the record and needs no such care.
    const PluginHandle parameters = m_record.parameters;
    std::memset(&m_record, 0, sizeof(m_record));
    FillCallbacks();
    m_record.parameters = parameters;
    return Call(kPluginSelectorParameters);
}

std::vector<std::uint8_t> PluginFilterRun::ParametersBlock() const
{
    return m_services.HandleBytes(m_record.parameters).value_or(std::vector<std::uint8_t>{});
}

std::vector<std::uint8_t> PluginFilterRun::DataBlock() const
{
    // The plug-in may have stored a value of its own here. HandleBytes only looks it up among the
    // known handles, so such a value yields an empty block.
    return m_services.HandleBytes(reinterpret_cast<const void*>(m_data)).value_or(std::vector<std::uint8_t>{});
}

std::int16_t PluginFilterRun::RunFilter()
{
    g_running = this;
    if (const std::int16_t result = Prepare()) return result;
    if (const std::int16_t result = Start()) return result;
    std::int16_t error = 0;
    const auto finished = [this] { return IsEmpty(m_record.inRect) && IsEmpty(m_record.outRect); };
    // The plug-in may have worked through rectangles during start by advancing the state itself.
    // If it then emptied them, the loop below never runs, and its last output must be written
    // here.
    if (m_pending || finished()) {
        error = WriteBack(std::nullopt, finished());
        m_pending.reset();
    }
    while (!error && !finished()) {
        m_record.inData = m_input.data();
        m_record.outData = m_output.data();
        // Taken before the call, since the plug-in may change the rate along with the rectangles.
        // The input's step applies to the output rectangle too.
        const std::int32_t step = InputStep();
        if (!CopyPlanes(m_image.pixels, m_input, InputCopy(step), true) ||
            !CopyPlanes(Working(), m_output, OutputCopy(step), true) ||
            !MaskToBuffer(MaskCopy(m_record.outRect, MaskStep()))) {
            error = kPluginParameterError;
            break;
        }
        // The rectangle the plug-in filled: it names the next one before it returns.
        const Copy filled = OutputCopy(step);
        if ((error = Call(kPluginSelectorContinue)) != 0) break;
        error = WriteBack(filled, finished());
        m_pending.reset();
    }
    // Reached after a failed continue as well, so the plug-in still gets its finish selector. A
    // failure in Prepare or Start returns earlier, without it.
    const std::int16_t result = Finish(error);
    g_running = nullptr;
    return result;
}

std::int16_t PluginFilterRun::Prepare()
{
    // The four bytes of filter case k (1 to 7): input handling, output handling, flags 1 and 2.
    const auto caseByte = [this](int k, int field) { return m_request.filterCases[4 * (k - 1) + field]; };
    const bool hasMask = m_image.mask != nullptr;
    m_transparency = m_request.transparency != 0;
    if (m_transparency) {
        // Transparency is case 5 with a mask and case 4 without. When both handling bytes of that
        // case are zero, the plug-in gets three planes and no alpha.
        const int wouldUse = hasMask ? 5 : 4;
        if (caseByte(wouldUse, 0) == 0 && caseByte(wouldUse, 1) == 0) m_transparency = false;
    }
    m_planes = m_transparency ? 4 : 3;
    const std::size_t pixels = std::size_t(m_image.width) * std::size_t(m_image.height);
    // Each buffer has room for the whole image at full resolution, so the buffers never grow or
    // move while the plug-in holds pointers to them.
    if (!m_input.Allocate(pixels * std::size_t(m_planes)) || !m_output.Allocate(pixels * std::size_t(m_planes)) ||
        (hasMask && !m_maskBuffer.Allocate(pixels))) {
        FreeBuffers();
        return kPluginMemoryFull;
    }
    const bool whole = m_request.rect.top == 0 && m_request.rect.left == 0 && m_request.rect.bottom == m_image.height &&
                       m_request.rect.right == m_image.width;
    std::int16_t filterCase = 1;
    if (hasMask) filterCase = m_transparency ? 5 : 2;
    else if (!whole) filterCase = 2;
    else if (m_transparency) filterCase = 4;

    PluginFilterRecord& r = m_record;
    r.imageSize = r.wholeSize = {m_image.height, m_image.width};
    r.planes = m_planes;
    r.filterRect = m_request.rect;
    const std::uint32_t back = m_request.background;
    for (int i = 0; i < 3; ++i) {
        // The lowest byte of the colour comes first. Multiplying by 257 repeats the byte in both
        // halves: 0x80 becomes 0x8080.
        r.backColor[i] = std::uint8_t(back >> (8 * i));
        r.background[i] = std::uint16_t(r.backColor[i] * 257);
    }
    r.maxSpace = kMaxSpace;
    r.inRowBytes = r.outRowBytes = m_planes * m_image.width;
    if (hasMask) {
        r.haveMask = 1;
        r.maskData = m_maskBuffer.data();
        r.maskRowBytes = m_image.width;
    }
    // With bit 0x08 clear, the host blends the result through the mask. With it set, the output
    // replaces the image just as the plug-in wrote it.
    r.autoMask = (caseByte(filterCase, 2) & 0x08) == 0;
    // Blending through the mask needs the original beside the result.
    if (hasMask && r.autoMask && !KeepOriginal()) {
        FreeBuffers();
        return kPluginMemoryFull;
    }
    r.imageMode = std::int16_t(m_request.imageMode);
    r.imageHRes = r.imageVRes = kResolution96;
    r.filterCase = filterCase;
    r.inLayerPlanes = r.outLayerPlanes = 3;
    r.inTransparencyMask = r.outTransparencyMask = m_transparency ? 1 : 0;
    r.inColumnBytes = r.outColumnBytes = m_planes;
    r.inPlaneBytes = r.outPlaneBytes = 1;
    r.inTileHeight = r.inTileWidth = r.absTileHeight = r.absTileWidth = kTileSize;
    r.outTileHeight = r.outTileWidth = r.maskTileHeight = r.maskTileWidth = kTileSize;
    r.depth = 8;
    if (const std::int16_t result = Call(kPluginSelectorPrepare)) {
        FreeBuffers();
        return result;
    }
    return 0;
}

std::int16_t PluginFilterRun::Start()
{
    // A callback during prepare may have left an output pending. It must not be written back once
    // the buffer has been refilled for start.
    m_pending.reset();
    Copy in = InputCopy(1), out = OutputCopy(1);
    in.rect = out.rect = m_record.filterRect;
    if (!CopyPlanes(m_image.pixels, m_input, in, true) || !CopyPlanes(Working(), m_output, out, true) ||
        !MaskToBuffer(MaskCopy(m_record.filterRect, 1))) {
        FreeBuffers();
        return kPluginParameterError;
    }
    m_record.inData = m_input.data();
    m_record.outData = m_output.data();
    if (const std::int16_t result = Call(kPluginSelectorStart)) {
        FreeBuffers();
        return result;
    }
    return 0;
}

std::int16_t PluginFilterRun::AdvanceState()
{
    const PluginFilterRecord& r = m_record;
    const auto planes = [](std::int32_t lo, std::int32_t hi) { return std::int64_t(std::max(0, hi - lo + 1)); };
    if (std::int64_t(m_input.size) < Area(r.inRect) * planes(r.inLoPlane, r.inHiPlane) ||
        std::int64_t(m_output.size) < Area(r.outRect) * planes(r.outLoPlane, r.outHiPlane) ||
        (m_image.mask && std::int64_t(m_maskBuffer.size) < Area(r.maskRect)))
        return kPluginParameterError;
    // The finished output must leave the buffer before the copies below overwrite it, and more
    // input may follow, so this is not the last write.
    if (const std::int16_t result = WriteBack(std::nullopt, false)) return result;
    const std::int32_t step = InputStep();
    // Remembered now, because the plug-in may have put other rectangles in the record by the time
    // this output is written back.
    m_pending = OutputCopy(step);
    if (!CopyPlanes(m_image.pixels, m_input, InputCopy(step), true) ||
        !CopyPlanes(Working(), m_output, OutputCopy(1), true) || !MaskToBuffer(MaskCopy(r.maskRect, MaskStep())))
        return kPluginParameterError;
    return 0;
}

std::int16_t PluginFilterRun::Finish(std::int16_t error)
{
    const std::int16_t finish = Call(kPluginSelectorFinish);
    if (finish == 0 && error == 0) {
        const std::size_t bytes = std::size_t(m_image.width) * std::size_t(m_image.height) * 4;
        std::uint8_t* result = Working();
        if (m_request.imageMode == 1)
            for (std::size_t i = 0; i < bytes; i += 4) result[i] = result[i + 1] = result[i + 2];
        // With neither a blend nor a working copy, the output is already in the image. After a
        // failure a working copy is simply dropped, and the image keeps its pixels.
        if (m_image.mask && m_record.autoMask)
            BlendResult();
        else if (result != m_image.pixels)
            std::memcpy(m_image.pixels, result, bytes);
    }
    FreeBuffers();
    return error ? error : finish;
}

// Mixes the working copy into the image with the mask as weight. It reads m_working directly, so
// KeepOriginal must have succeeded before.
void PluginFilterRun::BlendResult()
{
    const std::size_t pixels = std::size_t(m_image.width) * std::size_t(m_image.height);
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint32_t m = m_image.mask[i];
        std::uint8_t* old = m_image.pixels + 4 * i;
        const std::uint8_t* result = m_working.data() + 4 * i;
        if (m == 0) continue;
        if (m == 255) {
            std::memcpy(old, result, 4);
            continue;
        }
        // The weights of old and new carry their alphas. Mask 128, old alpha 100 and new alpha 200
        // give 127 x 100 = 12700 and 200 x 128 = 25600; their sum, 38300, divided by 255 in fixed
        // point is alpha 150.
        const std::uint32_t l = (255 - m) * old[3], n = result[3] * m;
        const std::uint32_t a = ((n + l) * 257 + 256) >> 16;
        if (a == 255) {
            // Alpha reaches 255 only when both pixels are opaque. The weights then add up to
            // 65025, and shifts can stand in for the division.
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t x = l * old[c] + n * result[c];
                old[c] = std::uint8_t((x + (x >> 7) + 32768) >> 16);
            }
            old[3] = 255;
        } else if (a == 0) {
            // Weights adding up to less than 255 give alpha 0, which MixedColour could not divide
            // by.
            std::memset(old, 0, 4);
        } else {
            for (int c = 0; c < 3; ++c) old[c] = MixedColour(std::int64_t(l) * old[c] + std::int64_t(n) * result[c], a);
            old[3] = std::uint8_t(a);
        }
    }
}

void PluginFilterRun::FreeBuffers()
{
    // Assigning an empty buffer unmaps the old one and zeroes its size. Clearing m_working makes
    // Working answer the image again, so the result must be copied out first.
    m_input = {};
    m_output = {};
    m_maskBuffer = {};
    m_working = {};
}

std::int32_t PluginFilterRun::InputStep() const { return RoundedRate(m_record.inputRate); }
std::int32_t PluginFilterRun::MaskStep() const { return RoundedRate(m_record.maskRate); }

PluginFilterRun::Copy PluginFilterRun::InputCopy(std::int32_t step) const
{
    return {m_record.inRect, m_record.inLoPlane, m_record.inHiPlane, step, m_record.inRowBytes};
}

PluginFilterRun::Copy PluginFilterRun::OutputCopy(std::int32_t step) const
{
    return {m_record.outRect, m_record.outLoPlane, m_record.outHiPlane, step, m_record.outRowBytes};
}

PluginFilterRun::Copy PluginFilterRun::MaskCopy(const PluginRect& rect, std::int32_t step) const
{
    return {rect, 0, 0, step, m_record.maskRowBytes};
}

bool PluginFilterRun::Fits(const Copy& copy, std::size_t bufferSize, bool planes) const
{
    const PluginRect& r = copy.rect;
    if (r.top < 0 || r.left < 0 || r.bottom < r.top || r.right < r.left || copy.step < 1 || copy.rowBytes < 0)
        return false;
    if (planes && (copy.lo < 0 || copy.hi < copy.lo)) return false;
    const std::int64_t unit = planes ? std::int64_t(copy.hi) - copy.lo + 1 : 1;
    // Rows round up and columns round down, as in the copying loops. A 5 by 5 image at step 2 has
    // three rows (0, 2, 4) but two columns (0, 2).
    const std::int64_t rowLimit = (std::int64_t(m_image.height) + copy.step - 1) / copy.step;
    const std::int64_t columnLimit = copy.step > 1 ? m_image.width / copy.step : m_image.width;
    const std::int64_t rows = std::min<std::int64_t>(r.bottom, rowLimit) - r.top;
    const std::int64_t columns = std::min<std::int64_t>(r.right, columnLimit) - r.left;
    // A rectangle wholly outside the image is accepted, because the loops then copy nothing.
    if (rows <= 0 || columns <= 0) return true;
    // The last row needs only its pixels, not a full row length. Four rows of ten 3-plane pixels
    // at 32 bytes a row need 3 x 32 + 30 = 126 bytes.
    return copy.rowBytes >= columns * unit && (rows - 1) * copy.rowBytes + columns * unit <= std::int64_t(bufferSize);
}

bool PluginFilterRun::CopyPlanes(std::uint8_t* image, PluginRunBuffer& buffer, const Copy& copy, bool toBuffer) const
{
    if (IsEmpty(copy.rect)) return true;
    if (!Fits(copy, buffer.size, true)) return false;
    const PluginRect& r = copy.rect;
    const std::int32_t unit = copy.hi - copy.lo + 1;
    const std::int32_t columnEnd = std::min(r.right, copy.step > 1 ? m_image.width / copy.step : m_image.width);
    const std::int32_t columns = std::max(0, columnEnd - r.left);
    // Every column, planes from red up to at most alpha: the common case.
    const bool everyPixel = copy.step == 1 && copy.lo == 0 && copy.hi <= 3;
    for (std::int32_t i = r.top; i < r.bottom && std::int64_t(copy.step) * i < m_image.height; ++i) {
        std::uint8_t* row = image + std::size_t(copy.step) * std::size_t(i) * std::size_t(m_image.width) * 4;
        std::uint8_t* line = buffer.data() + std::size_t(i - r.top) * std::size_t(copy.rowBytes);
        if (everyPixel) {
            std::uint8_t* first = row + std::size_t(r.left) * 4;
            toBuffer ? CopyPixelRows<true>(first, line, columns, unit) : CopyPixelRows<false>(first, line, columns, unit);
            continue;
        }
        // Coordinates count in steps and planes are packed from lo. At step 2, planes 1 to 2 and
        // left edge 3, column 4 is image column 8, and its green goes to byte (4 - 3) x 2 + 0 = 2.
        // Planes above 3 keep their slots but are not copied.
        for (std::int32_t j = r.left; j < columnEnd; ++j)
            for (std::int32_t p = copy.lo; p <= copy.hi && p < 4; ++p) {
                std::uint8_t& sample = row[std::size_t(copy.step) * std::size_t(j) * 4 + std::size_t(kPlaneByte[p])];
                std::uint8_t& slot = line[std::size_t(j - r.left) * std::size_t(unit) + std::size_t(p - copy.lo)];
                if (toBuffer)
                    slot = sample;
                else
                    sample = slot;
            }
    }
    return true;
}

bool PluginFilterRun::MaskToBuffer(const Copy& copy)
{
    if (!m_image.mask || IsEmpty(copy.rect)) return true;
    if (!Fits(copy, m_maskBuffer.size, false)) return false;
    const PluginRect& r = copy.rect;
    const std::int32_t columnEnd = std::min(r.right, copy.step > 1 ? m_image.width / copy.step : m_image.width);
    // Multiplying the whole index by the step scales row and column together. At width 10 and step
    // 2, row 3 and column 4 give 2 x 34 = 68: row 6, column 8.
    for (std::int32_t i = r.top; i < r.bottom && std::int64_t(copy.step) * i < m_image.height; ++i)
        for (std::int32_t j = r.left; j < columnEnd; ++j)
            m_maskBuffer.bytes[std::size_t(i - r.top) * std::size_t(copy.rowBytes) + std::size_t(j - r.left)] =
                m_image.mask[std::size_t(copy.step) * (std::size_t(i) * std::size_t(m_image.width) + std::size_t(j))];
    return true;
}

std::int16_t PluginFilterRun::WriteBack(const std::optional<Copy>& current, bool last)
{
    const std::optional<Copy>& copy = m_pending ? m_pending : current;
    if (!copy || IsEmpty(copy->rect)) return 0;
    // The copy must exist before Working is asked for below, or this output would land in the
    // image and later input would read filtered pixels.
    if (!last && !KeepOriginal()) return kPluginMemoryFull;
    return CopyPlanes(Working(), m_output, *copy, false) ? 0 : kPluginParameterError;
}

void PluginRunUnmap::operator()(std::uint8_t* bytes) const { munmap(bytes, size); }

bool PluginRunBuffer::Allocate(std::size_t bytes)
{
    // Mapping zero bytes fails, so at least one is asked for. The deleter keeps the same length,
    // which munmap needs.
    void* mapping = mmap(nullptr, std::max<std::size_t>(bytes, 1), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) return false;
    madvise(mapping, bytes, MADV_HUGEPAGE);
    this->bytes = {static_cast<std::uint8_t*>(mapping), PluginRunUnmap{std::max<std::size_t>(bytes, 1)}};
    size = bytes;
    return true;
}

std::uint8_t* PluginFilterRun::Working() { return m_working.empty() ? m_image.pixels : m_working.data(); }

bool PluginFilterRun::KeepOriginal()
{
    if (!m_working.empty()) return true;
    try {
        m_working.assign(m_image.pixels, m_image.pixels + std::size_t(m_image.width) * std::size_t(m_image.height) * 4);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
