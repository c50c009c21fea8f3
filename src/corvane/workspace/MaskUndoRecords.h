#pragma once
// The mask session's undo records, each put back through the mask dialog: a stroke (the
// regions before and after), a change of one setting (mode, feather, expansion or opacity;
// the dialog may extend the record's new value while the same setting keeps changing) and a
// reset (the masks before and after, copied).
#include "platform/geom2d/O2DOutline.h"
#include "platform/raster/filters/FilterParamsMask.h"
#include "src/corvane/engine/UndoStack.h"

namespace OndixCorvane {

class MaskDialog;

class UndoMaskRegion : public UndoBase {
public:
    UndoMaskRegion(MaskDialog& dialog, O2DPolyPolygon before, O2DPolyPolygon after)
        : m_dialog(dialog), m_before(std::move(before)), m_after(std::move(after))
    {
    }
    void Undo() override;
    void Redo() override;

private:
    MaskDialog& m_dialog;
    O2DPolyPolygon m_before, m_after;
};

class UndoMaskParameter : public UndoBase {
public:
    enum Kind : int { Mode = 0, Feather = 1, Expand = 2, Opacity = 3 };
    UndoMaskParameter(MaskDialog& dialog, int before, int after, Kind kind)
        : m_dialog(dialog), m_before(before), m_after(after), m_kind(kind)
    {
    }
    void Undo() override;
    void Redo() override;
    Kind GetKind() const { return m_kind; }
    int GetBefore() const { return m_before; }
    int GetAfter() const { return m_after; }
    void SetAfter(int after) { m_after = after; }

private:
    MaskDialog& m_dialog;
    int m_before, m_after;
    Kind m_kind;
};

class UndoMaskComplete : public UndoBase {
public:
    // Either may be null (an empty mask).
    UndoMaskComplete(MaskDialog& dialog, const CFilterParamsMask* before, const CFilterParamsMask* after);
    void Undo() override;
    void Redo() override;

private:
    MaskDialog& m_dialog;
    Kernel::CPtr<CFilterParamsMask> m_before, m_after;
};

} // namespace OndixCorvane
