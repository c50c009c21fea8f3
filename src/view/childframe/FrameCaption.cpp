/*
 * Assembles a document frame's caption from plain values, with no access to the document or view.
 * The fixed punctuation is written here, while the colour mode, depth and editing texts come from
 * the document view's string module. The parts are appended from left to right, and those that do
 * not apply add nothing.
 */
#include "src/view/childframe/FrameCaption.h"

#include "platform/common/OCFormatString.h"
#include "platform/common/ResString.h"
#include "src/document/doc/EditTarget.h"
#include "src/view/docview/DocViewStrings.h"

namespace {

// An unknown mode gives an empty name, so the caption is still built.
std::string ColourModeName(int mode)
{
    switch (mode) {
    case ColourMode::RGB: return OCResString(DocViewStrings::ColourModeRGB, DocViewStrings::Module());
    case ColourMode::CMYK: return OCResString(DocViewStrings::ColourModeCMYK, DocViewStrings::Module());
    case ColourMode::Greyscale: return OCResString(DocViewStrings::ColourModeGreyscale, DocViewStrings::Module());
    default: return {};
    }
}

// ", " and what is edited, or nothing for the layer's pixels and stored channels.
std::string EditingTag(bool quickMask, int editTarget)
{
    // Quick mask is tested first and hides the edit target. An id of 0 means there is no tag.
    UINT id = 0;
    if (quickMask)
        id = DocViewStrings::PaintToSelect;
    else if (editTarget == EditTarget::LayerMask)
        id = DocViewStrings::EditingMask;
    else if (editTarget == EditTarget::HeightMap)
        id = DocViewStrings::EditingDepthMap;
    else if (editTarget == EditTarget::FilterMask)
        id = DocViewStrings::EditingFilterMask;
    return id ? ", " + std::string(OCResString(id, DocViewStrings::Module())) : std::string();
}

// The text with its "%d" replaced by the number; a translated text is never used as a format.
std::string WithNumber(std::string text, int number)
{
    if (const size_t at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(number));
    return text;
}

} // namespace

std::string BuildFrameCaption(const FrameCaptionParts& parts)
{
    std::string caption = parts.title;
    if (parts.windowNumber > 0) caption += OCFormatString(":%d", parts.windowNumber).str();
    // The doubled percent sign prints one: zoom 100 on an 800 by 600 canvas adds " @ 100%, 800 x
    // 600".
    caption += OCFormatString(" @ %d%%, %d x %d", parts.zoomPercent, int(parts.canvas.cx), int(parts.canvas.cy)).str();
    caption += ", " + ColourModeName(parts.colourMode) + " ";
    caption += WithNumber(OCResString(DocViewStrings::BitsPerChannel, DocViewStrings::Module()), parts.bitsPerChannel);
    return caption + EditingTag(parts.quickMask, parts.editTarget);
}
