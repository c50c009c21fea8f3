/*
 * Keeps one image's original, its last full render and its edits in step. A raw file takes two
 * steps: ReloadRaw develops it under m_rawLock and parks the picture in m_developed, then
 * TakeDeveloped makes that picture the original. Load takes a full-resolution hold on the
 * resources and Unload gives it back, so code that swaps a resource in between has to carry the
 * hold over. Starting parameters are sorted among the red-eye edits, the spot repairs and the
 * profile, and GetFilterParams gathers them again.
 */
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/RawLoadWindow.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/filters/FileBytes.h"
#include "platform/gdi/filters/LibRAW.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/util/bitmap/LockedLTB.h"

#include <cstring>
#include <limits>

namespace OndixCorvane {

namespace {

// A resource on the bitmap itself: an in-memory original is never packed away, so its
// pixels stay where the host has them.
Kernel::CPtr<OndixGDI::BitmapResource> Holding(Kernel::CPtr<LockedBitmap> bitmap)
{
    if (!bitmap) return nullptr;
    Kernel::CPtr<OndixGDI::BitmapResource> resource(new OndixGDI::BitmapResource);
    resource->Attach(std::move(bitmap));
    return resource;
}

Kernel::CPtr<OndixGDI::BitmapResource> InMemory(const LockedBitmap* bitmap)
{
    return bitmap ? Holding(bitmap->Clone()) : nullptr;
}

// "<name>(m).wdp" beside the original's file.
std::string ModifiedName(const std::string& original)
{
    // stem() drops just the last extension and the folder stays: "shots/a.b.jpg" becomes
    // "shots/a.b(m).wdp". An empty name, as for an image from memory, gives plain "(m).wdp".
    std::filesystem::path name(original);
    name.replace_filename(name.stem().string() + "(m).wdp");
    return name.string();
}

// A developed picture (8- or 16-bit colour without alpha) as colour with opaque alpha, the
// form the session works on; null when memory runs out.
template <typename Sample>
Kernel::CPtr<LockedBitmap> WithOpaqueAlpha(const Kernel::CBaseBitmap& colour)
{
    Kernel::CPtr<LockedBitmap> wide(new LockedLTB);
    // Four channels of 8 bits per sample byte: 1 * 32 makes 32 bits per pixel, 2 * 32 makes 64.
    // Colour order and origin are taken over, so rows and channels can be copied without
    // rearranging.
    if (!wide->CreateBitmap(colour.Width(), colour.Height(), int(sizeof(Sample)) * 32, colour.GetColourOrder(),
                            colour.GetBitmapOrigin(), false, 0))
        return nullptr;
    for (int y = 0; y < colour.Height(); ++y) {
        const auto* in = reinterpret_cast<const Sample*>(colour.GetRow(y));
        auto* out = reinterpret_cast<Sample*>(wide->GetRow(y));
        for (int x = 0; x < colour.Width(); ++x, in += 3, out += 4) {
            std::memcpy(out, in, 3 * sizeof(Sample));
            // Opaque is the sample type's largest value: 255 for 8 bits, 65535 for 16.
            out[3] = std::numeric_limits<Sample>::max();
        }
    }
    return wide;
}

} // namespace

PhotoResource::PhotoResource(Kernel::CPtr<LockedBitmap> original, const CFilterParams* params,
                             const LockedBitmap* modified, bool keepParams)
    : PhotoResource(Holding(std::move(original)), params, InMemory(modified), keepParams)
{
}

// m_needsRefresh has to test the member, since the argument has been moved from by then; this
// works because m_modified is declared before it. Crop and spot repairs get their size before the
// parameters are sorted, as a later Init would start the repairs again.
PhotoResource::PhotoResource(Kernel::CPtr<OndixGDI::BitmapResource> original, const CFilterParams* params,
                             Kernel::CPtr<OndixGDI::BitmapResource> modified, bool keepParams)
    : m_original(std::move(original)), m_modified(std::move(modified)), m_needsRefresh(!m_modified)
{
    m_crop.Reset(GetOriginalSize());
    m_spot.Init(GetOriginalSize());
    SetFilterParams(params, keepParams);
}

namespace {

std::vector<BYTE> FileBytes(const std::filesystem::path& path)
{
    std::vector<BYTE> bytes;
    // A failed read leaves nothing behind, so the reader is not opened on part of a file.
    if (!OndixGDI::ReadFileBytes(path, bytes)) bytes.clear();
    return bytes;
}

} // namespace

// The path is copied rather than moved, because FileBytes reads it in the same argument list and
// the order of evaluation is not fixed.
PhotoResource::PhotoResource(std::filesystem::path path, const CFilterParams* params)
    : PhotoResource(path, FileBytes(path), params)
{
}

PhotoResource::PhotoResource(std::filesystem::path path, std::vector<BYTE> bytes, const CFilterParams* params)
    : m_rawPath(std::move(path)), m_rawBytes(std::move(bytes))
{
    // The reader works on m_rawBytes in place, so the vector must not change while m_raw exists.
    // There is no original yet: its size is 0 x 0 until TakeDeveloped has run.
    if (!m_rawBytes.empty()) m_raw = OndixIMG::OpenRAW(m_rawBytes.data(), m_rawBytes.size());
    SetFilterParams(params, false);
}

// The lock is held for the whole development, so TakeDeveloped, SetRotation and SetColourSpace
// wait until it ends.
bool PhotoResource::ReloadRaw(const Profile* profile, const std::function<bool(int)>& progress)
{
    const std::lock_guard lock(m_rawLock);
    if (!m_raw) return false;
    const Profile& settings = profile ? *profile : m_profile;
    for (int i = 0; i < settings.GetRawPluginCount(); ++i) settings.GetRawPlugin(i)->SetToIRAW(*m_raw);
    OndixGDI::CLtBitmap developed;
    // Turns the answer round: progress says true to stop, while Develop is told true to go on.
    // Without a progress function it goes on to the end.
    const auto goOn = [&](int percent) { return !progress || !progress(percent); };
    if (!m_raw->Develop(developed, goOn)) return false;
    // 24 bits per pixel means 8-bit samples; any other depth is read as 16-bit ones.
    Kernel::CPtr<LockedBitmap> picture = developed.GetBitsPerPixel() == 24 ? WithOpaqueAlpha<std::uint8_t>(developed)
                                                                          : WithOpaqueAlpha<std::uint16_t>(developed);
    if (!picture) return false;
    // Reached only on success, so a failed or stopped development leaves an earlier waiting
    // picture in place.
    m_developed = std::move(picture);
    return true;
}

bool PhotoResource::TakeDeveloped()
{
    Kernel::CPtr<LockedBitmap> developed;
    {
        const std::lock_guard lock(m_rawLock);
        // The exchange empties the slot, so a second call finds nothing and returns false.
        developed = std::exchange(m_developed, nullptr);
    }
    if (!developed) return false;
    // A first picture, or one turned another way, starts a new crop and new spot repairs.
    const bool newSize = !m_original || m_original->GetOriginalSize() != CSize(developed->Width(), developed->Height());
    // The old original's hold goes back before the resource is replaced, and the new one gets its
    // own below; m_loaded stays as it was, so the later Unload still balances.
    if (m_loaded && m_original) m_original->DecrementSubSampleLevelLock();
    SetNeedsRefresh(true);
    m_original = InMemory(developed.get());
    if (m_loaded) m_original->SetSubSamplingIndex(0, true);
    // New settings at the same size keep the crop and the repairs; 6000 x 4000 turned to 4000 x
    // 6000 starts them again.
    if (newSize) {
        m_crop.Reset(GetOriginalSize());
        m_spot.Init(GetOriginalSize());
    }
    return true;
}

void PhotoResource::SetRotation(int rotation)
{
    const std::lock_guard lock(m_rawLock);
    if (!m_raw) return;
    m_raw->SetRotation(rotation);
    // The size is read after the turn is set. The current original stays until the next
    // development is taken.
    const CSize turned(m_raw->GetHeader().width, m_raw->GetHeader().height);
    m_crop.Reset(turned);
    m_spot.Init(turned);
}

void PhotoResource::SetColourSpace(int colourSpace)
{
    // The reader's output colours: 0 the camera's own, 1 sRGB, 2 Adobe RGB.
    const std::lock_guard lock(m_rawLock);
    // The importer's 0 (sRGB) becomes the reader's 1, its 1 (Adobe RGB) becomes 2, and anything
    // else becomes 0, the camera's own.
    if (m_raw) m_raw->SetOutputColourSpace(colourSpace == 0 ? 1 : colourSpace == 1 ? 2 : 0);
}

// Defined here because the header only declares IRAW, and unique_ptr needs the full type to delete
// it. Members go in reverse order, so the reader is destroyed before the bytes it reads.
PhotoResource::~PhotoResource() = default;

// Returned by reference so that a caller can install the function; while it is empty, Load
// develops on the calling thread.
RawLoadWindow& RawLoadWindowMaker()
{
    static RawLoadWindow window;
    return window;
}

bool PhotoResource::Load()
{
    // A raw image is developed the first time it is needed.
    if (!m_original && m_raw) {
        if (const RawLoadWindow& window = RawLoadWindowMaker())
            window(*this);
        else if (ReloadRaw(nullptr, {}))
            TakeDeveloped();
    }
    // Whatever happened above, success is judged by whether an original exists now.
    if (m_original) {
        m_failure.clear();
        // Holds are taken on the first Load only; repeated calls must not add more, since Unload
        // gives back one.
        if (!std::exchange(m_loaded, true)) {
            if (m_modified) m_modified->SetSubSamplingIndex(0, true);
            m_original->SetSubSamplingIndex(0, true);
        }
        return true;
    }
    m_failure = LoadResourceString(IDS_RAW_UNREADABLE) + "\n" + m_rawPath.string();
    return false;
}

void PhotoResource::Unload()
{
    if (!std::exchange(m_loaded, false)) return;
    if (m_original) m_original->DecrementSubSampleLevelLock();
    UnloadModified(true);
}

// Call it only while the image is loaded, as it gives back a hold that Load or SetModifiedImage
// took.
void PhotoResource::UnloadModified(bool stow)
{
    if (!m_modified) return;
    m_modified->DecrementSubSampleLevelLock();
    if (stow && !m_modified->HasOriginal() && (!m_original || m_original->HasOriginal())) m_modified->StowEmbedded();
}

const LockedBitmap* PhotoResource::GetOriginalImage() const
{
    return m_original ? static_cast<const LockedBitmap*>(m_original->GetBitmap()) : nullptr;
}

const LockedBitmap* PhotoResource::GetModifiedImage() const
{
    return m_modified ? static_cast<const LockedBitmap*>(m_modified->GetBitmap()) : nullptr;
}

CSize PhotoResource::GetOriginalSize() const { return m_original ? m_original->GetOriginalSize() : CSize(0, 0); }

// Leaves m_needsRefresh alone: after a stale render, GetModifiedResource stays null until
// SetNeedsRefresh(false), while GetModifiedImage already returns the new picture.
void PhotoResource::SetModifiedImage(Kernel::CPtr<LockedBitmap> result)
{
    if (!result || (m_original && m_original->GetBitmap() == result.get())) {
        if (m_modified && m_loaded) m_modified->DecrementSubSampleLevelLock();
        m_modified = nullptr;
        return;
    }
    // Later renders reuse this resource, so name, format and hold are set once; taking the hold
    // again for each render would unbalance Unload.
    if (!m_modified) {
        m_modified = new OndixGDI::BitmapResource;
        m_modified->SetFileName(ModifiedName(GetName()));
        m_modified->SetContainerFormat(s_modifiedContainer);
        if (m_loaded) m_modified->SetSubSamplingIndex(0, true);
    }
    m_modified->Attach(std::move(result));
}

void PhotoResource::SetNeedsRefresh(bool refresh)
{
    m_needsRefresh = refresh;
    if (!refresh || !m_modified) return;
    // The hold is returned before the pointer goes, since the resource may be shared. A stale
    // render is not worth packing, hence false.
    if (m_loaded) UnloadModified(false);
    m_modified = nullptr;
}

void PhotoResource::SetFilterParams(const CFilterParams* params, bool keepParams)
{
    // Red-eye parameters with rectangles or points are the image's red-eye edits; without
    // any they correct the whole picture, a filter of the profile.
    const auto takeRedEye = [&](const CFilterParams* offered) {
        const auto* redEye = dynamic_cast<const CRedEyeParams*>(offered);
        if (redEye && (!redEye->m_rects.empty() || !redEye->m_points.empty()) && m_redEye.SetFilterParams(*redEye))
            return true;
        // Spot-heal parameters are the image's spot repairs.
        return offered && m_spot.SetFilterParams(*offered);
    };
    if (const auto* composite = dynamic_cast<const CCompositeFilterParams*>(params)) {
        // Red-eye members go to the red-eye edits; the rest to the profile.
        auto rest = std::make_unique<CCompositeFilterParams>();
        for (int i = 0; i < composite->GetParamsCount(); ++i)
            if (!takeRedEye(composite->GetParams(i))) rest->AddParams(composite->GetParams(i)->Clone());
        // A composite of red-eye rectangles and one other filter leaves that filter here, and it
        // replaces the profile. If nothing is left, the profile stays and the default is asked for
        // unless keepParams is set.
        if (rest->GetParamsCount() > 0) {
            ReplaceProfile(*rest);
            return;
        }
    } else if (params && !takeRedEye(params)) {
        ReplaceProfile(*params);
        return;
    }
    if (!params || !keepParams) m_applyDefault = true;
}

void PhotoResource::AddDefaultProfile(std::unique_ptr<CFilterParams> defaults)
{
    // A raw image's development panels start from the file's settings.
    if (m_raw && m_profile.GetRawPluginCount() == 0) {
        m_profile.AddRawPlugins();
        for (int i = 0; i < m_profile.GetRawPluginCount(); ++i) m_profile.GetRawPlugin(i)->GetFromIRAW(*m_raw);
    }
    if (!m_applyDefault) return;
    // Null defaults keep the current profile but still settle the request.
    if (defaults) ReplaceProfile(*defaults);
    m_applyDefault = false;
}

void PhotoResource::ReplaceProfile(const CFilterParams& params)
{
    const LockedBitmap* original = GetOriginalImage();
    m_profile.RemoveAllPlugins();
    // Without a bitmap, as for a raw image before development, the colour order is passed as -1.
    m_profile.SetFilterParams(&params, GetOriginalSize(), original ? original->GetColourOrder() : -1, false);
}

std::unique_ptr<CFilterParams> PhotoResource::GetFilterParams(bool emptyComposite) const
{
    // Starts null and passes through the red-eye edits, then the spot repairs, before the profile
    // takes it over.
    std::unique_ptr<CCompositeFilterParams> base;
    m_redEye.GetFilterParams(base);
    m_spot.GetFilterParams(base);
    return m_profile.GetFilterParams(std::move(base), false, emptyComposite);
}

bool PhotoResource::IsCropped() const
{
    const CSize size = GetOriginalSize();
    const CRect& clip = m_crop.GetClip();
    return clip.Width() != size.cx || clip.Height() != size.cy;
}

void PhotoResource::SetDirty(bool dirty)
{
    m_dirty = dirty;
    // Clearing reaches the crop too; setting leaves the crop's own flag alone.
    if (!dirty) m_crop.SetDirty(false);
}

} // namespace OndixCorvane
