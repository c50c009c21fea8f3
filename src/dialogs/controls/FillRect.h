#pragma once
// CFillRect: the fill well of the vector fill tool's option bar. It shows a copy of a fill (a
// solid colour or a gradient) and takes the colours and gradients the user picks, telling its
// parent WM_COMMAND with EN_CHANGE and its id whenever the fill changed. A click on a well
// with a fill runs the click runner: the colour and gradient dialogs install one that opens
// the colour selector for a solid fill and the gradient editor for a gradient.
#include "platform/ui/Wnd.h"
#include "src/dialogs/controls/FillWell.h"
#include "src/view/toolbase/FillWellChoice.h"

#include <QWidget>

#include <functional>

// A colour picked in the colour selector; wParam the colour.
constexpr UINT WM_FILL_COLOUR_PICKED = 0x83E8;

class CFillRect : public QWidget, public CWnd, public IFillWell {
public:
    explicit CFillRect(QWidget* parent = nullptr);

    void Create(const CRect& rect, QWidget* parent, UINT id);
    // Keeps a clone of the fill (null clears it) and repaints.
    void SetFill(const CFill* fill) override;
    const CFill* GetFill() const override { return m_well.GetFill(); }
    // A gradient from the gradient editor: a gradient fill takes it and the parent hears.
    void TakeGradient(const Kernel::CGradient& gradient);

    using ClickRunner = std::function<void(CFillRect& well)>;
    static void SetClickRunner(ClickRunner runner);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void FillChanged();

    CFillWell m_well;
};
