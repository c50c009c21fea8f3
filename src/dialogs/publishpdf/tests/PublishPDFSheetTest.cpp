// The "Publish PDF" sheet's window: its pages show the model, a click on a fit box clears the
// other, PDF/X disables the security, and OK with a required password left empty says so and
// stays open.
#include "src/dialogs/publishpdf/PublishPDFSheet.h"

#include "platform/common/OCMessage.h"
#include "platform/common/OCRegistry.h"
#include "platform/testing/ScratchFolder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A click on the box of a check box (its middle may lie beyond its text).
void ClickBox(QAbstractButton* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

} // namespace

// Drives the real widgets in two rounds: the first ends with an accepted sheet, and the second
// opens a new sheet on the settings the first one stored.
TEST(PublishPDFSheet, ThePagesFollowTheModelAndOkWaitsForARequiredPassword)
{
    ScratchFolder folder("publish-sheet-window");
    OCRegistry registry(folder / "user.settings", false);
    CColourSettings colours(&registry);
    CPublishPDFSettings settings;
    // The enumerator is a temporary, which is enough because the model reads it in its constructor
    // alone.
    CPublishPDFSheetModel model(settings, colours, CColourProfileEnumerator({folder.Path()}), "");
    CPublishPDFSheet sheet(model);
    sheet.show();
    EXPECT_EQ(sheet.windowTitle(), "Publish PDF");
    CPDFGeneralPage& general = sheet.GetGeneralPage();
    EXPECT_EQ(general.m_compatibility->count(), 5);
    // The combo box shows the default level of fresh settings.
    EXPECT_EQ(general.m_compatibility->currentText(), "Acrobat 5.0");
    ClickBox(general.m_fitPage);
    ClickBox(general.m_fitWidth);
    EXPECT_FALSE(general.m_fitPage->isChecked());
    EXPECT_TRUE(model.GetFitWidth());

    // A tab's page is hidden until it is current, so it is brought forward before its boxes are
    // clicked.
    sheet.GetTabs().setCurrentIndex(1);
    CPDFSecurityPage& security = sheet.GetSecurityPage();
    EXPECT_FALSE(security.m_masterPassword->isEnabled());
    ClickBox(security.m_requireMaster);
    EXPECT_TRUE(security.m_masterPassword->isEnabled());
    EXPECT_TRUE(security.m_permissions[0]->isEnabled());
    std::vector<std::string> messages;
    // Collects the refusal in place of the normal message handling. The handler refers to the
    // local vector, so it is taken out again below while the vector still exists.
    OCSetMessageHandler([&messages](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
    sheet.accept();
    EXPECT_TRUE(sheet.isVisible()) << "a required password is empty";
    ASSERT_EQ(messages.size(), 1u);
    // The typed text has to reach the model, or the second accept would be refused like the first.
    QTest::keyClicks(security.m_masterPassword, "m");
    sheet.accept();
    OCSetMessageHandler({});
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(settings.m_masterPassword, "m");
    EXPECT_TRUE(settings.m_fitWidth);

    // Starts with the master password required and set to "m", so the disabled box below is due to
    // PDF/X and not to an unticked requirement.
    CPublishPDFSheetModel pdfx(settings, colours, CColourProfileEnumerator({folder.Path()}), "");
    CPublishPDFSheet second(pdfx);
    second.GetGeneralPage().m_compatibility->setCurrentIndex(CPublishPDFSettings::PdfX1a);
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the test emits it
    // itself.
    emit second.GetGeneralPage().m_compatibility->activated(CPublishPDFSettings::PdfX1a);
    EXPECT_EQ(second.GetGeneralPage().m_colourSpace->currentText(), "CMYK");
    second.GetTabs().setCurrentIndex(1);
    EXPECT_FALSE(second.GetSecurityPage().m_requireMaster->isEnabled());
    EXPECT_FALSE(second.GetSecurityPage().m_masterPassword->isEnabled());
    second.show();
    QCheckBox& requirement = *second.GetSecurityPage().m_requireMaster;
    // Grabs the box as disabled, then enables the same box and grabs it again; equal pictures
    // would mean that the user cannot see the difference.
    const QImage disabled = requirement.grab().toImage();
    requirement.setEnabled(true);
    EXPECT_NE(requirement.grab().toImage(), disabled) << "the box is drawn disabled";
}
