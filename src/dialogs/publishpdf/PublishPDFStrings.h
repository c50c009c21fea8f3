/*
 * Declares the ids and the two functions that turn them into text; an id added here also needs its
 * entry in the table behind Module().
 */
#pragma once
// The "Publish PDF" sheet's resource module: its pages' texts and its refusals.
#include "platform/common/ResString.h"

#include <string>

namespace PublishPDFStrings {
enum : unsigned {
    // The others count up from here, to 26127 for IDS_NO_COMMENTS; an id inserted in between
    // renumbers those after it.
    IDS_PUBLISH_PDF = 26100,
    IDS_GENERAL,
    IDS_SECURITY,
    IDS_OPEN_PASSWORD_EMPTY,
    IDS_MASTER_PASSWORD_EMPTY,
    IDS_ACROBAT_4,
    IDS_ACROBAT_5,
    IDS_ACROBAT_6,
    IDS_PDF_X1,
    IDS_PDF_X1A,
    IDS_RGB,
    IDS_CMYK,
    IDS_WHEN_OPENED,
    IDS_FIT_PAGE,
    IDS_FIT_WIDTH,
    IDS_PREVIEW,
    IDS_COMPATIBILITY,
    IDS_COLOUR_SPACE,
    IDS_DESTINATION,
    IDS_PREPRESS_MARKS,
    IDS_REQUIRE_OPEN,
    IDS_OPEN_PASSWORD,
    IDS_REQUIRE_MASTER,
    IDS_MASTER_PASSWORD,
    IDS_NO_PRINTING,
    IDS_NO_MODIFICATION,
    IDS_NO_COPYING,
    IDS_NO_COMMENTS,
};
const OCResourceModule* Module();
std::string Text(unsigned id);
} // namespace PublishPDFStrings
