#pragma once
// Little CMS handles that close with their owner, and the profile opening the colour classes
// share. Internal to the colour library (it includes lcms2).
#include <lcms2.h>

#include <string>
#include <utility>

namespace OndixGDI::ColourHandles {

struct ProfileHandle {
    cmsHPROFILE handle = nullptr;
    ProfileHandle() = default;
    explicit ProfileHandle(cmsHPROFILE h) : handle(h) {}
    ProfileHandle(ProfileHandle&& o) noexcept : handle(std::exchange(o.handle, nullptr)) {}
    ProfileHandle& operator=(ProfileHandle&& o) noexcept
    {
        std::swap(handle, o.handle);
        return *this;
    }
    ~ProfileHandle()
    {
        if (handle) cmsCloseProfile(handle);
    }
};

struct TransformHandle {
    cmsHTRANSFORM handle = nullptr;
    TransformHandle() = default;
    TransformHandle(const TransformHandle&) = delete;
    TransformHandle& operator=(const TransformHandle&) = delete;
    ~TransformHandle()
    {
        if (handle) cmsDeleteTransform(handle);
    }
};

// The Windows default CMYK profile name; its stand-in here is ghostscript's default_cmyk.icc.
constexpr const char* kDefaultCmykProfile = "EuroscaleCoated.icc";

// Tells the user once per run that a named profile cannot be used.
void ReportRefusedProfile(const std::string& name);
// Opens a named profile: null and reported when it is missing or no ICC profile; the
// built-in sRGB when the sRGB default has no file.
ProfileHandle OpenProfile(const std::string& name);
// OpenProfile, also null and reported when the profile is not of the colour space.
ProfileHandle OpenProfileOfSpace(const std::string& name, cmsColorSpaceSignature space);

} // namespace OndixGDI::ColourHandles
