#pragma once
// CToolTipCtrl: the tips that controls show under the pointer.
#include <string>

class CWnd;

class CToolTipCtrl {
public:
    void AddTool(CWnd* control, const std::string& text);
    void UpdateTipText(const std::string& text, CWnd* control) { AddTool(control, text); }
};
