/*
 * Holds the Image commands' texts in one table keyed by id and looks them up through OCResString;
 * CDuplicateImageCmd, for one, takes its description from here.
 */
#include "src/commands/image/strings/ImageCommandStrings.h"

const OCResourceModule* ImageCommandStrings::Module()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned pointer.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_ROTATE, "Rotate"},
        {IDS_IMAGE_SIZE, "Image Size"},
        {IDS_FLIP_HORIZONTALLY, "Flip Horizontally"},
        {IDS_FLIP_VERTICALLY, "Flip Vertically"},
        {IDS_CROP, "Crop"},
        {IDS_CANVAS_SIZE, "Canvas Size"},
        {IDS_CROPPING_IMAGE, "Cropping image"},
        {IDS_CROP_TO_SELECTION, "Crop to Selection"},
        {IDS_REVEAL_ALL, "Reveal All"},
        {IDS_SET_COLOUR_MODE, "Set Colour Mode"},
        {IDS_DUPLICATE_IMAGE, "Duplicate Image"},
        {IDS_STRAIGHTEN, "Straighten"},
        {IDS_CALCULATIONS, "Calculations"},
    });
    return &module;
}

std::string ImageCommandStrings::Text(UINT id) { return OCResString(id, Module()).str(); }
