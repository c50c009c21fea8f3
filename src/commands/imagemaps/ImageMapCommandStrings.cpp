/*
 * Looks up the image-map command texts by id. The table is a static built on the first call, and
 * later calls share that one module.
 */
#include "src/commands/imagemaps/ImageMapCommandStrings.h"

const OCResourceModule* ImageMapCommandStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_NEW_IMAGE_MAP, "New Image Map"},
        {IDS_EDIT_IMAGE_MAP, "Edit Image Map"},
        {IDS_DELETE_IMAGE_MAP, "Delete Image Map"},
        {IDS_RESIZE_IMAGE_MAP, "Resize Image Map"},
        {IDS_MOVE_IMAGE_MAP, "Move Image Map"},
    });
    return &module;
}

std::string ImageMapCommandStrings::Text(UINT id) { return OCResString(id, Module()).str(); }
