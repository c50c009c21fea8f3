#pragma once
// The pickers of the adjustment dialogs and pages: black point, white point, a knot on a tone
// curve and the centre of a hue range. A picker takes its colour at the release. Bound to a
// dialog, it hands the colour to the dialog; unbound, it changes the active adjustment layer's
// parameters as one undoable step. None has options or a context menu.
#include "src/view/toolbase/BaseMt.h"

#include <optional>

class CFilterParams;
class CTavrinDoc;

// What a picker needs of a dialog: its picker call-backs (colours 0xAABBGGRR).
class IAdjustmentPickTarget {
public:
    virtual ~IAdjustmentPickTarget() = default;
    virtual void OnPickBlackPoint(int /*editTarget*/, DWORD /*colour*/) {}
    virtual void OnPickWhitePoint(int /*editTarget*/, DWORD /*colour*/) {}
    virtual void OnAddCurvePoint(DWORD /*colour*/) {}
    virtual void OnPickHue(DWORD /*colour*/) {}
};

class CAdjustmentPickerMt : public CBaseMt {
public:
    static constexpr int kModePick = 2;

    explicit CAdjustmentPickerMt(int commandId) : CBaseMt(commandId) {}

    void Bind(IAdjustmentPickTarget* dialog) { m_dialog = dialog; }
    // Clears the binding when it is the dialog's.
    void Unbind(const IAdjustmentPickTarget* dialog);
    IAdjustmentPickTarget* GetDialog() const { return m_dialog; }

    bool GetCursor(Qt::CursorShape& cursor) override;
    std::optional<std::string> GetContextMenu() const override { return std::string(); }
    void FillContextToolbar() override;

protected:
    void BeginTracking(UINT flags, CPoint point) override { BeginTrackingInMode(kModePick, flags, point); }
    void Track(UINT) override {}
    void EndTrack(UINT flags) override;
    // Hands the bound dialog the colour picked at a point of the picture.
    virtual void PickBound(IAdjustmentPickTarget& dialog, CTavrinDoc& document, DWORD colour) = 0;
    // The active adjustment layer's parameters, copied and changed by the pick at a document
    // point; false when the pick changes nothing.
    virtual bool PickUnbound(CFilterParams& params, CTavrinDoc& document, CPoint point) const = 0;
    // The colour a bound dialog gets: the pixel below an active adjustment layer, else the
    // active layer's own.
    static DWORD SampleForDialog(CTavrinDoc& document, CPoint point);
    // The 3 x 3 average below the active layer, none when fully transparent.
    static std::optional<DWORD> SampleBelow(CTavrinDoc& document, CPoint point);

private:
    IAdjustmentPickTarget* m_dialog = nullptr;
};

class CBlackPointMt : public CAdjustmentPickerMt {
public:
    using CAdjustmentPickerMt::CAdjustmentPickerMt;

protected:
    void PickBound(IAdjustmentPickTarget& dialog, CTavrinDoc& document, DWORD colour) override;
    bool PickUnbound(CFilterParams& params, CTavrinDoc& document, CPoint point) const override;
};

class CWhitePointMt : public CAdjustmentPickerMt {
public:
    using CAdjustmentPickerMt::CAdjustmentPickerMt;

protected:
    void PickBound(IAdjustmentPickTarget& dialog, CTavrinDoc& document, DWORD colour) override;
    bool PickUnbound(CFilterParams& params, CTavrinDoc& document, CPoint point) const override;
};

class CurvesDropperMt : public CAdjustmentPickerMt {
public:
    using CAdjustmentPickerMt::CAdjustmentPickerMt;

    // The curve an unbound pick edits: 0 master, 1 red, 2 green, 3 blue; -1 none.
    int GetChannel() const { return m_channel; }
    void SetChannel(int channel) { m_channel = channel; }

protected:
    void PickBound(IAdjustmentPickTarget& dialog, CTavrinDoc& document, DWORD colour) override;
    bool PickUnbound(CFilterParams& params, CTavrinDoc& document, CPoint point) const override;

private:
    int m_channel = -1;
};

class HSLDropperMt : public CAdjustmentPickerMt {
public:
    using CAdjustmentPickerMt::CAdjustmentPickerMt;

    // The range an unbound pick moves: 0 master, 1 to 6 the colour ranges.
    int GetHueRange() const { return m_hueRange; }
    void SetHueRange(int range) { m_hueRange = range; }

protected:
    void PickBound(IAdjustmentPickTarget& dialog, CTavrinDoc& document, DWORD colour) override;
    bool PickUnbound(CFilterParams& params, CTavrinDoc& document, CPoint point) const override;

private:
    int m_sampleSize = 1;
    int m_hueRange = 4;
};
