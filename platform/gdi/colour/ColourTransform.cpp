/*
 * Resolves profile names to files, opens them as Little CMS handles, and runs pixels through
 * transforms made from them. The setters of CGDIColourTransform go through Change, which stores
 * the setting and discards everything built; the next query or conversion calls Built to open the
 * profiles again. Each conversion then fills its own transform slot on first use, under m_mutex,
 * and runs the pixels after releasing it, so that drawing threads do not wait for each other's
 * pixels. A single unusable named profile turns all conversions off.
 */
#include "platform/gdi/colour/ColourTransform.h"

#include "platform/common/OCMessage.h"
#include "platform/gdi/colour/ColourHandles.h"
#include "platform/gdi/colour/ColourProfileEnumerator.h"

#include <map>
#include <mutex>
#include <optional>
#include <set>

namespace OndixGDI {

using ColourHandles::ProfileHandle;
using ColourHandles::TransformHandle;

namespace {

namespace fs = std::filesystem;

// Windows default profile names and the file that stands in for each here.
const std::map<std::string, std::string, std::less<>>& ProfileStandIns()
{
    static const std::map<std::string, std::string, std::less<>> standIns = {
        {"sRGB Color Space Profile.icm", "sRGB.icc"},
        {"EuroscaleCoated.icc", "default_cmyk.icc"},
    };
    return standIns;
}

constexpr const char* kBuiltInSRGB = "sRGB Color Space Profile.icm";

fs::path FindProfileFile(const std::string& fileName, const std::vector<fs::path>& folders)
{
    // Each folder is searched to the bottom before the next, so a nested match in the first folder
    // beats a direct one in the second. The direct test comes first because it spares the walk.
    for (const fs::path& folder : folders) {
        std::error_code error;
        if (fs::is_regular_file(folder / fileName, error)) return folder / fileName;
        for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            if (it->path().filename() == fileName && it->is_regular_file(error)) return it->path();
    }
    return {};
}

} // namespace

fs::path FindColourProfile(const std::string& name, const std::vector<fs::path>& folders)
{
    if (name.empty()) return {};
    const fs::path path(name);
    std::error_code error;
    if (path.is_absolute()) return fs::is_regular_file(path, error) ? path : fs::path();
    if (path.has_parent_path()) return {}; // a name, never a path into the folders' parents
    if (fs::path found = FindProfileFile(name, folders); !found.empty()) return found;
    const auto standIn = ProfileStandIns().find(name);
    return standIn == ProfileStandIns().end() ? fs::path() : FindProfileFile(standIn->second, folders);
}

fs::path FindColourProfile(const std::string& name) { return FindColourProfile(name, CColourProfileEnumerator::StandardFolders()); }

namespace ColourHandles {

void ReportRefusedProfile(const std::string& name)
{
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard lock(mutex);
    // insert reports true only for a name not seen before, so repeats stay silent. The message
    // goes out with the mutex held, so nothing it calls may report a profile on the same thread.
    if (reported.insert(name).second)
        OCShowMessage(OCMessageKind::Warning, "The colour profile \"" + name + "\" cannot be used; colour correction is off.");
}

ProfileHandle OpenProfile(const std::string& name)
{
    const fs::path file = FindColourProfile(name);
    // The built-in profile replaces only a file that was not found; one that exists but does not
    // open is reported like any other.
    if (file.empty() && name == kBuiltInSRGB) return ProfileHandle(cmsCreate_sRGBProfile());
    cmsHPROFILE profile = file.empty() ? nullptr : cmsOpenProfileFromFile(file.c_str(), "r");
    if (!profile) ReportRefusedProfile(name);
    return ProfileHandle(profile);
}

ProfileHandle OpenProfileOfSpace(const std::string& name, cmsColorSpaceSignature space)
{
    ProfileHandle handle = OpenProfile(name);
    // A profile of the wrong space is closed when handle goes out of scope, and the caller gets an
    // empty handle as if it had not opened.
    if (handle.handle && cmsGetColorSpace(handle.handle) != space) {
        ReportRefusedProfile(name);
        return {};
    }
    return handle;
}

} // namespace ColourHandles

// What one state of the settings yields. The transforms are declared after the profiles and so are
// deleted before the profiles close.
struct CGDIColourTransform::Transforms {
    bool usable = true;
    ProfileHandle rgb, cmyk, destination, target, screen;
    TransformHandle display8, display16, toCmyk, fromCmyk, toDestination;
};

CGDIColourTransform::CGDIColourTransform() = default;
CGDIColourTransform::~CGDIColourTransform() = default;

template <class Edit>
void CGDIColourTransform::Change(Edit edit)
{
    // The edit and the reset share one lock, so Built cannot pair new settings with transforms
    // made from the old ones.
    std::lock_guard lock(m_mutex);
    edit();
    m_built.reset();
}

void CGDIColourTransform::SetCT_Quality(int quality)
{
    // Any value other than 2 becomes perceptual, so 0 or 7 is stored as 1.
    Change([&] { m_quality = quality == kRelativeColorimetric ? kRelativeColorimetric : kPerceptual; });
}

void CGDIColourTransform::SetLogColSpaceRgb(const std::string& profile)
{
    Change([&] { m_rgb = profile; });
}

void CGDIColourTransform::SetLogColSpaceCmyk(const std::string& profile)
{
    Change([&] { m_cmyk = profile; });
}

void CGDIColourTransform::SetDestinationProfile(const std::string& profile, bool device)
{
    // Name and flag change together, because the flag decides which colour spaces Built accepts
    // for the profile.
    Change([&] {
        m_destination = profile;
        m_device = device;
    });
}

void CGDIColourTransform::SetTargetProfile(const std::string& profile)
{
    Change([&] { m_target = profile; });
}

CGDIColourTransform::Transforms& CGDIColourTransform::Built()
{
    // A failed build is kept too: usable stays false, and the profiles are not opened again until
    // a setting changes.
    if (m_built) return *m_built;
    m_built = std::make_unique<Transforms>();
    Transforms& t = *m_built;
    // A named profile that does not open, or is not of the space it must have, makes the
    // transform unusable.
    const auto open = [&t](const std::string& name, ProfileHandle& handle, std::optional<cmsColorSpaceSignature> space) {
        handle = space ? ColourHandles::OpenProfileOfSpace(name, *space) : ColourHandles::OpenProfile(name);
        if (!handle.handle) t.usable = false;
    };
    if (m_rgb.empty()) t.rgb = ProfileHandle(cmsCreate_sRGBProfile());
    else open(m_rgb, t.rgb, cmsSigRgbData);
    // A CMYK profile set by name must open, or the whole transform is off. Without the default
    // one, only Convert refuses.
    if (!m_cmyk.empty()) open(m_cmyk, t.cmyk, cmsSigCmykData);
    else if (const fs::path file = FindColourProfile(ColourHandles::kDefaultCmykProfile); !file.empty())
        t.cmyk = ProfileHandle(cmsOpenProfileFromFile(file.c_str(), "r")); // CMYK work only, never required
    // A device may have any colour space, as it is only simulated. Any other destination receives
    // the BGRA screen pixels itself and so must be RGB.
    if (!m_destination.empty()) open(m_destination, t.destination, m_device ? std::nullopt : std::optional(cmsSigRgbData));
    if (!m_target.empty()) open(m_target, t.target, std::nullopt);
    t.screen = ProfileHandle(cmsCreate_sRGBProfile());
    return t;
}

bool CGDIColourTransform::IsUsable()
{
    std::lock_guard lock(m_mutex);
    return Built().usable;
}

namespace {

cmsUInt32Number TransformIntent(int quality) { return quality == CGDIColourTransform::kRelativeColorimetric ? INTENT_RELATIVE_COLORIMETRIC : INTENT_PERCEPTUAL; }

cmsUInt32Number TransformFlags(int quality)
{
    // Relative colorimetric does not fit the source's black to the output's by itself;
    // compensation scales it so that dark tones are not clipped.
    return quality == CGDIColourTransform::kRelativeColorimetric ? cmsFLAGS_BLACKPOINTCOMPENSATION : 0;
}

// From a source profile to the screen: through the destination (simulated when it is a
// device), proofed through the target when there is one.
cmsHTRANSFORM MakeScreenTransform(cmsHPROFILE source, cmsUInt32Number format, cmsHPROFILE destination,
                                  bool device, cmsHPROFILE target, cmsHPROFILE screen, int quality)
{
    const cmsUInt32Number intent = TransformIntent(quality), flags = TransformFlags(quality);
    // With no destination the output is the screen, proofed through the target if one is set. A
    // plain destination becomes the output, with the same proofing. A device destination leaves
    // the screen as output and takes the place of the proof, so the target is not used then.
    cmsHPROFILE output = destination && !device ? destination : screen;
    cmsHPROFILE proof = destination && device ? destination : target;
    // Little CMS ignores the proof profile unless the soft-proofing flag is given.
    if (proof)
        return cmsCreateProofingTransform(source, format, output, format, proof, intent, INTENT_RELATIVE_COLORIMETRIC,
                                          flags | cmsFLAGS_SOFTPROOFING);
    return cmsCreateTransform(source, format, output, format, intent, flags);
}

} // namespace

bool CGDIColourTransform::TransformBitmap2BGR(BYTE* pixels, int width, int height, int stride, int bitsPerChannel)
{
    if (!pixels || width <= 0 || height <= 0 || (bitsPerChannel != 8 && bitsPerChannel != 16)) return false;
    // A row must hold its pixels: width 100 at 16 bits needs a stride of at least 800 bytes.
    if (stride < width * 4 * (bitsPerChannel / 8)) return false;
    cmsHTRANSFORM transform = nullptr;
    {
        // Tiles are drawn on several threads: the first one makes the transform.
        std::lock_guard lock(m_mutex);
        Transforms& t = Built();
        if (!t.usable) return false;
        // A transform is bound to its pixel format, hence one slot for each depth.
        TransformHandle& slot = bitsPerChannel == 8 ? t.display8 : t.display16;
        if (!slot.handle) {
            const cmsUInt32Number format = bitsPerChannel == 8 ? TYPE_BGRA_8 : TYPE_BGRA_16;
            slot.handle = MakeScreenTransform(t.rgb.handle, format, t.destination.handle, m_device, t.target.handle,
                                              t.screen.handle, m_quality);
        }
        transform = slot.handle;
    }
    if (!transform) return false;
    // Without the copy-alpha flag Little CMS does not write the extra channel, and as source and
    // target are the same buffer, alpha keeps its value. The closing zeros are plane strides,
    // which interleaved pixels do not use.
    cmsDoTransformLineStride(transform, pixels, pixels, cmsUInt32Number(width), cmsUInt32Number(height), cmsUInt32Number(stride),
                             cmsUInt32Number(stride), 0, 0);
    return true;
}

bool CGDIColourTransform::RgbToCmyk(const BYTE* rgb, BYTE* cmyk, int count) { return Convert(true, rgb, cmyk, count); }

bool CGDIColourTransform::CmykToRgb(const BYTE* cmyk, BYTE* rgb, int count) { return Convert(false, cmyk, rgb, count); }

bool CGDIColourTransform::Convert(bool toCmyk, const BYTE* in, BYTE* out, int count)
{
    if (!in || !out || count <= 0) return false;
    cmsHTRANSFORM transform = nullptr;
    {
        std::lock_guard lock(m_mutex);
        Transforms& t = Built();
        // The CMYK profile is checked apart from usable, so IsUsable may be true while this
        // conversion still refuses.
        if (!t.usable || !t.cmyk.handle) return false;
        TransformHandle& slot = toCmyk ? t.toCmyk : t.fromCmyk;
        if (!slot.handle) {
            // One pair of profiles serves both ways, with source and target exchanged. RGB pixels
            // take 3 bytes and CMYK pixels 4, so 10 pixels read 30 and write 40 towards CMYK.
            cmsHPROFILE from = toCmyk ? t.rgb.handle : t.cmyk.handle, to = toCmyk ? t.cmyk.handle : t.rgb.handle;
            slot.handle = cmsCreateTransform(from, toCmyk ? TYPE_RGB_8 : TYPE_CMYK_8, to, toCmyk ? TYPE_CMYK_8 : TYPE_RGB_8,
                                             TransformIntent(m_quality), TransformFlags(m_quality));
        }
        transform = slot.handle;
    }
    if (!transform) return false;
    cmsDoTransform(transform, in, out, cmsUInt32Number(count));
    return true;
}

bool CGDIColourTransform::ConvertToDestination(const BYTE* bgra, BYTE* out, int count, bool cmyk)
{
    if (!bgra || !out || count <= 0) return false;
    cmsHTRANSFORM transform = nullptr;
    {
        std::lock_guard lock(m_mutex);
        Transforms& t = Built();
        const cmsColorSpaceSignature space = cmyk ? cmsSigCmykData : cmsSigRgbData;
        // The output size hangs on this match: out receives 4 bytes a pixel for CMYK and 3 for
        // RGB.
        if (!t.usable || !t.destination.handle || cmsGetColorSpace(t.destination.handle) != space) return false;
        // One slot is enough, since the check above lets through only the value of cmyk that fits
        // the destination, and a new destination drops the slot.
        if (!t.toDestination.handle)
            t.toDestination.handle = cmsCreateTransform(t.rgb.handle, TYPE_BGRA_8, t.destination.handle, cmyk ? TYPE_CMYK_8 : TYPE_RGB_8,
                                                        TransformIntent(m_quality), TransformFlags(m_quality));
        transform = t.toDestination.handle;
    }
    if (!transform) return false;
    cmsDoTransform(transform, bgra, out, cmsUInt32Number(count));
    return true;
}

} // namespace OndixGDI
