// Texts of the text tool.
#include "src/tools/text/TextToolStrings.h"

// The table is built on the first call and lives until the program ends, so the returned pointer
// stays valid and callers must not delete it.
const OCResourceModule* TextToolStrings::Module()
{
    // The ids must agree with the constants in the header. The four edge qualities need
    // consecutive ids in this order, because quality 0 is 2653 and quality 3 is 2656: quality 2 is
    // 2655, "Smooth". In the texts of the bar's controls a line feed parts the long description
    // from the short one.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {1063, "Set Text Layer Properties"},
        {492, "Edit Text Layer"},
        {2653, "None"},
        {2654, "Sharp"},
        {2655, "Smooth"},
        {2656, "Super-Sample"},
        {12487, "Apply bolding to the currently selected text\nApply bolding"},
        {12488, "Apply italics to the currently selected text\nApply italic"},
        {12489, "Apply underlining to the currently selected text\nApply underlining"},
        {12490, "Align selected paragraphs to the left of the selection\nLeft-align paragraph"},
        {12491, "Align selected paragraphs to the centre of the selection\nCentre-align paragraph"},
        {12492, "Align selected paragraphs to the right of the selection\nRight-align paragraph"},
        {12493, "Apply justified alignment to selected paragraphs\nJustify paragraph"},
        {12494, "Select an installed font to apply to your currently selected text\nApply listed font"},
        {12495, "Set the size for the currently selected text\nSet point size"},
        {12496, "Set the colour of the currently selected text\nText colour"},
        {12501, "Activate the text selection on the image\nActivate selection"},
        {12502, "Abort the text selection and return to the original image\nCancel selection"},
        {12694, "Anti-alias:"},
        {12695, "Set the anti-alias of the text to none, sharp, smooth or super-sample\nSet edge type"},
    });
    return &module;
}

// Returns its own string, which outlives the temporary resource string it is read from.
std::string TextToolStrings::Text(UINT id) { return OCResString(id, Module()).str(); }
