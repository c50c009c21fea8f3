/*
 * Turns script calls into the program's undoable commands. A typical method fetches the document,
 * returns false if there is none, converts the script's doubles to integers, builds a command and
 * hands it to Run, the one place where commands are checked and executed. Overloads taking loose
 * numbers pack them into a size, point or rectangle and forward to the overload that does the
 * work. Values are treated in three ways: some are clamped, some are refused with a report, and
 * the rest are left to the command's own range check in Run.
 */
#include "src/scripting/lua/ScriptDocProxy.h"

#include "src/commands/edit/macro/MacroCmds.h"
#include "src/commands/edit/paint/FillCmds.h"
#include "src/commands/image/canvas/CanvasSizeCmd.h"
#include "src/commands/image/canvas/CropCmd.h"
#include "src/commands/image/colour/SetImageColourModeCmd.h"
#include "src/commands/image/transform/FlipCmd.h"
#include "src/commands/image/transform/ImageSizeCmd.h"
#include "src/commands/image/transform/RotateCmd.h"
#include "src/commands/layers/edit/EffectsCmds.h"
#include "src/commands/layers/edit/MergeCmds.h"
#include "src/commands/layers/edit/MoveCmds.h"
#include "src/commands/layers/edit/NewLayerCmds.h"
#include "src/commands/layers/stack/DeleteLayerCmds.h"
#include "src/commands/layers/stack/DuplicateLayerCmd.h"
#include "src/commands/layers/stack/LayerPropertiesCmds.h"
#include "src/commands/layers/stack/SelectLayerCmd.h"
#include "src/commands/layers/stack/SelectLayersCmds.h"
#include "src/commands/layers/stack/ShowLayerCmds.h"
#include "src/commands/selection/commands/ModifySelectionCmds.h"
#include "src/commands/selection/commands/ShapeSelectionCmds.h"
#include "src/commands/selection/commands/WholeSelectionCmds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/galleries/macros/MacroManager.h"
#include "src/scripting/lua/ScriptLayerProxy.h"
#include "platform/regression/ScriptNumbers.h"
#include "src/undo/core/CmdSession.h"
#include "src/util/region/Region.h"
#include "src/view/toolbase/MoveSelectionCmd.h"

#include <algorithm>
#include <deque>

using OndixRegression::ReportKind;

namespace {

// The same number as Unit_Pixel in ScriptConstants.
constexpr int kPixelUnit = 7;

// Converts first and clamps afterwards: with limits 0 and 100, 150 becomes 100 and -5 becomes 0.
// Nothing is reported, so the script isn't told that its value was changed.
int Clamped(double value, int low, int high) { return std::clamp(ScriptInt(value), low, high); }

// Layer add types 0 to 3.
bool InRange(double value, int high) { return ScriptInt(value) >= 0 && ScriptInt(value) <= high; }

// A played macro's steps outlive the playback command, which keeps a pointer to them.
const MacroSteps* KeepSteps(const CMacroItem& macro)
{
    // A deque, because push_back leaves its existing elements where they are; a vector could move
    // them when it grows and break the pointers held by earlier playback commands. Each playback
    // adds its own copy, so later changes to the macro's name or command list don't replace the
    // stored entry.
    static std::deque<MacroSteps> played;
    played.push_back(MacroSteps{macro.GetName(), macro.GetCommands()});
    return &played.back();
}

const CMacroItem* FindMacro(const CGalleryGroup& group, const std::string& name)
{
    // The cast gives null for a missing item and for items that aren't macros, so both are
    // skipped. Names must match exactly, and the first match wins.
    for (int i = 0; i < group.GetItemCount(); ++i)
        if (auto* macro = dynamic_cast<const CMacroItem*>(group.GetItem(i)); macro && macro->GetName() == name) return macro;
    return nullptr;
}

} // namespace

// Takes ownership of the command, which is why callers can pass a bare new expression. True means
// that the command was handed to the session; it says nothing about what the command changed.
bool CScriptDocProxy::Run(CTavrinDoc& document, Kernel::CPtr<CCmd> command) const
{
    if (!command) {
        Report(ReportKind::Failure, "Failed to create command");
        return false;
    }
    // Comes before the document is attached and the session opened, so a refused command leaves
    // the document alone. The refusal text itself is what the script sees.
    if (const std::string refusal = command->ParamsOutOfRange(); !refusal.empty()) {
        Report(ReportKind::Error, refusal);
        return false;
    }
    // Document and interactive flag are set before Execute, because the command is moved away
    // there and can't be reached afterwards.
    command->SetDocument(&document);
    command->SetInteractive(false);
    CmdSession session(&document);
    session.Execute(std::move(command));
    return true;
}

// The layer is found through the proxy and must belong to this document.
CLayer* CScriptDocProxy::CommandLayer(CTavrinDoc& document, const CScriptLayerProxy& layer) const
{
    // The proxy may name a layer of another open document. Running a command of this document on
    // it would mix the two, so the handle's document is compared as well. This method adds its own
    // report only in that case; if no layer was found it just returns null.
    CLayer* found = layer.CheckLayer();
    if (found && layer.GetHandle()->GetDocument() == &document) return found;
    if (found) Report(ReportKind::Error, "Layer not valid");
    return nullptr;
}

// Selection combine methods 0 to 5.
bool CScriptDocProxy::ValidCombine(double combine) const
{
    // Callers rely on this test before they cast to DWORD, where -1 would turn into 4294967295.
    if (ScriptInt(combine) >= 0 && ScriptInt(combine) <= 5) return true;
    Report(ReportKind::Error, "Invalid combine method");
    return false;
}

bool CScriptDocProxy::DoCmd(OndixRegression::Command& command) const
{
    CTavrinDoc* document = Document();
    if (!document) return false;
    // The script's value holds a general command; only one that is a CCmd can go through Run. An
    // empty value fails the cast too and gets the same report.
    auto* programCommand = dynamic_cast<CCmd*>(command.command.get());
    if (!programCommand) {
        Report(ReportKind::Error, "Command not valid");
        return false;
    }
    Run(*document, programCommand);
    // Cleared only after Run, as the raw pointer taken above depends on this value until Run has
    // its own reference. Afterwards the script's value no longer holds the command that was run.
    command = OndixRegression::Command();
    return true;
}

bool CScriptDocProxy::CmdPlayMacro(const std::string& name)
{
    CTavrinDoc* document = Document();
    if (!document) return false;
    const CMacroManager& manager = GetMacroManager();
    // Groups are searched in order and null groups skipped. If two groups hold a macro of the same
    // name, the one in the earlier group is played; the overload with a group name can pick the
    // other.
    for (int g = 0; g < manager.GetGroupCount(); ++g)
        if (const CMacroItem* macro = manager.GetGroup(g) ? FindMacro(*manager.GetGroup(g), name) : nullptr)
            return Run(*document, new CPlayMacroCmd(KeepSteps(*macro), nullptr));
    Report(ReportKind::Outcome, "Macro not found: " + name);
    return false;
}

bool CScriptDocProxy::CmdPlayMacro(const std::string& group, const std::string& name)
{
    CTavrinDoc* document = Document();
    if (!document) return false;
    const CMacroManager& manager = GetMacroManager();
    for (int g = 0; g < manager.GetGroupCount(); ++g) {
        const CGalleryGroup* found = manager.GetGroup(g);
        // The first group with this name decides. If the macro isn't in it, the search stops with
        // a report, even if a later group has the same name.
        if (!found || found->GetName() != group) continue;
        if (const CMacroItem* macro = FindMacro(*found, name)) return Run(*document, new CPlayMacroCmd(KeepSteps(*macro), nullptr));
        Report(ReportKind::Outcome, "Macro not found in group (" + group + "): " + name);
        return false;
    }
    // Reached only when no group matched, which keeps this report distinct from a missing macro.
    Report(ReportKind::Outcome, "Macro group not found: " + group);
    return false;
}

bool CScriptDocProxy::CmdCanvasSize(double width, double height, double origin)
{
    return CmdCanvasSize(CSize(ScriptInt(width), ScriptInt(height)), origin);
}

bool CScriptDocProxy::CmdCanvasSize(CSize size, double origin)
{
    CTavrinDoc* document = Document();
    // The command is created only if there is a document, because && stops at a null pointer. The
    // one-line methods below depend on the same order.
    return document && Run(*document, new CCanvasSizeCmd(size, false, ScriptInt(origin)));
}

bool CScriptDocProxy::CmdCrop()
{
    CTavrinDoc* document = Document();
    return document && Run(*document, new CCropCmd());
}

bool CScriptDocProxy::CmdCrop(const CRect& rect)
{
    CTavrinDoc* document = Document();
    // The two zeros and the 1 take the places that the next overload fills with the script's
    // width, height and unit.
    return document && Run(*document, new CCropCmd(rect, 0.0, 0.0, 1, true));
}

bool CScriptDocProxy::CmdCrop(const CRect& rect, double width, double height, double unit)
{
    CTavrinDoc* document = Document();
    return document && Run(*document, new CCropCmd(rect, width, height, ScriptInt(unit), true));
}

bool CScriptDocProxy::CmdImageSize(double width, double height)
{
    return CmdImageSize(CSize(ScriptInt(width), ScriptInt(height)));
}

bool CScriptDocProxy::CmdImageSize(CSize size)
{
    CTavrinDoc* document = Document();
    // Passes the document's present resolution along with the size, so a script that gives only a
    // size doesn't have to supply one.
    return document && Run(*document, new CImageSizeCmd(size, document->GetResolution(), kPixelUnit));
}

bool CScriptDocProxy::CmdImageSize(double width, double height, double resolution, double unit)
{
    return CmdImageSize(CSize(ScriptInt(width), ScriptInt(height)), resolution, unit);
}

bool CScriptDocProxy::CmdImageSize(CSize size, double resolution, double unit)
{
    CTavrinDoc* document = Document();
    return document && Run(*document, new CImageSizeCmd(size, resolution, ScriptInt(unit)));
}

bool CScriptDocProxy::CmdSetImageColourMode(double mode, double bits)
{
    CTavrinDoc* document = Document();
    // Neither number is checked here; Run's range check is the only one they meet before
    // execution.
    return document && Run(*document, new CSetImageColourModeCmd(ScriptInt(mode), ScriptInt(bits)));
}

bool CScriptDocProxy::CmdSelectLayer(double index, double addType)
{
    CTavrinDoc* document = Document();
    if (!document) return false;
    // Tested before the layer is looked up, so a bad add type is reported even if the index is
    // wrong too. The overload taking a layer proxy tests in the opposite order.
    if (!InRange(addType, 3)) {
        Report(ReportKind::Error, "Invalid add type");
        return false;
    }
    // The proxy comes from this document's own GetLayer, so the ownership test of CommandLayer
    // isn't repeated here.
    const CScriptLayerProxy layer = GetLayer(index);
    CLayer* found = layer.FindLayer();
    return found && Run(*document, new CSelectLayerCmd(found, ScriptInt(addType)));
}

bool CScriptDocProxy::CmdSelectLayer(const CScriptLayerProxy& layer, double addType)
{
    CTavrinDoc* document = Document();
    if (!document) return false;
    CLayer* found = CommandLayer(*document, layer);
    if (!found) return false;
    // The add type is looked at only once the layer is known to belong to this document; with both
    // wrong, the script hears about the layer alone.
    if (!InRange(addType, 3)) {
        Report(ReportKind::Error, "Invalid add type");
        return false;
    }
    return Run(*document, new CSelectLayerCmd(found, ScriptInt(addType)));
}

bool CScriptDocProxy::CmdSelectAllLayers()
{
    CTavrinDoc* document = Document();
    return document && Run(*document, new CSelectAllLayersCmd());
}

bool CScriptDocProxy::CmdDeselectLayers()
{
    CTavrinDoc* document = Document();
    return document && Run(*document, new CDeselectLayersCmd());
}

bool CScriptDocProxy::CmdDeleteLayer()
{
    CTavrinDoc* document = Document();
    return document && Run(*document, new CDeleteLayerCmd());
}

bool CScriptDocProxy::CmdDuplicateLayer()
{
    CTavrinDoc* document = Document();
    return document && Run(*document, new CDuplicateLayerCmd());
}

bool CScriptDocProxy::CmdDuplicateLayer(const std::string& name)
{
    CTavrinDoc* document = Document();
    return document && Run(*document, new CDuplicateLayerCmd(name));
}

bool CScriptDocProxy::CmdMergeAllLayers()
{
    CTavrinDoc* document = Document();
    return document && Run(*document, new CMergeAllCmd());
}

bool CScriptDocProxy::CmdMergeDownLayer()
{
    CTavrinDoc* document = Document();
    return document && Run(*document, new CMergeDownCmd());
}

bool CScriptDocProxy::CmdMoveLayer(double dx, double dy) { return CmdMoveLayer(CSize(ScriptInt(dx), ScriptInt(dy))); }

bool CScriptDocProxy::CmdMoveLayer(CSize offset)
{
    CTavrinDoc* document = Document();
    // The offset arrives as a CSize but the command takes a point, so cx and cy are copied over as
    // x and y.
    return document && Run(*document, new CMoveLayerCmd(CPoint(offset.cx, offset.cy), true));
}

// A layer created by name alone gets full opacity and the normal blend mode.
bool CScriptDocProxy::CmdNewLayer(const std::string& name) { return CmdNewLayer(name, 100, BlendMode::Normal); }

bool CScriptDocProxy::CmdNewLayer(const std::string& name, double opacity, BlendMode::Type blendMode)
{
    CTavrinDoc* document = Document();
    // Opacity is clamped before the command is built, so 250 gives a layer at 100 instead of a
    // refusal from Run.
    return document && Run(*document, new CNewLayerCmd(name, Clamped(opacity, 0, 100), DWORD(blendMode)));
}

bool CScriptDocProxy::CmdSetLayerOpacity(double opacity)
{
    CTavrinDoc* document = Document();
    return document && Run(*document, new CSetLayerOpacityCmd(Clamped(opacity, 0, 100)));
}

bool CScriptDocProxy::CmdShowLayer(bool show)
{
    CTavrinDoc* document = Document();
    // No layer is passed here; the overload below names one explicitly and checks that it belongs
    // to the document.
    return document && Run(*document, new CShowLayerCmd(show, false));
}

bool CScriptDocProxy::CmdShowLayer(const CScriptLayerProxy& layer, bool show)
{
    CTavrinDoc* document = Document();
    if (!document) return false;
    CLayer* found = CommandLayer(*document, layer);
    return found && Run(*document, new CShowLayerCmd(found, show, false));
}

bool CScriptDocProxy::CmdDeselectSelection()
{
    CTavrinDoc* document = Document();
    return document && Run(*document, new CDeselectSelectionCmd());
}

bool CScriptDocProxy::CmdEllipseSelection(double left, double top, double right, double bottom, double combine, bool antialias,
                                          double feather)
{
    // The four numbers are edges, not a position and a size: 10, 20, 110, 70 describes an area 100
    // wide and 50 high.
    return CmdEllipseSelection(CRect(ScriptInt(left), ScriptInt(top), ScriptInt(right), ScriptInt(bottom)), combine, antialias,
                               feather);
}

bool CScriptDocProxy::CmdEllipseSelection(const CRect& rect, double combine, bool antialias, double feather)
{
    CTavrinDoc* document = Document();
    // The document is tested first, so an invalid combine method is reported only when there is a
    // document to work on.
    if (!document || !ValidCombine(combine)) return false;
    return Run(*document, new CEllipseSelectionCmd(rect, DWORD(ScriptInt(combine)), antialias, ScriptInt(feather)));
}

bool CScriptDocProxy::CmdRectangleSelection(double left, double top, double right, double bottom, double combine, double feather)
{
    return CmdRectangleSelection(CRect(ScriptInt(left), ScriptInt(top), ScriptInt(right), ScriptInt(bottom)), combine, feather);
}

bool CScriptDocProxy::CmdRectangleSelection(const CRect& rect, double combine, double feather)
{
    CTavrinDoc* document = Document();
    if (!document || !ValidCombine(combine)) return false;
    return Run(*document, new CRectangleSelectionCmd(rect, DWORD(ScriptInt(combine)), ScriptInt(feather)));
}

bool CScriptDocProxy::CmdMagicWandSelection(double x, double y, double tolerance, bool antialias, bool contiguous, bool merged,
                                            double combine)
{
    return CmdMagicWandSelection(CPoint(ScriptInt(x), ScriptInt(y)), tolerance, antialias, contiguous, merged, combine);
}

bool CScriptDocProxy::CmdMagicWandSelection(CPoint point, double tolerance, bool antialias, bool contiguous, bool merged,
                                            double combine)
{
    CTavrinDoc* document = Document();
    if (!document || !ValidCombine(combine)) return false;
    // Tolerance is forced into 0 to 255, so 300 acts as 255, while a bad combine method has
    // already been refused above.
    return Run(*document, new CMagicWandSelectionCmd(point, Clamped(tolerance, 0, 255), antialias, contiguous, merged,
                                                     DWORD(ScriptInt(combine))));
}

bool CScriptDocProxy::CmdExpandSelection(double amount)
{
    CTavrinDoc* document = Document();
    // A negative amount becomes 0; there is no upper limit here, so large amounts are left to
    // Run's check.
    return document && Run(*document, new CExpandSelectionCmd(std::max(ScriptInt(amount), 0)));
}

bool CScriptDocProxy::CmdFeatherSelection(double amount)
{
    CTavrinDoc* document = Document();
    // Passed on as converted, without the lower limit that expanding and smoothing apply.
    return document && Run(*document, new CFeatherSelectionCmd(ScriptInt(amount)));
}

bool CScriptDocProxy::CmdSmoothSelection(double amount)
{
    CTavrinDoc* document = Document();
    return document && Run(*document, new CSmoothSelectionCmd(std::max(ScriptInt(amount), 0)));
}

bool CScriptDocProxy::CmdThresholdSelection(double threshold)
{
    CTavrinDoc* document = Document();
    // A threshold of -1 becomes 0 and 400 becomes 255, so neither is refused.
    return document && Run(*document, new CThresholdSelectionCmd(Clamped(threshold, 0, 255)));
}

bool CScriptDocProxy::CmdInvertSelection()
{
    CTavrinDoc* document = Document();
    return document && Run(*document, new CInvertSelectionCmd());
}

bool CScriptDocProxy::CmdMoveSelection(double dx, double dy) { return CmdMoveSelection(CPoint(ScriptInt(dx), ScriptInt(dy))); }

bool CScriptDocProxy::CmdMoveSelection(CPoint offset)
{
    CTavrinDoc* document = Document();
    return document && Run(*document, new CMoveSelectionCmd(offset, true));
}

bool CScriptDocProxy::CmdSelectAll()
{
    CTavrinDoc* document = Document();
    return document && Run(*document, new CSelectAllCmd());
}

// Without an opacity the fill is fully opaque.
bool CScriptDocProxy::CmdFill(OndixRegression::Color colour) { return CmdFill(colour, 100); }

bool CScriptDocProxy::CmdFill(OndixRegression::Color colour, double opacity)
{
    CTavrinDoc* document = Document();
    // Only the opacity is clamped; the colour goes to the command as its raw value.
    return document && Run(*document, new CFillCmd(0, 0, Clamped(opacity, 0, 100), false, colour.value));
}

bool CScriptDocProxy::CmdFlip(double kind, double target)
{
    CTavrinDoc* document = Document();
    // Both numbers go through unchecked at this point; ScriptConstants gives scripts names for the
    // flips and the transform targets.
    return document && Run(*document, new CFlipCmd(ScriptInt(kind), ScriptInt(target)));
}

// The rotate command takes hundredths of a degree.
bool CScriptDocProxy::CmdRotate(double degrees, double target)
{
    CTavrinDoc* document = Document();
    // Multiplied before the conversion to keep fractions of a degree: 22.5 becomes 2250, whereas
    // converting first would lose the half degree.
    return document && Run(*document, new CRotateCmd(ScriptInt(degrees * 100), ScriptInt(target)));
}
