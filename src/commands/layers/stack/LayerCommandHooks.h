#pragma once
// What the layer commands ask of the windows above them: a question, the Duplicate Layer,
// layer options and Layer Effects dialogs and a new document window. The program installs what it has; tests answer through
// the same hooks. A dialog that is not installed yet counts as confirmed with the values it
// was given.
#include "platform/raster/BlendRanges.h"

#include <functional>
#include <memory>
#include <string>

class CDocParams;
class CFill;
class CTavrinDoc;
class CVectorLayer;

// The answer to a question with Yes, No and Cancel.
enum class LayerAnswer { Yes, No, Cancel };

// What the Duplicate Layer dialog shows and gives back.
struct DuplicateLayerChoice {
    std::string layerName;       // the one layer duplicated ("Duplicate:"), empty with several
    std::string copyName;        // the proposed name ("As:"); the dialog's text on OK
    bool singleLayer = false;
    CTavrinDoc* target = nullptr; // the source preselected; on OK the chosen one, null for a new document
    std::string newDocumentTitle; // "Name:" of a new document; empty gives the default title
};

// What the layer options dialog shows and gives back.
struct LayerOptionsChoice {
    enum Kind { ExistingLayer = 0, NewLayer = 1, NewGroup = 2 };
    std::string name;
    int blendMode = 0;
    int opacity = 100;
    CBlendRanges blendRanges;
    Kind kind = ExistingLayer;
    // The dialog may show its values on the document's active layer while it is open (it
    // gives the layer its own values back before it closes).
    bool previewAllowed = false;
    CTavrinDoc* document = nullptr;
};

struct LayerCommandHooks {
    // Asks the question; unset: a message box over the active window.
    std::function<LayerAnswer(const std::string& question)> ask;
    // Runs the Duplicate Layer dialog; false when cancelled.
    std::function<bool(DuplicateLayerChoice& choice)> duplicateLayerDialog;
    // Runs the layer options dialog for a new group; false when cancelled.
    std::function<bool(LayerOptionsChoice& choice)> layerOptionsDialog;
    // Runs the Layer Effects dialog on the document's active layer; unset: nothing happens.
    std::function<void(CTavrinDoc& document)> layerEffectsDialog;
    // Opens a new, empty document of the parameters in a window, with the title when it is
    // not empty; null when none could be made (also while unset).
    std::function<CTavrinDoc*(const CDocParams& params, const std::string& title)> openNewDocument;
    // Runs the fill dialog of vector layers on the layer, starting from the fill (may be
    // none); on OK the fill holds the chosen one. False when cancelled.
    std::function<bool(CTavrinDoc& document, CVectorLayer& layer, std::unique_ptr<CFill>& fill)> vectorFillDialog;
};

LayerCommandHooks& GetLayerCommandHooks();
// The question through the hook, or a message box.
LayerAnswer AskLayerQuestion(const std::string& question);
