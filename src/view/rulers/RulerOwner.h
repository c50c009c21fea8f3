#pragma once
// CRulerOwner: what receives the mouse presses of a ruler manager's corner box and rulers.
// Points are screen coordinates; flags are the framework's key and button bits.
#include "platform/win/Geometry.h"

class CRuler;
class CRulerMan;

class CRulerOwner {
public:
    virtual ~CRulerOwner() = default;
    virtual void OnRulerMouseMove(CRuler* ruler, UINT flags, CPoint point) = 0;
    virtual void OnCornerButtonDown(CRulerMan* manager, UINT flags, CPoint point) = 0;
    virtual void OnRulerButtonDown(CRuler* ruler, UINT flags, CPoint point) = 0;
    virtual void OnCornerDoubleClick(CRulerMan* manager, UINT flags, CPoint point) = 0;
    virtual void OnRulerDoubleClick(CRuler* ruler, UINT flags, CPoint point) = 0;
    virtual void OnRulerRightButtonDown(CRuler* ruler, UINT flags, CPoint point) = 0;
};
