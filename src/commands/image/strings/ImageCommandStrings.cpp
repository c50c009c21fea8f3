#include "src/commands/image/transform/ImageCommandStrings.h"

const OCResourceModule* ImageCommandStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_ROTATE, "Rotate"},
        {IDS_IMAGE_SIZE, "Image Size"},
        {IDS_FLIP_HORIZONTALLY, "Flip Horizontally"},
        {IDS_FLIP_VERTICALLY, "Flip Vertically"},
    });
    return &module;
}

std::string ImageCommandStrings::Text(UINT id) { return OCResString(id, Module()).str(); }
