/*
 * Edits a vector layer's fill live while the dialog is open. Begin saves a clone of the current
 * fill, and each choice then puts a changed fill on the layer through Apply, which also refreshes
 * the document. Accept and Cancel both put the saved fill back, but Accept first clones the chosen
 * one and returns it to the caller. Either one uses up the saved fill, so each Begin is to be
 * followed by just one of them.
 */
#include "src/dialogs/vectorfill/VectorFillDialogModel.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/VectorLayer.h"
#include "src/drawingengine/viruv/Fill.h"

namespace {

// The document hint of a changed layer.
constexpr int kVectorFillHint = 3;

// Gives null for Solid, which is why ChooseType deals with Solid before it calls this.
std::unique_ptr<CFill> NewGradientFill(int type)
{
    switch (type) {
    case FillType::Linear: return std::make_unique<CLinearFill>();
    case FillType::Radial: return std::make_unique<CRadialFill>();
    case FillType::Conical: return std::make_unique<CConicalFill>();
    case FillType::Square: return std::make_unique<CSquareFill>();
    default: return nullptr;
    }
}

} // namespace

CVectorFillDialogModel::CVectorFillDialogModel(CTavrinDoc& document, CVectorLayer& layer)
    : m_document(document), m_layer(layer)
{
}

CVectorFillDialogModel::~CVectorFillDialogModel() = default;

const CFill* CVectorFillDialogModel::GetFill() const { return dynamic_cast<const CFill*>(m_layer.GetFill()); }

void CVectorFillDialogModel::Begin(const CFill* given)
{
    const CFill* current = GetFill();
    // Saved before the given fill is applied, so Cancel returns to what the layer had. A layer
    // without a fill saves null.
    m_saved.reset(current ? current->Clone() : nullptr);
    if (given) Apply(given);
    if (const auto* gradient = dynamic_cast<const CGradientFill*>(GetFill())) {
        m_reverse = gradient->GetReverse();
        m_transparency = gradient->GetTransparencyEnabled();
    }
}

int CVectorFillDialogModel::GetTypeIndex() const
{
    const CFill* fill = GetFill();
    const int type = fill ? fill->GetFillType() : -1;
    // Types the dialog does not list give -1, the same as no fill.
    return type >= 0 && type < kTypeCount ? type : -1;
}

bool CVectorFillDialogModel::IsGradient() const { return dynamic_cast<const CGradientFill*>(GetFill()) != nullptr; }

void CVectorFillDialogModel::ChooseType(int index, COLORREF foreground)
{
    const CFill* current = GetFill();
    if (!current || index < 0 || index >= kTypeCount) return;
    if (index == FillType::Solid) {
        const CSolidFill solid(foreground, 255);
        Apply(&solid);
        return;
    }
    std::unique_ptr<CFill> made = NewGradientFill(index);
    auto& next = static_cast<CGradientFill&>(*made);
    // From one gradient to another, the points and colours carry over and only the kind changes.
    if (const auto* gradient = dynamic_cast<const CGradientFill*>(current)) {
        next.SetStart(gradient->GetStart());
        next.SetEnd(gradient->GetEnd());
        next.SetGradient(gradient->GetGradient());
    } else {
        const Kernel::CPtr<Kernel::CGradient> blackToWhite(new Kernel::CGradientSolid(0xFF000000, 0xFFFFFFFF));
        next.SetGradient(blackToWhite.get());
        // Fill points are in the layer's own units, as its local rectangle.
        const CRect bounds = m_layer.GetLocalRect();
        // For a rectangle from 0,0 to 100,40 the middle is 20. Linear then runs from 0,20 to
        // 100,20, across the full width, and the other kinds from the centre 50,20 to 100,20.
        const int middle = (bounds.top + bounds.bottom) / 2;
        next.SetStart(index == FillType::Linear ? CPoint(bounds.left, middle)
                                                : CPoint((bounds.left + bounds.right) / 2, middle));
        next.SetEnd(CPoint(bounds.right, middle));
    }
    // Taken from the members, not from the current fill, so the settings survive a detour through
    // Solid, which has neither.
    next.SetReverse(m_reverse);
    next.SetTransparencyEnabled(m_transparency);
    Apply(&next);
}

// Changes a clone and applies that, since the layer gives its fill out as const. Does nothing when
// the fill is of another kind.
template <class Kind, class Change>
void CVectorFillDialogModel::ChangeFill(Change change)
{
    const auto* fill = dynamic_cast<const Kind*>(GetFill());
    if (!fill) return;
    std::unique_ptr<CFill> changed(fill->Clone());
    change(static_cast<Kind&>(*changed));
    Apply(changed.get());
}

void CVectorFillDialogModel::SetColour(COLORREF colour)
{
    const auto* solid = dynamic_cast<const CSolidFill*>(GetFill());
    // Only the low 24 bits count, so a difference in the top byte alone causes no edit and no
    // refresh.
    if (solid && (solid->GetColour() & 0xFFFFFF) != (colour & 0xFFFFFF))
        ChangeFill<CSolidFill>([&](CSolidFill& fill) { fill.SetColour(colour); });
}

void CVectorFillDialogModel::SetGradient(const Kernel::CGradient* gradient)
{
    if (gradient) ChangeFill<CGradientFill>([&](CGradientFill& fill) { fill.SetGradient(gradient); });
}

void CVectorFillDialogModel::SetReverse(bool reverse)
{
    // Stored even when the fill is solid, where ChangeFill does nothing, so that the next gradient
    // chosen gets it.
    m_reverse = reverse;
    ChangeFill<CGradientFill>([&](CGradientFill& fill) { fill.SetReverse(reverse); });
}

void CVectorFillDialogModel::SetTransparency(bool transparency)
{
    m_transparency = transparency;
    ChangeFill<CGradientFill>([&](CGradientFill& fill) { fill.SetTransparencyEnabled(transparency); });
}

std::unique_ptr<CFill> CVectorFillDialogModel::Accept()
{
    const CFill* current = GetFill();
    // Cloned before SetFill below replaces the fill that current points to.
    std::unique_ptr<CFill> chosen(current ? current->Clone() : nullptr);
    m_layer.SetFill(m_saved.get());
    m_saved.reset();
    return chosen;
}

void CVectorFillDialogModel::Cancel()
{
    // Goes through Apply, unlike Accept, so the views are updated to show the old fill. A saved
    // null takes the fill off again.
    Apply(m_saved.get());
    m_saved.reset();
}

void CVectorFillDialogModel::Apply(const CFill* fill)
{
    m_document.BeginEdit();
    m_layer.SetFill(fill);
    // Drops the layer's bitmap, which was made with the previous fill, before the views are told
    // to update.
    m_layer.DiscardBitmap();
    m_document.SetModifiedAndUpdateAll(kVectorFillHint);
    m_document.EndEdit();
}
