#pragma once
// CvnPlugin: one filter panel of a profile, as the engine keeps it. The panel's whole state
// lives here (flags, faders, mask, stored defaults, the colour space it is locked to); the
// panel's window, made by the workspace's windows, only mirrors it, so every operation that
// takes or gives parameters works without a window. Panel classes of the panel library derive
// from it and reach the engine through the panel factory (PanelFactory.h). A panel of a filter
// type that has no panel class is this base, which carries the filter parameters it was built
// from.
#include "platform/geom2d/O2DTransform.h"
#include "platform/geom2d/O2DTypes.h"
#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/PropertyList.h"
#include "platform/raster/filters/CompositeEffectFilter.h"
#include "platform/raster/filters/FilterParamsMask.h"
#include "platform/raster/filters/FilterParams.h"
#include "platform/win/WinTypes.h"
#include "src/corvane/engine/Fader.h"
#include "src/corvane/engine/PluginHostLink.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace OndixIMG {
class IRAW;
}

namespace OndixCorvane {

class Corvane;
class Fill;

// The empty template of panels without settings.
constexpr int IDD_PANEL_EMPTY = 4017;

class CvnPlugin : public IPropHandler {
public:
    // A panel of the kind whose display name is that string of the library's table.
    explicit CvnPlugin(UINT nameId, std::unique_ptr<CFilterParams> params = nullptr, int templateId = IDD_PANEL_EMPTY);
    // Copies the flags, session and colour space, clones the stored defaults and the faders and
    // shares the mask; the copy has no host, resource or window and starts collapsed.
    CvnPlugin(const CvnPlugin& other);
    CvnPlugin& operator=(const CvnPlugin&) = delete;
    ~CvnPlugin() override;

    virtual std::unique_ptr<CvnPlugin> Clone() const { return std::make_unique<CvnPlugin>(*this); }
    // The stored form's class name, by which the panel factory makes the panel again; empty
    // for a panel that stores its filter parameters instead.
    virtual std::string GetClassName() const { return {}; }
    UINT GetKind() const { return m_nameId; }
    virtual std::string GetName() const;
    int GetIDD() const { return m_templateId; }
    // The template 4017 has no settings.
    virtual bool IsAuto() const { return m_templateId == IDD_PANEL_EMPTY; }

    bool IsEnabled() const { return m_enabled; }
    // With updateHost the host's enable button follows.
    virtual void SetEnabled(bool enabled, bool updateHost = false);
    bool IsMinimized() const { return m_minimized; }
    virtual void Minimize(bool minimized) { m_minimized = minimized; }
    // Panels added for trying out, which the stack keeps or drops as a whole.
    bool IsTemporary() const { return m_temporary; }
    virtual void SetTemporary(bool temporary) { m_temporary = temporary; }
    // A panel that starts a mask group of its profile.
    bool IsFirstInGroup() const { return m_firstInGroup; }
    void SetFirstInGroup(bool first) { m_firstInGroup = first; }
    // The advanced part of the window is shown (not stored).
    bool IsExpanded() const { return m_expanded; }
    void Expand(bool expanded);

    // The mask the panel acts through (shared with its profile), none for the whole image;
    // with enable a new mask switches the panel on too (and its host's button follows).
    const Kernel::CPtr<CFilterParamsMask>& GetMask() const { return m_mask; }
    bool HasMask() const { return bool(m_mask); }
    void SetMask(Kernel::CPtr<CFilterParamsMask> mask, bool enable);

    Corvane* GetCvn() const { return m_session; }
    void SetCvn(Corvane* session) { m_session = session; }
    // The frame that shows the panel's window; null while it has none.
    PluginHostLink* GetHost() const { return m_host; }
    void SetHost(PluginHostLink* host) { m_host = host; }

    // What the host shows and allows.
    virtual bool IsRaw() const { return false; }
    virtual bool IsMoveable() const { return true; }
    virtual bool CanDisable() const { return true; }
    virtual bool CanMask() const { return true; }
    virtual bool CanMinimize() const { return true; }
    virtual bool CanDelete() const { return true; }
    virtual bool CanReset() const { return true; }
    // The panel's effect calls it back while rendering.
    virtual bool UsesHooks() const { return false; }
    virtual bool RenderInRealtime() const { return false; }
    // False stops the stack's preview while the panel is enabled.
    virtual bool ShouldPreview() const { return true; }

    // Raw panels write their settings into an open camera raw file and read them back.
    virtual void SetToIRAW(OndixIMG::IRAW&) const {}
    virtual void GetFromIRAW(const OndixIMG::IRAW&) {}

    // The filter type the panel edits; -1 for a panel without parameters.
    int GetFilterType() const;
    // New parameters of the panel's values (lengths in image pixels read at the scale), or
    // null for a panel without parameters.
    virtual std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const;
    std::unique_ptr<CFilterParams> GetFilterParams() const { return GetFilterParams(O2DLtScale(1)); }
    // Loads parameters of the panel's own type and switches the panel on unless they are
    // muted; parameters of another type are refused (false, nothing changed).
    virtual bool SetFilterParams(const CFilterParams& params);
    // Loads the class's default parameters.
    virtual void ResetParams();
    // Keeps a copy of the given parameters (null: the panel's own) as its defaults, once.
    void StoreDefaults(const CFilterParams* params);
    bool HasStoredDefaults() const { return bool(m_defaults); }
    // The stored defaults when there are some, else the class's.
    void ResetToDefault();

    // Adds the effect of the panel's parameters at the scale to the composite, marked
    // disabled when the panel is; the effect added, or null when the parameters make none.
    virtual CEffectFilter* AddEffects(CCompositeEffectFilter& composite, const O2DLtScale& scale);

    // Answers to the panel's requests for input in the image, and their withdrawal.
    virtual void CallbackPoint(const O2DDblPoint&) {}
    virtual void CallbackColour(COLORREF) {}
    virtual void CallbackCancel() {}
    virtual void CallbackRect(const O2DDblRect&) {}
    virtual void CallbackPath(const O2DDblPoint&, const O2DDblPoint&) {}
    virtual void CallbackPan(const O2DDblSize&) {}
    // Angle in hundredths of a degree, distance in image pixels.
    virtual void AngleDistanceCallback(int, double) {}

    // A swatch of the panel's fill chooser was chosen.
    virtual void OnFill(const Fill&) {}

    // A fader moved (before OnSettingChanged, with the same control id).
    virtual void OnChange(int) {}
    // Tells the host that a control's setting changed, or the panel's as a whole.
    virtual void OnSettingChanged(int controlId);
    virtual void OnSettingChanged();

    // Image support: colour-space support bits (bit 0 RGB, bit 1 CMYK), the colour space the
    // panel locks to when it is created, and the support masks that follow from them.
    virtual int ColourSpaceSupport() const { return 3; }
    virtual bool LocksToColourSpace() const { return false; }
    // False: the panel takes no image at all (ImageSupport gives nothing).
    virtual bool SupportsImage() const { return true; }
    int GetColourSpace() const { return m_colourSpace; }
    void SetColourSpace(int colourSpace) { m_colourSpace = colourSpace; }
    DWORD GetSupportMask() const;
    DWORD ImageSupport() const;
    // Whether the panel can work on a picture: by its colour format (RGB, CMYK or grey) with
    // byColourFormat, else by its exact pixel layout.
    bool SupportsImage(const Kernel::CBaseBitmap& picture, bool byColourFormat) const;

    // Faders, by the key of the map (the slider's id, the box's without a slider), in
    // ascending key order.
    const std::map<int, std::unique_ptr<OndixUiGdi::Fader>>& GetFaders() const { return m_faders; }
    OndixUiGdi::Fader* GetFader(int key) const;
    void SetValue(int key, double value);
    // A fader's value; nullopt for no such fader.
    std::optional<double> GetValue(int key) const;
    // A fader's value moved in the window: stores it, then OnChange and OnSettingChanged.
    void OnFaderMoved(int key, double value);
    // Enables or disables every fader.
    virtual void EnableUI(bool enabled);

    // The panel's window, told when the panel's state changed other than through the window's
    // own controls (a picked colour, automatic levels, a histogram); none while it has none.
    void SetChangeListener(std::function<void()> listener) { m_listener = std::move(listener); }

    // "Enabled", "Minimized", then every fader in key order.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

    // The parameters a panel without a panel class carries; null for the panel classes.
    const CFilterParams* GetParams() const { return m_params.get(); }

    // Colour orders of the kernel library as colour spaces (0 none, 1 RGB, 2 CMYK, 3 grey).
    static int ColourSpaceFromColourOrder(int colourOrder);

protected:
    // Builders of the panel classes.
    OndixUiGdi::Fader& AddFader(std::unique_ptr<OndixUiGdi::Fader> fader);
    // Tells the window, if any, to show the panel's state again.
    void TellWindow() const
    {
        if (m_listener) m_listener();
    }

private:
    UINT m_nameId;
    int m_templateId;
    std::unique_ptr<CFilterParams> m_params;
    std::unique_ptr<CFilterParams> m_defaults;
    std::map<int, std::unique_ptr<OndixUiGdi::Fader>> m_faders;
    bool m_enabled = true;
    bool m_minimized = true;
    bool m_temporary = false;
    bool m_firstInGroup = false;
    bool m_expanded = false;
    int m_colourSpace = 0;
    Kernel::CPtr<CFilterParamsMask> m_mask;
    Corvane* m_session = nullptr;
    PluginHostLink* m_host = nullptr;
    std::function<void()> m_listener; // not copied
};

} // namespace OndixCorvane
