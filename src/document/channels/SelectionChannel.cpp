/*
 * Keeps a named mask region and converts it between three forms: a layer for display, an archive
 * record and a property list. Both loading paths replace the region and then call KeepEmptyMask,
 * since the setting belongs to the region object and a newly read one has to be given it.
 */
#include "src/document/channels/SelectionChannel.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/document/layer/Layer.h"
#include "src/util/region/Region.h"

IMPLEMENT_SERIAL(CSelectionChannel, CObject, VERSIONABLE_SCHEMA | CSelectionChannel::kSchema)

namespace {
constexpr const char* kRegionKey = "Region";
constexpr const char* kNameKey = "Name";
constexpr int kTransparentBit = 3;
} // namespace

CSelectionChannel::CSelectionChannel() = default;

CSelectionChannel::CSelectionChannel(std::unique_ptr<CRegion> region, std::string name)
    : m_region(std::move(region)), m_name(std::move(name))
{
}

CSelectionChannel::~CSelectionChannel() = default;

void CSelectionChannel::SetRegion(std::unique_ptr<CRegion> region)
{
    m_region = std::move(region);
}

std::unique_ptr<CLayer> CSelectionChannel::CreateLayer() const
{
    if (!m_region) return nullptr;
    auto layer = std::make_unique<CLayer>();
    // The layer shares the region's bitmap, so a change to those pixels through one shows in the
    // other.
    layer->SetBitmap(m_region->GetBitmap(), true);
    layer->SetStateFlag(kTransparentBit, false);
    layer->MoveTo(m_region->GetTopLeft());
    return layer;
}

void CSelectionChannel::KeepEmptyMask()
{
    if (m_region) m_region->SetDropEmpty(false);
}

void CSelectionChannel::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    if (ar.IsStoring()) {
        ar.WriteObject(m_region.get());
    } else {
        // The old region goes before the read, so a read that throws leaves the channel without a
        // region instead of with an outdated one.
        m_region.reset();
        m_region.reset(static_cast<CRegion*>(ar.ReadOwnedObject(RUNTIME_CLASS(CRegion))));
    }
    OCFF::Serialize(ar, m_name);
    if (ar.IsLoading()) KeepEmptyMask();
}

bool CSelectionChannel::GetProperties(IClassProperty& list) const
{
    // A channel without a region writes an empty entry only when the list asks for defaults.
    if (m_region || list.WritesDefaults()) {
        IClassProperty* child = list.AddChild(kRegionKey);
        if (m_region) child->WriteObject(*m_region);
    }
    WritePropUnlessDefault(list, kNameKey, m_name, std::string());
    return true;
}

// A missing region entry always leaves the channel without one. A missing name is cleared only if
// the list resets missing values; otherwise the present name stays.
bool CSelectionChannel::SetProperties(IClassProperty& list)
{
    m_region.reset();
    if (IClassProperty* child = list.GetChild(kRegionKey)) m_region = child->ReadObjectOf<CRegion>();
    if (!ReadStringProperty(list, kNameKey, m_name) && list.ResetsMissing()) m_name.clear();
    KeepEmptyMask();
    return true;
}
