// The end of a desktop session keeps the open documents for the next start: unchanged saved
// ones by their path, the others as private copies that reopen modified under their old titles.
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/ui/tests/QtTestApp.h"
#include "src/app/restartlist/RestartList.h"
#include "src/app/shell/RestartData.h"
#include "src/app/shell/TavrinApp.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/app/shell/tests/ScratchUserFolders.h"

#include <QImage>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The programs of one test share the scratch data folder and the user registry, which carry the
// list and the copies from one session to the next.
struct Restart : ::testing::Test, ScratchUserFolders {

    fs::path File(const char* name) const { return fs::path(data.path().toStdString()) / name; }

    static void Start(CTavrinApp& app)
    {
        app.m_arguments = {"Lumvex", "-Regression"};
        ASSERT_TRUE(app.InitInstance());
        // Failures reach no message box: a template without prompts shows nothing.
        app.GetDocTemplate()->SetPrompts(nullptr);
    }
    static void Stop(CTavrinApp& app)
    {
        // The main window goes first, then ExitInstance. Stop does not call SaveRestartData, so it
        // stands for a normal exit; the tests call that themselves to play a session's end.
        delete app.m_pMainWnd;
        app.ExitInstance();
    }
    // A new document of a given size, never saved (without a window, so tests may close it).
    static CTavrinDoc* NewDocument(CTavrinApp& app, int width, const char* title)
    {
        // The width serves as the document's identity: pointers do not outlive a program, so
        // FindByWidth looks a reopened document up by it. Each document of a test needs a width of
        // its own.
        app.GetDocTemplate()->SetNewDocParams(CDocParams(1, width, 20, 96, 0, 8, 0, 0));
        CTavrinDoc* document = app.GetDocTemplate()->OpenNewDocument();
        EXPECT_NE(document, nullptr);
        document->SetTitle(title);
        return document;
    }
    // A document saved natively at path and unchanged since.
    static CTavrinDoc* SavedDocument(CTavrinApp& app, int width, const fs::path& path)
    {
        CTavrinDoc* document = NewDocument(app, width, "saved");
        document->SetNativeFormat(true);
        EXPECT_TRUE(CDocumentFile(*document, *app.GetDocTemplate()).OnSaveDocument(path, true));
        // A document with a path and no changes is the one kind that the session's end lists by
        // its path, without making a copy.
        document->SetPathName(path);
        EXPECT_FALSE(document->IsModified());
        return document;
    }
    // Answers the first match in the template's order, or null when no open document has that
    // width.
    static CTavrinDoc* FindByWidth(const CTavrinApp& app, int width)
    {
        for (int i = 0; i < app.GetDocTemplate()->GetDocumentCount(); ++i)
            if (app.GetDocTemplate()->GetDocument(i)->GetWidth() == width) return app.GetDocTemplate()->GetDocument(i);
        return nullptr;
    }
    static OCRegistry& User() { return *OCAppRegistry::UserRegistry(); }
    static std::string Value(const char* name) { return User().GetString(RestartList::kSection, name, "<none>"); }
    fs::path CopyFolder() const { return File("Ondix/Lumivex/16/Restart"); }
    size_t CopiesLeft() const
    {
        // A copy folder that does not exist sets the error code instead of throwing, and counts as
        // empty.
        std::error_code ec;
        size_t count = 0;
        for (auto it = fs::directory_iterator(CopyFolder(), ec); !ec && it != fs::directory_iterator(); ++it) ++count;
        return count;
    }
};

TEST_F(Restart, SavedDocumentsReopenByPathAndTheOthersFromTheirCopiesModifiedUnderTheirTitles)
{
    const fs::path kept = File("kept.vxd"), changed = File("changed.vxd");
    {
        CTavrinApp app;
        Start(app);
        // The order of opening gives the entries their numbers: 31 becomes file00, 32 file01 and
        // 33 file02. In the names, o holds the original's path, n the copy's path and t the title.
        SavedDocument(app, 31, kept);
        NewDocument(app, 32, "Picture 7");
        CTavrinDoc* edited = SavedDocument(app, 33, changed);
        edited->SetTitle("changed.vxd");
        // Saved but changed since: it needs a copy for its content and also keeps its original
        // path, which the next start has to give back.
        edited->SetModifiedFlag(true);
        app.SaveRestartData();

        EXPECT_EQ(Value("file00o"), kept.string());
        EXPECT_EQ(Value("file00n"), "") << "an unchanged saved document needs no copy";
        EXPECT_EQ(Value("file01o"), "");
        EXPECT_NE(Value("file01n"), "");
        EXPECT_EQ(Value("file01t"), "Picture 7");
        // Only the owner may read, write or enter the folder, since the copies hold unsaved work.
        EXPECT_EQ(fs::status(CopyFolder()).permissions() & fs::perms::all, fs::perms::owner_all);
        // One copy each for the untitled and the edited document; the unchanged one is listed by
        // path alone.
        EXPECT_EQ(CopiesLeft(), 2u);
        EXPECT_TRUE(edited->IsModified()) << "the documents stay as they were: the end may be cancelled";
        Stop(app);
    }
    CTavrinApp next;
    Start(next);
    ASSERT_EQ(next.GetDocTemplate()->GetDocumentCount(), 3);
    const CTavrinDoc* first = FindByWidth(next, 31);
    const CTavrinDoc* untitled = FindByWidth(next, 32);
    const CTavrinDoc* edited = FindByWidth(next, 33);
    ASSERT_TRUE(first && untitled && edited);
    EXPECT_EQ(first->GetPathName(), kept);
    EXPECT_FALSE(first->IsModified());
    // The document has to come back without the path of its copy. That copy is deleted on
    // reopening, so the path would lead nowhere.
    EXPECT_TRUE(untitled->GetPathName().empty());
    EXPECT_EQ(untitled->GetTitle(), "Picture 7");
    EXPECT_TRUE(untitled->IsModified());
    // The content came from the copy, but the path is the original's.
    EXPECT_EQ(edited->GetPathName(), changed);
    EXPECT_EQ(edited->GetTitle(), "changed.vxd");
    EXPECT_TRUE(edited->IsModified());
    EXPECT_EQ(CopiesLeft(), 0u) << "reopened copies are deleted";
    EXPECT_EQ(Value("file00o"), "<none>") << "the section is consumed";
    Stop(next);
}

TEST_F(Restart, ASecondSessionEndReplacesTheListAndItsCopiesAndANormalExitLeavesNone)
{
    {
        CTavrinApp app;
        Start(app);
        CTavrinDoc* first = NewDocument(app, 40, "first");
        app.SaveRestartData();
        // The count before the second save, so that the 1 found after it means one copy replaced
        // the other instead of being added.
        ASSERT_EQ(CopiesLeft(), 1u);
        // The end was cancelled; the next one lists what is open then.
        app.GetDocTemplate()->CloseDocument(first);
        NewDocument(app, 41, "second");
        app.SaveRestartData();
        EXPECT_EQ(Value("file00t"), "second");
        // The new list has a single entry: the document closed in between is not carried over.
        EXPECT_EQ(Value("file01o"), "<none>");
        EXPECT_EQ(CopiesLeft(), 1u) << "the first list's copy went";
        Stop(app);
    }
    {
        CTavrinApp app;
        Start(app);
        // The document from the second list comes back, and with that the list and its copy are
        // used up.
        ASSERT_NE(FindByWidth(app, 41), nullptr);
        NewDocument(app, 42, "unsaved");
        // Both 41 and the new 42 are open here, but the program ends without SaveRestartData, so
        // the next start must find nothing.
        Stop(app);
    }
    CTavrinApp check;
    Start(check);
    EXPECT_EQ(check.GetDocTemplate()->GetDocumentCount(), 0) << "a normal exit lists nothing";
    EXPECT_EQ(CopiesLeft(), 0u);
    Stop(check);
}

TEST_F(Restart, BadEntriesAreSkippedAndUnopenableCopiesKeptAndReported)
{
    CTavrinApp app;
    Start(app);
    // Both lie in the copy folder and are named like the program's own copies, so Reload may
    // delete them. Whether it does depends on whether they open.
    const fs::path copy = CopyFolder() / "document-a1b2c3.vxd", damaged = CopyFolder() / "document-d4e5f6.vxd";
    CTavrinDoc* source = SavedDocument(app, 51, copy);
    // Closed again, so that the document count after Reload covers only what Reload opened.
    app.GetDocTemplate()->CloseDocument(source);
    std::ofstream(damaged) << "not a document";

    struct Entry {
        const char* name;
        std::string value;
    };
    // Five cases: a good copy, an entry with neither path nor copy, an original that has vanished,
    // a copy that does not open and a copy that does not exist. The good one comes first, and the
    // failures after it must not cost it.
    const Entry entries[] = {
        {"file00o", ""},  {"file00n", copy.string()},   {"file00t", "first"},
        {"file01o", ""},  {"file01n", ""},              /* no file01t */
        {"file02o", File("gone.png").string()},          {"file02n", ""}, {"file02t", "gone.png"},
        {"file03o", ""},  {"file03n", damaged.string()}, {"file03t", "damaged"},
        {"file04o", ""},  {"file04n", File("never-written.vxd").string()}, {"file04t", "Lost 4"},
    };
    for (const Entry& e : entries) User().Set(RestartList::kSection, e.name, e.value);

    RestartData::ReloadProblems problems;
    // True although four of the five entries restore nothing: the answer tells that a reload was
    // tried, and the problems tell how it went.
    EXPECT_TRUE(RestartData::Reload(app.GetDocumentWindows(), app.GetDocTemplate(), User(), CopyFolder(), problems))
        << "tried, also where the stored path vanished";
    ASSERT_EQ(app.GetDocTemplate()->GetDocumentCount(), 1) << "the entry after the bad one still reopens";
    EXPECT_EQ(app.GetDocTemplate()->GetDocument(0)->GetTitle(), "first");
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(fs::exists(damaged)) << "the only copy of unsaved work stays";
    // A copy that exists but does not open is reported by its file, so the user can find it. The
    // missing copy below has no file to point to and is reported by its title. The empty entry and
    // the vanished original appear in neither list.
    EXPECT_EQ(problems.keptCopies, std::vector<fs::path>{damaged});
    EXPECT_EQ(problems.notRestored, std::vector<std::string>{"Lost 4"});
    const std::string message = RestartData::DescribeProblems(problems);
    EXPECT_NE(message.find("\"Lost 4\""), std::string::npos) << message;
    EXPECT_NE(message.find(damaged.string()), std::string::npos) << message;
    EXPECT_EQ(Value("file00o"), "<none>");

    // Without windows or a template the section still goes.
    User().Set(RestartList::kSection, "file00o", "x");
    // Nothing can be reopened without windows and template, so the answer is false, yet the
    // entries are still used up and do not come back at a later start.
    EXPECT_FALSE(RestartData::Reload(nullptr, nullptr, User(), CopyFolder(), problems));
    EXPECT_EQ(Value("file00o"), "<none>");
    Stop(app);
}

// The list lies in a settings file anyone may edit: only the program's own copies in its private
// folder are ever removed. Any other file named as a copy reopens as a modified copy (not as the
// original) and stays where it is, also through a link inside the folder or when a later session
// end discards the list.
TEST_F(Restart, FilesOutsideTheCopyFolderAreReopenedAsCopiesButNeverRemoved)
{
    CTavrinApp app;
    Start(app);
    // Each file misses something that the program's own copies have: the picture and the document
    // lie outside the folder, the link lies inside but is not a regular file, and notes.txt lies
    // inside under a different kind of name.
    const fs::path picture = File("holiday.png"), document = File("document-zzzzzz.vxd");
    const fs::path link = CopyFolder() / "document-linked.vxd", named = CopyFolder() / "notes.txt";
    QImage image(12, 9, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(picture.string())));
    // Saved with a width of 61 and closed at once, so a document of that width found later must
    // have come from Reload through the link.
    app.GetDocTemplate()->CloseDocument(SavedDocument(app, 61, document));
    fs::create_symlink(document, link);
    std::ofstream(named) << "not ours";
    const fs::path entries[] = {picture, link, named};
    for (int i = 0; i < 3; ++i) {
        const std::string index = "file0" + std::to_string(i);
        // An empty original path beside a filled copy path makes Reload treat each file as a copy
        // of unsaved work.
        User().Set(RestartList::kSection, index + "o", "");
        User().Set(RestartList::kSection, index + "n", entries[i].string());
        User().Set(RestartList::kSection, index + "t", "Entry " + std::to_string(i));
    }

    RestartData::ReloadProblems problems;
    RestartData::Reload(app.GetDocumentWindows(), app.GetDocTemplate(), User(), CopyFolder(), problems);
    EXPECT_TRUE(fs::exists(picture));
    EXPECT_TRUE(fs::exists(document));
    // The link itself stays, and so does the document it points to, checked just above.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::exists(named));
    const CTavrinDoc* reopened = FindByWidth(app, 12);
    ASSERT_NE(reopened, nullptr) << "a listed picture still reopens";
    // With the original's path, a later save would overwrite the user's own picture.
    EXPECT_TRUE(reopened->GetPathName().empty()) << "as a copy, never as the original";
    EXPECT_TRUE(reopened->IsModified());
    EXPECT_EQ(reopened->GetTitle(), "Entry 0");
    ASSERT_NE(FindByWidth(app, 61), nullptr);

    // A session end discards an earlier list: still only the program's own copies go.
    User().Set(RestartList::kSection, "file00o", "");
    User().Set(RestartList::kSection, "file00n", picture.string());
    User().Set(RestartList::kSection, "file00t", "x");
    // Null in the first place means that there are no documents to list, so this call only
    // discards the earlier list. The picture named there must survive that too.
    RestartData::Save(nullptr, User(), CopyFolder());
    EXPECT_TRUE(fs::exists(picture));
    EXPECT_EQ(Value("file00o"), "<none>");
    Stop(app);
}

} // namespace
