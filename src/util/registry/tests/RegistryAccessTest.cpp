#include "src/util/registry/RegistryAccess.h"

#include "platform/afx/Archive.h"
#include "platform/common/OCRegistry.h"

#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// A serialisable object whose class may or may not read older schemas itself.
class Grid : public CObject {
    DECLARE_SERIAL(Grid)
public:
    int spacing = 10;
    UINT schemaSeen = 0;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << LONG(spacing);
        } else {
            schemaSeen = ar.GetObjectSchema();
            LONG value = 0;
            ar >> value;
            spacing = value;
        }
    }
};
IMPLEMENT_SERIAL(Grid, CObject, 2)

class VersionedGrid : public Grid {
    DECLARE_SERIAL(VersionedGrid)
};
IMPLEMENT_SERIAL(VersionedGrid, Grid, 3 | VERSIONABLE_SCHEMA)

struct RegistryAccessTest : ::testing::Test {
    ScratchFolder folder{"registry-access"};
    RegistryAccessTest()
    {
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        OCRegistry::SetMachineFolder(folder / "machine");
        InitRegistryAccess("Lumivex", "16.0");
    }
    ~RegistryAccessTest() override { FreeRegistryAccess(); }
    void WriteMachineFile(const std::string& key, const std::string& xml)
    {
        std::filesystem::path file = folder / "machine" / key / "settings.xml";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << xml;
    }
};

} // namespace

TEST_F(RegistryAccessTest, UserRecordsFallBackToMachineRecords)
{
    WriteMachineFile("Ondix/Lumivex/16.0", "<registry><key name=\"Misc\">"
                                           "<value name=\"Install\" type=\"string\">/opt/lumvex</value>"
                                           "<value name=\"Blob\" type=\"binary\">0102</value>"
                                           "</key></registry>");
    RegistryAccess* user = GetRegistryAccess(0);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->GetFallback(), GetRegistryAccess(2));
    EXPECT_EQ(GetRegistryAccess(1)->GetFallback(), GetRegistryAccess(3));
    EXPECT_EQ(GetRegistryAccess(3)->GetKeyPath(), "Software\\Ondix\\Common");
    EXPECT_EQ(GetRegistryAccess(4), nullptr);

    std::string text;
    EXPECT_TRUE(user->GetString(std::nullopt, "Install", text)); // from the machine, default section "Misc"
    EXPECT_EQ(text, "/opt/lumvex");
    EXPECT_TRUE(user->WriteString(std::nullopt, "Install", "/home/me/lumvex"));
    EXPECT_TRUE(user->GetString("Misc", "Install", text));
    EXPECT_EQ(text, "/home/me/lumvex");
    EXPECT_TRUE(GetRegistryAccess(2)->GetString("Misc", "Install", text)); // the machine's stays
    EXPECT_EQ(text, "/opt/lumvex");
    EXPECT_FALSE(GetRegistryAccess(2)->WriteString("Misc", "Install", "x"));

    // A binary value is not a string: the read falls through to the machine record, which has
    // no string either.
    std::vector<BYTE> bytes{9};
    CMemFile file(bytes);
    user->WriteBinary("Misc", "Blob2", file);
    EXPECT_FALSE(user->GetString("Misc", "Blob2", text));
    EXPECT_TRUE(user->GetBinary("Misc", "Blob", bytes));
    EXPECT_EQ(bytes, (std::vector<BYTE>{1, 2}));

    // An empty section is the key itself; records 1 and 3 are the common key.
    EXPECT_TRUE(GetRegistryAccess(1)->WriteString("", "Top", "level"));
    EXPECT_TRUE(OCRegistry::Open(OCRegistryRoot::CurrentUser, "Software\\Ondix\\Common")->Get("", "Top", text));
    EXPECT_EQ(text, "level");
}

TEST_F(RegistryAccessTest, ObjectsAreStoredWithTheirSchema)
{
    RegistryAccess* user = GetRegistryAccess(0);
    Grid grid;
    grid.spacing = 25;
    EXPECT_TRUE(user->WriteObject("Preferences", "Snap Grid", grid));
    Grid back;
    EXPECT_TRUE(user->ReadObject("Preferences", "Snap Grid", back));
    EXPECT_EQ(back.spacing, 25);

    // Stored with schema 2: a class of another schema that is not versionable refuses it;
    // a versionable one receives the stored number.
    VersionedGrid versioned;
    EXPECT_TRUE(user->ReadObject("Preferences", "Snap Grid", versioned));
    EXPECT_EQ(versioned.schemaSeen, 2u);
    EXPECT_EQ(versioned.spacing, 25);
    EXPECT_TRUE(user->WriteObject("Preferences", "Versioned", versioned));
    Grid refused;
    EXPECT_FALSE(user->ReadObject("Preferences", "Versioned", refused));
    EXPECT_EQ(refused.spacing, 10);

    // Missing and truncated values give false.
    EXPECT_FALSE(user->ReadObject("Preferences", "Missing", refused));
    std::vector<BYTE> truncated{2, 0, 1};
    CMemFile file(truncated);
    user->WriteBinary("Preferences", "Short", file);
    EXPECT_FALSE(user->ReadObject("Preferences", "Short", refused));
}
