/*
 * Checks the options dialog's values and carries them from a picture-brush tip and back.
 */
#include "src/galleries/picturebrushes/ImageListOptions.h"

#include "src/drawingengine/viruv/VirUVPictureBrushTip.h"

bool CImageListOptions::IsValid() const
{
    return rows >= 1 && rows <= maxRows && columns >= 1 && columns <= maxColumns && spacing >= 1 &&
           spacing <= kMaxSpacing && order >= VirUVPictureBrushTip::InTurn && order <= VirUVPictureBrushTip::ByDirection;
}

void CImageListOptions::ReadFrom(const VirUVPictureBrushTip& tip)
{
    rows = tip.m_Rows;
    columns = tip.m_Columns;
    spacing = tip.m_Spacing;
    order = tip.m_SelectionMode;
    name = tip.m_Name;
    if (const LockedBitmap* picture = tip.GetPicture()) {
        // One row per pixel line at most, so a cell is never less than a pixel high; without a
        // picture the earlier maxima stay.
        maxRows = picture->Height();
        maxColumns = picture->Width();
    }
}

void CImageListOptions::WriteTo(VirUVPictureBrushTip& tip) const
{
    // Has to run before the assignments below, which would make the old and new layouts look
    // equal.
    if (LockedBitmap* picture = tip.GetPicture(); picture && (rows != tip.m_Rows || columns != tip.m_Columns))
        tip.SetPicture(picture, rows, columns);
    tip.m_Rows = rows;
    tip.m_Columns = columns;
    tip.m_Spacing = spacing;
    tip.m_SelectionMode = order;
    tip.m_Name = name;
}
