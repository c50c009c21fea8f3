#pragma once
// CDuplicateImageCmd: opens a new document that copies the active one, its layers as they are
// or flattened into one. It changes nothing in the active document and is no undo step.
#include "src/commands/base/ParamCmd.h"

#include <functional>
#include <string>

class CDuplicateImageCmd : public CParamCmd<CDuplicateImageCmd> {
    DECLARE_SERIAL(CDuplicateImageCmd)
public:
    CDuplicateImageCmd() { ResetParams(); }
    // Schema 10: name, flatten.
    static const CParamSchema<CDuplicateImageCmd>& Schema();

    std::string GetDescription(int) const override;
    // NothingDone without a document or when no new document could be opened; Cancelled when
    // the options dialog is (or is missing).
    int Do() override;

    // The options dialog as the dialogs library installs it: shows the proposed name and, for
    // a document of more than one layer, the flatten option; false when cancelled.
    static std::function<bool(CTavrinDoc& document, std::string& name, bool& flatten)>& OptionsDialog();
    // The name the dialog proposes: the document's file title without its extension, then
    // "Copy".
    static std::string ProposedName(const CTavrinDoc& document);

    // The new document's title; empty: the default title.
    std::string m_name;
    bool m_flatten = false;
};
