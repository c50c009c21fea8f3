// The favourites manager and its tree: what each row draws, which buttons a row allows, moving
// and copying by dragging, renaming, and profile files written and read back, or reported.
#include "src/corvane/workspace/ManageFavouritesDlg.h"

#include "platform/common/OCMessage.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/corvane/engine/ClanIds.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/workspace/Theme.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace OndixCorvane;

namespace {

// Drives the favourites manager with synthesized clicks, drags and keys from inside its modal
// loop, then checks the profiles behind it. The fixture fills a session with a small known set of
// favourites; Run opens a dialog over it, hands it to the test's script and ends it when the
// script returns. Scripts find a row by the address of the clan, category or profile it shows, so
// the tree is compared with the very objects the session holds. The run hook, message handler and
// file chooser are shared by the whole process, so the destructor empties them after each test.
std::unique_ptr<Profile> Blur(const std::string& name)
{
    auto profile = std::make_unique<Profile>(name);
    profile->AddPlugin(std::make_unique<CvnPlugin>(3008, std::make_unique<CGaussianBlurParams>()));
    return profile;
}

// The names come in the category's own order, so a comparison also checks where a moved or copied
// profile was put.
std::vector<std::string> Names(const ProfileFamily& family)
{
    std::vector<std::string> names;
    for (const auto& profile : family.GetProfiles()) names.push_back(profile->GetName());
    return names;
}

// A session offering its favourites ("Mine" with A and B, and an empty "Other") and the
// gallery's effects; the manager runs a script from inside its modal loop.
struct Manager : ::testing::Test {
    Manager()
    {
        UISettings& settings = session.GetUISettings();
        // Starting from an empty list leaves just the favourites and the gallery's effects on
        // offer, whatever the settings held before.
        settings.ClearPalettes();
        settings.AddPalette(kFavouritesClan);
        settings.AddPalette(kGalleryEffectsClan);
        favourites = session.GetUserClan();
        mine = &favourites->AddFamily(std::make_unique<ProfileFamily>("Mine"));
        // The tests rely on this order: the front profile of "Mine" is A until a test moves it
        // away, and then B.
        mine->AddProfile(Blur("A"));
        mine->AddProfile(Blur("B"));
        other = &favourites->AddFamily(std::make_unique<ProfileFamily>("Other"));
        ManageFavouritesDlg::InstallTemplates();
        // The text arrives as a view, so a copy is stored. The handler keeps a pointer to this
        // fixture and must be gone before the fixture is.
        OCSetMessageHandler([this](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
    }
    ~Manager() override
    {
        // Each of these can hold a lambda that refers to this fixture or to a test's locals, so
        // none may outlive the test.
        OCSetMessageHandler({});
        CDialog::SetRunHook({});
        ManageFavouritesDlg::ProfileFileChooser() = {};
    }
    // An ASSERT that fails in the script leaves only the script: the dialog still ends with IDOK,
    // and the lines after Run in the test are still executed.
    void Run(const std::function<void(ManageFavouritesDlg&)>& script)
    {
        ManageFavouritesDlg dialog(session, nullptr);
        CDialog::SetRunHook([&](CDialog& shown) {
            // Locals: a script may set another hook, which destroys this one while it runs.
            ManageFavouritesDlg* manager = &dialog;
            // Both pointers lead to objects in Run's own frame, which lasts until DoModal has
            // returned, so they stay good even when the lambda's captures are gone.
            const auto* run = &script;
            if (&shown != manager) return;
            // A fixed size gives the tests the same row geometry each time; the pending events are
            // delivered before the script reads any row's rectangle.
            manager->resize(420, 640);
            QApplication::processEvents();
            (*run)(*manager);
            manager->EndDialog(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // The hook refers to the dialog and script of this call, so it goes before they do. This
        // also removes a hook the script put in its place.
        CDialog::SetRunHook({});
    }
    // A row from 40 to 60 gives the point (150, 50). A missing row is recorded as a failure and
    // gives the null point, which QTest takes as the middle of the widget, so the test goes on
    // instead of reading through null.
    static QPoint Middle(ManageFavouritesDlg& dialog, const void* shown)
    {
        const CLXTreeCtrlItem* row = dialog.RowOf(shown);
        EXPECT_NE(row, nullptr);
        return row ? QPoint(150, (row->GetRect().top + row->GetRect().bottom) / 2) : QPoint();
    }
    static void Click(ManageFavouritesDlg& dialog, const void* shown)
    {
        QTest::mouseClick(dialog.GetTree(), Qt::LeftButton, {}, Middle(dialog, shown));
    }
    static void Drag(ManageFavouritesDlg& dialog, const void* from, QPoint to)
    {
        // The start is read before the press, while the rows are still where the caller saw them;
        // callers work out the target beforehand for the same reason.
        const QPoint start = Middle(dialog, from);
        QTest::mousePress(dialog.GetTree(), Qt::LeftButton, {}, start);
        // A short move of 6 pixels comes before the jump to the target, so the tree sees the
        // pointer leave the pressed point before it sees the drop point.
        QTest::mouseMove(dialog.GetTree(), start + QPoint(0, 6));
        QTest::mouseMove(dialog.GetTree(), to);
        QTest::mouseRelease(dialog.GetTree(), Qt::LeftButton, {}, to);
    }
    static bool Enabled(ManageFavouritesDlg& dialog, UINT id) { return dialog.GetDlgItem(id)->GetWidget()->isEnabled(); }
    // The id must be a button's, as the cast is not checked.
    static std::string Text(ManageFavouritesDlg& dialog, UINT id)
    {
        return static_cast<QAbstractButton*>(dialog.GetDlgItem(id)->GetWidget())->text().toStdString();
    }
    // Looked up anew at each call, so the answer tells whether the effect is still in its clan
    // after a drag or a copy. The clan and its "Blur" category must exist.
    Profile* Gaussian() const { return session.GetClan(kGalleryEffectsClan)->FindFamily("Blur")->FindProfile("Gaussian"); }

    // Declared before the session, so it is built first and destroyed last.
    ThemeManager themes;
    Corvane session{nullptr};
    // These three point at objects the session holds; the fixture owns none of them.
    ProfileClan* favourites = nullptr;
    ProfileFamily* mine = nullptr;
    ProfileFamily* other = nullptr;
    std::vector<std::string> messages;
};

} // namespace

// Each case is one kind of row: a clan that can be changed, a category, a profile, and a clan that
// cannot be changed. The move button's label depends on the clan and its state on the row, so the
// effects clan already reads "Copy..." while the button is off, there being no profile selected.
TEST_F(Manager, EachRowAllowsTheButtonsOfItsKind)
{
    using M = ManageFavouritesDlg;
    Run([&](ManageFavouritesDlg& dialog) {
        const struct {
            // A clan, a category and a profile have different types; their plain address is what
            // RowOf takes.
            const void* row;
            const char* move;
            bool moveOn, deleteOn, renameOn, folderOn, exportOn;
        } cases[] = {
            {favourites, "Move...", false, false, false, true, false},
            {mine, "Move...", false, true, true, false, true},
            {mine->GetProfiles().front().get(), "Move...", true, true, true, false, false},
            {session.GetClan(kGalleryEffectsClan), "Copy...", false, false, false, false, false},
        };
        EXPECT_FALSE(Enabled(dialog, M::IDC_MOVE)) << "nothing selected yet";
        for (const auto& c : cases) {
            Click(dialog, c.row);
            EXPECT_EQ(Text(dialog, M::IDC_MOVE), c.move);
            EXPECT_EQ(Enabled(dialog, M::IDC_MOVE), c.moveOn) << c.move;
            EXPECT_EQ(Enabled(dialog, M::IDC_DELETE), c.deleteOn);
            EXPECT_EQ(Enabled(dialog, M::IDC_RENAME), c.renameOn);
            EXPECT_EQ(Enabled(dialog, M::IDC_NEW_FOLDER), c.folderOn);
            EXPECT_EQ(Enabled(dialog, M::IDC_EXPORT), c.exportOn);
        }
    });
}

// The steps build on each other. After the copy "Mine" holds A, B, Gaussian; after the move it
// holds B, Gaussian and "Other" holds A; the refused drops at the end must leave exactly that.
TEST_F(Manager, DraggingCopiesFromOtherClansMovesWithinFavouritesAndElsewhereDoesNothing)
{
    Run([&](ManageFavouritesDlg& dialog) {
        // The effects' Blur category starts closed: its glyph opens it.
        const CLXTreeCtrlItem* blurRow = dialog.RowOf(session.GetClan(kGalleryEffectsClan)->FindFamily("Blur"));
        ASSERT_FALSE(blurRow->IsExpanded());
        // The drawing test below finds the glyph in the 16 pixels that begin 4 past the indent, so
        // 10 past the indent falls inside it.
        QTest::mouseClick(dialog.GetTree(), Qt::LeftButton, {},
                          QPoint(dialog.GetTree()->Model().GetIndent() + 10, (blurRow->GetRect().top + blurRow->GetRect().bottom) / 2));
        ASSERT_TRUE(blurRow->IsExpanded());

        // A profile row as the target stands for the category holding it. The copy goes to the
        // end, after B, not beside A.
        Drag(dialog, Gaussian(), Middle(dialog, mine->GetProfiles().front().get()));
        EXPECT_EQ(Names(*mine), (std::vector<std::string>{"A", "B", "Gaussian"})) << "copied into A's category";
        EXPECT_NE(Gaussian(), nullptr) << "the effect stays";
        // The row is sought by the new profile's address, so this checks that the tree has
        // followed the change in the category.
        ASSERT_NE(dialog.RowOf(mine->GetProfiles().back().get()), nullptr) << "the copy has its row";

        Drag(dialog, mine->GetProfiles().front().get(), Middle(dialog, other));
        EXPECT_EQ(Names(*mine), (std::vector<std::string>{"B", "Gaussian"}));
        EXPECT_EQ(Names(*other), std::vector<std::string>{"A"}) << "moved";

        // Onto a row of another clan, the favourites clan's row, or below every row: nothing.
        const QPoint nowhere[] = {Middle(dialog, Gaussian()), Middle(dialog, favourites),
                                  QPoint(150, dialog.GetTree()->height() - 3)};
        // The points were taken once, before the loop. They stay right because a refused drop
        // leaves the rows where they were.
        for (const QPoint& to : nowhere) {
            Drag(dialog, mine->GetProfiles().front().get(), to);
            EXPECT_EQ(Names(*mine), (std::vector<std::string>{"B", "Gaussian"}));
            EXPECT_EQ(Names(*other), std::vector<std::string>{"A"});
        }
    });
}

TEST_F(Manager, MoveTakesAFavouriteToTheChosenCategoryAndCopiesAnotherClansProfile)
{
    // Puts a hook in place of the manager's that answers the next dialog, the list of categories.
    // It has to be called before the Move button is clicked, because that click runs the dialog to
    // its end before it returns. The row is captured by value, as the hook outlives this call.
    const auto chooseInMoveDialog = [](int row) {
        CDialog::SetRunHook([row](CDialog& shown) {
            auto* target = dynamic_cast<MoveTargetDlg*>(&shown);
            ASSERT_NE(target, nullptr);
            auto* list = dynamic_cast<CListBox*>(target->GetDlgItem(MoveTargetDlg::IDC_LIST));
            ASSERT_EQ(list->GetCount(), 2) << "the favourites' categories";
            list->SetCurSel(row);
            QTest::mouseClick(target->GetDlgItem(IDOK)->GetWidget(), Qt::LeftButton);
        });
    };
    Run([&](ManageFavouritesDlg& dialog) {
        Click(dialog, mine->GetProfiles().front().get());
        // The rows follow the order in which the fixture added the categories: 0 is "Mine", 1 is
        // "Other".
        chooseInMoveDialog(1);
        QTest::mouseClick(dialog.GetDlgItem(ManageFavouritesDlg::IDC_MOVE)->GetWidget(), Qt::LeftButton);
        EXPECT_EQ(Names(*mine), std::vector<std::string>{"B"});
        EXPECT_EQ(Names(*other), std::vector<std::string>{"A"});
        EXPECT_EQ(dialog.GetTree()->GetSelectedNode()->profile, other->GetProfiles().front().get()) << "the moved row selected";

        // Nothing chosen: nothing changes.
        Click(dialog, mine->GetProfiles().front().get());
        // Row -1 takes the selection away, yet OK is still pressed. The front of "Mine" is B by
        // now and must stay there.
        chooseInMoveDialog(-1);
        QTest::mouseClick(dialog.GetDlgItem(ManageFavouritesDlg::IDC_MOVE)->GetWidget(), Qt::LeftButton);
        EXPECT_EQ(Names(*mine), std::vector<std::string>{"B"});

        // The button copies a profile of another clan.
        CLXTreeCtrlItem* blurRow = dialog.RowOf(session.GetClan(kGalleryEffectsClan)->FindFamily("Blur"));
        // Gaussian's row is hidden while its category is closed. The category is opened in the
        // model this time, and the layout is worked out again because Click reads the row's
        // rectangle.
        blurRow->SetExpanded(true);
        dialog.GetTree()->Model().RecalcLayout();
        Click(dialog, Gaussian());
        chooseInMoveDialog(0);
        QTest::mouseClick(dialog.GetDlgItem(ManageFavouritesDlg::IDC_MOVE)->GetWidget(), Qt::LeftButton);
        EXPECT_EQ(Names(*mine), (std::vector<std::string>{"B", "Gaussian"}));
        EXPECT_NE(Gaussian(), nullptr);
    });
}

// Both cases type the same text, so the key alone decides the name. Escape comes first because it
// leaves A as it was, and Return then starts from the same name.
TEST_F(Manager, RenameEditsOnlyFavouritesAndReturnKeepsTheNameEscapeDropsIt)
{
    Run([&](ManageFavouritesDlg& dialog) {
        Click(dialog, session.GetClan(kGalleryEffectsClan));
        // Rename is disabled on a clan's row, so this click must have no effect.
        QTest::mouseClick(dialog.GetDlgItem(ManageFavouritesDlg::IDC_RENAME)->GetWidget(), Qt::LeftButton);
        EXPECT_EQ(dialog.GetLabelEditor(), nullptr) << "another clan's rows are never edited";

        const struct {
            Qt::Key key;
            std::string name;
        } cases[] = {{Qt::Key_Escape, "A"}, {Qt::Key_Return, "Soft"}};
        for (const auto& c : cases) {
            Click(dialog, mine->GetProfiles().front().get());
            QTest::mouseClick(dialog.GetDlgItem(ManageFavouritesDlg::IDC_RENAME)->GetWidget(), Qt::LeftButton);
            QLineEdit* editor = dialog.GetLabelEditor();
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(dialog.GetTree()->GetEditRecord()->profile, mine->GetProfiles().front().get());
            editor->setText("Soft");
            QTest::keyClick(editor, c.key);
            // Either key ends the edit. While the record is set the tree leaves out that row's
            // text, so it has to be empty again for the name to show.
            EXPECT_EQ(dialog.GetTree()->GetEditRecord(), nullptr);
            EXPECT_EQ(mine->GetProfiles().front()->GetName(), c.name);
        }
    });
}

TEST_F(Manager, ImportingAFileTwiceNumbersTheCategoriesAndAFileThatCannotBeReadSaysSo)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "manage-favourites-import";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "mine.crf";
    // The file is written from "Mine" itself, so importing it meets a category of the same name:
    // the first import becomes "Mine 2", the second "Mine 3".
    ASSERT_TRUE(session.ExportFavourites(*mine, file));
    std::ofstream(folder / "broken.crf") << "not a profile file";
    std::filesystem::path chosen;
    // Answers in place of a file dialog. The path is captured by reference, so each step below
    // only sets it before pressing Import.
    ManageFavouritesDlg::ProfileFileChooser() = [&](QWidget*, bool save, const std::string&) {
        EXPECT_FALSE(save);
        return chosen;
    };
    Run([&](ManageFavouritesDlg& dialog) {
        for (const char* name : {"Mine 2", "Mine 3"}) {
            chosen = file;
            QTest::mouseClick(dialog.GetDlgItem(ManageFavouritesDlg::IDC_IMPORT)->GetWidget(), Qt::LeftButton);
            const ProfileFamily* imported = favourites->FindFamily(name);
            ASSERT_NE(imported, nullptr) << name;
            EXPECT_EQ(Names(*imported), (std::vector<std::string>{"A", "B"}));
            EXPECT_EQ(dialog.GetTree()->GetSelectedNode()->family, imported) << "its row is selected";
        }
        EXPECT_TRUE(messages.empty());
        chosen = folder / "broken.crf";
        QTest::mouseClick(dialog.GetDlgItem(ManageFavouritesDlg::IDC_IMPORT)->GetWidget(), Qt::LeftButton);
        // The four are "Mine", "Other", "Mine 2" and "Mine 3".
        EXPECT_EQ(favourites->GetFamilies().size(), 4u) << "nothing imported";
        ASSERT_EQ(messages.size(), 1u);
        // The message need only contain the resource's text, so it may say more, such as the
        // file's name.
        EXPECT_NE(messages[0].find(LoadResourceString(IDS_PROFILE_NOT_READ)), std::string::npos);
    });
    std::filesystem::remove_all(folder);
}

TEST_F(Manager, AnExportThatCannotBeWrittenSaysSoAndLeavesTheFileThere)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "manage-favourites-export";
    std::filesystem::create_directories(folder);
    // A name the file system takes, but not with the archive's temporary suffix beside it, so
    // the write fails after the file was opened over.
    const std::filesystem::path longName = folder / (std::string(250, 'f') + ".crf");
    // The first path has no folder to be created in. The second name has 254 characters, which
    // fits the common limit of 255 only until a longer suffix is added. The third is an ordinary
    // name that must succeed without a message.
    const struct {
        std::filesystem::path path;
        bool old;
    } cases[] = {{folder / "missing-folder" / "mine.crf", false}, {longName, true}, {folder / "written.crf", false}};
    for (const auto& c : cases) {
        // The stream is a temporary, so it is closed at the end of this statement and the old
        // contents are in the file before the export starts.
        if (c.old) std::ofstream(c.path) << "the user's old file";
        // Messages add up over the cases, and the count below is for one export only.
        messages.clear();
        ManageFavouritesDlg::ProfileFileChooser() = [&](QWidget*, bool save, const std::string&) {
            EXPECT_TRUE(save);
            return c.path;
        };
        Run([&](ManageFavouritesDlg& dialog) {
            Click(dialog, mine);
            QTest::mouseClick(dialog.GetDlgItem(ManageFavouritesDlg::IDC_EXPORT)->GetWidget(), Qt::LeftButton);
        });
        const bool written = c.path.filename() == "written.crf";
        EXPECT_EQ(messages.size(), written ? 0u : 1u) << c.path;
        if (c.old) {
            std::ifstream in(c.path);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the user's old file");
        }
        // Reading the file back proves that it is a whole profile file. The import adds a
        // category, which no later case is there to see.
        if (written) EXPECT_NE(session.ImportFavourites(c.path), nullptr);
    }
    std::filesystem::remove_all(folder);
}

TEST_F(Manager, RowsDrawSeparatorsGlyphsLocksAndNoTextWhileEdited)
{
    // The third profile makes A one that is followed by another and C the last. It is added before
    // Run, so that the dialog opens with it.
    mine->AddProfile(Blur("C"));
    Run([&](ManageFavouritesDlg& dialog) {
        FavouritesTree& tree = *dialog.GetTree();
        // This one picture serves the checks down to the edited row, so nothing before that may
        // change the tree.
        const QImage drawn = tree.grab().toImage();
        // CRect's right and bottom lie just outside the row, while QRect's right() and bottom()
        // are its last pixels: a row from 40 to 60 becomes 20 high with bottom() at 59. The
        // samples below depend on that.
        const auto rect = [&](const void* shown) {
            const CRect& r = dialog.RowOf(shown)->GetRect();
            return QRect(r.left, r.top, r.Width(), r.Height());
        };
        const QColor white(Qt::white);
        // The last profile of a category has a separator line, one followed by a profile not.
        const QRect a = rect(mine->GetProfiles()[0].get()), c = rect(mine->GetProfiles()[2].get());
        // The sample is taken on the row's last pixel line, near the right end and so clear of the
        // name: white means that no line was drawn.
        EXPECT_EQ(drawn.pixelColor(a.right() - 2, a.bottom()), white);
        EXPECT_NE(drawn.pixelColor(c.right() - 2, c.bottom()), white);

        // An empty category's glyph is a closed one's, an open category's another.
        const auto glyph = [&](const void* family) {
            const QRect r = rect(family);
            // The last pixel line is left out, as a separator there would make two equal glyphs
            // differ.
            return drawn.copy(tree.Model().GetIndent() + 4, r.top(), 16, r.height() - 1);
        };
        const void* closed = session.GetClan(kGalleryEffectsClan)->GetFamilies().front().get();
        EXPECT_EQ(glyph(other), glyph(closed));
        EXPECT_NE(glyph(mine), glyph(closed));

        // Only the clans the user cannot change show a lock at their right end.
        const auto lockShown = [&](const void* clan) {
            const QRect r = rect(clan);
            // The 16 pixels at the right end, again without the last line. Any change of colour
            // along their middle counts as a lock; one even colour means there is none.
            const QImage end = drawn.copy(r.right() - 16, r.top(), 16, r.height() - 1);
            for (int x = 0; x < end.width(); ++x)
                if (end.pixelColor(x, end.height() / 2) != end.pixelColor(0, end.height() / 2)) return true;
            return false;
        };
        EXPECT_FALSE(lockShown(favourites));
        EXPECT_TRUE(lockShown(session.GetClan(kGalleryEffectsClan)));

        // A row being edited shows no text.
        const QRect b = rect(mine->GetProfiles()[1].get());
        // A profile lies two indents deep, and 24 more pixels pass the 20 of icon room that the
        // drag image below leaves out. The 60 pixels from there hold the start of the name.
        const QRect text(b.left() + 2 * tree.Model().GetIndent() + 24, b.top(), 60, b.height() - 1);
        const auto dark = [&](const QImage& image) {
            int count = 0;
            for (int y = text.top(); y <= text.bottom(); ++y)
                for (int x = text.left(); x <= text.right(); ++x) count += qGray(image.pixel(x, y)) < 100;
            return count;
        };
        EXPECT_GT(dark(drawn), 5);
        // The record is set directly, without opening an editor, so the second picture shows only
        // how the tree itself draws the row.
        tree.SetEditRecord(FavouritesTree::NodeOf(dialog.RowOf(mine->GetProfiles()[1].get())));
        EXPECT_EQ(dark(tree.grab().toImage()), 0);
        tree.SetEditRecord(nullptr);

        // The drag image of a profile row: narrower by its indents and icon room, one row high.
        const QImage dragImage = tree.CreateDragImage(*dialog.RowOf(mine->GetProfiles()[1].get()));
        // With a client width of 400 and an indent of 16 the image would be 400 - 32 - 20 = 348
        // wide.
        EXPECT_EQ(dragImage.width(), tree.Model().GetClientSize().cx - 2 * tree.Model().GetIndent() - 20);
        EXPECT_EQ(dragImage.height(), tree.GetRowHeight(FavouriteNode::ProfileRow));
    });
}
