#include "src/corvane/engine/PhotoResource.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/util/bitmap/LockedBitmap.h"

namespace OndixCorvane {

PhotoResource::PhotoResource(const LockedBitmap& original, const CFilterParams* params, const LockedBitmap* modified,
                             bool keepParams)
    : m_original(original.Clone()), m_modified(modified ? modified->Clone() : nullptr), m_needsRefresh(!modified)
{
    m_crop.Reset(GetOriginalSize());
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
        return true;
    }
    m_failure = LoadResourceString(IDS_RAW_UNREADABLE) + "\n" + m_rawPath.string();
    return false;
}

CSize PhotoResource::GetOriginalSize() const { return m_original ? m_original->GetSize() : CSize(0, 0); }

void PhotoResource::SetModifiedImage(Kernel::CPtr<LockedBitmap> result)
{
    m_modified = result && result != m_original ? std::move(result) : nullptr;
}

void PhotoResource::SetNeedsRefresh(bool refresh)
{
    m_needsRefresh = refresh;
    if (refresh) m_modified = nullptr;
}

void PhotoResource::SetFilterParams(const CFilterParams* params, bool keepParams)
{
    const auto takeRedEye = [&](const CFilterParams* offered) {
        if (!offered || offered->GetType() != FilterType::RedEye) return false;
        m_redEye.push_back(offered->Clone());
        return true;
    };
    if (const auto* composite = dynamic_cast<const CCompositeFilterParams*>(params)) {
        // Red-eye members go to the red-eye edits; the rest to the profile.
        auto rest = std::make_unique<CCompositeFilterParams>();
        for (int i = 0; i < composite->GetParamsCount(); ++i)
            if (!takeRedEye(composite->GetParams(i))) rest->AddParams(composite->GetParams(i)->Clone());
        if (rest->GetParamsCount() > 0 && m_profile.SetFilterParams(rest.get())) return;
    } else if (!takeRedEye(params) && m_profile.SetFilterParams(params)) {
        return;
    }
    if (!params || !keepParams) m_applyDefault = true;
}

void PhotoResource::AddDefaultProfile(std::unique_ptr<CFilterParams> defaults)
{
    if (!m_applyDefault) return;
    m_profile.SetFilterParams(defaults.get());
    m_applyDefault = false;
}

std::vector<std::unique_ptr<CFilterParams>> PhotoResource::CopyRedEye() const
{
    std::vector<std::unique_ptr<CFilterParams>> copy;
    for (const std::unique_ptr<CFilterParams>& redEye : m_redEye) copy.push_back(redEye->Clone());
    return copy;
}

std::unique_ptr<CFilterParams> PhotoResource::GetFilterParams(bool emptyComposite) const
{
    std::unique_ptr<CCompositeFilterParams> base;
    if (!m_redEye.empty()) {
        base = std::make_unique<CCompositeFilterParams>();
        for (const std::unique_ptr<CFilterParams>& redEye : m_redEye) base->AddParams(redEye->Clone());
    }
    return m_profile.GetFilterParams(std::move(base), emptyComposite);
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
