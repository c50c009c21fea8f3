#pragma once
// CActivateViewHint: sent by a document view with update code 13 when it is activated or
// deactivated: whether it is activating, the view becoming active and the one losing it.
#include "platform/afx/Object.h"

class CView;

class CActivateViewHint : public CObject {
    DECLARE_DYNCREATE(CActivateViewHint)
public:
    LONG m_activating = 0;
    CView* m_activatedView = nullptr;
    CView* m_deactivatedView = nullptr;
};
