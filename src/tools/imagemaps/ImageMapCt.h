#pragma once
// CImageMapCt: the hotspot commands of the hotspot tools' context menu: the link dialog,
// delete, and the four stacking moves, each one undo step on the active document.
#include "src/view/toolbase/BaseCt.h"

class CCmdUI;

// The commands' ids.
namespace ImageMapCommandIds {
constexpr UINT Properties = 11965;
constexpr UINT Delete = 11966;
constexpr UINT BringToFront = 11967;
constexpr UINT SendToBack = 11968;
constexpr UINT ForwardOne = 11969;
constexpr UINT BackOne = 11970;
} // namespace ImageMapCommandIds

// The hotspot commands' context menu: its name and resource.
constexpr const char* kImageMapMenuName = "ImageMap";
constexpr UINT kImageMapMenuId = 371;
// Installs the menu and registers it under its name.
void InstallImageMapMenu();

class CImageMapCt : public CBaseCt {
public:
    CImageMapCt();

private:
    void OnProperties();
    void OnDelete();
    void OnOrder(UINT id);
    void OnUpdateOrder(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
