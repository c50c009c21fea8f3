#pragma once
// The parameters of the 3 by 3 convolutions: Blur, Blur More, Find Edges (two directions) and
// the user's own kernel. All four make a CSpatialFilter; their archives hold the schema word
// and the base's part, Find Edges also its direction and Custom (from schema 11) its kernel;
// their property form is the base's.
#include "platform/raster/filters/FilterParams.h"
#include "platform/raster/filters/SpatialFilter.h"

// What the four classes share: their filter is a spatial filter with their kernel and flag.
template <class Derived, int Type>
class TSpatialParams : public TFilterParams<Derived, Type> {
public:
    std::unique_ptr<CEffectFilter> CreateFilter() const override
    {
        if (this->IsMuted()) return nullptr;
        auto filter = std::make_unique<CSpatialFilter>(CSpatialFilterKernel());
        SetIntoFilter(*filter);
        return filter;
    }
    // The flag filters alpha too.
    void SetIntoFilter(CEffectFilter& filter) const override
    {
        if (auto* spatial = dynamic_cast<CSpatialFilter*>(&filter)) {
            CSpatialFilterKernel kernel = static_cast<const Derived&>(*this).GetKernel();
            kernel.withAlpha = static_cast<const Derived&>(*this).GetFilterFlag();
            spatial->SetKernel(kernel);
        }
    }
};

class CBlurParams : public TSpatialParams<CBlurParams, FilterType::Blur> {
    DECLARE_FILTER_PARAMS(CBlurParams)
    CSpatialFilterKernel GetKernel() const;
    bool GetFilterFlag() const { return true; }
};

class CBlurMoreParams : public TSpatialParams<CBlurMoreParams, FilterType::BlurMore> {
    DECLARE_FILTER_PARAMS(CBlurMoreParams)
    CSpatialFilterKernel GetKernel() const;
    bool GetFilterFlag() const { return true; }
};

// Direction 0: horizontal edges (type 45); any other: vertical edges (type 46).
class CFindEdgesParams : public TSpatialParams<CFindEdgesParams, FilterType::FindEdgesHorizontal> {
    DECLARE_FILTER_PARAMS(CFindEdgesParams)
    explicit CFindEdgesParams(int direction) : CFindEdgesParams() { m_direction = direction; }
    int GetType() const override
    {
        return m_direction == 0 ? FilterType::FindEdgesHorizontal : FilterType::FindEdgesVertical;
    }
    // The direction stays what it was built with.
    void Reset() override {}
    CSpatialFilterKernel GetKernel() const;
    bool GetFilterFlag() const { return false; }

    int m_direction = 0;
};

// The kernel the custom parameters start with: a centre of 7 over a ring of ones, divided by
// their sum.
CSpatialFilterKernel CustomStartKernel();
bool SameKernel(const CSpatialFilterKernel& a, const CSpatialFilterKernel& b);

// The user's kernel, stored from schema 11 on (an archive of schema 10 reads the start
// kernel); the flag is not stored and starts false. The archive holds the kernel's 3 by 3
// centre; copies and comparisons take the whole kernel, which the dialog makes 7 by 7.
class CCustomParams : public TSpatialParams<CCustomParams, FilterType::Custom> {
    DECLARE_FILTER_PARAMS(CCustomParams)
    static constexpr int kKernelSchema = 11;
    // The largest kernel side an archive may hold.
    static constexpr int kMaxStoredKernelSize = 15;
    const CSpatialFilterKernel& GetKernel() const { return m_kernel; }
    // From schema 11 the archive holds, after the fields (the kernel's 3 by 3 centre, as the
    // property forms keep it), the whole kernel: its side and its weights.
    void Serialize(CArchive& ar) override;
    bool GetFilterFlag() const { return m_flag; }
    bool IsEqual(const CFilterParams& other) const override
    {
        return TSpatialParams::IsEqual(other) && SameKernel(m_kernel, static_cast<const CCustomParams&>(other).m_kernel);
    }

    CSpatialFilterKernel m_kernel;
    bool m_flag = false;

protected:
    void AssignOwn(const CCustomParams& other) override { m_kernel = other.m_kernel; }
};
