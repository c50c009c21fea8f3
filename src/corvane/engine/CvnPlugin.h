#pragma once
// CvnPlugin: one filter panel of a profile. The filter panels proper come with the workspace's
// panel library; until then a panel is this stand-in, which reports its display name, keeps
// fader values by control id and carries the filter parameters it was built from.
#include "platform/geom2d/O2DTypes.h"
#include "platform/raster/filters/FilterParams.h"
#include "platform/win/WinTypes.h"

#include <map>
#include <optional>
#include <memory>
#include <string>

namespace OndixCorvane {

class CvnPlugin {
public:
    // A panel of the kind whose display name is that string of the library's table.
    explicit CvnPlugin(UINT nameId, std::unique_ptr<CFilterParams> params = nullptr);
    CvnPlugin(const CvnPlugin& other);
    CvnPlugin& operator=(const CvnPlugin&) = delete;
    virtual ~CvnPlugin() = default;

    virtual std::unique_ptr<CvnPlugin> Clone() const { return std::make_unique<CvnPlugin>(*this); }
    UINT GetKind() const { return m_nameId; }
    std::string GetName() const;
    void SetValue(int faderId, int value) { m_faders[faderId] = value; }
    // A fader's value; nullopt for a fader never set.
    std::optional<int> GetValue(int faderId) const;
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // Input the panel asked for in the image, and the withdrawal of its request; the stand-in
    // asks for nothing.
    virtual void CallbackPoint(const O2DDblPoint&) {}
    virtual void CallbackColour(COLORREF) {}
    virtual void CallbackCancel() {}
    // The panel's parameters, or null when it has none yet.
    const CFilterParams* GetParams() const { return m_params.get(); }
    CFilterParams* GetParams() { return m_params.get(); }

private:
    UINT m_nameId;
    std::unique_ptr<CFilterParams> m_params;
    std::map<int, int> m_faders;
    bool m_enabled = true;
};

} // namespace OndixCorvane
