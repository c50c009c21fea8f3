// The Macros tab's command target over a pane of the test's own and a macro gallery in a
// scratch folder.
#include "platform/ui/core/CmdUI.h"
#include "platform/ui/tests/QtTestApp.h"
#include "src/commands/edit/macro/MacroCmds.h"
#include "src/galleries/macros/MacroManager.h"
#include "src/galleries/testing/GalleryTestSupport.h"
#include "src/importexport/clipboard/MacroClipboard.h"
#include "src/panels/macros/MacrosCt.h"
#include "src/panels/macros/MacrosPane.h"
#include "src/view/docview/DropFormats.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <map>

namespace {

// Registered during static initialisation, so the QtTestApp environment is known to GoogleTest
// before any test runs. GoogleTest takes ownership of it, and the constant exists only to make the
// call happen.
const auto* const kMacrosCtEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestApp);

// Stands in for the tree with plain fields: a test makes a selection by assigning macro and step,
// then reads the same fields to see what the command target selected.
struct FakeMacrosPane : IMacrosPane {
    CMacroManager& manager;
    int category = -1;
    CMacroItem* macro = nullptr;
    CCmd* step = nullptr;
    std::function<void(const MacroDrop&)> drop;

    explicit FakeMacrosPane(CMacroManager& m) : manager(m) {}
    CMacroManager& GetManager() const override { return manager; }
    int GetCurrentCategory() const override { return category; }
    CMacroItem* GetSelectedMacro() const override { return macro; }
    CCmd* GetSelectedStep() const override { return step; }
    // Records the request without looking for a row and reports success whatever it is given. The
    // const is cast away because the getters hand out the same pointers as non-const.
    bool SelectRow(const CMacroItem* m, const CCmd* s) override
    {
        macro = const_cast<CMacroItem*>(m);
        step = const_cast<CCmd*>(s);
        return true;
    }
    CGalleryObserver* GetObserver() override { return nullptr; }
    // Keeps the target's handler so that a test can play a drop by calling it.
    void SetDropHandler(std::function<void(const MacroDrop&)> handler) override { drop = std::move(handler); }
};

// The member order matters: the pane refers to the manager and the target to the pane, so each is
// built after what it uses and destroyed before it.
struct MacrosCtTest : ::testing::Test {
    GalleryFolders folders;
    CMacroManager manager;
    FakeMacrosPane pane{manager};
    std::unique_ptr<CMacrosCt> target;

    MacrosCtTest()
    {
        manager.AddObserver(nullptr);
        auto category = std::make_unique<CGalleryGroup>();
        category->SetName("Mine");
        pane.category = manager.AddGroup(std::move(category));
        // Held for the whole test and paired with the EndUseGroup in the destructor, because a
        // category's macros go when its last use is released.
        manager.BeginUseGroup(pane.category);
        target = std::make_unique<CMacrosCt>(&pane);
    }
    ~MacrosCtTest() override
    {
        // A failed ASSERT leaves a test early, possibly while recording. Recording is reached
        // through free functions, not through the fixture, so it is ended here before the target
        // and the macros go.
        StopMacroRecording();
        target.reset();
        manager.EndUseGroup(pane.category);
        manager.RemoveObserver(nullptr);
    }
    CGalleryGroup& Group() { return *manager.GetGroup(pane.category); }
    // Goes through the New command so that macros get the tab's own names (Macro 1, Macro 2). The
    // last item is returned, which relies on the command adding at the end.
    CMacroItem& NewMacro()
    {
        Run(CMacrosCt::ID_NEW_MACRO);
        return static_cast<CMacroItem&>(*Group().GetItem(Group().GetItemCount() - 1));
    }
    // The macro keeps the step; the returned pointer only identifies it, so tests can compare
    // addresses, and must not be used once the step is deleted.
    CCmd* AddStep(CMacroItem& macro, const std::string& message)
    {
        auto* step = new CPauseMacroCmd(message, true);
        manager.AppendCommand(step, pane.category, &macro);
        return step;
    }
    void Run(UINT id) { target->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    bool Enabled(UINT id)
    {
        CCmdUI state(id);
        target->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state.IsEnabled();
    }
    std::vector<std::string> MacroNames()
    {
        std::vector<std::string> names;
        for (int i = 0; i < Group().GetItemCount(); ++i) names.push_back(Group().GetItem(i)->GetName());
        return names;
    }
};

// The cast is unchecked, so call this only for macros whose steps are all CPauseMacroCmd.
std::vector<std::string> Messages(const CMacroItem& macro)
{
    std::vector<std::string> messages;
    for (const auto& step : macro.GetCommands()) messages.push_back(static_cast<const CPauseMacroCmd&>(*step).GetMessage());
    return messages;
}

TEST_F(MacrosCtTest, RecordingNeedsASelectedMacroInAWritableCategoryAndLocksTheEditingCommands)
{
    CMacroItem& macro = NewMacro();
    pane.macro = nullptr;
    EXPECT_FALSE(Enabled(CMacrosCt::ID_START_RECORDING));
    pane.macro = &macro;
    Group().SetWritable(false);
    EXPECT_FALSE(Enabled(CMacrosCt::ID_START_RECORDING));
    Group().SetWritable(true);
    pane.step = AddStep(macro, "pause"); // a pause step row, so that Edit Pause could apply
    EXPECT_TRUE(Enabled(CMacrosCt::ID_EDIT_PAUSE));
    EXPECT_TRUE(Enabled(CMacrosCt::ID_START_RECORDING));
    EXPECT_FALSE(Enabled(CMacrosCt::ID_STOP_RECORDING));

    Run(CMacrosCt::ID_START_RECORDING);
    ASSERT_TRUE(IsMacroRecording());
    for (UINT id : {CMacrosCt::ID_PLAY, CMacrosCt::ID_DELETE, CMacrosCt::ID_EDIT_PAUSE, CMacrosCt::ID_START_RECORDING})
        EXPECT_FALSE(Enabled(id)) << id;
    // Without a step the macro's own row counts as selected, so a selected step cannot be what
    // disables the options.
    pane.step = nullptr;
    EXPECT_FALSE(Enabled(CMacrosCt::ID_MACRO_OPTIONS));
    EXPECT_TRUE(Enabled(CMacrosCt::ID_STOP_RECORDING));

    // A recorded command joins the selected macro as a copy of its own and is selected.
    CPauseMacroCmd done("recorded", false);
    // The command passed in lives on this test's stack. A macro that kept its address would be
    // left with a dangling step, hence the address check below.
    GetMacroRecorder()->AppendCommand(done);
    EXPECT_EQ(Messages(macro), (std::vector<std::string>{"pause", "recorded"}));
    EXPECT_NE(macro.GetCommands().back().get(), &done);
    EXPECT_EQ(pane.step, macro.GetCommands().back().get());
    Run(CMacrosCt::ID_STOP_RECORDING);
    EXPECT_FALSE(IsMacroRecording());
}

TEST_F(MacrosCtTest, DeletingAStepSelectsTheNextStepOrForTheLastOneThePrevious)
{
    CMacroItem& macro = NewMacro();
    CCmd* first = AddStep(macro, "a");
    CCmd* middle = AddStep(macro, "b");
    CCmd* last = AddStep(macro, "c");
    pane.SelectRow(&macro, middle);
    Run(CMacrosCt::ID_DELETE);
    EXPECT_EQ(Messages(macro), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(pane.step, last);
    // Runs on the selection the first deletion left. Now c is the last of a and c, so there is no
    // next step and the selection falls back to a.
    Run(CMacrosCt::ID_DELETE);
    EXPECT_EQ(Messages(macro), (std::vector<std::string>{"a"}));
    EXPECT_EQ(pane.step, first);
}

TEST_F(MacrosCtTest, ADroppedMacroLandsRightBelowTheMacroItWasDroppedOn)
{
    struct Case {
        const char* dragged;
        const char* after; // null: dropped above every macro
        std::vector<std::string> order;
    };
    // In the first case the macro already sits there and nothing changes. In the second, taking
    // Macro 1 out moves Macro 3 from index 2 to 1, so the dropped macro belongs at 2, not 3.
    const Case cases[] = {
        {"Macro 3", "Macro 2", {"Macro 1", "Macro 2", "Macro 3"}},
        {"Macro 1", "Macro 3", {"Macro 2", "Macro 3", "Macro 1"}},
        {"Macro 3", nullptr, {"Macro 3", "Macro 1", "Macro 2"}},
    };
    // Emptying the category first makes the New command number from Macro 1 again, so the names in
    // the table match in each round.
    for (const Case& c : cases) {
        while (Group().GetItemCount()) manager.DeleteItem(pane.category, 0, nullptr);
        std::map<std::string, CMacroItem*> macros;
        for (int i = 0; i < 3; ++i) {
            CMacroItem& macro = NewMacro();
            macros[macro.GetName()] = &macro;
        }
        MacroDrop drop;
        drop.macro = macros[c.dragged];
        drop.afterMacro = c.after ? macros[c.after] : nullptr;
        // Calling an empty std::function would throw, so this first proves that the target
        // installed its handler.
        ASSERT_TRUE(pane.drop);
        pane.drop(drop);
        EXPECT_EQ(MacroNames(), c.order) << c.dragged;
    }
}

TEST_F(MacrosCtTest, PasteTakesOnlyAWholeMacroThisProcessCopied)
{
    CMacroItem& macro = NewMacro();
    AddStep(macro, "look");
    pane.SelectRow(&macro, nullptr);
    Run(CMacrosCt::ID_COPY);
    const QString mime = QString::fromStdString(MacroMimeType());
    // A copy of the bytes is needed: the clipboard owns its mime data and drops it when the next
    // data is set.
    const QByteArray copied = QGuiApplication::clipboard()->mimeData()->data(mime);

    // The replacement name has the same length, so the name is the only thing in the package that
    // differs.
    QByteArray renamedClass = copied;
    renamedClass.replace("CPauseMacroCmd", "CPauseMacroCmX");
    // A well-formed package of the same macro; what sets it apart is the GUID, which is not this
    // process's own.
    const QByteArray foreign = MacroPackage{GUID{1, 2, 3, {4}}, Kernel::CPtr<CMacroItem>(&macro)}.Encode();
    const std::pair<const char*, QByteArray> refused[] = {
        {"another process", foreign},
        {"cut short", copied.left(copied.size() - 1)},
        {"unknown step class", renamedClass},
        {"pointer-sized value", QByteArray(8, '\x10')},
    };
    for (const auto& [what, bytes] : refused) {
        auto* data = new QMimeData;
        data->setData(mime, bytes);
        QGuiApplication::clipboard()->setMimeData(data);
        // Paste is enabled even for bytes it will refuse: the contents are judged only when the
        // command runs, and the count then stays at the one original macro.
        EXPECT_TRUE(Enabled(CMacrosCt::ID_PASTE)) << what;
        Run(CMacrosCt::ID_PASTE);
        EXPECT_EQ(Group().GetItemCount(), 1) << what;
    }

    // The untouched bytes in a new mime object are accepted, so the refusals above came from the
    // changed bytes. The clipboard takes ownership of the object.
    auto* data = new QMimeData;
    data->setData(mime, copied);
    QGuiApplication::clipboard()->setMimeData(data);
    Run(CMacrosCt::ID_PASTE);
    ASSERT_EQ(Group().GetItemCount(), 2);
    const auto& pasted = static_cast<const CMacroItem&>(*Group().GetItem(1));
    EXPECT_EQ(pasted.GetName(), "Macro 1");
    EXPECT_EQ(Messages(pasted), (std::vector<std::string>{"look"}));

    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(Enabled(CMacrosCt::ID_PASTE));
}

// A step whose class has no archive form.
class CUnstorableStep : public CCmd {
    DECLARE_DYNCREATE(CUnstorableStep)
};
// DYNCREATE gives the class run-time creation but, unlike SERIAL, no support for archives.
IMPLEMENT_DYNCREATE(CUnstorableStep, CCmd)

TEST_F(MacrosCtTest, AMacroThatCannotBeStoredIsNeitherCopiedNorCut)
{
    CMacroItem& macro = NewMacro();
    manager.AppendCommand(new CUnstorableStep, pane.category, &macro);
    auto* before = new QMimeData;
    before->setText("kept");
    QGuiApplication::clipboard()->setMimeData(before);
    pane.SelectRow(&macro, nullptr);
    // Cut removes the macro only after it has been stored, so a failed store must leave both the
    // category and the earlier clipboard text as they were.
    Run(CMacrosCt::ID_CUT);
    EXPECT_EQ(Group().GetItemCount(), 1) << "the macro stays";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat(QString::fromStdString(MacroMimeType())));
}

TEST_F(MacrosCtTest, DuplicatesGoRightAfterWhatTheyCopy)
{
    CMacroItem& first = NewMacro();
    NewMacro();
    CCmd* step = AddStep(first, "a");
    AddStep(first, "b");
    pane.SelectRow(&first, step);
    Run(CMacrosCt::ID_DUPLICATE);
    EXPECT_EQ(Messages(first), (std::vector<std::string>{"a", "a", "b"}));
    // Both steps read "a", so only the address shows that the copy at index 1 is selected and not
    // the original.
    EXPECT_EQ(pane.step, first.GetCommands()[1].get());

    pane.SelectRow(&first, nullptr);
    Run(CMacrosCt::ID_DUPLICATE);
    EXPECT_EQ(MacroNames(), (std::vector<std::string>{"Macro 1", "Macro 1 Copy", "Macro 2"}));
}

TEST_F(MacrosCtTest, APauseGoesAtTheEndOfASelectedMacroOrRightAfterASelectedStep)
{
    CMacroItem& macro = NewMacro();
    CCmd* first = AddStep(macro, "a");
    AddStep(macro, "b");
    std::vector<std::string> answers{"end", "after a"};
    // Answers in place of the dialog, one text for each insertion. There must be as many answers
    // as runs, since front() on an empty vector is undefined.
    GetMacrosTabHooks().pauseOptions = [&answers](std::string& message, bool& allowContinue) {
        message = answers.front();
        answers.erase(answers.begin());
        allowContinue = true;
        return true;
    };
    pane.SelectRow(&macro, nullptr);
    Run(CMacrosCt::ID_INSERT_PAUSE);
    pane.SelectRow(&macro, first);
    Run(CMacrosCt::ID_INSERT_PAUSE);
    // The hooks outlive this test while the lambda refers to its local answers, so they are reset
    // before the test returns.
    GetMacrosTabHooks() = {};
    EXPECT_EQ(Messages(macro), (std::vector<std::string>{"a", "after a", "b", "end"}));
    EXPECT_EQ(pane.step, macro.GetCommands()[1].get());
}

} // namespace
