#pragma once
// RevealAllCmd: grows the canvas to take in every layer's pixels, through a canvas size with
// the content moved so that nothing lies left of or above the canvas, as one undo step.
#include "src/undo/core/Cmd.h"

class RevealAllCmd : public CCmd {
    DECLARE_SERIAL(RevealAllCmd)
public:
    // Schema 10, the base part.
    void Serialize(CArchive& ar) override;
    std::string GetDescription(int) const override;
    // NothingDone without a document.
    int Do() override;
};
