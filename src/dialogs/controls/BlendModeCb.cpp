/*
 * Puts the combo box in a placeholder's position, filling the list before selecting its first
 * entry.
 */
#include "src/dialogs/controls/BlendModeCb.h"

#include "platform/ui/dialog/Dialog.h"

bool CBlendModeCb::CreateFromPlaceholder(CDialog& dialog, UINT id)
{
    if (!dialog.SubclassDlgItem(id, *this)) return false;
    FillList();
    SetCurSel(0);
    show();
    raise();
    return true;
}
