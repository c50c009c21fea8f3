#include "src/corvane/engine/PhotoResource.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/util/bitmap/LockedBitmap.h"

namespace OndixCorvane {

namespace {

Kernel::CPtr<OndixGDI::BitmapResource> InMemory(const LockedBitmap* bitmap)
{
    if (!bitmap) return nullptr;
    Kernel::CPtr<OndixGDI::BitmapResource> resource(new OndixGDI::BitmapResource);
    resource->Attach(bitmap->Clone());
    return resource;
}

// "<name>(m).wdp" beside the original's file.
std::string ModifiedName(const std::string& original)
{
    std::filesystem::path name(original);
    name.replace_filename(name.stem().string() + "(m).wdp");
    return name.string();
}

} // namespace

PhotoResource::PhotoResource(const LockedBitmap& original, const CFilterParams* params, const LockedBitmap* modified,
                             bool keepParams)
    : PhotoResource(InMemory(&original), params, InMemory(modified), keepParams)
{
}

PhotoResource::PhotoResource(Kernel::CPtr<OndixGDI::BitmapResource> original, const CFilterParams* params,
                             Kernel::CPtr<OndixGDI::BitmapResource> modified, bool keepParams)
    : m_original(std::move(original)), m_modified(std::move(modified)), m_needsRefresh(!m_modified)
{
    m_crop.Reset(GetOriginalSize());
    m_spot.Init(GetOriginalSize());
    SetFilterParams(params, keepParams);
}

PhotoResource::PhotoResource(std::filesystem::path path, const CFilterParams* params) : m_rawPath(std::move(path))
{
    SetFilterParams(params, false);
}

PhotoResource::~PhotoResource() = default;

bool PhotoResource::Load()
{
    if (m_original) {
        m_failure.clear();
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

void PhotoResource::SetModifiedImage(Kernel::CPtr<LockedBitmap> result)
{
    if (!result || (m_original && m_original->GetBitmap() == result.get())) {
        if (m_modified && m_loaded) m_modified->DecrementSubSampleLevelLock();
        m_modified = nullptr;
        return;
    }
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
    if (!m_applyDefault) return;
    if (defaults) ReplaceProfile(*defaults);
    m_applyDefault = false;
}

void PhotoResource::ReplaceProfile(const CFilterParams& params)
{
    const LockedBitmap* original = GetOriginalImage();
    m_profile.RemoveAllPlugins();
    m_profile.SetFilterParams(&params, GetOriginalSize(), original ? original->GetColourOrder() : -1, false);
}

std::unique_ptr<CFilterParams> PhotoResource::GetFilterParams(bool emptyComposite) const
{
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
    if (!dirty) m_crop.SetDirty(false);
}

} // namespace OndixCorvane
