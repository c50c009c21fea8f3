/*
 * Records timings, resource counts and regression images in the output context of the document's
 * handle, and builds selections from bitmap resources. The recording calls for timers and counts
 * need only a bound handle, so a script can still take them after it has closed the document.
 * Images and selections need the open document and go through Document() first. Both selection
 * overloads end in SelectionFromBitmap, which checks the combine method, loads the bitmap and runs
 * one command.
 */
#include "src/scripting/lua/ScriptDocProxy.h"

#include "src/commands/selection/commands/ShapeSelectionCmds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/scripting/lua/RegressionImage.h"
#include "platform/regression/ScriptNumbers.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"

using OndixRegression::OutputItem;
using OndixRegression::ReportKind;

namespace {

// Unscoped so that the values convert to the int step of Timer, whose declaration in the header
// can't see this enum.
enum TimerStep { Check, Lap, Stop };

// Timers and checks record into the context of a bound handle, open or closed.
bool CanRecord(const Kernel::CPtr<CScriptDocHandle>& handle)
{
    // A proxy without a handle has nowhere to report to, so it fails silently.
    if (!handle) return false;
    if (handle->IsBound()) return true;
    handle->Report(ReportKind::Error, "Document not valid");
    return false;
}

} // namespace

OutputItem CScriptDocProxy::Timer(int step, ScriptTicket ticket, double number, const std::string& label)
{
    if (!CanRecord(m_handle)) return {};
    const unsigned n = ScriptUnsigned(number);
    // The three timer calls share this dispatch, and a step other than Check or Lap stops the
    // timer.
    return step == Check ? m_handle->CheckTimer(ticket, n, label)
           : step == Lap ? m_handle->LapTimer(ticket, n, label)
                         : m_handle->StopTimer(ticket, n, label);
}

OutputItem CScriptDocProxy::CheckTimer(ScriptTicket ticket, double number, const std::string& label)
{
    return Timer(Check, ticket, number, label);
}

OutputItem CScriptDocProxy::LapTimer(ScriptTicket ticket, double number, const std::string& label)
{
    return Timer(Lap, ticket, number, label);
}

OutputItem CScriptDocProxy::StopTimer(ScriptTicket ticket, double number, const std::string& label)
{
    return Timer(Stop, ticket, number, label);
}

OutputItem CScriptDocProxy::CheckMemory(ScriptTicket ticket, double number)
{
    return CanRecord(m_handle) ? m_handle->CheckMemory(ticket, ScriptUnsigned(number)) : OutputItem{};
}

OutputItem CScriptDocProxy::CheckThreads(ScriptTicket ticket, double number)
{
    return CanRecord(m_handle) ? m_handle->CheckThreads(ticket, ScriptUnsigned(number)) : OutputItem{};
}

OutputItem CScriptDocProxy::CheckWinHandles(ScriptTicket ticket, double number)
{
    return CanRecord(m_handle) ? m_handle->CheckWinHandles(ticket, ScriptUnsigned(number)) : OutputItem{};
}

OutputItem CScriptDocProxy::CheckGDIHandles(ScriptTicket ticket, double number)
{
    return CanRecord(m_handle) ? m_handle->CheckGDIHandles(ticket, ScriptUnsigned(number)) : OutputItem{};
}

OutputItem CScriptDocProxy::CheckUserHandles(ScriptTicket ticket, double number)
{
    return CanRecord(m_handle) ? m_handle->CheckUserHandles(ticket, ScriptUnsigned(number)) : OutputItem{};
}

OutputItem CScriptDocProxy::SaveRegressionImage(const std::string& name) const
{
    CTavrinDoc* document = Document();
    // The leading :: picks the free function, which the member of the same name would otherwise
    // hide. The null stands where a layer proxy passes its layer.
    return document ? ::SaveRegressionImage(*m_handle, *document, nullptr, name) : OutputItem{};
}

OutputItem CScriptDocProxy::SaveAndCompareRegressionImage(OutputItem reference, const std::string& name) const
{
    CTavrinDoc* document = Document();
    return document ? ::SaveAndCompareRegressionImage(*m_handle, *document, nullptr, reference, name) : OutputItem{};
}

bool CScriptDocProxy::CmdSelectionFromBitmap(const std::string& resource, CPoint point, double combine, bool useAlpha)
{
    CTavrinDoc* document = Document();
    if (!document) return false;
    // Without a core there is nothing to look the name up in, so an empty resource takes the same
    // failure path as an unknown name.
    const OndixRegression::Resource found =
        m_handle->GetCore() ? m_handle->GetCore()->GetResource(resource) : OndixRegression::Resource{};
    if (!found.IsValid()) {
        Report(ReportKind::Load, "Resource not valid: \"" + resource + "\"");
        return false;
    }
    return SelectionFromBitmap(*document, found, point, combine, useAlpha);
}

bool CScriptDocProxy::CmdSelectionFromBitmap(const OndixRegression::Resource& resource, CPoint point, double combine,
                                             bool useAlpha)
{
    CTavrinDoc* document = Document();
    if (!document) return false;
    // The caller already holds the resource here, so a bad one is reported as a script error and
    // not as a load failure.
    if (!resource.IsValid()) {
        Report(ReportKind::Error, "Invalid resource");
        return false;
    }
    return SelectionFromBitmap(*document, resource, point, combine, useAlpha);
}

bool CScriptDocProxy::SelectionFromBitmap(CTavrinDoc& document, const OndixRegression::Resource& resource, CPoint point,
                                          double combine, bool useAlpha)
{
    // Checked before loading, so a bad combine method costs no bitmap load and leaves the
    // selection alone.
    if (!ValidCombine(combine)) return false;
    const Kernel::CPtr<LockedBitmap> bitmap = LoadResourceBitmap(*m_handle, resource);
    // A null bitmap stops the expression before the command is created. The local pointer keeps
    // the bitmap alive while the command is constructed from the raw pointer, and Run takes the
    // new command into a counted pointer.
    return bitmap && Run(document, new CCreateSelectionFromBitmapCmd(bitmap.get(), useAlpha, point, DWORD(ScriptInt(combine))));
}
