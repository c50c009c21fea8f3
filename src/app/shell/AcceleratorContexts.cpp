/*
 * Builds the keyboard contexts in one process-wide list and hands that list to the accelerator
 * library. Each context is first created with bare rows and string ids, then prepared, which fills
 * in names, display texts and default keys, and then given the user's shortcuts. The library
 * receives the list's address, so the list must not be rebuilt while the library still holds it.
 */
#include "src/app/shell/AcceleratorContexts.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCVersionString.h"
#include "platform/common/ResString.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/core/AccelResource.h"
#include "platform/ui/core/Accelerators.h"
#include "src/app/shell/CommandTables.h"
#include "src/app/shell/MainAccelerators.h"
#include "src/app/shell/UserShortcuts.h"
#include "src/commands/corvane/CorvanePresets.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/UISettings.h"

#include "platform/crop/Cropper.h"
#include "src/commands/corvane/CorvanePresetStrings.h"

namespace {

constexpr int IDS_MENUS_AND_TOOLBARS = 1648;

// Created on first use and kept for the process, so the address given to the library stays good.
OndixACC::ContextList& Contexts()
{
    static OndixACC::ContextList contexts;
    return contexts;
}

// A command's string holds its prompt and, after a line break, its tooltip: the row shows
// the tooltip.
std::string DisplayText(int id, const OCResourceModule* module)
{
    std::string text = OCResString(UINT(id), module).str();
    std::size_t lineBreak = text.find('\n');
    // "Opens a picture\nOpen" gives "Open"; a string without a line break is shown whole.
    return lineBreak == std::string::npos ? text : text.substr(lineBreak + 1);
}

} // namespace

void CreateAcceleratorContexts(OndixACC::ContextList& contexts)
{
    InstallMainAccelerators();
    contexts.push_back(std::make_unique<OndixACC::ContextDef>(IDS_MENUS_AND_TOOLBARS, kMainContext, int(IDR_MAINFRAME),
                                                              MakeCommandSubContexts(), MakeCommandExclusions()));
    contexts.push_back(OndixCrop::Cropper::InitAcceleratorContext(kCropperContext));

    // The sessions offer only the shortcuts of the tools they show. The names are set before
    // preparation, which prefixes every command with its context's name.
    OndixCorvane::UISettings quenvel;
    OndixCorvane::UISettings filterGallery;
    SetQuenvelUISettings(quenvel);
    SetFilterGalleryUISettings(filterGallery);
    std::unique_ptr<OndixACC::ContextDef> context = OndixCorvane::Corvane::InitAcceleratorContext(kQuenvelContext, &quenvel);
    // Preparation looks up a name only where it is empty, so one set here is kept.
    context->m_name = OCResString(IDS_QUENVEL, CorvanePresetStrings::Module()).str();
    contexts.push_back(std::move(context));
    context = OndixCorvane::Corvane::InitAcceleratorContext(kFilterGalleryContext, &filterGallery);
    context->m_name = OCResString(IDS_FILTER_GALLERY, CorvanePresetStrings::Module()).str();
    contexts.push_back(std::move(context));
}

// The context's name must be settled before the rows, which take it as prefix. A second run would
// prefix the rows again.
void PrepareContextDef(OndixACC::ContextDef& context)
{
    const OCResourceModule* module = context.m_module;
    if (context.m_name.empty()) context.m_name = OCVersionString(UINT(context.m_nameId), module).str();
    for (OndixACC::SubContextDef& sub : context.m_subContexts) {
        sub.m_name = OCResString(UINT(sub.m_nameId), module).str();
        for (OndixACC::AcceleratorDef& row : sub.m_rows) {
            // A row with text id -1 keeps the name and display text it was created with.
            if (row.m_displayTextId == -1) continue;
            row.m_name = context.m_name + "_" + row.m_name;
            row.m_displayText = DisplayText(row.m_displayTextId, module);
        }
    }
    if (context.m_accelResourceId == -1) return;
    for (const ACCEL& entry : LoadAcceleratorResource(UINT(context.m_accelResourceId), module)) {
        // A key whose command has no row in this context is skipped.
        if (OndixACC::AcceleratorDef* row = context.FindAcceleratorByCommand(entry.cmd))
            row->AddDefaultKey(entry.key, OndixACC::EntryModifiers(entry));
    }
}

void InitAcceleratorContexts()
{
    OndixACC::ContextList& contexts = Contexts();
    // Takes the old list away from the library before the next line destroys its contexts.
    OndixACC::InitAccelerators(nullptr, nullptr);
    contexts = OndixACC::ContextList();
    CreateAcceleratorContexts(contexts);
    for (const auto& context : contexts) PrepareContextDef(*context);
    // Comes after preparation, when the rows have their full names and default keys, and before
    // the library sees the list.
    ApplyUserShortcuts(contexts, OCAppRegistry::UserRegistry());
    OndixACC::InitAccelerators(&contexts, AfxGetMainWnd());
    OndixACC::SetContext(kMainContext);
}

const OndixACC::ContextList& GetAcceleratorContexts() { return Contexts(); }
