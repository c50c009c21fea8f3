#pragma once
// CSelectionChannel: a stored selection (an alpha channel of the Channels tab): a mask region
// kept under a name. The document owns its channels and gives each an id of 1000 or more;
// the id is not part of either stored form, whoever loads a channel gives it its id.
#include "platform/afx/Object.h"
#include "platform/kernel/PropertyList.h"

#include <memory>
#include <string>

class CLayer;
class CRegion;

class CSelectionChannel : public CObject, public IPropHandler {
    DECLARE_SERIAL(CSelectionChannel)
public:
    static constexpr int kSchema = 10;
    static constexpr int kNoId = -1;

    CSelectionChannel();
    // Takes over the region.
    CSelectionChannel(std::unique_ptr<CRegion> region, std::string name);
    ~CSelectionChannel() override;

    CRegion* GetRegion() const { return m_region.get(); }
    // Replaces the region (the old one is deleted); null leaves the channel without one.
    void SetRegion(std::unique_ptr<CRegion> region);
    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int GetChannelId() const { return m_channelId; }
    void SetChannelId(int id) { m_channelId = id; }

    // A new plain layer showing the channel: the mask bitmap shared, opaque, placed at the
    // region's top-left. Null without a region.
    std::unique_ptr<CLayer> CreateLayer() const;

    // Archive form: schema 10, the region as an object (or null), the name.
    void Serialize(CArchive& ar) override;
    // Property form: "Region" (the region as an object) and "Name".
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    // A channel's mask stays even when it becomes empty, so cropping never drops it.
    void KeepEmptyMask();

    std::unique_ptr<CRegion> m_region;
    std::string m_name;
    int m_channelId = kNoId;
};

// Reads a named value of a property list as a string; false (out untouched) when absent.
inline bool ReadStringProperty(const IClassProperty& list, std::string_view name, std::string& out)
{
    return GetPropString(list, name, out);
}
