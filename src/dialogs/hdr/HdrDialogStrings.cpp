// Texts of the HDR Photo Merge dialogs.
#include "src/dialogs/hdr/HdrDialogStrings.h"

// Built on the first call and kept until the program ends, so callers may hold on to the pointer.
// An id added to the header's enum needs its text here as well.
const OCResourceModule* HdrDialogStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {ExposureFor, "Exposure for %s"},
        {NotAligned, "The following images could not be aligned, and will be excluded from the merge. Do you want to "
                     "continue?\n\n"},
        {NeedExposure, "You must specify an exposure for all images"},
        {ExposureColumn, "Exposure"},
        {ImageColumn, "Image"},
        {LoadingFile, "Loading %s"},
        {SaveIntermediateFailed, "Saving the intermediate HDR image failed"},
        {AlreadyHdr, "\"%s\" is already an HDR image, and cannot be merged with other images. Do you want to open this "
                     "file for tone mapping?"},
        {OtherPixelFormat, "\"%s\" has an different pixel format from preceding images. All images should have the same "
                           "format."},
        {MergeFailed, "HDR merge failed"},
        {ZoomToFit, "Zoom to fit"},
        {ExrFilter, "OpenEXR (*.exr)|*.exr|"},
        {RadianceFilter, "Radiance (*.hdr)|*.hdr|"},
        {SaveIntermediate, "Do you want to save the intermediate HDR image? This can be opened directly, avoiding the "
                           "need to go through the image alignment and merging stages again, should you wish to make "
                           "any adjustments in the future."},
        {HdPhotoFilter, "HD Photo (*.hdp)|*.hdp|"},
        {ProgressCaption, "HDR Merge"},
        {SourcesCaption, "HDR Source Files"},
        {MergeCaption, "HDR Merge"},
        {ZoomTool, "Zoom Tool"},
        {PanTool, "Pan Tool"},
    });
    return &module;
}

std::string HdrDialogStrings::Text(UINT id)
{
    // The module goes along with the id, so the lookup is made in the table above.
    return OCResString(id, Module()).str();
}

// Works on the copy that Text returns, so the table itself keeps its placeholders.
std::string HdrDialogStrings::Format(UINT id, const std::string& argument)
{
    std::string text = Text(id);
    // The search resumes behind the inserted argument, so a "%s" inside it is left alone and
    // cannot keep the loop going: "Loading %s" with "a%s.jpg" gives "Loading a%s.jpg", and the
    // next search starts at position 15, the end.
    for (size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + argument.size()))
        text.replace(at, 2, argument);
    return text;
}
