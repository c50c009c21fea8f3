/*
 * Converts pixels between BGRA and CMYK with alpha, through Little CMS or, when no transform can
 * be had, through integer ink arithmetic. Both public conversions meet in Map, which takes the
 * current transform set, asks it for the transform of the direction and depth, and falls back to
 * InkToCmyk or InkToRgb on null. One mutex guards the profile name and the pointer to the set; a
 * second, inside the set, guards its transforms, which are made on first use.
 */
#include "platform/gdi/colour/CMYKMapper.h"

#include "platform/gdi/colour/ColourHandles.h"

#include <algorithm>
#include <cstring>

namespace OndixGDI {

using ColourHandles::ProfileHandle;
using ColourHandles::TransformHandle;

namespace {
// Four inks and alpha, 16 bits each (Little CMS names only the 8-bit form).
constexpr cmsUInt32Number kCmykaFormat16 = COLORSPACE_SH(PT_CMYK) | EXTRA_SH(1) | CHANNELS_SH(4) | BYTES_SH(2);

// The ink formula on samples of full scale `full`: black is what the inks share.
template <class Sample>
void InkToCmyk(const Sample* bgra, Sample* cmyka, int count, unsigned full)
{
    for (int i = 0; i < count; ++i, bgra += 4, cmyka += 5) {
        // Samples never exceed full, so the unsigned differences cannot wrap. At full 255, red
        // 200, green 100 and blue 50 give c 55, m 155, y 205 and k 55, stored as 0, 100, 150, 55.
        const unsigned c = full - bgra[2], m = full - bgra[1], y = full - bgra[0];
        const unsigned k = std::min({c, m, y});
        cmyka[0] = Sample(c - k), cmyka[1] = Sample(m - k), cmyka[2] = Sample(y - k), cmyka[3] = Sample(k);
        cmyka[4] = bgra[3];
    }
}

template <class Sample>
void InkToRgb(const Sample* cmyka, Sample* bgra, int count, unsigned full)
{
    for (int i = 0; i < count; ++i, cmyka += 5, bgra += 4) {
        const unsigned white = full - cmyka[3];
        // What each ink leaves is scaled by what black leaves: cyan 51 and black 55 give (255 -
        // 51) * 200 / 255 = 160 for red. At 16 bits the largest product, 65535 * 65535, still fits
        // 32 unsigned bits.
        for (int channel = 0; channel < 3; ++channel)
            bgra[2 - channel] = Sample((full - std::min<unsigned>(cmyka[channel], full)) * white / full);
        bgra[3] = cmyka[4];
    }
}
} // namespace

struct CCMYK_Mapper::Transforms {
    bool usable = false;
    ProfileHandle rgb, cmyk;
    // To CMYK and back, 8 and 16 bits.
    TransformHandle slots[2][2];
    std::mutex mutex;

    explicit Transforms(const std::string& profile)
    {
        rgb = ProfileHandle(cmsCreate_sRGBProfile());
        cmyk = ColourHandles::OpenProfileOfSpace(profile.empty() ? ColourHandles::kDefaultCmykProfile : profile, cmsSigCmykData);
        usable = rgb.handle && cmyk.handle;
    }

    cmsHTRANSFORM Get(bool toCmyk, bool wide)
    {
        std::lock_guard lock(mutex);
        TransformHandle& slot = slots[toCmyk][wide];
        // With an unusable profile the slot stays null, which sends Map to the ink formula.
        if (!slot.handle && usable) {
            const cmsUInt32Number rgbFormat = wide ? TYPE_BGRA_16 : TYPE_BGRA_8;
            const cmsUInt32Number cmykFormat = wide ? kCmykaFormat16 : TYPE_CMYKA_8;
            // Little CMS leaves extra channels out of a transform unless told to copy them, so the
            // flag is what carries alpha across.
            slot.handle = toCmyk ? cmsCreateTransform(rgb.handle, rgbFormat, cmyk.handle, cmykFormat, INTENT_PERCEPTUAL, cmsFLAGS_COPY_ALPHA)
                                 : cmsCreateTransform(cmyk.handle, cmykFormat, rgb.handle, rgbFormat, INTENT_PERCEPTUAL, cmsFLAGS_COPY_ALPHA);
        }
        return slot.handle;
    }
};

CCMYK_Mapper::CCMYK_Mapper() = default;
CCMYK_Mapper::~CCMYK_Mapper() = default;

CCMYK_Mapper& CCMYK_Mapper::Instance()
{
    static CCMYK_Mapper mapper;
    return mapper;
}

void CCMYK_Mapper::SetProfile(const std::string& name)
{
    std::lock_guard lock(m_mutex);
    if (name == m_profile) return;
    m_profile = name;
    m_transforms.reset(); // conversions still running keep the old set alive
}

std::string CCMYK_Mapper::GetProfile() const
{
    std::lock_guard lock(m_mutex);
    return m_profile;
}

std::shared_ptr<CCMYK_Mapper::Transforms> CCMYK_Mapper::Current()
{
    std::lock_guard lock(m_mutex);
    // Built under the lock, so that threads arriving together share one set.
    if (!m_transforms) m_transforms = std::make_shared<Transforms>(m_profile);
    return m_transforms;
}

bool CCMYK_Mapper::UsesProfile() { return Current()->usable; }

bool CCMYK_Mapper::BgraToCmyka(const BYTE* bgra, BYTE* cmyka, int count, int bitsPerChannel)
{
    return Map(true, bgra, cmyka, count, bitsPerChannel);
}

bool CCMYK_Mapper::CmykaToBgra(const BYTE* cmyka, BYTE* bgra, int count, int bitsPerChannel)
{
    return Map(false, cmyka, bgra, count, bitsPerChannel);
}

bool CCMYK_Mapper::Map(bool toCmyk, const BYTE* in, BYTE* out, int count, int bitsPerChannel)
{
    if (!in || !out || count <= 0 || (bitsPerChannel != 8 && bitsPerChannel != 16)) return false;
    const bool wide = bitsPerChannel == 16;
    // This reference keeps the transform alive through the conversion even if SetProfile drops the
    // set meanwhile.
    const std::shared_ptr<Transforms> transforms = Current();
    if (cmsHTRANSFORM transform = transforms->Get(toCmyk, wide)) {
        cmsDoTransform(transform, in, out, cmsUInt32Number(count));
        return true;
    }
    if (wide) {
        // 16-bit samples may lie unaligned in a row buffer: go through aligned copies.
        std::unique_ptr<WORD[]> from(new WORD[size_t(count) * 5]), to(new WORD[size_t(count) * 5]);
        // A BGRA pixel takes 8 bytes here and a CMYKA pixel 10, so buffers of five samples a pixel
        // hold either side.
        std::memcpy(from.get(), in, size_t(count) * (toCmyk ? 8 : 10));
        if (toCmyk) InkToCmyk(from.get(), to.get(), count, 65535);
        else InkToRgb(from.get(), to.get(), count, 65535);
        std::memcpy(out, to.get(), size_t(count) * (toCmyk ? 10 : 8));
    } else if (toCmyk) {
        // Writes five bytes for every four read, so in and out must not overlap.
        InkToCmyk(in, out, count, 255);
    } else {
        InkToRgb(in, out, count, 255);
    }
    return true;
}

} // namespace OndixGDI
