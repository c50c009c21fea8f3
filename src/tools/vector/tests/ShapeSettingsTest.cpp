/*
 * Checks that ShapeSettings survives a save and a load through a registry in a scratch folder, and
 * that damaged numbers load as defaults.
 */
#include "platform/common/OCRegistry.h"
#include "platform/testing/ScratchFolder.h"
#include "src/tools/vector/ShapeSettings.h"

#include <gtest/gtest.h>

TEST(ShapeSettings, StoredValuesRoundTripAndOutOfRangeOnesLoadTheDefaults)
{
    ScratchFolder folder;
    OCRegistry registry(folder / "user.xml", false);
    const char* section = "Preferences\\Shape";

    ShapeSettings stored;
    // All four stored values differ from the defaults (0, 0, 100 and 1), so a Load that read
    // nothing would fail.
    stored.mode = 1;
    stored.blendMode = 3;
    stored.opacity = 40;
    stored.antialiased = 0;
    stored.Save(&registry, section);
    ShapeSettings read;
    // Neither the default 4 nor a stored value, so the check below shows that Load leaves the
    // field alone.
    read.combineMode = 2;
    read.Load(&registry, section);
    EXPECT_EQ(read.mode, 1);
    EXPECT_EQ(read.blendMode, 3);
    EXPECT_EQ(read.opacity, 40);
    EXPECT_EQ(read.antialiased, 0);
    EXPECT_EQ(read.combineMode, 2) << "not stored";

    const struct {
        const char* name;
        DWORD value;
    } damaged[] = {{"DrawMode", 3}, {"DrawMode", DWORD(-1)}, {"BlendMode", 1000}, {"BlendMode", DWORD(-5)},
                   {"Opacity", 101}, {"Opacity", DWORD(-1)}};
    for (const auto& d : damaged) {
        SCOPED_TRACE(std::string(d.name) + " " + std::to_string(int(d.value)));
        // Saving the valid set again repairs the value damaged in the previous round, so each case
        // has just one bad value.
        stored.Save(&registry, section);
        registry.Set(section, d.name, d.value);
        ShapeSettings loaded;
        loaded.Load(&registry, section);
        const ShapeSettings defaults;
        // Only the damaged field is compared; its valid stored value was not the default, so a
        // match proves the fallback.
        if (std::string(d.name) == "DrawMode") { EXPECT_EQ(loaded.mode, defaults.mode); }
        if (std::string(d.name) == "BlendMode") { EXPECT_EQ(loaded.blendMode, defaults.blendMode); }
        if (std::string(d.name) == "Opacity") { EXPECT_EQ(loaded.opacity, defaults.opacity); }
    }
}
