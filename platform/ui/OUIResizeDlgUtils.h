#pragma once
// OUIResizeDlgUtils: keeps registered controls of a dialog in place when the dialog is
// resized. It remembers each control's rectangle and the dialog's client size at RzInit; on
// RzManageCtrl a control with kRzRight keeps its distance to the right edge, one with
// kRzStretch grows and shrinks with the width.
#include "platform/win/Geometry.h"

#include <vector>

class CWnd;

class OUIResizeDlgUtils {
public:
    static constexpr DWORD kRzRight = 1;
    static constexpr DWORD kRzStretch = 256;

    virtual ~OUIResizeDlgUtils() = default;

    // The dialog whose controls are managed; the second argument is kept for the callers' form.
    void RzInit(CWnd* dialog, bool);
    // Registers a control of the dialog by id; false when it has none.
    bool RzAddControl(UINT id, DWORD flags, DWORD);
    // Places the registered controls for a new client size.
    void RzManageCtrl(int width, int height);

private:
    struct Entry {
        UINT id;
        DWORD flags;
        CRect initial;
    };
    CWnd* m_dialog = nullptr;
    CSize m_initialSize;
    std::vector<Entry> m_entries;
};
