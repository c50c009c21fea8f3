#include "src/effects/LayerEffects.h"

#include "platform/schema/OCFF.h"

#include <algorithm>
#include <cmath>
#include <vector>

IMPLEMENT_SERIAL(CLayerEffects, CObject, 1)

namespace {
constexpr int kEffectListSchema = 11;
constexpr int kUnscaledEffectListSchema = 10;

bool IsUsableEffectsScale(double scale)
{
    return std::isfinite(scale) && scale >= CLayerEffects::kMinScale && scale <= CLayerEffects::kMaxScale;
}
} // namespace

CLayerEffects::CLayerEffects(const CLayerEffects& other) : CObject(), IPropHandler()
{
    CopyEffectsFrom(other);
}

CLayerEffects& CLayerEffects::operator=(const CLayerEffects& other)
{
    if (this != &other) CopyEffectsFrom(other);
    return *this;
}

CLayerEffects::~CLayerEffects() = default;

bool CLayerEffects::operator==(const CLayerEffects& other) const
{
    return m_scale == other.m_scale && IsEqualWithoutScale(other);
}

bool CLayerEffects::IsEqualWithoutScale(const CLayerEffects& other) const
{
    for (size_t i = 0; i < m_effects.size(); ++i) {
        const CLayerEffect* a = m_effects[i].get();
        const CLayerEffect* b = other.m_effects[i].get();
        if (bool(a) != bool(b) || (a && !a->IsEqual(*b))) return false;
    }
    return true;
}

const CLayerEffect* CLayerEffects::GetEffect(int kind) const
{
    return kind >= 0 && kind < CLayerEffect::kKindCount ? m_effects[size_t(kind)].get() : nullptr;
}

CRect CLayerEffects::SetEffect(const CLayerEffect& effect)
{
    const CRect before = ChangedArea();
    if (!Adopt(effect.Clone())) return CRect();
    return before | ChangedArea();
}

CRect CLayerEffects::SetEffects(const CLayerEffects& other)
{
    const CRect before = ChangedArea();
    if (this != &other) CopyEffectsFrom(other);
    return before | ChangedArea();
}

bool CLayerEffects::IsAnyEnabled() const
{
    for (const auto& effect : m_effects)
        if (effect && effect->IsEnabled()) return true;
    return false;
}

bool CLayerEffects::UsesTextureBitmaps() const
{
    for (const auto& effect : m_effects)
        if (effect && effect->UsesTextureBitmaps()) return true;
    return false;
}

bool CLayerEffects::UsesHeights() const
{
    for (int kind : {CLayerEffect::BevelEmboss, CLayerEffect::PhongBevel})
        if (const CLayerEffect* effect = GetEffect(kind); effect && effect->IsEnabled()) return true;
    return false;
}

std::int64_t CLayerEffects::GetMemoryUsage() const
{
    std::int64_t bytes = sizeof(*this);
    for (const auto& effect : m_effects)
        if (effect) // with its copy at scale 1, which shares its bitmaps
            bytes += 2 * std::int64_t(sizeof(*effect)) + std::int64_t(effect->GetTextureMemory());
    return bytes;
}

void CLayerEffects::Open(const CRect& input, CPoint origin)
{
    m_open = true;
    m_input = input;
    m_origin = origin;
}

void CLayerEffects::Close()
{
    m_open = false;
}

CRect CLayerEffects::GetVisibleArea(const CRect& input) const
{
    int reach = 0;
    for (const auto& effect : m_effects)
        if (effect && effect->IsEnabled()) reach = std::max(reach, effect->GetReach());
    CRect area = input;
    if (!area.IsRectEmpty()) area.InflateRect(reach, reach);
    return area;
}

int CLayerEffects::GetInputReach() const
{
    int reach = 0;
    for (const auto& effect : m_effects)
        if (effect && effect->IsEnabled()) reach = std::max(reach, effect->GetInputReach());
    return reach;
}

void CLayerEffects::SetScale(double scale)
{
    if (!IsUsableEffectsScale(scale) || scale == m_scale) return;
    m_scale = scale;
    for (size_t i = 0; i < m_effects.size(); ++i) {
        if (!m_unscaled[i]) continue;
        m_effects[i] = m_unscaled[i]->Clone();
        m_effects[i]->Scale(scale);
    }
}

CRect CLayerEffects::InvalidateInput(const CRect& bounds)
{
    m_cacheMode = kCacheIndividual;
    return GetVisibleArea(bounds);
}

CRect CLayerEffects::InvalidateInputRect(const CRect& changed, const CRect& bounds)
{
    m_cacheMode = kCacheIndividual;
    return GetVisibleArea(changed & bounds);
}

void CLayerEffects::Serialize(CArchive& ar)
{
    // A set at scale 1 is written as before sets kept a scale, so that its records stay as they were.
    int schema = m_scale == 1.0 ? kUnscaledEffectListSchema : kEffectListSchema;
    OCFF::SerializeSchema(ar, schema);
    if (ar.IsStoring()) {
        LONG count = 0;
        for (const auto& effect : m_effects) count += effect ? 1 : 0;
        ar << count;
        for (const auto& effect : m_effects)
            if (effect) ar.WriteObject(effect.get());
        if (schema == kEffectListSchema) ar << m_scale;
        return;
    }
    if (schema != kEffectListSchema && schema != kUnscaledEffectListSchema) throw CArchiveException(CArchiveException::badSchema);
    LONG count = 0;
    ar >> count;
    if (count < 0 || count > CLayerEffect::kKindCount) throw CArchiveException(CArchiveException::genericException);
    ar.EnsureAvailable(ULONGLONG(count), sizeof(WORD));
    std::vector<std::unique_ptr<CLayerEffect>> read;
    for (LONG i = 0; i < count; ++i) {
        read.emplace_back(static_cast<CLayerEffect*>(ar.ReadOwnedObject(RUNTIME_CLASS(CLayerEffect))));
        const int kind = read.back() ? read.back()->GetKind() : -1;
        if (kind < 0 || kind >= CLayerEffect::kKindCount) throw CArchiveException(CArchiveException::genericException);
    }
    double scale = 1.0;
    if (schema == kEffectListSchema) ar >> scale;
    if (!IsUsableEffectsScale(scale)) throw CArchiveException(CArchiveException::genericException);
    m_scale = scale;
    for (auto& effect : m_effects) effect.reset();
    for (auto& effect : m_unscaled) effect.reset();
    for (auto& effect : read) Adopt(std::move(effect));
}

bool CLayerEffects::GetProperties(IClassProperty& list) const
{
    for (const auto& effect : m_effects)
        if (effect && !list.AddChild(IClassProperty::ITEM_TAG)->WriteObject(*effect)) return false;
    if (m_scale != 1.0) list.SetValue("Scale", CVariant(m_scale));
    return true;
}

bool CLayerEffects::SetProperties(IClassProperty& list)
{
    // The list holds the whole set: effects it does not name are removed.
    double scale = 1.0;
    if (list.HasValue("Scale") && (!GetPropDouble(list, "Scale", scale) || !IsUsableEffectsScale(scale))) return false;
    m_scale = scale;
    for (auto& effect : m_effects) effect.reset();
    for (auto& effect : m_unscaled) effect.reset();
    for (IClassProperty* item : list.GetItems())
        if (auto effect = item->ReadObjectOf<CLayerEffect>()) Adopt(std::move(effect));
    return true;
}

void CLayerEffects::CopyEffectsFrom(const CLayerEffects& other)
{
    m_scale = other.m_scale;
    for (size_t i = 0; i < m_effects.size(); ++i) {
        m_effects[i] = other.m_effects[i] ? other.m_effects[i]->Clone() : nullptr;
        m_unscaled[i] = other.m_unscaled[i] ? other.m_unscaled[i]->Clone() : nullptr;
    }
}

bool CLayerEffects::Adopt(std::unique_ptr<CLayerEffect> effect)
{
    const int kind = effect ? effect->GetKind() : -1;
    if (kind < 0 || kind >= CLayerEffect::kKindCount) return false;
    auto unscaled = effect->Clone();
    if (m_scale != 1.0) unscaled->Scale(1.0 / m_scale);
    // A size left as drawn (an edit of another setting) keeps its size at scale 1.
    if (const CLayerEffect* drawn = m_effects[size_t(kind)].get(); drawn && m_unscaled[size_t(kind)]) {
        const auto drawnSizes = drawn->GetSizes(), keptSizes = m_unscaled[size_t(kind)]->GetSizes();
        const auto newSizes = effect->GetSizes();
        const auto sizes = unscaled->Sizes();
        for (size_t i = 0; i < sizes.size(); ++i)
            if (newSizes[i] == drawnSizes[i]) *sizes[i].value = keptSizes[i];
    }
    m_unscaled[size_t(kind)] = std::move(unscaled);
    m_effects[size_t(kind)] = std::move(effect);
    return true;
}

CRect CLayerEffects::ChangedArea() const
{
    return m_open && IsAnyEnabled() ? GetVisibleArea(m_input) : CRect();
}
