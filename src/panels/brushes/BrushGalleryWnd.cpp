#include "src/panels/brushes/BrushGalleryWnd.h"

#include "src/commands/base/CmdRunner.h"
#include "src/commands/edit/paint/DefineBrushCmd.h"
#include "src/galleries/brushes/BrushTipManager.h"

CBrushGalleryWnd::CBrushGalleryWnd() : CGalleryWnd(GetBrushTipManager(), false) {}

bool CBrushGalleryWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(DWORD(wParam)) != CBrushTipManager::ID_DEFINE_BRUSH) return CGalleryWnd::OnCommand(wParam, lParam);
    // Not an edit of the document: the session opens no undo step.
    RunWithoutDocument(new CDefineBrushCmd);
    return true;
}
