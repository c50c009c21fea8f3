#pragma once
// CCropCmd: cuts the canvas to a rectangle, given or the selection's bounds, as one undo step.
// Cropping to the selection clears what lies outside it (transparent on transparent layers,
// the background colour on the background); without delete outside the layers keep their
// pixels beyond the new canvas and only move. A print size sets the resolution that makes the
// new width print at it.
#include "src/commands/base/ParamCmd.h"

#include "platform/win/Geometry.h"

class CCropCmd : public CParamCmd<CCropCmd> {
    DECLARE_SERIAL(CCropCmd)
public:
    // The pixel unit of the stored rectangle.
    static constexpr int kPixelUnit = 20;

    // Crops to the selection.
    CCropCmd() { ResetParams(); }
    // Crops to the rectangle in document pixels; a print width and height in the print unit
    // (not pixels, 7) set the resolution.
    CCropCmd(const CRect& rect, double printWidth, double printHeight, int printUnit, bool deleteOutside);
    // Schema 11: delete outside (from schema 11), crop to selection, unit, left, top, right,
    // bottom.
    static const CParamSchema<CCropCmd>& Schema();

    std::string GetDescription(int) const override;
    void CopyFrom(const CCmd& other) override;
    // NothingDone without a document or for an empty crop rectangle.
    int Do() override;

    bool m_deleteOutside = true;
    bool m_cropToSelection = true;
    int m_unit = 0;
    double m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    double m_printWidth = 0, m_printHeight = 0;
    int m_printUnit = 0;
};
