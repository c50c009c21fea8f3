#pragma once
// PhotoResource: one image of a session: its original (a copy of the host's pixels), the
// modified image the last full render produced, the selection mask, the profile (the stack of
// filter panels), the crop and the red-eye edits. It gives back what the host reads after OK:
// whether and how it is cropped and one parameter object with every edit.
#include "platform/kernel/RefCount.h"
#include "src/corvane/engine/Crop.h"
#include "src/corvane/engine/Profile.h"
#include "src/corvane/engine/SpotRepair.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CFilterParams;
class LockedBitmap;

namespace OndixCorvane {

class PhotoResource {
public:
    // The smallest and largest crop turn, radians.
    static constexpr double s_dMinAngle = -0.7853981633974483;
    static constexpr double s_dMaxAngle = 0.7853981633974483;

    // An image from the host's pixels, the parameters it starts from (copied; may be null) and
    // a render made before (may be null). keepParams keeps parameters the profile cannot use
    // instead of asking for the session's default profile.
    PhotoResource(const LockedBitmap& original, const CFilterParams* params, const LockedBitmap* modified,
                  bool keepParams);
    // An image from a camera raw file; its decoding needs the raw reader, so until that is
    // installed such an image cannot be loaded (GetFailure says why).
    PhotoResource(std::filesystem::path path, const CFilterParams* params);
    virtual ~PhotoResource();

    // Prepares the image for being current; false when it has no pixels.
    bool Load();
    // Why Load failed; empty after a success.
    const std::string& GetFailure() const { return m_failure; }
    const LockedBitmap* GetOriginalImage() const { return m_original.get(); }
    CSize GetOriginalSize() const;

    const LockedBitmap* GetModifiedImage() const { return m_modified.get(); }
    // Keeps a full render as the modified image; none, or the original itself, leaves none.
    void SetModifiedImage(Kernel::CPtr<LockedBitmap> result);
    bool NeedsRefresh() const { return m_needsRefresh; }
    // A stale render is dropped.
    void SetNeedsRefresh(bool refresh);

    void SetMask(Kernel::CPtr<LockedBitmap> mask) { m_mask = std::move(mask); }
    const LockedBitmap* GetMask() const { return m_mask.get(); }

    Profile& GetProfile() { return m_profile; }
    const Profile& GetProfile() const { return m_profile; }
    // Whether the session's default profile is still to be given.
    bool WantsDefaultProfile() const { return m_applyDefault; }
    // Gives the profile the session's default (a new object, may be null) when still pending.
    void AddDefaultProfile(std::unique_ptr<CFilterParams> defaults);

    // The red-eye corrections, in the order added.
    void AddRedEye(std::unique_ptr<CFilterParams> params) { m_redEye.push_back(std::move(params)); }
    int GetRedEyeCount() const { return int(m_redEye.size()); }
    std::vector<std::unique_ptr<CFilterParams>> CopyRedEye() const;
    void SetRedEye(std::vector<std::unique_ptr<CFilterParams>> redEye) { m_redEye = std::move(redEye); }

    // The spot repairs, in the order added.
    void AddSpot(const SpotElement& spot) { m_spots.push_back(spot); }
    const std::vector<SpotElement>& GetSpots() const { return m_spots; }

    // Every edit at full scale as one new object: the red-eye corrections, then the profile's
    // panels; null when there is nothing (unless emptyComposite), a lone member by itself.
    std::unique_ptr<CFilterParams> GetFilterParams(bool emptyComposite) const;

    Crop& GetCrop() { return m_crop; }
    const Crop& GetCrop() const { return m_crop; }
    void SetCrop(const Crop& crop) { m_crop = crop; }
    void ResetCrop() { m_crop.Reset(GetOriginalSize()); }
    // Whether the clip's size differs from the original's (position and turn do not count).
    bool IsCropped() const;
    CRect GetImageRect() const { return CRect(CPoint(0, 0), GetOriginalSize()); }

    bool IsDirty() const { return m_dirty; }
    void SetDirty(bool dirty);

private:
    void SetFilterParams(const CFilterParams* params, bool keepParams);

    Crop m_crop;
    Kernel::CPtr<LockedBitmap> m_original;
    Kernel::CPtr<LockedBitmap> m_modified;
    Kernel::CPtr<LockedBitmap> m_mask;
    Profile m_profile;
    std::vector<std::unique_ptr<CFilterParams>> m_redEye;
    std::vector<SpotElement> m_spots;
    std::filesystem::path m_rawPath;
    std::string m_failure;
    bool m_dirty = false;
    bool m_needsRefresh = true;
    bool m_applyDefault = false;
};

} // namespace OndixCorvane
