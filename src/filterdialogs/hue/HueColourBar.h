#pragma once
// A bar showing colours side by side across its width: the run of hues of the
// Hue/Saturation/Lightness dialog, before or after the adjustment.
#include "platform/ui/Wnd.h"
#include "platform/win/WinTypes.h"

#include <QWidget>

#include <vector>

class CDialog;

class CHueColourBar : public QWidget, public CWnd {
public:
    explicit CHueColourBar(QWidget* parent = nullptr);
    bool CreateFromPlaceholder(CDialog& dialog, UINT id);
    // Packed RGB colours, the first at the left edge.
    void SetColours(std::vector<DWORD> colours);
    const std::vector<DWORD>& GetColours() const { return m_colours; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<DWORD> m_colours;
};
