// Picture-brush tips as the picture brushes' gallery reads an item file. Every cell of a tip
// that reads lies inside its picture, and the tip writes a file that reads to the same tip.
#include "fuzz/FuzzSupport.h"
#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/kernel/ArchiveMaps.h"
#include "src/drawingengine/viruv/VirUVPictureBrushTip.h"
#include "src/galleries/picturebrushes/ImageListManager.h"

namespace {

// Compares the picture's presence and dimensions, then the name, grid, selection mode, cell size
// and dab size. Pixel values are not compared.
bool SameTip(const VirUVPictureBrushTip& a, const VirUVPictureBrushTip& b)
{
    const LockedBitmap *pictureA = a.GetPicture(), *pictureB = b.GetPicture();
    // Once this has ruled out a picture on one side only, testing pictureA is enough before both
    // are dereferenced.
    if (bool(pictureA) != bool(pictureB)) return false;
    if (pictureA && (pictureA->Width() != pictureB->Width() || pictureA->Height() != pictureB->Height())) return false;
    return a.m_Name == b.m_Name && a.m_Rows == b.m_Rows && a.m_Columns == b.m_Columns &&
           a.m_SelectionMode == b.m_SelectionMode && a.m_CellSize == b.m_CellSize && a.GetSize() == b.GetSize();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    const Kernel::CPtr<VirUVPictureBrushTip> tip = ReadPictureBrushTipFile(Fuzz::InputFile("tip.iml", {data, size}));
    if (!tip) return 0;
    const CSize dab = tip->GetSize();
    Fuzz::Check(dab.cx >= 1 && dab.cy >= 1, "a tip paints dabs of no pixels");
    if (const LockedBitmap* picture = tip->GetPicture()) {
        const CRect inside(0, 0, picture->Width(), picture->Height());
        // Only the first and last cells are tested: a count of 12 gives 0 and 11. The intersection
        // equals the cell only if nothing is clipped, so a cell spanning 90 to 110 fails in a
        // picture 100 wide.
        for (const int cell : {0, tip->GetCellCount() - 1})
            Fuzz::Check((tip->GetCellRect(cell) & inside) == tip->GetCellRect(cell), "a cell reaches out of the picture");
    }
    const auto copy = Fuzz::PrivatePath("copy.iml");
    {
        // Leaving this block destroys the maps, the archive and then the file, so the copy is
        // released before it is read back.
        CFile file;
        Fuzz::Check(file.Open(copy, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary), "the copy opens");
        CArchive ar(&file, CArchive::store);
        Persist::CArchiveMapsScope maps(ar);
        tip->Serialize(ar);
        ar.Close();
    }
    const Kernel::CPtr<VirUVPictureBrushTip> again = ReadPictureBrushTipFile(copy);
    // Testing the pointer first keeps a failed read from being dereferenced.
    Fuzz::Check(again && SameTip(*tip, *again), "a written tip reads to the same tip");
    return 0;
}
