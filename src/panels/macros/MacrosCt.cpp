/*
 * Carries out the commands of the Macros tab and keeps the pane, the macro manager and the
 * recorder working together. Handlers read the category, macro and step selected in the pane,
 * change the macros through the manager and, for steps and reordered macros, select the affected
 * row afterwards. The object also installs itself as the macro recorder, as the pane's drop
 * handler and as the hook that follows playback, and its destructor withdraws these. A missing
 * pane is allowed: the handlers then do nothing and the commands that depend on a selection are
 * disabled.
 */
#include "src/panels/macros/MacrosCt.h"

#include "platform/ui/bars/XTPMDIFrameWnd.h"
#include "platform/ui/core/CmdUI.h"
#include "src/commands/edit/macro/MacroCmds.h"
#include "src/galleries/core/GalleryPrompts.h"
#include "src/galleries/macros/MacroManager.h"
#include "src/importexport/clipboard/MacroClipboard.h"
#include "src/panels/macros/MacrosPane.h"
#include "src/panels/macros/MacrosTabStrings.h"
#include "src/view/docview/DropFormats.h"
#include "src/document/names/NameGenerator.h"
#include "src/document/names/NameStrings.h"
#include "src/view/toolbase/ActiveView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

// Renaming and deleting a category and creating a macro share one update handler, since they
// depend on nothing but a writable category. A new category has no update handler because it needs
// no existing one.
BEGIN_MESSAGE_MAP(CMacrosCt, CBaseCt)
    ON_COMMAND(CMacrosCt::ID_STOP_RECORDING, &CMacrosCt::OnStop)
    ON_COMMAND(CMacrosCt::ID_START_RECORDING, &CMacrosCt::OnStart)
    ON_COMMAND(CMacrosCt::ID_PLAY, &CMacrosCt::OnPlay)
    ON_COMMAND(CMacrosCt::ID_NEW_CATEGORY, &CMacrosCt::OnNewCategory)
    ON_COMMAND(CMacrosCt::ID_EDIT_CATEGORY, &CMacrosCt::OnEditCategory)
    ON_COMMAND(CMacrosCt::ID_DELETE_CATEGORY, &CMacrosCt::OnDeleteCategory)
    ON_COMMAND(CMacrosCt::ID_NEW_MACRO, &CMacrosCt::OnNewMacro)
    ON_COMMAND(CMacrosCt::ID_DELETE, &CMacrosCt::OnDelete)
    ON_COMMAND(CMacrosCt::ID_MACRO_OPTIONS, &CMacrosCt::OnMacroOptions)
    ON_COMMAND(CMacrosCt::ID_INSERT_PAUSE, &CMacrosCt::OnInsertPause)
    ON_COMMAND(CMacrosCt::ID_EDIT_PAUSE, &CMacrosCt::OnEditPause)
    ON_COMMAND(CMacrosCt::ID_CUT, &CMacrosCt::OnCut)
    ON_COMMAND(CMacrosCt::ID_COPY, &CMacrosCt::OnCopy)
    ON_COMMAND(CMacrosCt::ID_PASTE, &CMacrosCt::OnPaste)
    ON_COMMAND(CMacrosCt::ID_DUPLICATE, &CMacrosCt::OnDuplicate)
    ON_UPDATE_COMMAND_UI(CMacrosCt::ID_STOP_RECORDING, &CMacrosCt::OnUpdateStop)
    ON_UPDATE_COMMAND_UI(CMacrosCt::ID_START_RECORDING, &CMacrosCt::OnUpdateStart)
    ON_UPDATE_COMMAND_UI(CMacrosCt::ID_PLAY, &CMacrosCt::OnUpdatePlay)
    ON_UPDATE_COMMAND_UI(CMacrosCt::ID_EDIT_CATEGORY, &CMacrosCt::OnUpdateWritable)
    ON_UPDATE_COMMAND_UI(CMacrosCt::ID_DELETE_CATEGORY, &CMacrosCt::OnUpdateWritable)
    ON_UPDATE_COMMAND_UI(CMacrosCt::ID_NEW_MACRO, &CMacrosCt::OnUpdateWritable)
    ON_UPDATE_COMMAND_UI(CMacrosCt::ID_DELETE, &CMacrosCt::OnUpdateDelete)
    ON_UPDATE_COMMAND_UI(CMacrosCt::ID_MACRO_OPTIONS, &CMacrosCt::OnUpdateMacroOptions)
    ON_UPDATE_COMMAND_UI(CMacrosCt::ID_INSERT_PAUSE, &CMacrosCt::OnUpdateInsertPause)
    ON_UPDATE_COMMAND_UI(CMacrosCt::ID_EDIT_PAUSE, &CMacrosCt::OnUpdateEditPause)
    ON_UPDATE_COMMAND_UI(CMacrosCt::ID_CUT, &CMacrosCt::OnUpdateCut)
    ON_UPDATE_COMMAND_UI(CMacrosCt::ID_COPY, &CMacrosCt::OnUpdateCopy)
    ON_UPDATE_COMMAND_UI(CMacrosCt::ID_PASTE, &CMacrosCt::OnUpdatePaste)
    ON_UPDATE_COMMAND_UI(CMacrosCt::ID_DUPLICATE, &CMacrosCt::OnUpdateDuplicate)
END_MESSAGE_MAP()

namespace {

// "Macro".
constexpr UINT kMacroBaseName = 1238;

// Copy names of macros ("Macro 1 Copy") among the macros of one category.
class CMacroNameGenerator : public CNameGenerator {
public:
    CMacroNameGenerator(const CMacroManager& manager, int group) : m_manager(manager), m_group(group) {}

protected:
    std::string GetBaseName() const override { return OCResString(kMacroBaseName, NameStrings::Module()).str(); }
    // A category index that gives no group adds no names, so no name counts as taken.
    void GetExistingNames(std::vector<std::string>& names) const override
    {
        if (const CGalleryGroup* group = m_manager.GetGroup(m_group))
            for (int i = 0; i < group->GetItemCount(); ++i) names.push_back(group->GetItem(i)->GetName());
    }

private:
    const CMacroManager& m_manager;
    int m_group;
};

// Looks at the offered format alone. The contents are decoded on pasting, so Paste can be enabled
// for a macro that OnPaste then turns down.
bool ClipboardOffersMacro()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(QString::fromStdString(MacroMimeType()));
}

} // namespace

// A single set of hooks, created on first use, shared by the code that fills it in and the
// handlers that call it.
MacrosTabHooks& GetMacrosTabHooks()
{
    static MacrosTabHooks hooks;
    return hooks;
}

CMacrosCt::CMacrosCt(CXTPMDIFrameWnd& frame)
{
    RegisterWithMainFrame("MacrosCt", 97);
    // A tab pane of another type gives null, which the handlers check for.
    m_pane = dynamic_cast<IMacrosPane*>(RegisterWithStudioTab(frame, kPaneId, "MacrosCt", 98));
    Install();
}

CMacrosCt::CMacrosCt(IMacrosPane* pane) : m_pane(pane) { Install(); }

// Takes back what Install handed out, because the callbacks hold this object's address. The
// recorder is cleared only while it is still this object, so a later one stays in place. The pane
// is called here and must therefore outlive this object.
CMacrosCt::~CMacrosCt()
{
    if (GetMacroRecorder() == this) SetMacroRecorder(nullptr);
    GetMacroPlaybackHooks().showStep = nullptr;
    if (m_pane) m_pane->SetDropHandler({});
}

void CMacrosCt::Install()
{
    SetMacroRecorder(this);
    if (m_pane) m_pane->SetDropHandler([this](const MacroDrop& drop) { OnDrop(drop); });
    // Playback moves the selection along the steps. The row is looked up under the macro selected
    // in the pane, and nothing happens when there is none.
    GetMacroPlaybackHooks().showStep = [this](const MacroSteps&, const CCmd* step) {
        if (!m_pane || !m_pane->GetSelectedMacro()) return;
        m_pane->SelectRow(m_pane->GetSelectedMacro(), step);
    };
}

// -1 stands for no category, and the handlers that need one test for it.
int CMacrosCt::Category() const { return m_pane ? m_pane->GetCurrentCategory() : -1; }

// False without a pane and for an index that gives no group, so callers need not check those
// first.
bool CMacrosCt::IsWritable() const
{
    const CGalleryGroup* group = m_pane ? m_pane->GetManager().GetGroup(Category()) : nullptr;
    return group && group->IsWritable();
}

bool CMacrosCt::HasSelection() const { return m_pane && m_pane->GetSelectedMacro(); }

// --- Recording and playback ---

void CMacrosCt::AppendCommand(CCmd& command)
{
    if (!m_pane || !m_pane->GetSelectedMacro()) return;
    CMacroItem* macro = m_pane->GetSelectedMacro();
    // The macro gets its own copy, apart from the command being recorded. A command that cannot be
    // cloned is left out of the recording.
    Kernel::CPtr<CCmd> step = command.Clone();
    if (!step) return;
    // A stored step must not stay tied to the document it was recorded in; playback supplies the
    // document.
    step->SetDocument(nullptr);
    // Recording continues after the selected step. With the second of five steps selected, the new
    // one becomes the third.
    if (const CCmd* after = m_pane->GetSelectedStep())
        m_pane->GetManager().InsertCommand(step.get(), after, Category(), macro);
    else
        m_pane->GetManager().AppendCommand(step.get(), Category(), macro);
    // Selecting the new step makes the next recorded command follow it, which keeps the commands
    // in the order they were carried out.
    m_pane->SelectRow(macro, step.get());
}

void CMacrosCt::OnStop() { StopMacroRecording(); }

void CMacrosCt::OnStart() { StartMacroRecording(); }

void CMacrosCt::OnPlay()
{
    CMacroItem* macro = m_pane ? m_pane->GetSelectedMacro() : nullptr;
    CTavrinDoc* document = GetActiveDocument();
    if (!macro || !document) return;
    // The playback command is given the address of this object, so it is declared first and lives
    // until Do has returned.
    const MacroSteps steps{macro->GetName(), macro->GetCommands()};
    // The selected step goes along, or null when the macro's own row is selected.
    CPlayMacroCmd play(&steps, m_pane->GetSelectedStep());
    play.SetDocument(document);
    play.Do();
}

// --- Categories and macros ---

void CMacrosCt::OnNewCategory()
{
    if (m_pane) m_pane->GetManager().NewGroup(m_pane->GetObserver());
}

void CMacrosCt::OnEditCategory()
{
    // With no current category the index is -1 and the command does nothing.
    if (m_pane && Category() >= 0) m_pane->GetManager().RenameGroup(Category(), m_pane->GetObserver());
}

void CMacrosCt::OnDeleteCategory()
{
    if (m_pane && Category() >= 0) m_pane->GetManager().DeleteGroup(Category(), m_pane->GetObserver());
}

void CMacrosCt::OnNewMacro()
{
    if (m_pane && Category() >= 0) m_pane->GetManager().CreateItem(Category(), m_pane->GetObserver());
}

void CMacrosCt::OnMacroOptions()
{
    CMacroItem* macro = m_pane ? m_pane->GetSelectedMacro() : nullptr;
    // The options belong to the macro as a whole, so a selected step rules them out.
    if (!macro || m_pane->GetSelectedStep()) return;
    // The manager edits by position, so the macro is looked up in the current category first; if
    // it is not there, nothing is opened.
    const int index = m_pane->GetManager().FindItem(Category(), macro);
    if (index >= 0) m_pane->GetManager().EditItem(Category(), index, m_pane->GetObserver());
}

void CMacrosCt::OnDelete() { DeleteSelection(true); }

// Deletes the selected step if there is one, otherwise the whole macro. The confirm flag matters
// for macros alone: a step goes without a question.
void CMacrosCt::DeleteSelection(bool confirm)
{
    CMacroItem* macro = m_pane ? m_pane->GetSelectedMacro() : nullptr;
    if (!macro) return;
    CMacroManager& manager = m_pane->GetManager();
    if (CCmd* step = m_pane->GetSelectedStep()) {
        // The row that takes the selection: the next step, else the one before.
        const auto& steps = macro->GetCommands();
        const int index = macro->FindCommand(step);
        // Chosen before the removal shifts the positions. Of three steps, removing index 1 selects
        // index 2, and removing index 2 selects index 1. Removing the only step leaves no
        // neighbour, and no row is selected here.
        const CCmd* neighbour = index + 1 < int(steps.size()) ? steps[size_t(index) + 1].get()
                                : index > 0                   ? steps[size_t(index) - 1].get()
                                                              : nullptr;
        // This reference keeps the step alive through its removal, when the macro lets go of it.
        const Kernel::CPtr<CCmd> keep(step);
        manager.RemoveCommand(step, Category(), macro);
        if (neighbour) m_pane->SelectRow(macro, neighbour);
        return;
    }
    if (confirm) {
        // Without installed prompts nobody can agree, so the macro stays.
        IGalleryPrompts* prompts = GetGalleryPrompts();
        if (!prompts || !prompts->Confirm(MacrosTabStrings::Text(MacrosTabStrings::IDS_CONFIRM_DELETE_MACRO), m_pane->GetObserver()))
            return;
    }
    manager.DeleteItem(Category(), macro, nullptr);
}

// --- Pause steps ---

void CMacrosCt::OnInsertPause()
{
    CMacroItem* macro = m_pane ? m_pane->GetSelectedMacro() : nullptr;
    const auto& ask = GetMacrosTabHooks().pauseOptions;
    // Without a hook to ask for the message and the continue option, no pause is inserted.
    if (!macro || !ask) return;
    std::string message;
    bool allowContinue = false;
    // A cancelled question leaves the macro as it was.
    if (!ask(message, allowContinue)) return;
    Kernel::CPtr<CCmd> pause(new CPauseMacroCmd(message, allowContinue));
    // The pause goes after the selected step, or to the end of the macro when the macro's own row
    // is selected.
    if (const CCmd* after = m_pane->GetSelectedStep())
        m_pane->GetManager().InsertCommand(pause.get(), after, Category(), macro);
    else
        m_pane->GetManager().AppendCommand(pause.get(), Category(), macro);
    m_pane->SelectRow(macro, pause.get());
}

void CMacrosCt::OnEditPause()
{
    // The cast gives null both for no selected step and for a step of another kind.
    auto* pause = m_pane ? dynamic_cast<CPauseMacroCmd*>(m_pane->GetSelectedStep()) : nullptr;
    const auto& ask = GetMacrosTabHooks().pauseOptions;
    if (!pause || !ask) return;
    // The hook works on copies, so cancelling leaves the step's message and option untouched.
    std::string message = pause->GetMessage();
    bool allowContinue = pause->GetAllowContinue();
    if (!ask(message, allowContinue)) return;
    pause->SetOptions(message, allowContinue);
    // The step was changed in place without going through the manager, so its category has to be
    // marked here.
    if (CGalleryGroup* group = m_pane->GetManager().GetGroup(Category())) group->SetModified();
}

// --- Clipboard and duplicates ---

void CMacrosCt::OnCut()
{
    // The macro is deleted only once it is on the clipboard, so one that cannot be stored is not
    // lost. No question is asked, as it can be pasted back. Copying refuses a selected step, so
    // the deletion here concerns a whole macro.
    if (CopySelectedMacro()) DeleteSelection(false);
}

void CMacrosCt::OnCopy() { CopySelectedMacro(); }

bool CMacrosCt::CopySelectedMacro()
{
    const CMacroItem* macro = m_pane ? m_pane->GetSelectedMacro() : nullptr;
    if (!macro || m_pane->GetSelectedStep()) return false;
    // The package holds a non-const pointer, hence the cast; the macro is only encoded here. The
    // process token lets OnPaste recognise a macro copied by this process.
    const MacroPackage package{ThisProcessToken(), Kernel::CPtr<CMacroItem>(const_cast<CMacroItem*>(macro))};
    const QByteArray bytes = package.Encode();
    if (bytes.isEmpty()) return false; // a step that cannot be stored: the clipboard keeps what it had
    auto* data = new QMimeData;
    data->setData(QString::fromStdString(MacroMimeType()), bytes);
    // The clipboard takes ownership of the data object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
}

void CMacrosCt::OnPaste()
{
    // Pasting needs a current category but no selected macro.
    if (!m_pane || Category() < 0) return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return;
    // Only a macro this process copied is taken: another instance's steps may differ.
    const std::optional<MacroPackage> package = MacroPackage::Decode(data->data(QString::fromStdString(MacroMimeType())));
    if (!package || package->process != ThisProcessToken()) return;
    m_pane->GetManager().AddItem(Category(), package->macro.get());
}

void CMacrosCt::OnDuplicate()
{
    CMacroItem* macro = m_pane ? m_pane->GetSelectedMacro() : nullptr;
    if (!macro) return;
    CMacroManager& manager = m_pane->GetManager();
    // A selected step is duplicated directly after itself and the copy is selected. A step that
    // cannot be cloned is skipped.
    if (CCmd* step = m_pane->GetSelectedStep()) {
        Kernel::CPtr<CCmd> clone = step->Clone();
        if (!clone) return;
        manager.InsertCommand(clone.get(), step, Category(), macro);
        m_pane->SelectRow(macro, clone.get());
        return;
    }
    const int index = manager.FindItem(Category(), macro);
    if (index < 0) return;
    Kernel::CPtr<CGalleryItem> copy = macro->Clone();
    // The name is chosen before the copy is inserted, against the names already in the category.
    copy->SetName(CMacroNameGenerator(manager, Category()).GenerateCopyName(macro->GetName()));
    // One past the original's index puts the copy right behind it.
    manager.InsertItem(Category(), index + 1, copy.get());
}

// --- Reordering ---

void CMacrosCt::OnDrop(const MacroDrop& drop)
{
    if (!m_pane || !drop.macro) return;
    CMacroManager& manager = m_pane->GetManager();
    const int group = Category();
    if (!drop.step) {
        // Both positions are looked up while the macro is still in the list, because the deletion
        // shifts those behind it.
        const int from = manager.FindItem(group, drop.macro);
        if (from < 0) return;
        const int after = drop.afterMacro && !drop.afterStep ? manager.FindItem(group, drop.afterMacro) : -1;
        // Holds the macro between its deletion from the category and its insertion at the new
        // place.
        const Kernel::CPtr<CGalleryItem> keep(drop.macro);
        manager.DeleteItem(group, from, nullptr);
        // Of A B C D, moving D (3) behind A (0) inserts at 1 and gives A D B C. Moving A (0)
        // behind C (2) first shifts C to 1, so inserting at 2 gives B C A D. With no macro to
        // follow, after is -1 and the macro goes to index 0.
        manager.InsertItem(group, after < from ? after + 1 : after, drop.macro);
        m_pane->SelectRow(drop.macro, nullptr);
        return;
    }
    if (!drop.parent) return;
    // Holds the step while it belongs to neither macro.
    const Kernel::CPtr<CCmd> keep(drop.step);
    manager.RemoveCommand(drop.step, group, drop.macro);
    // The step may move to another macro of the same category. The step to follow counts only if
    // it belongs to the receiving macro; otherwise null is passed.
    manager.InsertCommand(drop.step, drop.parent == drop.afterMacro ? drop.afterStep : nullptr, group, drop.parent);
    m_pane->SelectRow(drop.parent, drop.step);
}

// --- Availability ---

void CMacrosCt::OnUpdateStop(CCmdUI* pCmdUI) { pCmdUI->Enable(IsMacroRecording()); }

void CMacrosCt::OnUpdateStart(CCmdUI* pCmdUI) { pCmdUI->Enable(!IsMacroRecording() && IsWritable() && HasSelection()); }

void CMacrosCt::OnUpdatePlay(CCmdUI* pCmdUI) { pCmdUI->Enable(!IsMacroRecording() && HasSelection()); }

// Shared by three commands and, unlike Delete, not tied to whether a recording runs.
void CMacrosCt::OnUpdateWritable(CCmdUI* pCmdUI) { pCmdUI->Enable(IsWritable()); }

void CMacrosCt::OnUpdateDelete(CCmdUI* pCmdUI) { pCmdUI->Enable(!IsMacroRecording() && IsWritable() && HasSelection()); }

void CMacrosCt::OnUpdateMacroOptions(CCmdUI* pCmdUI)
{
    // HasSelection comes first because it also proves that there is a pane to ask for the step.
    pCmdUI->Enable(!IsMacroRecording() && IsWritable() && HasSelection() && !m_pane->GetSelectedStep());
}

// Stays available during a recording, so pauses can be put between recorded steps.
void CMacrosCt::OnUpdateInsertPause(CCmdUI* pCmdUI) { pCmdUI->Enable(IsWritable() && HasSelection()); }

void CMacrosCt::OnUpdateEditPause(CCmdUI* pCmdUI)
{
    // Without a selected step the cast gives null, which disables the command just as a step of
    // another kind does.
    pCmdUI->Enable(!IsMacroRecording() && IsWritable() && HasSelection() &&
                   dynamic_cast<const CPauseMacroCmd*>(m_pane->GetSelectedStep()));
}

// Cut and Copy apply to whole macros, matching the check in CopySelectedMacro.
void CMacrosCt::OnUpdateCut(CCmdUI* pCmdUI) { pCmdUI->Enable(IsWritable() && HasSelection() && !m_pane->GetSelectedStep()); }

// Copying changes nothing in the category, so a read-only one is enough.
void CMacrosCt::OnUpdateCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(HasSelection() && !m_pane->GetSelectedStep()); }

void CMacrosCt::OnUpdatePaste(CCmdUI* pCmdUI) { pCmdUI->Enable(IsWritable() && ClipboardOffersMacro()); }

void CMacrosCt::OnUpdateDuplicate(CCmdUI* pCmdUI) { pCmdUI->Enable(IsWritable() && HasSelection()); }

void RegisterMacrosTarget(CommandTargetRegistry& targets)
{
    // Builds one target for the frame it is given, through the constructor that looks for the pane
    // in that frame's tabs.
    targets.Add(CMacrosCt::kFramePlace, [](CXTPMDIFrameWnd& frame) { return std::make_unique<CMacrosCt>(frame); });
}
