/*
 * Cuts an object out of a picture from keep and drop marks and an optional selection. SetImage
 * must succeed first, since the other steps depend on its image and on marks of the same size. Cut
 * merges marks and selection into one trimap of constraints, takes a colour histogram of each side
 * and hands both to the graph cut. The resulting labels become a coverage mask, whose edge can
 * then be refined by matting.
 */
#include "src/smartselect/CutoutSegmenter.h"

#include "src/smartselect/MattingThread.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr float kTolerance = 0.5f;

} // namespace

// The old state is dropped first and m_image is set only once the graph cut has accepted the
// picture. After a failure it stays null, and SetSelection, Mark and Cut then do nothing.
bool CutoutSegmenter::SetImage(const Kernel::CPtr<Kernel::CBaseBitmap>& image)
{
    m_image = nullptr;
    m_marks.Empty();
    m_outside.Empty();
    if (!m_cut.SetImage(image)) return false;
    m_image = image;
    m_marks.Resize(image->Width(), image->Height());
    return true;
}

// Records the pixels outside the selection as background runs. The offset is the mask's position
// in the picture: with offset.x 10, picture column 12 reads mask column 2. Pixels the mask does
// not reach count as outside.
void CutoutSegmenter::SetSelection(const Kernel::CBaseBitmap& mask, CPoint offset)
{
    if (!m_image) return;
    const int width = m_marks.GetWidth(), height = m_marks.GetHeight();
    m_outside.Resize(width, height);
    for (int y = 0; y < height; ++y) {
        const int my = y - offset.y;
        int runStart = -1;
        // The loop goes one step past the last column, where outside is false, so that a run
        // touching the right edge is closed as well.
        for (int x = 0; x <= width; ++x) {
            const int mx = x - offset.x;
            const bool inside = x < width && my >= 0 && my < mask.Height() && mx >= 0 && mx < mask.Width() &&
                                *mask.GetBits(CPoint(mx, my)) != 0;
            const bool outside = x < width && !inside;
            if (outside && runStart < 0) runStart = x;
            if (!outside && runStart >= 0) {
                m_outside.SetRun(runStart, y, x - runStart, TrimapBackground);
                runStart = -1;
            }
        }
    }
}

// Paints a disc clipped to the picture. Keep and drop share one trimap, so a later mark replaces
// an earlier one where they overlap.
void CutoutSegmenter::Mark(CPoint centre, int radius, bool keep)
{
    if (!m_image) return;
    radius = std::max(radius, 0);
    const int width = m_marks.GetWidth(), height = m_marks.GetHeight();
    for (int dy = -radius; dy <= radius; ++dy) {
        const int y = centre.y + dy;
        if (y < 0 || y >= height) continue;
        // Half the disc's width on this row: radius 5 at dy 3 gives 4, a run of 9 pixels. Radius 0
        // marks the centre pixel alone.
        const int half = int(std::sqrt(double(radius) * radius - double(dy) * dy));
        const int x0 = std::max(centre.x - half, 0), x1 = std::min(centre.x + half + 1, width);
        if (x1 > x0) m_marks.SetRun(x0, y, x1 - x0, keep ? TrimapForeground : TrimapBackground);
    }
}

void CutoutSegmenter::ClearMarks() { m_marks.Clear(); }

Trimap CutoutSegmenter::Constraints() const
{
    const int width = m_marks.GetWidth(), height = m_marks.GetHeight();
    Trimap constraints(width, height);
    // Without a selection or drop marks, the outermost ring of pixels becomes background: a 100 by
    // 80 picture keeps the rectangle from 1,1 to 99,79 open.
    if (!m_outside.IsEmpty()) {
        constraints.CopyLabel(m_outside, TrimapBackground, nullptr);
    } else if (!m_marks.HasLabel(TrimapBackground)) {
        // Nothing said to drop: the object is taken to lie inside the picture's frame.
        constraints.SetOutside(CRect(1, 1, std::max(width - 1, 1), std::max(height - 1, 1)), TrimapBackground);
    }
    // Marks are copied after the selection and the frame so that they win: a keep mark outside the
    // selection still counts as foreground.
    constraints.CopyLabel(m_marks, TrimapBackground, nullptr);
    constraints.CopyLabel(m_marks, TrimapForeground, nullptr);
    return constraints;
}

void CutoutSegmenter::Histogram(const Trimap& labels, int label, std::vector<int>& bins, int& count) const
{
    bins.assign(GraphCut::kBins, 0);
    count = 0;
    const Kernel::PixelLayout layout = m_image->GetLayout();
    for (int y = 0, x = 0, end = 0, l = 0; labels.NextRun(&y, &x, &end, &l); x = end) {
        if (l != label) continue;
        for (int px = x; px < end; ++px) ++bins[std::size_t(GraphCut::ColourBin(m_image->GetBits(CPoint(px, y)), layout))];
        count += end - x;
    }
}

// Returns one byte per pixel, row by row, 0 for dropped and 255 for kept, with values between only
// from SolveEdge. The result is empty without an image or a keep mark.
std::vector<std::uint8_t> CutoutSegmenter::Cut(float smoothness, int edgeWidth)
{
    if (!m_image || !HasKeepMarks()) return {};
    const Trimap constraints = Constraints();
    std::vector<int> keep, drop;
    int keepCount = 0, dropCount = 0;
    Histogram(constraints, TrimapForeground, keep, keepCount);
    Histogram(constraints, TrimapBackground, drop, dropCount);
    const int width = m_marks.GetWidth(), height = m_marks.GetHeight();
    std::vector<std::uint8_t> cover(std::size_t(width) * std::size_t(height), 0);
    Trimap cut(width, height);
    // Keep marks that cover the whole frame lead here, for example.
    if (dropCount == 0) {
        // Everything kept: nothing to tell the object from.
        std::fill(cover.begin(), cover.end(), std::uint8_t(255));
        return cover;
    }
    m_cut.Segment(constraints, TrimapForeground, keep.data(), keepCount, TrimapBackground, drop.data(), dropCount,
                  CRect(0, 0, width, height), std::clamp(smoothness, 0.0f, 1.0f), kTolerance, &cut);
    for (int y = 0, x = 0, end = 0, l = 0; cut.NextRun(&y, &x, &end, &l); x = end)
        if (l == TrimapForeground)
            std::fill_n(cover.begin() + std::ptrdiff_t(y) * width + x, end - x, std::uint8_t(255));
    if (edgeWidth > 0) SolveEdge(cut, edgeWidth, cover);
    return cover;
}

// Expects cover to hold the hard cut already and overwrites only pixels left unknown for matting.
// If the matte does not start or gives no result, the hard edge stays.
void CutoutSegmenter::SolveEdge(const Trimap& cut, int edgeWidth, std::vector<std::uint8_t>& cover) const
{
    Trimap hints(cut.GetWidth(), cut.GetHeight());
    // Pixels not in the cut's foreground become background, so the band is grown from a map with
    // just two labels.
    hints.ReplaceLabel(TrimapUnknown, TrimapBackground);
    hints.CopyLabel(cut, TrimapForeground, nullptr);
    const std::unique_ptr<Trimap> band(hints.MakeUnknownBand(edgeWidth, nullptr));
    // What the user marked, and the selection's outside, stay as they are: the band never
    // reaches into them.
    if (!m_outside.IsEmpty()) band->CopyLabel(m_outside, TrimapBackground, nullptr);
    band->CopyLabel(m_marks, TrimapForeground, nullptr);
    band->CopyLabel(m_marks, TrimapBackground, nullptr);
    MattingThread matte(m_image, *band, *band, nullptr, 0.5f);
    if (!matte.Start()) return;
    // Blocks the caller until the matte is done.
    matte.WaitUntilFinished(OCWorkerThread::INFINITE);
    MatteResult result;
    const std::unique_ptr<Trimap> work = matte.TakeResults(&result);
    if (!work) return;
    const int width = cut.GetWidth();
    // The alpha values follow the unknown pixels in run order, so this index carries on from run
    // to run and must not restart with a row. An alpha of 0.5 is 127.5 and rounds to 128.
    std::size_t i = 0;
    for (int y = 0, x = 0, end = 0; work->NextUnknownRun(&y, &x, &end); x = end)
        for (int px = x; px < end && i < result.alpha.size(); ++px, ++i)
            cover[std::size_t(y) * std::size_t(width) + std::size_t(px)] =
                std::uint8_t(std::lround(std::clamp(result.alpha[i], 0.0f, 1.0f) * 255.0f));
}
