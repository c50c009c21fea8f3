#pragma once
// CXTPBlendModeCb: the blend-mode combo box of the tools' option bars. Its drop-down list
// widens to its longest entry.
#include "platform/ui/bars/XTPControlWidgets.h"

class CXTPBlendModeCb : public CXTPControlComboBox {
    DECLARE_DYNCREATE(CXTPBlendModeCb)
public:
    // Widens the drop-down list to at least the text's width in the interface font plus 25
    // pixels, then adds the text; answers its index.
    int AddString(const std::string& text) override;
};
