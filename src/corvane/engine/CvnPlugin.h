#pragma once
// CvnPlugin: one filter panel of a profile. The filter panels proper come with the workspace's
// panel library; until then a panel is this stand-in, which reports its display name, keeps
// fader values by control id and carries the filter parameters it was built from.
#include "platform/geom2d/O2DTypes.h"
#include "platform/raster/filters/FilterParamsMask.h"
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
    // A panel that starts a mask group of its profile.
    bool IsFirstInGroup() const { return m_firstInGroup; }
    void SetFirstInGroup(bool first) { m_firstInGroup = first; }
    // The mask the panel acts through (shared with its profile), none for the whole image;
    // with enable the panel is switched on too.
    const Kernel::CPtr<CFilterParamsMask>& GetMask() const { return m_mask; }
    void SetMask(Kernel::CPtr<CFilterParamsMask> mask, bool enable);
    // Panels added for trying out, which the stack keeps or drops as a whole.
    bool IsTemporary() const { return m_temporary; }
    void SetTemporary(bool temporary) { m_temporary = temporary; }
    bool IsMinimized() const { return m_minimized; }
    void Minimize(bool minimized) { m_minimized = minimized; }
    // The filter type the panel edits (its class); -1 for a panel without parameters.
    int GetFilterType() const { return m_params ? m_params->GetType() : -1; }
    // Takes a copy of parameters of the panel's own type and switches the panel on unless they
    // are muted; parameters of another type are refused (false, nothing changed).
    bool SetFilterParams(const CFilterParams& params);
    // The parameters Reset goes back to.
    void StoreDefaults(const CFilterParams& params) { m_defaults = params.Clone(); }
    // Takes the stored defaults; false when none were stored.
    bool ResetParams() { return m_defaults && SetFilterParams(*m_defaults); }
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
    std::unique_ptr<CFilterParams> m_defaults;
    std::map<int, int> m_faders;
    bool m_enabled = true;
    bool m_firstInGroup = false;
    bool m_temporary = false;
    bool m_minimized = false;
    Kernel::CPtr<CFilterParamsMask> m_mask;
};

} // namespace OndixCorvane
