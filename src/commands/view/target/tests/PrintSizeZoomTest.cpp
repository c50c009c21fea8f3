/*
 * Covers document resolutions above, equal to and below the screen's; 1333.3 rounds to 1333.
 */
#include "src/commands/view/target/PrintSizeZoom.h"

#include <gtest/gtest.h>

TEST(PrintSizeZoom, ShowsOneDocumentInchAsOneScreenInch)
{
    EXPECT_EQ(PrintSizeZoom(96, 300.0), 320);
    EXPECT_EQ(PrintSizeZoom(96, 96.0), 1000);
    EXPECT_EQ(PrintSizeZoom(96, 72.0), 1333);
}
