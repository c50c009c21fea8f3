#pragma once
// PhotoResource: one image of a session: its original (a copy of the host's pixels), the
// modified image the last full render produced (a resource of its own, packed away while the
// image is not current when the original can be read again from its file), the selection mask, the profile (the stack of
// filter panels), the crop and the red-eye edits. It gives back what the host reads after OK:
// whether and how it is cropped and one parameter object with every edit.
#include "platform/gdi/BitmapResource.h"
#include "platform/kernel/RefCount.h"
#include "src/corvane/engine/CorvaneExport.h"
#include "src/corvane/engine/Crop.h"
#include "src/corvane/engine/Profile.h"
#include "src/corvane/engine/RedEyeModel.h"
#include "src/corvane/engine/SpotModel.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CFilterParams;
class LockedBitmap;
namespace OndixIMG {
class IRAW;
}

namespace OndixCorvane {

class PhotoResource {
public:
    // The smallest and largest crop turn, radians.
    static constexpr double s_dMinAngle = -0.7853981633974483;
    static constexpr double s_dMaxAngle = 0.7853981633974483;
    // The container format a modified image is kept in.
    static constexpr GUID s_modifiedContainer{0x57A37CAA, 0x367A, 0x4540, {0x91, 0x6B, 0xF1, 0x83, 0xC5, 0x09, 0x3A, 0x4B}};

    // An image from the host's pixels (held, not copied: the session only reads its original),
    // the parameters it starts from (copied; may be null) and a render made before (copied; may
    // be null). keepParams keeps parameters the profile cannot use
    // instead of asking for the session's default profile.
    PhotoResource(Kernel::CPtr<LockedBitmap> original, const CFilterParams* params, const LockedBitmap* modified,
                  bool keepParams);
    // The same from resources the record shares (the modified one may be null); their bitmaps
    // must be LockedBitmaps.
    PhotoResource(Kernel::CPtr<OndixGDI::BitmapResource> original, const CFilterParams* params,
                  Kernel::CPtr<OndixGDI::BitmapResource> modified, bool keepParams);
    // An image from a camera raw file, opened at once and developed when first loaded; a file
    // the raw reader does not take cannot be loaded (GetFailure says why).
    PhotoResource(std::filesystem::path path, const CFilterParams* params);
    // The same from the file's bytes, read already; path names the image.
    PhotoResource(std::filesystem::path path, std::vector<BYTE> bytes, const CFilterParams* params);
    virtual ~PhotoResource();

    // Whether the image comes from a camera raw file.
    bool IsRaw() const { return !m_rawPath.empty(); }
    // Develops the raw file again with the settings of the profile's raw panels (null: this
    // image's own profile), asking progress (answering true to stop) as it goes. Any thread,
    // one development at a time; the picture waits until TakeDeveloped. False when the file
    // cannot be developed or progress stopped it.
    bool ReloadRaw(const Profile* profile, const std::function<bool(int percent)>& progress);
    // On the user-interface thread: the last developed picture becomes the original (the
    // modified image goes with the old one). False when none waits.
    bool TakeDeveloped();
    // What the importer knows of a raw file beyond the reader: the turn to develop it with
    // (EXIF orientation - 1), after which the crop and spot repairs start again for the turned
    // size, and its colour space (0 sRGB, 1 Adobe RGB, 2 another), which becomes the
    // development's output colour (sRGB, Adobe RGB, or the camera's own). Nothing for an
    // image that is not raw.
    void SetRotation(int rotation);
    void SetColourSpace(int colourSpace);
    // The raw file's reader; null for an image that is not raw or a file the reader refused.
    const OndixIMG::IRAW* GetIRAW() const { return m_raw.get(); }

    // Prepares the image for being current: its resources held at full resolution; false
    // when it has no pixels.
    bool Load();
    // Lets go of what an image that is no longer current does not need: the holds of Load,
    // and the modified image's pixels, packed, when the original can be read again.
    void Unload();
    // Why Load failed; empty after a success.
    const std::string& GetFailure() const { return m_failure; }
    const LockedBitmap* GetOriginalImage() const;
    CSize GetOriginalSize() const;
    // The original resource's file name; empty for an image from the host's memory.
    std::string GetName() const { return m_original ? m_original->GetFileName() : std::string(); }

    const LockedBitmap* GetModifiedImage() const;
    // The modified image's resource; null while a refresh is pending.
    OndixGDI::BitmapResource* GetModifiedResource() const { return m_needsRefresh ? nullptr : m_modified.get(); }
    // Keeps a full render as the modified image, in a resource named after the original
    // ("<name>(m).wdp"); none, or the original itself, leaves none.
    void SetModifiedImage(Kernel::CPtr<LockedBitmap> result);
    bool NeedsRefresh() const { return m_needsRefresh; }
    // A stale render is dropped.
    void SetNeedsRefresh(bool refresh);

    ONDIX_CORVANE_API void SetMask(Kernel::CPtr<LockedBitmap> mask) { m_mask = std::move(mask); }
    const LockedBitmap* GetMask() const { return m_mask.get(); }

    Profile& GetProfile() { return m_profile; }
    const Profile& GetProfile() const { return m_profile; }
    // Whether the session's default profile is still to be given.
    bool WantsDefaultProfile() const { return m_applyDefault; }
    // Gives the profile the session's default (a new object, may be null) when still pending.
    void AddDefaultProfile(std::unique_ptr<CFilterParams> defaults);

    // The red-eye corrections; setting copies them.
    RedEyeReduction& GetRedEyeReduction() { return m_redEye; }
    const RedEyeReduction& GetRedEyeReduction() const { return m_redEye; }
    void SetRedEye(const RedEyeReduction& redEye) { m_redEye = redEye; }

    // The spot repairs; setting copies them.
    Spot& GetSpot() { return m_spot; }
    const Spot& GetSpot() const { return m_spot; }
    void SetSpot(const Spot& spot) { m_spot = spot; }

    // Every edit at full scale as one new object: the red-eye corrections, then the profile's
    // panels; null when there is nothing (unless emptyComposite), a lone member by itself.
    ONDIX_CORVANE_API std::unique_ptr<CFilterParams> GetFilterParams(bool emptyComposite) const;

    ONDIX_CORVANE_API Crop& GetCrop() { return m_crop; }
    ONDIX_CORVANE_API const Crop& GetCrop() const { return m_crop; }
    void SetCrop(const Crop& crop) { m_crop = crop; }
    void ResetCrop() { m_crop.Reset(GetOriginalSize()); }
    // Whether the clip's size differs from the original's (position and turn do not count).
    ONDIX_CORVANE_API bool IsCropped() const;
    CRect GetImageRect() const { return CRect(CPoint(0, 0), GetOriginalSize()); }

    bool IsDirty() const { return m_dirty; }
    void SetDirty(bool dirty);

    // The picture the media list shows (null until a thumbnail worker delivers one).
    const LockedBitmap* GetThumbnail() const { return m_thumbnail.get(); }
    void SetThumbnail(Kernel::CPtr<LockedBitmap> thumbnail) { m_thumbnail = std::move(thumbnail); }

private:
    // The profile's panels made again from params, for the original image's size and colours.
    void ReplaceProfile(const CFilterParams& params);

    void SetFilterParams(const CFilterParams* params, bool keepParams);
    // Gives back the modified resource's hold; with stow its pixels are packed when nothing
    // else can bring them back (it has no file) and the original can be read again.
    void UnloadModified(bool stow);

    Crop m_crop;
    Kernel::CPtr<OndixGDI::BitmapResource> m_original;
    Kernel::CPtr<OndixGDI::BitmapResource> m_modified;
    Kernel::CPtr<LockedBitmap> m_mask;
    Kernel::CPtr<LockedBitmap> m_thumbnail;
    Profile m_profile;
    RedEyeReduction m_redEye;
    Spot m_spot;
    std::filesystem::path m_rawPath;
    std::vector<BYTE> m_rawBytes;            // the file, which the reader reads in place
    std::unique_ptr<OndixIMG::IRAW> m_raw;   // null when the reader does not take the file
    std::mutex m_rawLock;                    // one development at a time
    Kernel::CPtr<LockedBitmap> m_developed;  // under m_rawLock until taken
    std::string m_failure;
    bool m_dirty = false;
    bool m_needsRefresh = true;
    bool m_applyDefault = false;
    bool m_loaded = false; // held by Load until Unload
};

} // namespace OndixCorvane
