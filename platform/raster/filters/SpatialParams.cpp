/*
 * Supplies the fixed kernels of the built-in filters and stores the user's own kernel. The custom
 * kernel goes through an archive in two forms: the schema fields carry its 3 by 3 centre, divisor
 * and offset, then Serialize adds the side and every weight. On loading the fields must come
 * first, since the whole kernel then replaces their weights but keeps their divisor and offset.
 */
#include "platform/raster/filters/SpatialParams.h"

#include "platform/afx/Exceptions.h"
#include "platform/raster/filters/FilterParamsDefinition.h"
#include "platform/schema/OCFF.h"

#include <algorithm>

namespace {
// Takes at most nine taps, row by row: they are copied unchecked over the nine weights a new
// kernel has. The offset stays 0.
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
    // The name is left out, so kernels that differ only in name count as the same.
    return a.weights == b.weights && a.divisor == b.divisor && a.offset == b.offset && a.withAlpha == b.withAlpha;
}

IMPLEMENT_FILTER_PARAMS(CBlurParams)
const CParamSchema<CBlurParams>& CBlurParams::Schema()
{
    static const CParamSchema<CBlurParams> schema(kSchema, {});
    return schema;
}
// The taps add up to the divisor, 8, so a flat area keeps its value: 100 gives 800 / 8 = 100.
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
    // The taps add up to 0, so flat areas turn 0. Rows of 10 above and 50 below give 4 * 50 - 4 *
    // 10 = 160; the other way round gives -160, which the filter clamps to 0.
    if (m_direction == 0) return SpatialKernel({-1, -2, -1, 0, 0, 0, 1, 2, 1}, 1);
    return SpatialKernel({-1, 0, 1, -2, 0, 2, -1, 0, 1}, 1);
}

IMPLEMENT_FILTER_PARAMS(CCustomParams)
namespace {
// The weight at index (row-major) of the kernel's 3 by 3 centre, the part the archive holds;
// 0 where a smaller kernel has none.
int CustomCentreWeight(const CSpatialFilterKernel& kernel, int index)
{
    // For a side of 7 the inset is 2, so index 0 reads row 2, column 2. For a side of 1 it is -1,
    // and only index 4 falls on the single weight.
    const int size = kernel.Size(), inset = (size - 3) / 2;
    const int row = index / 3 + inset, column = index % 3 + inset;
    if (row < 0 || column < 0 || row >= size || column >= size) return 0;
    const size_t at = size_t(row * size + column);
    return at < kernel.weights.size() ? kernel.weights[at] : 0;
}

// Sets a weight of the 3 by 3 centre; a kernel of another size first becomes its centre, so
// that a reloaded kernel is exactly what was stored.
void SetCustomCentreWeight(CSpatialFilterKernel& kernel, int index, int value)
{
    if (kernel.weights.size() != 9) {
        std::vector<int> centre(9);
        // All nine weights are gathered before the old ones go, because the centre can only be
        // found while the kernel still has its old side.
        for (int i = 0; i < 9; ++i) centre[size_t(i)] = CustomCentreWeight(kernel, i);
        kernel.weights = std::move(centre);
    }
    kernel.weights[size_t(index)] = value;
}

// One number of the custom kernel as a schema field: taps 0..8, then divisor and offset.
template <int Index>
CParamField<CCustomParams, int> CustomKernelField(int defaultValue)
{
    return ParamField<CCustomParams, int>(
               nullptr,
               [](const CCustomParams& p) {
                   if constexpr (Index < 9) return CustomCentreWeight(p.m_kernel, Index);
                   else if constexpr (Index == 9) return p.m_kernel.divisor;
                   else return p.m_kernel.offset;
               },
               [](CCustomParams& p, const int& value) {
                   if constexpr (Index < 9) SetCustomCentreWeight(p.m_kernel, Index, value);
                   else if constexpr (Index == 9) p.m_kernel.divisor = value;
                   else p.m_kernel.offset = value;
               },
               defaultValue)
        .Since(CCustomParams::kKernelSchema);
}

template <int... Index>
std::vector<CParamSchema<CCustomParams>::Field> CustomFields(std::integer_sequence<int, Index...>)
{
    const CSpatialFilterKernel start = CustomStartKernel();
    const int defaults[] = {start.weights[0], start.weights[1], start.weights[2], start.weights[3], start.weights[4],
                            start.weights[5], start.weights[6], start.weights[7], start.weights[8], start.divisor,
                            start.offset};
    // Each Index picks its own default, so the order of defaults has to match the numbering in
    // CustomKernelField: taps, then 9 for the divisor and 10 for the offset.
    return {ParamField<&CCustomParams::m_flag>(nullptr, false).NotStored(), CustomKernelField<Index>(defaults[Index])...};
}
} // namespace

void CCustomParams::Serialize(CArchive& ar)
{
    const int stored = SerializeSchemaAndBase(ar, Schema().GetSchema());
    Schema().SerializeFields(ar, *this, stored);
    // Older archives have no side or weights after the fields, so reading on would take bytes that
    // belong to whatever follows.
    if (stored < kKernelSchema) return;
    int size = m_kernel.Size();
    OCFF::Serialize(ar, size);
    if (ar.IsLoading()) {
        // Checked before OfSize, which would round an even side up: 4 would make 25 weights while
        // the loop below reads 16.
        if (size < 1 || size > kMaxStoredKernelSize || size % 2 == 0) AfxThrowArchiveException(CArchiveException::badIndex);
        // OfSize returns a kernel with divisor 1 and offset 0, so the values just read by the
        // fields are set aside and put back.
        const CSpatialFilterKernel fields = m_kernel;
        m_kernel = CSpatialFilterKernel::OfSize(size);
        m_kernel.divisor = fields.divisor;
        m_kernel.offset = fields.offset;
        m_kernel.withAlpha = fields.withAlpha;
    }
    for (size_t i = 0; i < size_t(size) * size_t(size); ++i) OCFF::Serialize(ar, m_kernel.weights[i]);
}

const CParamSchema<CCustomParams>& CCustomParams::Schema()
{
    static const CParamSchema<CCustomParams> schema(kKernelSchema, CustomFields(std::make_integer_sequence<int, 11>()));
    return schema;
}
