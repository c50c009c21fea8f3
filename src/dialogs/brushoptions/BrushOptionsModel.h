#pragma once
// CBrushOptionsModel: what the brush options dialog does to the tip it edits. Every accepted
// change goes straight into the tip, so the preview always shows it; a value outside its
// control's range is refused and changes nothing. The dialog edits a copy of the caller's tip.
#include "platform/kernel/RefCount.h"
#include "src/dialogs/brushoptions/BrushOptionPages.h"

class CBrushOptionsModel {
public:
    explicit CBrushOptionsModel(Kernel::CPtr<VirUVBrushTip> tip);

    VirUVBrushTip& GetTip() const { return *m_tip; }

    int GetValue(const BrushValueControl& control) const { return control.get(*m_tip); }
    // False, the tip unchanged, outside the control's range.
    bool SetValue(const BrushValueControl& control, int value);

    // The combo index of the quantity's controller; -1 when the combo does not list it.
    int GetControllerIndex(const BrushControllerControl& control) const;
    void SetControllerIndex(const BrushControllerControl& control, int index);
    // The number of controllers the combo lists.
    static int ControllerCount(const BrushControllerControl& control);
    // Whether the fade edit is enabled: the controller is Fade.
    bool IsFadeEnabled(const BrushControllerControl& control) const;
    int GetFade(const BrushControllerControl& control) const { return control.getFade(*m_tip); }
    bool SetFade(const BrushControllerControl& control, int steps);

    bool GetCheck(const BrushCheckControl& control) const { return control.get(*m_tip); }
    void SetCheck(const BrushCheckControl& control, bool on) { control.set(*m_tip, on); }

    // The list's check box of a page; pages without one are always on.
    bool IsPageEnabled(const BrushOptionPage& page) const { return !page.getEnabled || page.getEnabled(*m_tip); }
    void SetPageEnabled(const BrushOptionPage& page, bool on);

    // "Use Sample Size": offered when the tip's sample size differs from its size.
    bool CanUseSampleSize() const;
    void UseSampleSize();
    // The hardness cannot be set on a tip drawn from a picture.
    bool IsHardnessEditable() const;

private:
    Kernel::CPtr<VirUVBrushTip> m_tip;
};
