// Texts of the preference pages that are not their templates': the checkerboard sizes, the
// colour schemes and tab animations, the folder browser's title and the Studio page's
// controls.
#include "src/dialogs/preferences/PreferencePageStrings.h"

// Each call returns the same pointer, which the preference templates also use as the module they
// are installed and looked up under. The caller does not own it.
const OCResourceModule* PreferencePageStrings::Module()
{
    // Built on the first call, so other static objects may ask for it during start-up. Texts are
    // known by number alone, so a number changed here must change wherever it is asked for. These
    // numbers are separate from template ids: 374 is a folder prompt here and the Transparency
    // page among the templates. An ampersand marks the access key of the letter after it, and the
    // %1 in 9168 holds the place of the toolbar's name, so a reworded text must keep it.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {374, "Select Plugins Folder"},
        {993, "Small"},
        {994, "Medium"},
        {995, "Large"},
        {1788, "Are you sure you want to reset all the changes made to the toolbars?"},
        {4245, "Auto optimize tab sizes"},
        {4246, "Tabs Auto Collapse Order (Higher - least likely to collapse)"},
        {4247, "Move Up"},
        {4248, "Move Down"},
        {9162, "New Menu"},
        {9123, "&Reset"},
        {9124, "&Delete"},
        {9125, "&Name:"},
        {9126, "&Copy Button Image"},
        {9127, "&Paste Button Image"},
        {9128, "Re&set Button Image"},
        {9129, "&Edit Button Image..."},
        {9130, "Ch&ange Button Image"},
        {9131, "Defa&ult Style"},
        {9132, "Image &and Text"},
        {9133, "&Text Only"},
        {9134, "Begin a &Group"},
        {9168, "Are you sure you want to delete the '%1' toolbar?"},
        {9169, "All Commands"},
        {9174, "Built-in Menus"},
        {9236, "New Menu"},
        {17950, "Gray"},
        {17951, "Silver"},
        {17952, "Blue"},
        {17953, "Aqua"},
        {17954, "Silver-Blue"},
        {17955, "Classic"},
        {17956, "None"},
        {17957, "Roll"},
        {17958, "Slide"},
        {17959, "Fade"},
        {17962, "New Toolbar"},
        {17963, "Toolbar name:"},
        {17964, "&Assign"},
        {17965, "&Remove"},
        {17966, "Reset A&ll"},
        {17967, "Press &new shortcut key:"},
        {17968, "C&urrent keys:"},
        {17969, "That key cannot be used as a shortcut here."},
        {17970, "The key was taken from another command."},
        {17971, "&Commands:"},
        {17972, "Keyboard &context:"},
        {17973, "&Colour..."},
    });
    return &module;
}
