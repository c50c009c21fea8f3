#pragma once
// CXTPScrollCodeControlSlider: a slider of an option bar (control 4209) that remembers how it
// was last moved, and can tell its site when a drag ends.
#include "platform/ui/bars/XTPControlWidgets.h"

class CXTPScrollCodeControlSlider : public CXTPControlSlider {
    DECLARE_DYNCREATE(CXTPScrollCodeControlSlider)
public:
    // Set by the option bar that owns the slider: the end of each scroll notifies the site
    // with XTP_CN_VALUECHANGED.
    int m_bNotifyOnEnd = 0;
    // 1 once the slider has been scrolled.
    int m_bScrolling = 0;
    // The last scroll code (kEndScroll until the first scroll).
    int m_nLastScrollCode = kEndScroll;

    void Copy(const CXTPControl* source, bool recursive = false) override;
    void OnScroll(int code, int pos) override;
};
