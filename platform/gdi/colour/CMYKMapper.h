#pragma once
// CCMYK_Mapper: the one mapping between the program's RGB pixels (sRGB) and its CMYK pixels,
// through a CMYK ICC profile: the one named by SetProfile, else the default
// "EuroscaleCoated.icc". Layer format conversion and the display of CMYK documents use it.
// A profile that cannot be used is reported once and the plain ink formula maps instead
// (black takes what cyan, magenta and yellow share). Safe to use from several threads.
#include "platform/win/WinTypes.h"

#include <memory>
#include <mutex>
#include <string>

namespace OndixGDI {

class CCMYK_Mapper {
public:
    static CCMYK_Mapper& Instance();

    // Empty: the default profile.
    void SetProfile(const std::string& name);
    std::string GetProfile() const;
    // Whether the profile maps (false: the ink formula does).
    bool UsesProfile();

    // count pixels of blue, green, red, alpha to cyan, magenta, yellow, black (ink, 0 none),
    // alpha, and back; 8 or 16 bits per sample (16-bit samples in machine order). Alpha is
    // copied. False, and nothing written, for another depth or no pixels.
    bool BgraToCmyka(const BYTE* bgra, BYTE* cmyka, int count, int bitsPerChannel);
    bool CmykaToBgra(const BYTE* cmyka, BYTE* bgra, int count, int bitsPerChannel);

private:
    struct Transforms;
    CCMYK_Mapper();
    ~CCMYK_Mapper();
    // The transform set of the current profile, made on first use.
    std::shared_ptr<Transforms> Current();
    bool Map(bool toCmyk, const BYTE* in, BYTE* out, int count, int bitsPerChannel);

    mutable std::mutex m_mutex;
    std::string m_profile;
    std::shared_ptr<Transforms> m_transforms;
};

} // namespace OndixGDI
