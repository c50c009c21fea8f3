#pragma once
// CScriptDocProxy: a script's document. Every operation but IsValid and GetOutputItemCount
// first checks that its handle's document is open (reporting "Document already closed" or
// "Document not valid") and returns its failure result otherwise. Reading, saving, closing
// and undo act on the document directly (ScriptDocProxy.cpp); the Cmd operations build one
// program command each and run it in a command session, one undo step
// (ScriptDocCommands.cpp); timers, checks and regression images record into the handle's
// output context (ScriptDocOutput.cpp); layers are looked up in ScriptDocLayers.cpp.
// Script numbers arrive as doubles and are truncated with saturation.
#include "platform/kernel/RefCount.h"
#include "platform/raster/BlendMode.h"
#include "platform/regression/ScriptValues.h"
#include "platform/win/Geometry.h"
#include "src/scripting/lua/ScriptDocHandle.h"

#include <string>

class CCmd;
class CLayer;
class CScriptLayerProxy;
class CTavrinDoc;

class CScriptDocProxy {
public:
    using OutputItem = OndixRegression::OutputItem;
    using ScriptTicket = OndixRegression::ScriptTicket;

    explicit CScriptDocProxy(Kernel::CPtr<CScriptDocHandle> handle) : m_handle(std::move(handle)) {}
    virtual ~CScriptDocProxy() = default;
    CScriptDocProxy(const CScriptDocProxy&) = default;
    CScriptDocProxy& operator=(const CScriptDocProxy&) = default;

    const Kernel::CPtr<CScriptDocHandle>& GetHandle() const { return m_handle; }

    // --- State, saving and closing ---
    bool IsValid() const;
    bool IsModified() const;
    // True when the document had unsaved changes, which are discarded.
    bool Close();
    bool Save();
    bool SaveAs(const std::string& path);
    bool SaveCopy(const std::string& path);
    std::string GetPathName() const;
    CSize GetSize() const;
    double GetResolution() const;
    int GetColourMode() const;
    int GetBitsPerChannel() const;
    unsigned GetOutputItemCount() const;
    int GetLayerCount() const;

    // --- Undo ---
    bool Undo(double count = 1) const;
    bool Redo(double count = 1) const;
    bool CanUndo() const;
    bool CanRedo() const;
    int GetUndoCount() const;
    int GetRedoCount() const;
    int GetCmdStackMaxSize() const;
    void SetCmdStackMaxSize(double size) const;

    // --- Output ---
    OutputItem CheckTimer(ScriptTicket ticket, double number = 0, const std::string& label = {});
    OutputItem CheckTimer(ScriptTicket ticket, const std::string& label) { return CheckTimer(ticket, 0, label); }
    OutputItem LapTimer(ScriptTicket ticket, double number = 0, const std::string& label = {});
    OutputItem LapTimer(ScriptTicket ticket, const std::string& label) { return LapTimer(ticket, 0, label); }
    OutputItem StopTimer(ScriptTicket ticket, double number = 0, const std::string& label = {});
    OutputItem StopTimer(ScriptTicket ticket, const std::string& label) { return StopTimer(ticket, 0, label); }
    OutputItem CheckMemory(ScriptTicket ticket, double number = 0);
    OutputItem CheckThreads(ScriptTicket ticket, double number = 0);
    OutputItem CheckWinHandles(ScriptTicket ticket, double number = 0);
    OutputItem CheckGDIHandles(ScriptTicket ticket, double number = 0);
    OutputItem CheckUserHandles(ScriptTicket ticket, double number = 0);
    OutputItem SaveRegressionImage(const std::string& name = {}) const;
    OutputItem SaveAndCompareRegressionImage(OutputItem reference, const std::string& name = {}) const;

    // --- Layers (index 1 is the bottom top-level layer) ---
    CScriptLayerProxy GetLayer(double index) const;
    CScriptLayerProxy GetLayerFromName(const std::string& name) const;
    CScriptLayerProxy GetTopLayer() const;
    CScriptLayerProxy GetFirstLayer() const;

    // --- Commands ---
    bool DoCmd(OndixRegression::Command& command) const;
    bool CmdPlayMacro(const std::string& name);
    bool CmdPlayMacro(const std::string& group, const std::string& name);
    bool CmdCanvasSize(double width, double height, double origin = 4);
    bool CmdCanvasSize(CSize size, double origin = 4);
    bool CmdCrop();
    bool CmdCrop(const CRect& rect);
    bool CmdCrop(const CRect& rect, double width, double height, double unit);
    bool CmdImageSize(double width, double height);
    bool CmdImageSize(CSize size);
    bool CmdImageSize(double width, double height, double resolution, double unit = 7);
    bool CmdImageSize(CSize size, double resolution, double unit = 7);
    bool CmdSetImageColourMode(double mode, double bits = 8);
    bool CmdSelectLayer(double index, double addType = 0);
    bool CmdSelectLayer(const CScriptLayerProxy& layer, double addType = 0);
    bool CmdSelectAllLayers();
    bool CmdDeselectLayers();
    bool CmdDeleteLayer();
    bool CmdDuplicateLayer();
    bool CmdDuplicateLayer(const std::string& name);
    bool CmdMergeAllLayers();
    bool CmdMergeDownLayer();
    bool CmdMoveLayer(double dx, double dy);
    bool CmdMoveLayer(CSize offset);
    bool CmdNewLayer(const std::string& name);
    bool CmdNewLayer(const std::string& name, double opacity, BlendMode::Type blendMode);
    bool CmdSetLayerOpacity(double opacity = 100);
    bool CmdShowLayer(bool show = true);
    bool CmdShowLayer(const CScriptLayerProxy& layer, bool show = true);
    bool CmdDeselectSelection();
    bool CmdEllipseSelection(double left, double top, double right, double bottom, double combine = 0, bool antialias = true,
                             double feather = 0);
    bool CmdEllipseSelection(const CRect& rect, double combine = 0, bool antialias = true, double feather = 0);
    bool CmdRectangleSelection(double left, double top, double right, double bottom, double combine = 0, double feather = 0);
    bool CmdRectangleSelection(const CRect& rect, double combine = 0, double feather = 0);
    bool CmdMagicWandSelection(double x, double y, double tolerance = 0, bool antialias = false, bool contiguous = true,
                               bool merged = false, double combine = 0);
    bool CmdMagicWandSelection(CPoint point, double tolerance = 0, bool antialias = false, bool contiguous = true,
                               bool merged = false, double combine = 0);
    bool CmdExpandSelection(double amount = 1);
    bool CmdFeatherSelection(double amount = 1);
    bool CmdSmoothSelection(double amount = 1);
    bool CmdThresholdSelection(double threshold = 127);
    bool CmdInvertSelection();
    bool CmdMoveSelection(double dx, double dy);
    bool CmdMoveSelection(CPoint offset);
    bool CmdSelectAll();
    bool CmdSelectionFromBitmap(const std::string& resource, CPoint point, double combine = 0, bool useAlpha = false);
    bool CmdSelectionFromBitmap(const OndixRegression::Resource& resource, CPoint point, double combine = 0,
                                bool useAlpha = false);
    bool CmdFill(OndixRegression::Color colour);
    bool CmdFill(OndixRegression::Color colour, double opacity);
    bool CmdFlip(double kind, double target);
    bool CmdRotate(double degrees, double target);

private:
    // The open document, or null after the handle's report (none without a handle).
    CTavrinDoc* Document() const;
    void Report(OndixRegression::ReportKind kind, const std::string& text) const;
    // Runs the command on the document in a command session: one undo step.
    bool Run(CTavrinDoc& document, Kernel::CPtr<CCmd> command) const;
    // The layer of a proxy given to a command: it must be a layer of this document.
    CLayer* CommandLayer(CTavrinDoc& document, const CScriptLayerProxy& layer) const;
    // Reports "Invalid combine method" for a selection combine method outside 0 to 5.
    bool ValidCombine(double combine) const;
    bool SelectionFromBitmap(CTavrinDoc& document, const OndixRegression::Resource& resource, CPoint point, double combine,
                             bool useAlpha);
    // Saves to the path; keepPath leaves the document's path and modified flag as they were.
    bool SaveToPath(const std::string& path, bool keepPath, const std::string& failure);
    OutputItem Timer(int step, ScriptTicket ticket, double number, const std::string& label);

    Kernel::CPtr<CScriptDocHandle> m_handle;
};
