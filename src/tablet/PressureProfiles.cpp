/*
 * Keeps pressure curves in two forms, an ordered table of labelled profiles and a map from cursor
 * number to curve, and moves both to and from property lists. Loading either one first drops what
 * it held. Table edits change memory at once and save the configuration only when the caller asks
 * for it. The map stores its own copies of the curves it is given.
 */
#include "src/tablet/PressureProfiles.h"

#include "platform/common/Assert.h"
#include "src/tablet/MapItems.h"
#include "src/tablet/ResponseCurve.h"
#include "src/tablet/TabletStrings.h"

IMPLEMENT_SERIAL(CPressureProfile, CObject, 1)
IMPLEMENT_SERIAL(PressureProfileTable, CObject, 10)
IMPLEMENT_SERIAL(CPressureInputResponseProfileTable, PressureProfileTable, 10)
IMPLEMENT_SERIAL(CPressureInputResponseCurves, CObject, 1)

namespace {

constexpr const char* kProfilesKey = "PressureProfiles";
// Only read, when a table is loaded; saving uses the newer key.
constexpr const char* kOlderProfilesKey = "Profiles";
constexpr const char* kCurveMapKey = "CurveMap";

// The callers pass their own __LINE__, so that the report names the failed check and not this
// helper.
bool VerifyFailed(int line) { return OCAssertFailed("Verify failed", "Tavrin", "PressureProfileTable", line); }

} // namespace

bool CPressureProfile::GetProperties(IClassProperty& list) const
{
    list.SetValue("Label", CVariant(m_label));
    // A profile without a curve is stored as its label alone, and loading that returns false.
    if (m_curve) list.AddChild("Curve")->WriteObject(*m_curve);
    return true;
}

bool CPressureProfile::SetProperties(IClassProperty& list)
{
    std::string label;
    GetPropString(list, "Label", label);
    m_label = label;
    IClassProperty* curve = list.GetChild("Curve");
    m_curve = curve ? curve->ReadObjectOf<O2DCurve>() : nullptr;
    return m_curve != nullptr;
}

const CPressureProfile* PressureProfileTable::GetProfile(int index) const
{
    // An index out of range is an ordinary null answer here, while RemoveProfile reports it.
    if (index < 0 || index >= GetProfileCount()) return nullptr;
    return m_profiles[size_t(index)].get();
}

void PressureProfileTable::Append(const O2DCurve& curve, const std::string& label)
{
    m_profiles.push_back(std::make_unique<CPressureProfile>(curve, label));
}

void PressureProfileTable::AddProfile(const O2DCurve* curve, bool save, const std::string& label)
{
    if (!curve) {
        VerifyFailed(__LINE__);
        return;
    }
    Append(*curve, label);
    if (save) SaveDefaultConfiguration();
}

void PressureProfileTable::RemoveProfile(int index, bool save)
{
    if (index < 0 || index >= GetProfileCount()) {
        VerifyFailed(__LINE__);
        return;
    }
    // Later profiles move down by one, so indexes held from before no longer fit.
    m_profiles.erase(m_profiles.begin() + index);
    if (save) SaveDefaultConfiguration();
}

void PressureProfileTable::ResetToDefaults()
{
    Clear();
    const double third = 1.0 / 3, sixth = 1.0 / 6;
    // Ten unlabelled shapes with values from 0.1 to 1: three rising, three falling, a peak, a
    // valley, and a zigzag with its mirror image. The zigzag has nodes every sixth and reaches 1
    // at 1/6, 1/2 and 5/6.
    for (const auto& nodes : std::initializer_list<std::initializer_list<O2DDblPoint>>{
             {{0, 0.1}, {1, 1}},
             {{0, 0.1}, {2 * third, 0.4}, {1, 1}},
             {{0, 0.1}, {third, 0.7}, {1, 1}},
             {{0, 1}, {1, 0.1}},
             {{0, 1}, {third, 0.4}, {1, 0.1}},
             {{0, 1}, {2 * third, 0.7}, {1, 0.1}},
             {{0, 0.1}, {0.5, 1}, {1, 0.1}},
             {{0, 1}, {0.5, 0.1}, {1, 1}},
             {{0, 0.1}, {sixth, 1}, {third, 0.1}, {0.5, 1}, {2 * third, 0.1}, {5 * sixth, 1}, {1, 0.1}},
             {{0, 1}, {sixth, 0.1}, {third, 1}, {0.5, 0.1}, {2 * third, 1}, {5 * sixth, 0.1}, {1, 1}}})
        Append(*MakeResponseCurve(nodes), {});
}

void CPressureInputResponseProfileTable::ResetToDefaults()
{
    Clear();
    // A straight line, two curves below it and two above. In each pair the second bends further:
    // 0.3 to 0.15 lies 0.15 under the line, 0.45 to 0.15 lies 0.3 under it.
    const struct {
        UINT label;
        std::initializer_list<O2DDblPoint> nodes;
    } defaults[] = {{2560, {{0, 0}, {1, 1}}},
                    {2561, {{0, 0}, {0.3, 0.15}, {1, 1}}},
                    {2562, {{0, 0}, {0.45, 0.15}, {1, 1}}},
                    {2563, {{0, 0}, {0.7, 0.85}, {1, 1}}},
                    {2564, {{0, 0}, {0.55, 0.85}, {1, 1}}}};
    for (const auto& profile : defaults)
        Append(*MakeResponseCurve(profile.nodes), OCResString(profile.label, TabletStrings::Module()).str());
}

bool PressureProfileTable::GetProperties(IClassProperty& list) const
{
    IClassProperty* profiles = list.AddChild(kProfilesKey);
    for (const auto& profile : m_profiles) {
        // A missing profile still gets an item, so that the others keep their positions when
        // loaded.
        IClassProperty* item = profiles->AddChild(IClassProperty::ITEM_TAG);
        if (profile) item->WriteObject(*profile);
    }
    return true;
}

bool PressureProfileTable::SetProperties(IClassProperty& list)
{
    // Each item under the current key takes a slot even if no profile can be read from it, which
    // keeps indexes as they were saved. Older bare curves that cannot be read are left out
    // instead.
    Clear();
    if (const IClassProperty* profiles = list.GetChild(kProfilesKey))
        for (IClassProperty* item : profiles->GetItems()) m_profiles.push_back(item->ReadObjectOf<CPressureProfile>());
    // Older tables stored bare curves: they follow as unlabelled profiles.
    if (const IClassProperty* curves = list.GetChild(kOlderProfilesKey))
        for (IClassProperty* item : curves->GetItems())
            if (const auto curve = item->ReadObjectOf<O2DCurve>()) Append(*curve, {});
    // A list with neither key is no failure and leaves the table empty.
    return true;
}

CPressureInputResponseProfileTable& GetResponseProfileTable()
{
    // Built on the first call and shared by all callers, so an edit through one reference shows
    // through the others.
    static CPressureInputResponseProfileTable table;
    return table;
}

const O2DCurve* CPressureInputResponseCurves::GetCurve(UINT cursor) const
{
    const auto found = m_curves.find(cursor);
    // Null stands both for an unknown cursor and for an entry loaded without a curve.
    return found == m_curves.end() ? nullptr : found->second.get();
}

void CPressureInputResponseCurves::SetCurve(UINT cursor, const O2DCurve* curve)
{
    m_curves.erase(cursor);
    if (curve) m_curves[cursor] = std::make_unique<O2DCurve>(*curve);
}

void CPressureInputResponseCurves::CopyFrom(const CPressureInputResponseCurves* other)
{
    RemoveAll();
    if (!other) return;
    // Entries without a curve are left out; GetCurve answers null for them either way.
    for (const auto& [cursor, curve] : other->m_curves)
        if (curve) m_curves[cursor] = std::make_unique<O2DCurve>(*curve);
}

bool CPressureInputResponseCurves::GetProperties(IClassProperty& list) const
{
    IClassProperty* map = list.AddChild(kCurveMapKey);
    for (const auto& [cursor, curve] : m_curves) {
        IClassProperty* second = AddMapItem(*map, cursor);
        if (curve) second->WriteObject(*curve);
    }
    return true;
}

bool CPressureInputResponseCurves::SetProperties(IClassProperty& list)
{
    RemoveAll();
    const IClassProperty* map = list.GetChild(kCurveMapKey);
    // A list without the map counts as an empty one, not as a failure.
    if (!map) return true;
    for (IClassProperty* item : map->GetItems()) {
        const std::optional<std::uint32_t> cursor = MapItemKey(*item);
        // Items without a readable key are skipped, and the first item for a cursor wins. An item
        // lacking its value still claims the key, with no curve, so a later duplicate does not
        // replace it.
        if (!cursor || m_curves.count(*cursor)) continue;
        IClassProperty* second = item->GetChild(kMapSecondTag);
        m_curves[*cursor] = second ? second->ReadObjectOf<O2DCurve>() : nullptr;
    }
    return true;
}
