#pragma once
// CVectorFillDialogModel: the rules of the "Edit Fill" dialog of a vector layer. Every change
// goes onto the layer at once, so the document shows it while the dialog runs; at the end the
// layer gets its previous fill back and, after OK, the chosen fill goes to the caller.
#include "platform/win/WinTypes.h"

#include <memory>

class CFill;
class CTavrinDoc;
class CVectorLayer;
namespace Kernel {
class CGradient;
}

class CVectorFillDialogModel {
public:
    // The combo's entries in order: Solid, Linear, Radial, Conical, Square.
    static constexpr int kTypeCount = 5;

    CVectorFillDialogModel(CTavrinDoc& document, CVectorLayer& layer);
    ~CVectorFillDialogModel();
    CVectorFillDialogModel(const CVectorFillDialogModel&) = delete;
    CVectorFillDialogModel& operator=(const CVectorFillDialogModel&) = delete;

    // Keeps the layer's fill to put back later; the controls start from the given fill when
    // there is one, else from the layer's, and take its reverse and transparency flags.
    void Begin(const CFill* given);
    // The fill the controls show: the layer's current one.
    const CFill* GetFill() const;
    // The combo entry of the fill (-1 when none or not one of the five types).
    int GetTypeIndex() const;
    bool IsGradient() const;
    bool GetReverse() const { return m_reverse; }
    bool GetTransparency() const { return m_transparency; }

    // A fill type chosen (even the same one): solid takes the foreground colour; a gradient
    // keeps the axis and gradient of a gradient fill, and a solid fill becomes black to white
    // across the shape's middle (linear) or from its centre to its right edge (the others).
    void ChooseType(int index, COLORREF foreground);
    // The well's colour, for a solid fill whose colour differs.
    void SetColour(COLORREF colour);
    // The well's gradient, for a gradient fill.
    void SetGradient(const Kernel::CGradient* gradient);
    void SetReverse(bool reverse);
    void SetTransparency(bool transparency);

    // OK: the layer's current fill, for the caller; the layer gets its previous fill back
    // without updating the views.
    std::unique_ptr<CFill> Accept();
    // Cancel: the layer gets its previous fill back and the views show it.
    void Cancel();

private:
    // Puts a fill (or none) on the layer and updates the views.
    void Apply(const CFill* fill);
    // Applies a changed clone of the layer's fill when it is of the kind.
    template <class Kind, class Change>
    void ChangeFill(Change change);

    CTavrinDoc& m_document;
    CVectorLayer& m_layer;
    std::unique_ptr<CFill> m_saved;
    bool m_reverse = false;
    bool m_transparency = true;
};
