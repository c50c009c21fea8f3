#pragma once
// Trimap: an image-sized grid of int32 labels kept as one ordered run map per row (run start x
// to label; a run reaches to the next start, or to the width after the last). An empty row is
// label 0 over the whole row; a row that holds runs always has one starting at x = 0, and edits
// leave no two neighbouring runs with the same label. Operations walk runs, never pixels.
// Labels: 0 unknown, 1 foreground, 2 background, 4 excluded, 5 the flood fill's temporary mark;
// graph cut also uses trimaps as index maps (a run's value is its first pixel's index + 1).
#include "platform/afx/Object.h"
#include "platform/win/Geometry.h"

#include <boost/pool/pool_alloc.hpp>

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <vector>

class CArchive;
class TrimapAllocator;

enum TrimapLabel : std::int32_t {
    TrimapUnknown = 0,
    TrimapForeground = 1,
    TrimapBackground = 2,
    TrimapExcluded = 4,
    TrimapVisited = 5,
};

// Orders points by row, then column (the order flood fills take their work in).
struct TrimapPointLess {
    bool operator()(const CPoint& a, const CPoint& b) const { return a.y != b.y ? a.y < b.y : a.x < b.x; }
};
using TrimapPointSet = std::set<CPoint, TrimapPointLess>;

class Trimap : public CObject {
    DECLARE_SERIAL(Trimap)
public:
    static constexpr std::int32_t kSchema = 10;
    // Run nodes of every trimap come from one process-wide pool with its own lock, whose first
    // block holds 65,536 nodes.
    using RunAllocator = boost::fast_pool_allocator<std::pair<const std::int32_t, std::int32_t>,
                                                    boost::default_user_allocator_new_delete, std::mutex, 65536>;
    using Row = std::map<std::int32_t, std::int32_t, std::less<std::int32_t>, RunAllocator>;

    Trimap() = default;
    Trimap(int width, int height);
    Trimap(const Trimap& other);
    Trimap& operator=(const Trimap&) = delete;

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    bool IsEmpty() const { return m_width == 0 || m_height == 0; }
    // Size 0 by 0 without rows.
    void Empty();
    // Every row emptied (all label 0); the size stays.
    void Clear();
    // The new size, every row empty.
    void Resize(int width, int height);
    // Takes the source's size and rows (rows copied in parallel).
    void CopyFrom(const Trimap& source);
    // Estimated bytes: 32 a row and 40 a run.
    std::size_t GetMemorySize() const;
    const Row& GetRow(int y) const { return m_rows[std::size_t(y)]; }

    // 0 outside the trimap and in empty rows.
    int GetLabel(int x, int y) const;
    // For index trimaps: the pixel's index, -1 outside, in an empty row or where the value is 0.
    int GetIndex(int x, int y) const;
    // Run walks in raster order. Start with y = 0 and x = 0 and set x = end before each further
    // call; false when no run is left. An empty row is one run of label 0.
    bool NextUnknownRun(int* y, int* x, int* end) const;
    bool NextRun(int* y, int* x, int* end, int* label) const;
    // Backwards: start with y = height - 1 and end = width, set end = start before each further
    // call; answers the last label-0 run ending at or before end as [start, end).
    bool PrevUnknownRun(int* y, int* start, int* end) const;
    bool FindFirst(int label, int* x, int* y) const;
    bool HasLabel(int label) const;
    // The first position (raster order, over the rows and columns both have) where this trimap
    // has label a and the other label b; the position is written when both pointers are given.
    bool FindLabelPair(const Trimap& other, int a, int b, int* x, int* y) const;
    // Appends the selection region's edge lists of the label-1 region: the first and last pixel
    // of each row run (by row, then x) and of each column run (sorted by x, then y).
    void BuildOutline(std::vector<CPoint>* rowEdges, std::vector<CPoint>* columnEdges) const;

    // Pixels [x, x + length) of row y take the label (inside the trimap, length at least 1).
    void SetRun(int x, int y, int length, int label);
    // Every pixel outside the rectangle (which lies inside the trimap) takes the label.
    void SetOutside(const CRect& r, int label);
    // Every run of one label takes another; answers whether any changed.
    bool ReplaceLabel(int from, int to);
    // Pixels of the source with the label (inside sourceRect when given) are set to newLabel at
    // their position moved by the offset; other pixels keep theirs.
    void CopyLabels(const Trimap& source, int label, int newLabel, const CRect* sourceRect, CPoint offset);
    void CopyLabel(const Trimap& source, int label, const CRect* sourceRect);
    // Relabels the 4-connected region sharing the label of (x, y); optionally answers its
    // bounding rectangle and the run starts of other labels that touch it.
    void FloodFill(int x, int y, int newLabel, CRect* bounds, TrimapPointSet* boundary);
    // FloodFill, then absorbs each neighbouring region (other than the excluded label) whose
    // bounding rectangle has a diagonal under maxDiagonal; larger ones are marked excluded.
    void FillAndAbsorb(int x, int y, int newLabel, int maxDiagonal, CRect* bounds);

    // The output at the size divided by the factor, rounded up: a cell is 1 if any pixel of its
    // block is 1, else 2 if any is 2, else 0 if any is 0, else 4 where a row covers it with 4.
    void Downscale(int factor, Trimap* out) const;
    Trimap* Upscale(int factor, int width, int height, TrimapAllocator* allocator) const;
    // A copy with every label boundary widened into a band of label 0, radius pixels on each
    // side; boundaries between the excluded label and a known label stay sharp.
    Trimap* MakeUnknownBand(int radius, TrimapAllocator* allocator) const;

    void Serialize(CArchive& ar) override;

    friend bool operator==(const Trimap& a, const Trimap& b)
    {
        return a.m_width == b.m_width && a.m_height == b.m_height && a.m_rows == b.m_rows;
    }

private:
    Row& EditableRow(int y);
    void MergeRow(int y);
    void MergeRows(int top, int bottom);
    void Load(CArchive& ar);

    std::vector<Row> m_rows;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
};
