#pragma once
// CvnPluginHost: the frame that shows one filter panel in the filter stack. It draws a header
// with the panel's name and five buttons (expand, enable, reset, delete, mask), minimises the
// panel to its header, lets the user drag the panel by its header, opens the mask menu, and
// passes the panel's changes and requests on to the stack (PluginHostOwner) and the session.
// The host is a child window of the stack's window and holds the panel's window as its own
// child; it does not own the panel.
#include "platform/ui/dialog/Dialog.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/corvane/engine/PluginHostLink.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace OndixCorvane {

class Corvane;
class CvnPlugin;
class CvnPluginWnd;
class PluginHostOwner;
struct UISettings;

// One entry of the mask menu; entries of the "New From" submenu have inSubmenu set.
struct MaskMenuItem {
    int command = 0; // 0: a separator or the submenu's title
    std::string text;
    bool enabled = true;
    bool checked = false;
    bool inSubmenu = false;
};

class CvnPluginHost : public CDialog, public PluginHostLink {
public:
    // The mask menu's commands: new, edit, none; the profile's masks from kFirstMask on.
    static constexpr int kMaskNew = 1, kMaskEdit = 3, kMaskNone = 5, kFirstMask = 6;
    // Shows the mask menu and answers the chosen command (0: none); tests replace it.
    using MaskMenuRunner = std::function<int(const std::vector<MaskMenuItem>& items)>;
    static MaskMenuRunner& MaskMenu();

    explicit CvnPluginHost(CvnPlugin* panel);
    ~CvnPluginHost() override;

    // Builds the host in the owner's window at the rectangle, with the panel's window inside.
    bool Create(PluginHostOwner* owner, const CRect& rect);
    CvnPlugin* GetPlugin() const { return m_panel; }
    CvnPluginWnd* GetPluginWindow() const { return m_window; }
    Corvane* GetCvn() const;
    bool IsTemporary() const;

    // (width, header height) when minimised, else with the panel below and a border of 2.
    CSize GetSize() const;
    CSize GetFullSize() const;
    CSize GetMinSize() const { return CSize(m_width, m_headerHeight); }
    CPoint GetPos() const { return m_position.TopLeft(); }
    // Moves the host to the rectangle (its width taken, its height its own size).
    void SetPos(const CRect& rect);
    bool IsMinimized() const { return m_minimized; }
    bool Minimize();
    bool Maximize();
    void SetBorder(bool border);
    void SetCurrent();
    // True when the panel may be dragged within the stack by its header.
    bool CanDrag() const;
    void EnableUI(bool enabled);

    // The panel's host link.
    void OnPluginSettingChanged(int controlId, bool enable, bool record) override;
    void SetEnabled(bool enabled) override;
    void OnPluginSizeChanged() override;
    void RequestPoint() override;
    void RequestRect(const O2DDblRect& rect) override;
    void RequestColour() override;
    void CancelRequest() override;
    void StartAngleDistanceRequest(int angle, double distance) override;
    void EndAngleDistanceRequest() override;
    void StartPanRequest(const O2DDblSize& offset) override;
    void EndPanRequest() override;

    // Mask editing for this host's panel; the mask menu's entries.
    void OnMask();
    bool HasMask() const;
    void UpdateMaskButtonIcon();
    std::vector<MaskMenuItem> MaskMenuItems() const;

    // The header's buttons (for the stack's tests), by id.
    FlexiDlgButton* GetButton(UINT id);

    void OnExpand();
    void OnEnable();
    void OnReset();
    void OnDelete();
    void OnPluginMask();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const UISettings& Settings() const;
    bool InHeader(const QPoint& point) const;
    void CloseButtonGaps();
    void HideButtons();
    void Resize(int height);
    void LayOutWidth(int width);
    void ChooseMask(int command);

    CvnPlugin* m_panel;
    CvnPluginWnd* m_window = nullptr; // a child of the host
    PluginHostOwner* m_owner = nullptr;
    CRect m_position;
    int m_width = 0;
    int m_headerHeight = 0;
    int m_templateWidth = 0;
    bool m_minimized;
    bool m_border = true;
    bool m_dragging = false;
    std::array<int, 3> m_rightButtonsX{}; // mask, reset, delete at the template's width
    FlexiDlgButton m_expand, m_enable, m_reset, m_delete, m_mask;
    DECLARE_MESSAGE_MAP()
};

} // namespace OndixCorvane
