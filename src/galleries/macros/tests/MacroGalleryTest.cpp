/*
 * Tests the macro gallery through a manager with one group in use, scripted answers for the name
 * dialog and an observer that records events as text. NewMacro goes through the manager's normal
 * creation path, and CStrengthStep gives each step a number, so that order, file contents and
 * copies can be compared as plain lists. The last test checks the stored bytes of a macro against
 * a layout written by hand.
 */
#include "src/galleries/macros/MacroManager.h"

#include "src/galleries/testing/GalleryTestSupport.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"

#include <gtest/gtest.h>

namespace {

// A recorded step with a setting of its own.
class CStrengthStep : public CCmd {
    // Lets an archive create the step from its class name, which needs a constructor that can be
    // called without arguments.
    DECLARE_SERIAL(CStrengthStep)
public:
    // The flag behind destroyed, when given, must outlive the step, as the destructor writes to
    // it.
    explicit CStrengthStep(int strength = 0, bool* destroyed = nullptr) : m_strength(strength), m_destroyed(destroyed) {}
    ~CStrengthStep() override
    {
        if (m_destroyed) *m_destroyed = true;
    }
    int m_strength;
    bool* m_destroyed;
    void Serialize(CArchive& ar) override
    {
        // The base part comes first in both directions and the strength is a LONG both ways, so
        // reading takes up just what storing wrote.
        CCmd::Serialize(ar);
        if (ar.IsStoring())
            ar << LONG(m_strength);
        else {
            LONG strength = 0;
            ar >> strength;
            m_strength = strength;
        }
    }
    void CopyFrom(const CCmd& other) override
    {
        CCmd::CopyFrom(other);
        // The cast is unchecked: other has to be a CStrengthStep.
        m_strength = static_cast<const CStrengthStep&>(other).m_strength;
    }
};
IMPLEMENT_SERIAL(CStrengthStep, CCmd, 1)

std::vector<int> Strengths(const CMacroItem& macro)
{
    std::vector<int> strengths;
    // Works only for macros made of CStrengthStep steps, since the type is not checked.
    for (const auto& step : macro.GetCommands()) strengths.push_back(static_cast<const CStrengthStep&>(*step).m_strength);
    return strengths;
}

struct MacroGalleryTest : ::testing::Test {
    GalleryFolders folders;
    CMacroManager manager;
    CRecordingObserver observer;
    int group = -1;

    MacroGalleryTest()
    {
        manager.AddObserver(&observer);
        auto category = std::make_unique<CGalleryGroup>();
        category->SetName("Mine");
        group = manager.AddGroup(std::move(category));
        manager.BeginUseGroup(group);
    }
    ~MacroGalleryTest() override
    {
        manager.EndUseGroup(group);
        // The observer is declared after the manager and so is destroyed before it; removing it
        // here keeps the manager from holding a pointer to a dead object.
        manager.RemoveObserver(&observer);
    }
    // A macro under the name offered (the dialog's name left empty).
    CMacroItem& NewMacro()
    {
        folders.prompts.names.push_back("");
        manager.CreateItem(group, nullptr);
        // Creation puts the new macro at the end of the group, so the last item is the one just
        // made.
        return static_cast<CMacroItem&>(*manager.GetGroup(group)->GetItem(manager.GetGroup(group)->GetItemCount() - 1));
    }
};

TEST_F(MacroGalleryTest, StepOperationsKeepTheOrderAndTellTheObservers)
{
    CMacroItem& first = NewMacro();
    CMacroItem& second = NewMacro();
    EXPECT_EQ(first.GetName(), "Macro 1");
    EXPECT_EQ(second.GetName(), "Macro 2");

    auto* a = new CStrengthStep(1);
    auto* c = new CStrengthStep(3);
    // The steps grow from 1 to 1, 3, then 1, 2, 3, then 0, 1, 2, 3. The macro holds the steps, so
    // the raw pointers stay usable as marks for the insertion and the removal.
    manager.AppendCommand(a, group, &second);
    manager.AppendCommand(c, group, &second);
    manager.InsertCommand(new CStrengthStep(2), a, group, &second);
    manager.InsertCommand(new CStrengthStep(0), nullptr, group, &second); // after no step: first
    EXPECT_EQ(Strengths(second), (std::vector<int>{0, 1, 2, 3}));
    manager.RemoveCommand(c, group, &second);
    EXPECT_EQ(Strengths(second), (std::vector<int>{0, 1, 2}));
    // Group 0, item 1: the event names the second macro, the one that was changed.
    EXPECT_EQ(observer.events.back(), "item changed 0 1");

    // A macro of no group of the manager is left alone.
    CMacroItem stray;
    // Cleared so that an event seen below could come only from the two refused calls.
    observer.events.clear();
    bool appendedFreed = false, insertedFreed = false;
    manager.AppendCommand(new CStrengthStep(9, &appendedFreed), group, &stray);
    manager.InsertCommand(new CStrengthStep(8, &insertedFreed), nullptr, group, &stray);
    EXPECT_TRUE(stray.GetCommands().empty());
    EXPECT_TRUE(observer.events.empty());
    EXPECT_TRUE(appendedFreed && insertedFreed) << "a refused step is released";
}

TEST_F(MacroGalleryTest, TheOptionsDialogNamesNewMacrosAndRenamesThem)
{
    CGalleryGroup& category = *manager.GetGroup(group);
    manager.CreateItem(group, nullptr); // Cancel
    EXPECT_EQ(category.GetItemCount(), 0);
    folders.prompts.names = {"Fade in"};
    manager.CreateItem(group, nullptr);
    ASSERT_EQ(category.GetItemCount(), 1);
    EXPECT_EQ(category.GetItem(0)->GetName(), "Fade in");
    // Both calls were offered "Macro 1", because the cancelled one left no item that would take up
    // the number.
    EXPECT_EQ(folders.prompts.asked, (std::vector<std::string>{"Macro 1", "Macro 1"})) << "the name offered";

    // The rows run in order on one macro, so the Cancel row expects the name set by the row before
    // it. In the last row an empty answer is taken as the name, unlike at creation.
    const struct {
        std::vector<std::string> answers; // none: Cancel
        const char* name;
    } edits[] = {{{"Sharpen twice"}, "Sharpen twice"}, {{}, "Sharpen twice"}, {{""}, ""}};
    for (const auto& edit : edits) {
        folders.prompts.names = edit.answers;
        manager.EditItem(group, 0, nullptr);
        EXPECT_EQ(category.GetItem(0)->GetName(), edit.name);
    }
}

TEST_F(MacroGalleryTest, ACategoryFileKeepsTheStepsAndACopyHasStepsOfItsOwn)
{
    CMacroItem& macro = NewMacro();
    manager.AppendCommand(new CStrengthStep(5), group, &macro);
    manager.AppendCommand(new CStrengthStep(7), group, &macro);
    const auto path = folders.scratch / "macros.hjz";
    ASSERT_TRUE(manager.GetGroup(group)->SaveToFile(path));

    CGalleryGroup read;
    ASSERT_TRUE(read.LoadFromFile(path));
    ASSERT_EQ(read.GetItemCount(), 1);
    // The cast to a reference throws for an item of another class, so the test fails here instead
    // of going on with a wrong type.
    const auto& loaded = dynamic_cast<const CMacroItem&>(*read.GetItem(0));
    EXPECT_EQ(loaded.GetName(), "Macro 1");
    EXPECT_EQ(Strengths(loaded), (std::vector<int>{5, 7}));

    const Kernel::CPtr<CGalleryItem> copy = macro.Clone();
    const auto& copied = static_cast<const CMacroItem&>(*copy);
    EXPECT_EQ(Strengths(copied), (std::vector<int>{5, 7}));
    // The steps themselves must be different objects; with shared ones, a change to the copy's
    // step would show in the original too.
    EXPECT_NE(copied.GetCommands()[0].get(), macro.GetCommands()[0].get());
}

TEST_F(MacroGalleryTest, AnEmptyMacroStoresItsSchemaTheGalleryItemAndNoSteps)
{
    CMacroItem macro;
    macro.SetName("Empty");
    CMemFile stored;
    {
        CArchive ar(&stored, CArchive::store);
        macro.Serialize(ar);
        ar.Flush();
    }
    CMemFile expected;
    {
        CArchive ar(&expected, CArchive::store);
        ar << LONG(11);
        // The qualified call writes only the base class's part; an ordinary call would run the
        // macro's own Serialize again.
        macro.CGalleryItem::Serialize(ar);
        ar << LONG(0);
        ar.Flush();
    }
    EXPECT_EQ(stored.Data(), expected.Data());

    // A macro stored by the earlier schema still loads.
    std::vector<BYTE> older = expected.Data();
    // The schema is the first value stored, low byte first, so changing byte 0 from 11 to 10
    // changes the schema and leaves the rest as it was.
    older[0] = 10;
    CMemFile olderFile(older);
    CArchive reader(&olderFile, CArchive::load);
    CMacroItem read;
    read.Serialize(reader);
    EXPECT_EQ(read.GetName(), "Empty");
    EXPECT_TRUE(read.GetCommands().empty());
}

} // namespace
