/*
 * Holds the edit commands' texts in one table keyed by id, and looks them up for menu items and
 * undo step names.
 */
#include "src/commands/edit/strings/EditCommandStrings.h"

// The table is built on the first call and lives until the program ends, so callers may keep the
// pointer.
const OCResourceModule* EditCommandStrings::Module()
{
    // The verbs and their shortcuts are separate entries so that a step's description can go
    // between them. The shortcut texts carry their own leading tab: "&Undo" and "\tCtrl+Z" join
    // without a separator.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_EXTRACTION, "Extraction"},
        {IDS_UNDO, "&Undo"},
        {IDS_REDO, "&Redo"},
        {IDS_REDO_SHORTCUT, "\tCtrl+Y"},
        {IDS_UNDO_SHORTCUT, "\tCtrl+Z"},
        {IDS_FILL, "Fill"},
        {IDS_LINE, "Line"},
        {IDS_GRADIENT_FILL, "Gradient Fill"},
        {IDS_FLOOD_ERASER, "Flood Eraser"},
        {IDS_BRUSH_TOO_LARGE, "Unable to create brush because the selected area is larger than 1000 x 1000 pixels."},
        {IDS_COPY, "Copy"},
        {IDS_DELETE, "Delete"},
        {IDS_CREATE_PATTERN, "Create Pattern"},
        {IDS_PASTE, "Paste"},
        {IDS_SET_FOREGROUND_COLOUR, "Set Foreground Colour"},
        {IDS_SET_BACKGROUND_COLOUR, "Set Background Colour"},
        {IDS_DEFINE_BRUSH, "Define Brush"},
        {IDS_FLOOD_FILL, "Flood Fill"},
        {IDS_LOAD_PICTURE_TUBE, "Load Picture Tube"},
        {IDS_CREATE_PICTURE_BRUSH, "Create Picture Brush"},
        {IDS_INVALID_FILE_FORMAT, "Invalid file format"},
        {IDS_OLD_PICTURE_TUBE, "Lumivex cannot import Paint Shop Pro 5 Picture Tubes"},
        {IDS_DRAW_SHAPE, "Draw Shape"},
        {IDS_SWAP_COLOUR_SWATCHES, "Swap Colour Swatches"},
        {IDS_RESET_COLOUR_SWATCHES, "Reset Colour Swatches"},
        {IDS_STOP, "Stop"},
    });
    return &module;
}

std::string EditCommandStrings::Text(UINT id) { return OCResString(id, Module()).str(); }
