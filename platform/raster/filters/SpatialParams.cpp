#include "platform/raster/filters/SpatialParams.h"

#include <algorithm>

namespace {
CSpatialFilterKernel SpatialKernel(std::initializer_list<int> taps, int divisor)
{
    CSpatialFilterKernel kernel;
    std::copy(taps.begin(), taps.end(), kernel.weights.begin());
    kernel.divisor = divisor;
    return kernel;
}
} // namespace

CSpatialFilterKernel CustomStartKernel()
{
    return SpatialKernel({1, 1, 1, 1, 7, 1, 1, 1, 1}, 15);
}

bool SameKernel(const CSpatialFilterKernel& a, const CSpatialFilterKernel& b)
{
    return a.weights == b.weights && a.divisor == b.divisor && a.offset == b.offset && a.withAlpha == b.withAlpha;
}

IMPLEMENT_FILTER_PARAMS(CBlurParams)
const CParamSchema<CBlurParams>& CBlurParams::Schema()
{
    static const CParamSchema<CBlurParams> schema(kSchema, {});
    return schema;
}
CSpatialFilterKernel CBlurParams::GetKernel() const { return SpatialKernel({0, 1, 0, 1, 4, 1, 0, 1, 0}, 8); }

IMPLEMENT_FILTER_PARAMS(CBlurMoreParams)
const CParamSchema<CBlurMoreParams>& CBlurMoreParams::Schema()
{
    static const CParamSchema<CBlurMoreParams> schema(kSchema, {});
    return schema;
}
CSpatialFilterKernel CBlurMoreParams::GetKernel() const { return SpatialKernel({1, 2, 1, 2, 4, 2, 1, 2, 1}, 16); }

IMPLEMENT_FILTER_PARAMS(CFindEdgesParams)
const CParamSchema<CFindEdgesParams>& CFindEdgesParams::Schema()
{
    static const CParamSchema<CFindEdgesParams> schema(kSchema, {
        ParamField<&CFindEdgesParams::m_direction>(nullptr, 0),
    });
    return schema;
}
CSpatialFilterKernel CFindEdgesParams::GetKernel() const
{
    if (m_direction == 0) return SpatialKernel({-1, -2, -1, 0, 0, 0, 1, 2, 1}, 1);
    return SpatialKernel({-1, 0, 1, -2, 0, 2, -1, 0, 1}, 1);
}

IMPLEMENT_FILTER_PARAMS(CCustomParams)
const CParamSchema<CCustomParams>& CCustomParams::Schema()
{
    static const CParamSchema<CCustomParams> schema(kSchema, {
        ParamField<CCustomParams, bool>(
            nullptr, [](const CCustomParams& p) { return p.m_flag; },
            [](CCustomParams& p, const bool& flag) {
                p.m_flag = flag;
                // The kernel goes back to its default with the other values.
                p.m_kernel = CustomStartKernel();
            },
            false)
            .NotStored(),
    });
    return schema;
}
