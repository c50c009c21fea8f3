// The "Publish PDF" sheet's rules without widgets: fit page and fit width exclude each other,
// PDF/X means CMYK and no security, the destination profiles of each colour space, and OK
// refused while a required password is empty.
#include "src/dialogs/publishpdf/PublishPDFSheetModel.h"

#include "platform/common/OCRegistry.h"
#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Gives each test its own folder, registry file and settings. The order of the members matters:
// the registry needs the folder's path and colours takes the registry's address, and they are
// destroyed in reverse order.
struct PublishPDFSheetModelTest : ::testing::Test {
    ScratchFolder folder{"publish-sheet"};
    OCRegistry registry{folder / "user.settings", false};
    CColourSettings colours{&registry};
    CPublishPDFSettings settings;
    // No profiles installed.
    CColourProfileEnumerator none{{folder / "no profiles"}};
};

} // namespace

// Follows the two flags through the setters and then through OnOK into the caller's settings.
TEST_F(PublishPDFSheetModelTest, FitWidthAfterFitPageKeepsOnlyFitWidth)
{
    CPublishPDFSheetModel model(settings, colours, none, "");
    model.SetFitPage(true);
    model.SetFitWidth(true);
    EXPECT_FALSE(model.GetFitPage());
    EXPECT_TRUE(model.GetFitWidth());
    model.SetFitWidth(false);
    EXPECT_FALSE(model.GetFitPage()) << "unticking ticks nothing";
    // Ticked again so that OnOK has a true flag to store.
    model.SetFitWidth(true);
    model.OnOK();
    EXPECT_FALSE(settings.m_fitPage);
    EXPECT_TRUE(settings.m_fitWidth);
}

TEST_F(PublishPDFSheetModelTest, PdfXIsCmykAndTakesNoPasswordsWhateverWasTicked)
{
    // Set before the model is built, because the model copies the settings in its constructor and
    // would not see a later change.
    settings.m_openPasswordRequired = settings.m_masterPasswordRequired = true;
    CPublishPDFSheetModel model(settings, colours, none, "");
    EXPECT_EQ(model.GetCompatibility(), CPublishPDFSettings::Acrobat5) << "the default";
    EXPECT_TRUE(model.IsOpenPasswordEnabled());
    EXPECT_TRUE(model.IsMasterPasswordEnabled());
    // The level alone has to switch the space; SetColourSpace has not been called yet.
    model.SetCompatibility(CPublishPDFSettings::PdfX1a);
    EXPECT_EQ(model.GetColourSpace(), CPublishPDFSettings::CMYK);
    model.SetColourSpace(CPublishPDFSettings::RGB);
    EXPECT_EQ(model.GetColourSpace(), CPublishPDFSettings::CMYK) << "PDF/X stays CMYK";
    EXPECT_FALSE(model.IsRequirementEnabled());
    EXPECT_FALSE(model.IsOpenPasswordEnabled());
    EXPECT_FALSE(model.IsMasterPasswordEnabled());
    // Both passwords are required and empty here, so PDF/X alone accounts for the missing refusal.
    EXPECT_EQ(model.RefusalOnOK(), "") << "passwords that are not written need not be given";
    // Leaving PDF/X frees the choice but does not bring RGB back, hence the explicit call that
    // follows.
    model.SetCompatibility(CPublishPDFSettings::Acrobat6);
    model.SetColourSpace(CPublishPDFSettings::RGB);
    EXPECT_EQ(model.GetColourSpace(), CPublishPDFSettings::RGB);
}

TEST_F(PublishPDFSheetModelTest, ARequiredPasswordLeftEmptyRefusesOk)
{
    CPublishPDFSheetModel model(settings, colours, none, "");
    model.SetMasterPasswordRequired(true);
    *model.Permissions(0) = true; // no printing
    // The wording tells which of the two refusals came back.
    EXPECT_NE(model.RefusalOnOK().find("master password"), std::string::npos);
    model.SetMasterPassword("m");
    EXPECT_EQ(model.RefusalOnOK(), "");
    model.SetOpenPasswordRequired(true);
    // The master password is filled by now, so the refusal can come from the open password alone.
    EXPECT_NE(model.RefusalOnOK().find("opens the document"), std::string::npos);
    // Ten characters over the limit: 40 go in and 30 are kept.
    model.SetOpenPassword(std::string(40, 'x'));
    EXPECT_EQ(model.GetOpenPassword().size(), 30u) << "at most 30 characters";
    EXPECT_EQ(model.RefusalOnOK(), "");
    model.OnOK();
    EXPECT_TRUE(settings.m_masterPasswordRequired);
    EXPECT_EQ(settings.m_masterPassword, "m");
    // The flag was written through the pointer from Permissions and arrives with the rest of the
    // working copy.
    EXPECT_TRUE(settings.m_noPrinting);
}

TEST_F(PublishPDFSheetModelTest, EachColourSpaceListsItsProfilesAndTheChoiceIsStored)
{
    CPublishPDFSheetModel model(settings, colours, none, "");
    // The single entry comes from AddDefaultProfileEntries, as the enumerator finds no profiles.
    ASSERT_EQ(model.GetDestinations().size(), 1u);
    EXPECT_EQ(model.GetDestinations()[0].displayName, "sRGB Logical Color Space");
    model.SetColourSpace(CPublishPDFSettings::CMYK);
    ASSERT_EQ(model.GetDestinations().size(), 1u);
    // The constructor got an empty table path, so the entry takes the general name instead of a
    // file name.
    EXPECT_EQ(model.GetDestinations()[0], (ColourProfilePair{"NO CMYK FILES (internal)", "NOTAPROFILE"}));
    // Stores the profiles of both spaces, although CMYK is the current one.
    model.OnOK();
    std::string rgb, cmyk;
    colours.GetColourProfile(CColourSettings::kPdfRgb, rgb);
    colours.GetColourProfile(CColourSettings::kPdfCmyk, cmyk);
    EXPECT_EQ(rgb, "") << "the logical sRGB space";
    // This is the name the fresh colour settings give by themselves; "NOTAPROFILE" must not have
    // replaced it.
    EXPECT_EQ(cmyk, "EuroscaleCoated.icc") << "the internal entry is no profile to store";

    const std::filesystem::path table = folder / "mapping.tbl";
    // The temporary stream is closed at the end of the statement, before the model looks for the
    // file. The content does not matter, since the model uses just the file's existence and name.
    std::ofstream(table) << "table";
    CPublishPDFSheetModel withTable(settings, colours, none, table.string());
    withTable.SetColourSpace(CPublishPDFSettings::CMYK);
    EXPECT_EQ(withTable.GetDestinations()[0].displayName, "mapping.tbl (internal)");
}
