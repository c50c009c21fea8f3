#pragma once
// CGradientRect: the gradient swatch. It shows its own copy of a gradient as a strip; a click
// runs the gradient dialog on a copy, and each gradient the dialog hands over (message 32909)
// replaces the swatch's and reaches the parent as WM_COMMAND with code EN_CHANGE (0x300).
// The dialog lives in a higher layer and is run through the runner its library installs.
#include "platform/kernel/RefCount.h"
#include "platform/ui/Wnd.h"

#include <QWidget>

#include <functional>

namespace Kernel {
class CGradient;
}

// The gradient changed: sent by the stop bar, the gradient pages and the gradient dialog to its owner.
constexpr UINT WM_GRADIENT_CHANGED = 32909;

// True while a gradient dialog opened from a swatch runs: pages that hold a swatch are not rebuilt then.
extern bool GradientDialogOpen;

// What a swatch asks of the dialog it opened: the gradient it now shows (null when none).
class IGradientEditor {
public:
    virtual const Kernel::CGradient* GetGradient() const = 0;

protected:
    ~IGradientEditor() = default;
};

class CGradientRect : public QWidget, public CWnd {
public:
    // Runs the dialog modally for a swatch: makes the swatch the dialog's owner and its editor
    // (SetEditor) while it runs, and gives the dialog the swatch's gradient.
    using DialogRunner = std::function<void(CGradientRect& swatch)>;
    // Answers the runner it replaces, so that a stand-in can give the program's back.
    static DialogRunner SetDialogRunner(DialogRunner runner);

    explicit CGradientRect(QWidget* parent = nullptr);
    ~CGradientRect() override;

    // Keeps a clone (null clears) and repaints.
    void SetGradient(const Kernel::CGradient* gradient);
    const Kernel::CGradient* GetGradient() const { return m_gradient.get(); }
    void SetReversed(bool reversed);
    bool IsReversed() const { return m_reversed; }
    void SetShowTransparency(bool show);
    bool GetShowTransparency() const { return m_showTransparency; }
    void SetEditor(const IGradientEditor* editor) { m_editor = editor; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    LRESULT OnGradientChanged(WPARAM, LPARAM);

    Kernel::CPtr<Kernel::CGradient> m_gradient;
    const IGradientEditor* m_editor = nullptr;
    bool m_showTransparency = true;
    bool m_reversed = false;
    DECLARE_MESSAGE_MAP()
};
