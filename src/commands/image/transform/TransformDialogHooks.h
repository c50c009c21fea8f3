#pragma once
// The dialogs the rotate and image size commands open, as the dialogs library installs them;
// tests answer through the same hooks. Without a dialog an interactive command is cancelled,
// and the menu keeps its entry disabled.
#include <functional>

class CImageSizeCmd;
class CTavrinDoc;

struct TransformDialogHooks {
    // Shows the target and the angle in degrees; on OK they hold the user's choice.
    std::function<bool(CTavrinDoc& document, int& target, double& degrees)> rotate;
    // Shows the command's size, resolution and options; on OK they hold the user's choice.
    std::function<bool(CImageSizeCmd& command)> imageSize;
};

TransformDialogHooks& GetTransformDialogHooks();
