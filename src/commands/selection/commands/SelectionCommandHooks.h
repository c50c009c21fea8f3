#pragma once
// The dialogs the selection commands and the Select menu ask for. The dialogs' windows belong
// to the dialog layer above; the program installs each one it has, tests answer through the
// same hooks. A dialog that is not installed cannot be shown: its command answers Cancelled
// and its menu item stays disabled.
#include "platform/win/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

class CReplaceColourParams;
class CTavrinDoc;

// The amount dialog ("Number of pixels"): what it starts with and, on OK, the value.
struct NumPixelsRequest {
    std::string title;
    std::string valueLabel; // empty for the dialog's own
    CTavrinDoc* document = nullptr;
    int value = 0;
    int minimum = 0;
    int maximum = 0;
    int previewKind = 0; // 0 feather, 1 contract, 2 expand, 3 smooth, 4 threshold, 5 border
};

// The Modify Selection dialog's three amounts (expand negative to contract).
struct ModifySelectionRequest {
    CTavrinDoc* document = nullptr;
    int feather = 0;
    int expand = 0;
    int smooth = 0;
};

// The Load Selection dialog: on OK the document and the index of its channel (-1 none) and
// the operation (0 new, 1 add, 2 subtract, 3 intersect).
struct LoadSelectionChoice {
    CTavrinDoc* active = nullptr;
    CTavrinDoc* document = nullptr;
    int channelIndex = -1;
    int operation = 0;
};

// The Store Selection dialog: the channel name and the document to store into.
struct SaveSelectionChoice {
    CTavrinDoc* active = nullptr;
    std::string name;
    CTavrinDoc* document = nullptr;
};

// The Paint to Select Options dialog: mode (0 the colour marks the selected areas, 1 the
// unselected ones), opacity 0 to 100 and colour.
struct PaintToSelectOptions {
    int mode = 0;
    int opacity = 50;
    COLORREF colour = 255;
};

struct SelectionCommandHooks {
    // The open documents, in the order the document template keeps them; unset: the active
    // document alone.
    std::function<std::vector<CTavrinDoc*>()> openDocuments;
    std::function<bool(NumPixelsRequest& request)> numPixelsDialog;
    std::function<bool(ModifySelectionRequest& request)> modifySelectionDialog;
    std::function<bool(LoadSelectionChoice& choice)> loadSelectionDialog;
    std::function<bool(SaveSelectionChoice& choice)> saveSelectionDialog;
    std::function<bool(PaintToSelectOptions& options)> paintToSelectOptionsDialog;
    // The Colour Range dialog over the document, which previews the match while it is open;
    // on OK the parameters chosen.
    std::function<bool(CTavrinDoc& document, CReplaceColourParams& params)> colourRangeDialog;
};

SelectionCommandHooks& GetSelectionCommandHooks();
// The open documents through the hook.
std::vector<CTavrinDoc*> OpenDocuments();
