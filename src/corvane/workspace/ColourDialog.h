#pragma once
// The workspace's dialog base: its background and its static, edit and button controls take
// a colour of the current theme, and, as a child of the session dialog, Enter and Escape close
// nothing.
#include "platform/ui/dialog/Dialog.h"

namespace OndixCorvane {

class CColourDialogBase {
public:
    explicit CColourDialogBase(int themeColour) : m_themeColour(themeColour) {}
    virtual ~CColourDialogBase() = default;
    // Stores the id and resolves its colour from the current theme.
    void SetThemeColour(int themeColour);
    int GetThemeColour() const { return m_themeColour; }
    COLORREF GetColour() const { return m_colour; }

protected:
    // Resolves the colour again; repaints the window and its children when one is given.
    virtual void DoThemeChanged(CWnd* window);

private:
    // Keeps the colour's low 24 bits.
    void SetColour(COLORREF colour) { m_colour = colour & 0x00FFFFFF; }

    int m_themeColour;
    COLORREF m_colour = 0;
};

class CColourDialog : public CDialog, public CColourDialogBase {
public:
    CColourDialog(UINT templateId, QWidget* parent, int themeColour);
    // With redraw the window and its children are painted again in the new colour.
    void SetThemeColour(int themeColour, bool redraw);
    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DoThemeChanged(CWnd* window) override;
};

} // namespace OndixCorvane
