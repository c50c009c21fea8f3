#include "platform/win/FaceName.h"

#include <gtest/gtest.h>

#include <cstddef>

// Records inside packed stored formats lie at odd addresses; their face names are read and
// written there without a misaligned char16_t access (which the sanitizer build stops at).
TEST(FaceName, FaceNamesAreReadAndWrittenAtAnOddAddressAndEndAtTheirField)
{
    alignas(8) std::byte storage[sizeof(LOGFONTW) + 1] = {};
    auto* font = reinterpret_cast<LOGFONTW*>(storage + 1);

    SetFaceName(*font, u"Serif");
    EXPECT_EQ(FaceNameOf(*font), u"Serif");

    const std::u16string tooLong(40, u'x');
    SetFaceName(*font, tooLong);
    EXPECT_EQ(FaceNameOf(*font), tooLong.substr(0, LF_FACESIZE - 1)) << "cut to leave room for the end";

    // A stored name that fills the whole field, without an end, is read to the field's end.
    const std::u16string full(LF_FACESIZE, u'y');
    std::memcpy(storage + 1 + offsetof(LOGFONTW, lfFaceName), full.data(), full.size() * sizeof(char16_t));
    EXPECT_EQ(FaceNameOf(*font), full);
}
