/*
 * Runs the New Image dialog between the stored preferences and the caller's document parameters.
 * Both public entry points go through RunNewImage, which fills the model, shows the dialog modally
 * and, on OK alone, writes the preferences back and builds the parameters. The withPreset flag
 * separates File New, which also remembers category and preset, from the document's own step.
 */
#include "src/dialogs/newimage/NewImageRun.h"

#include "src/dialogs/newimage/NewImageDlg.h"
#include "src/document/params/DocParams.h"
#include "src/settings/Preferences.h"
#include "src/view/childframe/DocumentDialogs.h"

namespace {

// Points to a dialog on RunNewImage's stack, so it is set just before DoModal and cleared right
// after it.
CDialog* g_openFileNewDialog = nullptr;

void FillFromPreferences(CNewImageModel& image, bool withPreset)
{
    const CPreferences& prefs = GetPreferences();
    image.width = prefs.GetImageWidth();
    image.height = prefs.GetImageHeight();
    image.resolution = prefs.GetImageResolution();
    image.colourMode = prefs.GetImageColourMode();
    image.bitsPerChannel = prefs.GetImageBitsPerChannel();
    image.background = prefs.GetImageBackground();
    image.units = prefs.GetImageUnits();
    image.resolutionUnits = prefs.GetResolutionUnits();
    // Without these two the model keeps its defaults of -1, so Open selects "Custom" and the size
    // from the preferences is not replaced by a preset's.
    if (!withPreset) return;
    image.presetCategory = prefs.GetNewImagePresetCategory();
    image.presetItem = prefs.GetNewImagePresetItem();
}

void WriteBackPreferences(const CNewImageModel& image, bool withPreset)
{
    CPreferences& prefs = GetPreferences();
    prefs.SetImageWidth(image.width);
    prefs.SetImageHeight(image.height);
    prefs.SetImageResolution(image.resolution);
    prefs.SetImageColourMode(image.colourMode);
    prefs.SetImageBitsPerChannel(image.bitsPerChannel);
    prefs.SetImageBackground(image.background);
    prefs.SetImageUnits(image.units);
    prefs.SetResolutionUnits(image.resolutionUnits);
    // Leaves the category and preset remembered by File New untouched when the document's own step
    // ran the dialog.
    if (!withPreset) return;
    prefs.SetNewImagePresetCategory(image.presetCategory);
    prefs.SetNewImagePresetItem(image.presetItem);
}

bool RunNewImage(CDocParams& params, bool withPreset, int animation, bool hideAnimation, QWidget* parent)
{
    CNewImageDlg dialog(parent);
    FillFromPreferences(dialog.m_image, withPreset);
    dialog.m_image.animation = animation;
    dialog.m_image.hideAnimation = hideAnimation;
    if (withPreset) g_openFileNewDialog = &dialog;
    const int answer = dialog.DoModal();
    if (withPreset) g_openFileNewDialog = nullptr;
    // Any answer but OK leaves both params and the preferences as they were.
    if (answer != IDOK) return false;
    const CNewImageModel& image = dialog.m_image;
    WriteBackPreferences(image, withPreset);
    params = CDocParams(1, image.width, image.height, image.resolution, image.colourMode, image.bitsPerChannel,
                        image.background, image.animation ? 1 : 0);
    return true;
}

} // namespace

CDialog* GetOpenFileNewDialog() { return g_openFileNewDialog; }

bool RunNewImageFromPreferences(CDocParams& params, int animation, QWidget* parent)
{
    return RunNewImage(params, true, animation, false, parent);
}

bool RunNewImageForDocument(CDocParams& params, bool hideAnimation, QWidget* parent)
{
    // The current animation flag is passed by value, before RunNewImage replaces params.
    return RunNewImage(params, false, params.m_animated, hideAnimation, parent);
}

void RegisterNewImageDialog()
{
    // The templates are installed before the callback that opens the dialog is set.
    CNewImageDlg::InstallTemplates();
    CDocumentDialogs::NewImageDialog() = [](CDocParams& params, QWidget* parent) {
        return RunNewImageForDocument(params, false, parent);
    };
}
