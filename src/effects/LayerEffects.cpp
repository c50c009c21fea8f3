/*
 * Keeps a set of effects in two arrays indexed by kind: the effects as drawn at the current scale,
 * and copies of them at scale 1. SetScale makes the drawn ones anew from the copies, while Adopt
 * goes the other way and derives the copy from a drawn effect. Reading an archive or a property
 * list sets the scale first and then passes each effect through Adopt. SetEffect and SetEffects
 * return the area to repaint, which is empty unless the set is open and has an enabled effect
 * before or after the change.
 */
#include "src/effects/LayerEffects.h"

#include "platform/schema/OCFF.h"

#include <algorithm>
#include <cmath>
#include <vector>

IMPLEMENT_SERIAL(CLayerEffects, CObject, 1)

namespace {
constexpr int kEffectListSchema = 11;
constexpr int kUnscaledEffectListSchema = 10;
constexpr int kOwnSizesAtScaleOneSchema = 12;
constexpr const char* kAtScaleOne = "AtScaleOne";

using EffectSlots = std::array<std::unique_ptr<CLayerEffect>, CLayerEffect::kKindCount>;

bool SameEffects(const EffectSlots& a, const EffectSlots& b)
{
    // Comparing whether the slots are filled comes first, so b's effect is known to exist when it
    // is dereferenced.
    for (size_t i = 0; i < a.size(); ++i)
        if (bool(a[i]) != bool(b[i]) || (a[i] && !a[i]->IsEqual(*b[i]))) return false;
    return true;
}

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
    return m_scale == other.m_scale && SameEffects(m_effects, other.m_effects) && IsEqualWithoutScale(other);
}

bool CLayerEffects::IsEqualWithoutScale(const CLayerEffects& other) const
{
    // The copies at scale 1 are compared, so two sets with the same settings drawn at different
    // scales count as equal here.
    return SameEffects(m_unscaled, other.m_unscaled);
}

const CLayerEffect* CLayerEffects::GetEffect(int kind) const
{
    return kind >= 0 && kind < CLayerEffect::kKindCount ? m_effects[size_t(kind)].get() : nullptr;
}

CRect CLayerEffects::SetEffect(const CLayerEffect& effect)
{
    // The area is measured before and after the change: when a reach shrinks from 20 pixels to 5,
    // the outer ring still has to be repainted.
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
    // An empty input stays empty, since inflating it would give it an area.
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
    // A scale out of range is ignored and the set keeps the one it has.
    if (!IsUsableEffectsScale(scale) || scale == m_scale) return;
    m_scale = scale;
    for (size_t i = 0; i < m_effects.size(); ++i) {
        if (!m_unscaled[i]) continue;
        // Starting from the copy at scale 1 keeps rounding and clamping from piling up: a size of
        // 10 is 20 at scale 2 and then 5 at scale 0.5, range permitting.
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
    // The change is cut to the bounds before it is grown, so a change wholly outside them gives an
    // empty area.
    return GetVisibleArea(changed & bounds);
}

void CLayerEffects::Serialize(CArchive& ar)
{
    // A set at scale 1 is written as before sets kept a scale, and one whose sizes at scale 1
    // follow from the drawn ones as before it kept them, so that its records stay as they were.
    int schema = KeepsOwnSizesAtScaleOne() ? kOwnSizesAtScaleOneSchema
                 : m_scale == 1.0          ? kUnscaledEffectListSchema
                                           : kEffectListSchema;
    // Schema 10 holds the effects alone, 11 adds the scale and 12 adds a second list for the sizes
    // at scale 1. When reading, the number from the archive decides which parts follow.
    OCFF::SerializeSchema(ar, schema);
    const auto writeEffects = [&](const EffectSlots& slots) {
        LONG count = 0;
        for (const auto& effect : slots) count += effect ? 1 : 0;
        ar << count;
        for (const auto& effect : slots)
            if (effect) ar.WriteObject(effect.get());
    };
    if (ar.IsStoring()) {
        writeEffects(m_effects);
        if (schema != kUnscaledEffectListSchema) ar << m_scale;
        if (schema == kOwnSizesAtScaleOneSchema) writeEffects(m_unscaled);
        return;
    }
    if (schema < kUnscaledEffectListSchema || schema > kOwnSizesAtScaleOneSchema) throw CArchiveException(CArchiveException::badSchema);
    const auto readEffects = [&] {
        LONG count = 0;
        ar >> count;
        if (count < 0 || count > CLayerEffect::kKindCount) throw CArchiveException(CArchiveException::genericException);
        ar.EnsureAvailable(ULONGLONG(count), sizeof(WORD));
        std::vector<std::unique_ptr<CLayerEffect>> read;
        for (LONG i = 0; i < count; ++i) {
            // Each object goes straight into an owning pointer, so a throw at a later record frees
            // those already read. A null object counts as kind -1 and is refused.
            read.emplace_back(static_cast<CLayerEffect*>(ar.ReadOwnedObject(RUNTIME_CLASS(CLayerEffect))));
            const int kind = read.back() ? read.back()->GetKind() : -1;
            if (kind < 0 || kind >= CLayerEffect::kKindCount) throw CArchiveException(CArchiveException::genericException);
        }
        return read;
    };
    // Everything is read into locals first; an exception up to the last list leaves the set
    // unchanged.
    std::vector<std::unique_ptr<CLayerEffect>> read = readEffects(), atOne;
    double scale = 1.0;
    if (schema != kUnscaledEffectListSchema) ar >> scale;
    if (!IsUsableEffectsScale(scale)) throw CArchiveException(CArchiveException::genericException);
    if (schema == kOwnSizesAtScaleOneSchema) atOne = readEffects();
    // The scale has to be in place before Adopt, which divides the sizes by it.
    m_scale = scale;
    // Both arrays are emptied so that Adopt finds no former effect whose sizes at scale 1 it would
    // carry over.
    for (auto& effect : m_effects) effect.reset();
    for (auto& effect : m_unscaled) effect.reset();
    for (auto& effect : read) Adopt(std::move(effect));
    // This comes last because it writes into the copies that Adopt has just made.
    TakeSizesAtScaleOne(atOne);
}

bool CLayerEffects::GetProperties(IClassProperty& list) const
{
    for (const auto& effect : m_effects)
        if (effect && !list.AddChild(IClassProperty::ITEM_TAG)->WriteObject(*effect)) return false;
    // A scale of 1 is left out, and SetProperties takes a missing value as 1.
    if (m_scale != 1.0) list.SetValue("Scale", CVariant(m_scale));
    if (KeepsOwnSizesAtScaleOne()) {
        IClassProperty* atOne = list.AddChild(kAtScaleOne);
        for (const auto& effect : m_unscaled)
            if (effect && !atOne->AddChild(IClassProperty::ITEM_TAG)->WriteObject(*effect)) return false;
    }
    return true;
}

bool CLayerEffects::SetProperties(IClassProperty& list)
{
    // The list holds the whole set: effects it does not name are removed.
    double scale = 1.0;
    // The scale is tested before anything changes, and it is the one reason for refusing the list;
    // an item that gives no effect is passed over.
    if (list.HasValue("Scale") && (!GetPropDouble(list, "Scale", scale) || !IsUsableEffectsScale(scale))) return false;
    m_scale = scale;
    for (auto& effect : m_effects) effect.reset();
    for (auto& effect : m_unscaled) effect.reset();
    for (IClassProperty* item : list.GetItems())
        if (auto effect = item->ReadObjectOf<CLayerEffect>()) Adopt(std::move(effect));
    std::vector<std::unique_ptr<CLayerEffect>> atOne;
    if (const IClassProperty* kept = list.GetChild(kAtScaleOne))
        for (IClassProperty* item : kept->GetItems())
            if (auto effect = item->ReadObjectOf<CLayerEffect>()) atOne.push_back(std::move(effect));
    TakeSizesAtScaleOne(atOne);
    return true;
}

// Copies the scale and both arrays only: whether the set is open, its input and its origin stay
// its own, so an open set can still report the area to repaint after an assignment.
void CLayerEffects::CopyEffectsFrom(const CLayerEffects& other)
{
    m_scale = other.m_scale;
    for (size_t i = 0; i < m_effects.size(); ++i) {
        m_effects[i] = other.m_effects[i] ? other.m_effects[i]->Clone() : nullptr;
        m_unscaled[i] = other.m_unscaled[i] ? other.m_unscaled[i]->Clone() : nullptr;
    }
}

// Takes over an effect given as drawn and replaces the one of its kind; at scale 2 a size of 30 is
// kept as 15 at scale 1. Null or a kind out of range is refused with the set unchanged.
bool CLayerEffects::Adopt(std::unique_ptr<CLayerEffect> effect)
{
    const int kind = effect ? effect->GetKind() : -1;
    if (kind < 0 || kind >= CLayerEffect::kKindCount) return false;
    auto unscaled = effect->Clone();
    if (m_scale != 1.0) unscaled->Scale(1.0 / m_scale);
    // A size left as drawn (an edit of another setting) keeps its size at scale 1.
    if (const CLayerEffect* drawn = m_effects[size_t(kind)].get(); drawn && m_unscaled[size_t(kind)]) {
        // Dividing by the scale would lose what clamping cut off. With a most of 250, a size of
        // 150 at scale 2 is drawn as 250; if an edit leaves it at 250, the copy keeps 150 instead
        // of taking 125. The lists line up by index because effects of one kind give their sizes
        // in a fixed order.
        const auto drawnSizes = drawn->GetSizes(), keptSizes = m_unscaled[size_t(kind)]->GetSizes();
        const auto newSizes = effect->GetSizes();
        const auto sizes = unscaled->Sizes();
        for (size_t i = 0; i < sizes.size(); ++i)
            if (newSizes[i] == drawnSizes[i]) *sizes[i].value = keptSizes[i];
    }
    // Both slots are filled together, so a kind is present in both arrays or in neither.
    m_unscaled[size_t(kind)] = std::move(unscaled);
    m_effects[size_t(kind)] = std::move(effect);
    return true;
}

// Repeats the derivation in Adopt and compares the results exactly: 250 at scale 2 gives 125, so a
// kept 150 makes this true. Sizes are all that needs comparing, as the other settings are cloned
// from one array to the other.
bool CLayerEffects::KeepsOwnSizesAtScaleOne() const
{
    for (size_t i = 0; i < m_effects.size(); ++i) {
        if (!m_effects[i] || !m_unscaled[i]) continue;
        auto derived = m_effects[i]->Clone();
        if (m_scale != 1.0) derived->Scale(1.0 / m_scale);
        if (derived->GetSizes() != m_unscaled[i]->GetSizes()) return true;
    }
    return false;
}

// Takes nothing but the sizes from the second list; the other settings stay as the main list gave
// them. A kind that the main list did not hold is skipped, and so are sizes beyond the shorter of
// the two lists.
void CLayerEffects::TakeSizesAtScaleOne(const std::vector<std::unique_ptr<CLayerEffect>>& atOne)
{
    for (const auto& kept : atOne) {
        const int kind = kept->GetKind();
        CLayerEffect* unscaled = kind >= 0 && kind < CLayerEffect::kKindCount ? m_unscaled[size_t(kind)].get() : nullptr;
        if (!unscaled) continue;
        const std::vector<double> sizes = kept->GetSizes();
        const auto into = unscaled->Sizes();
        for (size_t i = 0; i < into.size() && i < sizes.size(); ++i) *into[i].value = sizes[i];
    }
}

// The empty rectangle adds nothing to a union, so enabling the first effect of an open set returns
// just the area it covers afterwards.
CRect CLayerEffects::ChangedArea() const
{
    return m_open && IsAnyEnabled() ? GetVisibleArea(m_input) : CRect();
}
