#pragma once
// CGradientStopsWnd: the gradient stop bar over CGradientStopsModel. It tells its parent of a
// changed selection or stop (WM_COMMAND, code 1) and of the user's changes to the gradient
// (message 32909); a double click on a colour stop opens the Colour Selector on it.
#include "platform/ui/Wnd.h"
#include "src/dialogs/gradients/GradientStopsModel.h"

#include <QWidget>

class CGradientStopsWnd : public QWidget, public CWnd {
public:
    static constexpr WORD kSelectionChanged = 1;

    explicit CGradientStopsWnd(QWidget* parent = nullptr);

    // Edits the gradient in place (null: none); clears the selection and tells the parent.
    void SetGradient(Kernel::CGradientSolid* gradient);
    CGradientStopsModel& GetModel() { return m_model; }
    const CGradientStopsModel& GetModel() const { return m_model; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Report(const CGradientStopsModel::Change& change);
    void PickColour();
    LRESULT OnColourPushed(WPARAM wParam, LPARAM);

    CGradientStopsModel m_model;
    DECLARE_MESSAGE_MAP()
};
