/*
 * Loads or saves a radio group by walking its ids in order, the position in the list being the
 * value.
 */
#include "src/dialogs/controls/RadioGroup.h"

#include "platform/ui/dialog/DialogControls.h"

void DDX_RadioGroup(CDataExchange* pDX, std::initializer_list<UINT> ids, int& value)
{
    int index = 0;
    for (const UINT id : ids) {
        if (auto* radio = dynamic_cast<CButton*>(pDX->m_pDlgWnd->GetDlgItem(id))) {
            if (!pDX->m_bSaveAndValidate)
                radio->SetCheck(index == value ? BST_CHECKED : BST_UNCHECKED);
            else if (radio->GetCheck() == BST_CHECKED)
                value = index;
        }
        // Counts missing controls too, so later buttons keep their index.
        ++index;
    }
}
