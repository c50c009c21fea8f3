/*
 * Keeps a brush tip's picture with its grid and answers sizes and cell rectangles from them.
 * GetSize scales the stored m_CellSize, while GetCellSize and GetCellRect work from the picture
 * itself. Both loading paths, Serialize and SetProperties, pass through ClampStoredValues, which
 * fits the grid to the picture and sets the display size to the longer cell side.
 */
#include "src/drawingengine/viruv/VirUVPictureBrushTip.h"

#include "platform/afx/Archive.h"
#include "platform/kernel/ArchiveMaps.h"
#include "platform/schema/OCFF.h"

#include <algorithm>

IMPLEMENT_SERIAL(VirUVPictureBrushTip, VirUVBrushTip, 0)

CSize VirUVPictureBrushTip::GetSize() const
{
    // The shorter side follows in proportion: display size 100 with a 60 x 30 cell gives 100 x 50.
    const LONG s = m_DisplaySize, w = std::max<LONG>(m_CellSize.cx, 1), h = std::max<LONG>(m_CellSize.cy, 1);
    if (h < w) return CSize(std::max<LONG>(s, 1), std::max<LONG>(s * h / w, 1));
    return CSize(std::max<LONG>(s * w / h, 1), std::max<LONG>(s, 1));
}

void VirUVPictureBrushTip::Copy(const VirUVBrushTip& other)
{
    VirUVBrushTip::Copy(other);
    const auto* picture = dynamic_cast<const VirUVPictureBrushTip*>(&other);
    if (!picture) return;
    m_CellSize = picture->m_CellSize;
    m_Rows = picture->m_Rows;
    m_Columns = picture->m_Columns;
    m_SelectionMode = picture->m_SelectionMode;
    m_Name = picture->m_Name;
    m_DisplaySize = picture->m_DisplaySize;
    // Cloned, so that the two tips do not share one picture.
    m_Picture = picture->m_Picture ? picture->m_Picture->Clone() : nullptr;
}

bool VirUVPictureBrushTip::SetPicture(LockedBitmap* picture, int rows, int columns)
{
    m_Picture = picture;
    m_Rows = rows;
    m_Columns = columns;
    // Must follow the three assignments above, which it reads; a null picture or a grid without
    // rows or columns gives a 0 x 0 cell.
    m_CellSize = GetCellSize();
    m_Spacing = 1;
    m_Hardness = 100;
    m_DisplaySize = m_CellSize.cx;
    return true;
}

CSize VirUVPictureBrushTip::GetCellSize() const
{
    if (!m_Picture || m_Rows <= 0 || m_Columns <= 0) return CSize(0, 0);
    // Rounds down: a picture 100 wide in 3 columns has cells 33 wide, and its last pixel column
    // belongs to none.
    return CSize(m_Picture->Width() / m_Columns, m_Picture->Height() / m_Rows);
}

// Cells are numbered row by row: with 4 columns of 32 x 32 cells, index 6 is column 2 of row 1, at
// (64, 32). The caller keeps the index below the cell count.
CRect VirUVPictureBrushTip::GetCellRect(int index) const
{
    const CSize cell = GetCellSize();
    if (m_Columns <= 0) return CRect();
    const LONG left = (index % m_Columns) * cell.cx, top = (index / m_Columns) * cell.cy;
    return CRect(left, top, left + cell.cx, top + cell.cy);
}

void VirUVPictureBrushTip::ClampStoredValues()
{
    VirUVBrushTip::ClampStoredValues();
    // A picture that came without pixels (an embedded image no codec reads) is none: it
    // would paint nothing and could not be written back.
    if (m_Picture && !m_Picture->HasPixels()) m_Picture = nullptr;
    // At least 1, because std::clamp needs an upper bound no smaller than the lower one.
    const LONG width = m_Picture ? std::max(m_Picture->Width(), 1) : kMaxDiameter;
    const LONG height = m_Picture ? std::max(m_Picture->Height(), 1) : kMaxDiameter;
    m_Columns = std::clamp<int>(m_Columns, 1, int(width));
    m_Rows = std::clamp<int>(m_Rows, 1, int(height));
    m_CellSize.cx = std::clamp<LONG>(m_CellSize.cx, 1, width);
    m_CellSize.cy = std::clamp<LONG>(m_CellSize.cy, 1, height);
    m_DisplaySize = std::max(m_CellSize.cx, m_CellSize.cy);
}

void VirUVPictureBrushTip::Serialize(CArchive& ar)
{
    Persist::CArchiveMapsScope maps(ar);
    int schema = 10;
    OCFF::SerializeSchema(ar, schema);
    VirUVBrushTip::Serialize(ar);
    // The order of these calls is the stream format, for reading and writing alike.
    OCFF::Serialize(ar, m_CellSize);
    OCFF::Serialize(ar, m_Rows);
    OCFF::Serialize(ar, m_Columns);
    OCFF::Serialize(ar, m_SelectionMode);
    if (ar.IsStoring()) {
        ar << m_Name;
        ar.WriteObject(m_Picture.get());
    } else {
        ar >> m_Name;
        LockedBitmap* picture = nullptr;
        ar >> picture;
        m_Picture = picture;
        // Kept for the stream's later references to it: the tip drops a picture without pixels.
        Persist::CArchiveMaps::Instance().Keep(ar, picture);
        ClampStoredValues();
    }
    // Runs on storing too, so writing a tip puts a diameter set by SetDiameter back to the longer
    // cell side.
    m_DisplaySize = std::max(m_CellSize.cx, m_CellSize.cy);
}

bool VirUVPictureBrushTip::GetProperties(IClassProperty& list) const
{
    VirUVBrushTip::GetProperties(list);
    list.SetValue("Size", CVariant(m_CellSize));
    list.SetValue("Rows", CVariant(m_Rows));
    list.SetValue("Columns", CVariant(m_Columns));
    list.SetValue("SelectionMode", CVariant(m_SelectionMode));
    if (!m_Name.empty() || list.WritesDefaults()) list.SetValue("Name", CVariant(m_Name));
    if (m_Picture || list.WritesDefaults()) {
        // When defaults are written and there is no picture, the node stays empty.
        IClassProperty* node = list.AddChild("Bitmap");
        if (m_Picture) node->WriteObject(*m_Picture);
    }
    return true;
}

bool VirUVPictureBrushTip::SetProperties(IClassProperty& list)
{
    VirUVBrushTip::SetProperties(list);
    // Zero sizes, rows and columns are raised to 1 by ClampStoredValues at the end.
    ReadPropOrDefault(list, "Size", m_CellSize, CSize(0, 0), GetPropSize);
    ReadPropOrDefault(list, "Rows", m_Rows, 0, GetPropInt);
    ReadPropOrDefault(list, "Columns", m_Columns, 0, GetPropInt);
    ReadPropOrDefault(list, "SelectionMode", m_SelectionMode, 0, GetPropInt);
    ReadPropOrDefault(list, "Name", m_Name, std::string(), GetPropString);
    if (IClassProperty* node = list.GetChild("Bitmap")) {
        IPropHandler* handler = nullptr;
        void* cookie = nullptr;
        if (node->ReadObject(handler, nullptr, cookie)) {
            // An object of another class is discarded and the tip keeps the picture it had.
            if (auto* picture = dynamic_cast<LockedBitmap*>(handler)) m_Picture = picture;
            else IClassProperty::DiscardObject(cookie, handler);
        }
    }
    ClampStoredValues();
    return true;
}
