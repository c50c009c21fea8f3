#pragma once
// CGDIColourTransform: the graphics library's colour transform over ICC profiles. It takes a
// quality (1 perceptual, 2 relative colorimetric with black-point compensation), the logical
// RGB and CMYK colour spaces of the pixels, a destination profile (a device profile, such as a
// printer's, when flagged) and a target profile for proofing, each by name; it transforms
// BGRA pixels in place for the screen and converts RGB and CMYK pixels. Profiles are found by
// FindColourProfile. A profile that is missing or no ICC profile is reported once and makes
// the transform unusable (IsUsable false), so callers treat it as off.
#include "platform/kernel/RefCount.h"
#include "platform/win/WinTypes.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace OndixGDI {

// The file of a profile name: an absolute path as it stands; otherwise the name, or the
// Linux stand-in of a Windows default ("sRGB Color Space Profile.icm" is sRGB.icc,
// "EuroscaleCoated.icc" the ghostscript default_cmyk.icc), below one of the folders. Empty
// when none exists.
std::filesystem::path FindColourProfile(const std::string& name, const std::vector<std::filesystem::path>& folders);
// The folders: the XDG colour folders.
std::filesystem::path FindColourProfile(const std::string& name);

class CGDIColourTransform : public Kernel::CRefCount {
public:
    enum Quality { kPerceptual = 1, kRelativeColorimetric = 2 };

    CGDIColourTransform();
    ~CGDIColourTransform() override;

    void SetCT_Quality(int quality);
    int GetCT_Quality() const { return m_quality; }
    void SetLogColSpaceRgb(const std::string& profile);
    void SetLogColSpaceCmyk(const std::string& profile);
    // device: the destination is an output device (a CMYK printer or proof), which the screen
    // shows simulated.
    void SetDestinationProfile(const std::string& profile, bool device);
    void SetTargetProfile(const std::string& profile);
    const std::string& GetLogColSpaceRgb() const { return m_rgb; }
    const std::string& GetLogColSpaceCmyk() const { return m_cmyk; }
    const std::string& GetDestinationProfile() const { return m_destination; }
    bool IsDestinationDevice() const { return m_device; }
    const std::string& GetTargetProfile() const { return m_target; }

    // Whether every named profile opens.
    bool IsUsable();
    // Transforms rows of BGRA pixels (8 or 16 bits per channel) in place for the screen; alpha
    // is kept. False (pixels unchanged) when the transform is unusable.
    bool TransformBitmap2BGR(BYTE* pixels, int width, int height, int stride, int bitsPerChannel);
    // Between the RGB space (RGB byte order) and the CMYK space (C M Y K), count pixels each.
    bool RgbToCmyk(const BYTE* rgb, BYTE* cmyk, int count);
    bool CmykToRgb(const BYTE* cmyk, BYTE* rgb, int count);
    // BGRA pixels (8 bits) from the RGB space into the destination profile: R G B bytes, or
    // C M Y K bytes when cmyk; alpha is dropped. False (nothing written) when the transform is
    // unusable, has no destination, or the destination is not of that space.
    bool ConvertToDestination(const BYTE* bgra, BYTE* out, int count, bool cmyk);

private:
    struct Transforms;
    // Applies a change of the settings and drops what was made from the old ones.
    template <class Edit>
    void Change(Edit edit);
    bool Convert(bool toCmyk, const BYTE* in, BYTE* out, int count);
    // The profiles opened and the transforms made so far; the caller holds m_mutex.
    Transforms& Built();

    int m_quality = kPerceptual;
    std::string m_rgb, m_cmyk, m_destination, m_target;
    bool m_device = false;
    // Guards m_built: transforms are made on first use, from whichever thread draws.
    std::mutex m_mutex;
    std::unique_ptr<Transforms> m_built;
};

// What takes a colour manager (the photo workspace's engine, the export optimiser): the
// transforms of a document.
class IColourManager {
public:
    virtual ~IColourManager() = default;
    // The bitmap transform, as a new reference; the argument has no effect.
    virtual Kernel::CPtr<CGDIColourTransform> GetBitmapTransform(int kind) = 0;
    // The display transform without proofing; null when the screen is not corrected.
    virtual Kernel::CPtr<CGDIColourTransform> GetDisplayTransform() = 0;
};

} // namespace OndixGDI
