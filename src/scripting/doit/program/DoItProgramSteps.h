#pragma once
// CDoItProgramSteps: carries out a "Do It For Me" script's steps in the program. Commands go
// to the main window as menu choices do (a disabled one does nothing); layer and colour steps
// run their command in a command session of their own on the script's document, so each is
// one undo step; tool steps change the current tool when it is of the kind they name.
#include "src/scripting/doit/DoItSteps.h"

#include <functional>

class CCmd;
class CTavrinDoc;

class CDoItProgramSteps : public DoItSteps {
public:
    // send delivers a command id to the main window and returns once it is handled; tell shows
    // the user a message.
    CDoItProgramSteps(CTavrinDoc* document, std::function<void(UINT)> send, std::function<void(UINT textId)> tell);

    void Send(UINT command) override { m_send(command); }
    void Unknown() override;
    void ReportMismatch() override;

    void CreateLayer(const std::string& name) override;
    void DuplicateLayer(const std::string& name) override;
    void AddAdjustmentLayer(const DoItAdjustment& adjustment) override;
    void AddMask(bool revealAll) override;
    void SetLayerOpacity(int opacity) override;
    void SetLayerBlendMode(int mode) override;
    void ConvertToFilterLayer() override;
    void ShowLayerEffects(bool outline) override;
    void SetForeground(COLORREF colour) override;
    void ApplyFilter(const DoItFilter& filter) override;

    void SetBrushSize(int diameter) override;
    void SetToolBlendMode(int mode) override;
    void SetToolOpacity(int opacity) override;
    void UseAllLayers() override;
    void AddBrushCategory() override;
    void SetPickupSample(int size) override;
    void SetDodgeRange(int range) override;
    void SetFreehandFeather(int feather) override;

private:
    // Runs the command (taken over) in a session of its own on the document, or in one
    // without a document when it is null.
    void Run(CCmd* command, CTavrinDoc* document) const;

    CTavrinDoc* m_document;
    std::function<void(UINT)> m_send;
    std::function<void(UINT)> m_tell;
};
