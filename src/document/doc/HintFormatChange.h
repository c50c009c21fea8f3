#pragma once
// CHintFormatChange: the hint object sent with the format-changed code. The first flag says
// the document's size, resolution or colour mode changed, so views recompute their zoom and
// window size; the second asks the view to fit the zoom to its window.
#include "platform/afx/Object.h"

class CHintFormatChange : public CObject {
    DECLARE_DYNAMIC(CHintFormatChange)
public:
    bool m_formatChanged = false;
    bool m_fitToWindow = false;
};
