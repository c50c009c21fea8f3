// "Add New Profile": the categories offered, a new category, a name already used, and the
// header's save button keeping the shown profile under the name and category chosen.
#include "src/corvane/workspace/NewProfileDialog.h"

#include "platform/raster/filters/EffectParams.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/corvane/engine/ClanIds.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/PaneStrings.h"
#include "src/corvane/engine/tests/Pictures.h"
#include "src/corvane/panels/RegisterCorvanePanels.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/CvnControlDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

// One Gaussian blur panel makes the profile recognisable later: a saved copy must have a plugin
// count of 1.
std::unique_ptr<Profile> GaussianProfile(const std::string& name)
{
    auto profile = std::make_unique<Profile>(name);
    profile->AddPlugin(std::make_unique<CvnPlugin>(3008, std::make_unique<CGaussianBlurParams>()));
    return profile;
}

// Answers the next message box with a button and keeps its text.
void AnswerNextBox(QMessageBox::StandardButton button, std::string& text)
{
    // Must be armed before the press that opens the box, because that press blocks in the box's
    // own event loop, and the zero timer fires inside it. The button is copied, but the text is a
    // reference and has to outlive the shot.
    QTimer::singleShot(0, [button, &text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // The text is read before the click, which closes the box.
        text = box->text().toStdString();
        box->button(button)->click();
    });
}

// Replaces the whole text of the edit, so a second call does not append to the first. The cast
// also proves that the id belongs to a line edit.
void TypeInto(CDialog& dialog, UINT id, const char* text)
{
    auto* edit = dynamic_cast<QLineEdit*>(dialog.GetDlgItem(id)->GetWidget());
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
}

// A real mouse press, so a disabled button ignores it. If the press opens a modal dialog or box,
// this returns only once that has closed.
void PressControl(CDialog& dialog, UINT id) { QTest::mouseClick(dialog.GetDlgItem(id)->GetWidget(), Qt::LeftButton); }

// The dialog passed must be a NewProfileDialog, since the cast result is dereferenced unchecked.
CComboBox& CategoryList(CDialog& dialog) { return *dynamic_cast<CComboBox*>(dialog.GetDlgItem(NewProfileDialog::IDC_CATEGORY)); }

} // namespace

// Runs the dialog once per case through the run hook, which picks a category, types a name and
// presses OK. The question about replacing depends on the pair of category and name, not on the
// name alone.
TEST(NewProfileDialog, OffersTheClansCategoriesAndAsksBeforeTakingANameAlreadyUsedInTheChosenOne)
{
    NewProfileDialog::InstallTemplates();
    ProfileClan empty("Favourites", kFavouritesClan, 1);
    ProfileClan clan("Favourites", kFavouritesClan, 1);
    ProfileFamily& mine = clan.AddFamily(std::make_unique<ProfileFamily>("Mine"));
    mine.AddProfile(GaussianProfile("A"));
    clan.AddFamily(std::make_unique<ProfileFamily>("Other"));

    // One run of the dialog: what the user does in it, then what it must return and keep.
    struct Case {
        const char* what;
        const ProfileClan* clan;
        int category; // -1: the first, as offered
        const char* name;
        QMessageBox::StandardButton answer; // NoButton: no question expected
        int result;
        const char* keptCategory;
        const char* keptName;
    };
    // "A" exists in Mine, at index 0, and not in Other, at index 1. The second case therefore
    // passes without a question, while the third and fourth must ask. The first case relies on the
    // dialog offering "New Category" for a clan that has none.
    const Case cases[] = {
        {"a clan without categories", &empty, -1, "Warm", QMessageBox::NoButton, IDOK, "New Category", "Warm"},
        {"a name free in the chosen category", &clan, 1, "A", QMessageBox::NoButton, IDOK, "Other", "A"},
        {"a used name, replaced", &clan, 0, "A", QMessageBox::Yes, IDOK, "Mine", "A"},
        {"a used name, not replaced", &clan, 0, "A", QMessageBox::No, IDCANCEL, "Mine", ""},
        {"blanks round a name", &clan, 0, "  B  ", QMessageBox::NoButton, IDOK, "Mine", "B"},
    };
    for (const Case& c : cases) {
        std::string question;
        // The starting value is the failing one: if the hook did not run, okWhileEmpty would stay
        // true and the check below would fail.
        bool okWhileEmpty = true, stillOpen = false;
        CDialog::SetRunHook([&](CDialog& shown) {
            okWhileEmpty = shown.GetDlgItem(IDOK)->GetWidget()->isEnabled();
            if (c.category >= 0) {
                // SetCurSel does not notify the parent, as in MFC, so the selection change is sent
                // by hand with the control's id in the low word and the code in the high word.
                CategoryList(shown).SetCurSel(c.category);
                shown.SendMessage(WM_COMMAND, MAKEWPARAM(NewProfileDialog::IDC_CATEGORY, CBN_SELCHANGE), 0);
            }
            TypeInto(shown, NewProfileDialog::IDC_NAME, c.name);
            if (c.answer != QMessageBox::NoButton) AnswerNextBox(c.answer, question);
            PressControl(shown, IDOK);
            // An accepted OK has closed the dialog by now. After a No it is still visible and must
            // be ended here, or DoModal would not return.
            stillOpen = shown.isVisible();
            if (stillOpen) shown.EndDialog(IDCANCEL);
        });
        NewProfileDialog dialog(*c.clan, nullptr);
        EXPECT_EQ(dialog.DoModal(), c.result) << c.what;
        // The hook captures this round's locals by reference, so it is removed before they go out
        // of scope.
        CDialog::SetRunHook({});
        EXPECT_FALSE(okWhileEmpty) << c.what << ": no profile without a name";
        EXPECT_EQ(dialog.GetCategoryName(), c.keptCategory) << c.what;
        EXPECT_EQ(question, c.answer == QMessageBox::NoButton ? "" : LoadResourceString(IDS_REPLACE_PROFILE)) << c.what;
        EXPECT_EQ(stillOpen, c.answer == QMessageBox::No) << c.what << ": No keeps the dialog open";
        // After a cancel the name is empty although "A" was typed, while the category checked
        // above is still "Mine".
        EXPECT_EQ(dialog.GetProfileName(), c.keptName) << c.what;
    }
}

// Tries the name of an existing category, then a new one, and saves under a profile name that is
// used only in the old category.
TEST(NewProfileDialog, ANewCategoryMustBeNewAndIsChosenAtOnce)
{
    NewProfileDialog::InstallTemplates();
    ProfileClan clan("Favourites", kFavouritesClan, 1);
    clan.AddFamily(std::make_unique<ProfileFamily>("Mine")).AddProfile(GaussianProfile("A"));
    std::string refusal;
    bool askedToReplace = false;
    CDialog::SetRunHook([&](CDialog& shown) {
        // The same hook serves two nested dialogs. The press on the new category button below runs
        // NewCategoryDlg, which enters this hook again, and the cast tells the two apart.
        if (auto* category = dynamic_cast<NewCategoryDlg*>(&shown)) {
            TypeInto(*category, NewCategoryDlg::IDC_NAME, "Mine");
            // Armed before the press, as the refusal box blocks until it is answered.
            AnswerNextBox(QMessageBox::Ok, refusal);
            PressControl(*category, IDOK);
            EXPECT_TRUE(category->isVisible()) << "a name already there is refused";
            TypeInto(*category, NewCategoryDlg::IDC_NAME, "Fresh");
            PressControl(*category, IDOK);
            return;
        }
        PressControl(shown, NewProfileDialog::IDC_NEW_CATEGORY);
        // Mine and the new one. The press above returned only after the inner dialog had closed,
        // so the list is already updated.
        EXPECT_EQ(CategoryList(shown).GetCount(), 2);
        EXPECT_EQ(CategoryList(shown).GetWindowText(), "Fresh") << "the new category is shown chosen";
        TypeInto(shown, NewProfileDialog::IDC_NAME, "A");
        QTimer::singleShot(0, [&] { askedToReplace = QApplication::activeModalWidget() != nullptr; });
        PressControl(shown, IDOK);
    });
    NewProfileDialog dialog(clan, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The probe fires inside a replace prompt's loop; with no prompt it is still queued, and must
    // run now rather than in a later test, where its references would dangle.
    QApplication::processEvents();
    CDialog::SetRunHook({});
    EXPECT_EQ(refusal, LoadResourceString(IDS_CATEGORY_EXISTS));
    EXPECT_FALSE(askedToReplace) << "\"A\" is used in Mine, not in the new category";
    EXPECT_EQ(dialog.GetCategoryName(), "Fresh");
    EXPECT_EQ(dialog.GetProfileName(), "A");
}

// Saves the stack of a gallery dialog through the header's button and looks for the result in the
// user clan. Mine is there to show that the profile lands in the chosen category and in no other.
TEST(NewProfileDialog, TheHeadersSaveButtonKeepsTheShownProfileUnderTheChosenNameAndCategory)
{
    RegisterCorvanePanels();
    CCorvaneDlg::InstallTemplates();
    Corvane session(nullptr);
    UISettings& settings = session.GetUISettings();
    // The settings are in place before the session is initialised and the dialog is built on it.
    settings.m_bGalleryLayout = true;
    settings.m_bPalettes = false;
    settings.m_bAddTemporary = false;
    settings.m_bFavouriteButton = true;
    settings.SetPalette(kGalleryEffectsClan);
    ProfileClan& favourites = *session.GetUserClan();
    favourites.AddFamily(std::make_unique<ProfileFamily>("Mine"));
    favourites.AddFamily(std::make_unique<ProfileFamily>("Portraits"));
    session.AddImage(::Picture(60, 40, 0xFF2080C0), nullptr);
    session.PostInit(false);
    CCorvaneDlg dialog(session, IDD_CORVANE_GALLERY_DIALOG, nullptr);
    // Ends the modal run at once with a code that is neither IDOK nor IDCANCEL. The dialog is then
    // shown without a modal loop, so the test can go on driving it.
    CDialog::SetRunHook([](CDialog& shown) { shown.EndDialog(IDCANCEL + 100); });
    dialog.DoModal();
    dialog.show();
    dialog.resize(900, 600);
    QApplication::processEvents();
    CvnControlDialog& stack = *dialog.GetControlDialog();
    // The profile is a temporary that lives only to the end of this statement.
    stack.AddProfile(*GaussianProfile("Gaussian"), false);
    ASSERT_EQ(stack.GetHosts().size(), 1u);

    CDialog::SetRunHook([&](CDialog& shown) {
        ASSERT_NE(dynamic_cast<NewProfileDialog*>(&shown), nullptr);
        // Index 1 is Portraits, the second family added above.
        CategoryList(shown).SetCurSel(1);
        shown.SendMessage(WM_COMMAND, MAKEWPARAM(NewProfileDialog::IDC_CATEGORY, CBN_SELCHANGE), 0);
        TypeInto(shown, NewProfileDialog::IDC_NAME, "Soft");
        PressControl(shown, IDOK);
    });
    // Returns only when the hook has closed the name dialog, so the clan can be examined straight
    // afterwards.
    QTest::mouseClick(&stack.GetHeader()->GetButton(CPluginHeader::IDC_SAVE), Qt::LeftButton);
    CDialog::SetRunHook({});
    const ProfileFamily* portraits = favourites.FindFamily("Portraits");
    ASSERT_EQ(portraits->GetProfiles().size(), 1u);
    EXPECT_EQ(portraits->GetProfiles().front()->GetName(), "Soft");
    EXPECT_EQ(portraits->GetProfiles().front()->GetPluginCount(), 1);
    EXPECT_TRUE(favourites.FindFamily("Mine")->GetProfiles().empty());
}
