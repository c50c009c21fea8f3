/*
 * Turns brush dabs into changes of a seed trimap that mirrors the selection. AddDab collects dabs,
 * NextPass packs them with colour models into a self-contained pass, Segment cuts it, and
 * FinishPass merges the result or edits an earlier stroke. RunPasses does the last three in a
 * loop, while a caller may also run Segment on another thread. EndStroke files the stroke as a
 * constraint and CancelStroke undoes the edits to earlier ones. A stroke label of 0 means that no
 * stroke is under way.
 */
#include "src/smartselect/PaintSelectionSession.h"

#include <algorithm>
#include <cmath>

namespace {

// A grow tolerance this close to 0 adds exactly the stroke's own pixels.
constexpr double kNoGrowth = 1e-6;

CRect Clipped(CRect r, CSize size) { return r & CRect(0, 0, size.cx, size.cy); }

} // namespace

PaintSelectionSession::PaintSelectionSession() = default;

PaintSelectionSession::~PaintSelectionSession() = default;

// Everything old is dropped first, so a refused picture leaves the session unbound. The seed is
// labelled before the histograms because they are counted from it.
bool PaintSelectionSession::Bind(const Kernel::CPtr<Kernel::CBaseBitmap>& image)
{
    Reset();
    if (!image || !m_cut.SetImage(image)) return false;
    m_image = image;
    m_seed.Resize(image->Width(), image->Height());
    m_seed.ReplaceLabel(TrimapUnknown, TrimapBackground);
    RebuildHistograms();
    return true;
}

void PaintSelectionSession::Reset()
{
    // Clearing is enough here; restoring earlier strokes would be wasted, as their lists are
    // emptied below.
    ClearStroke();
    m_changes.clear();
    ++m_generation;
    m_cut.ReleaseImage();
    m_image = nullptr;
    m_seed.Empty();
    m_addStrokes.clear();
    m_subtractStrokes.clear();
    m_addRects.clear();
    m_subtractRects.clear();
    m_selected.clear();
    m_unselected.clear();
    m_selectedCount = m_unselectedCount = 0;
}

// Counts the pixels of one label by colour bin, run by run, within the rectangle if one is given.
// A run from 10 to 50 in a rectangle from 20 to 40 adds 20.
void PaintSelectionSession::Histogram(const Trimap& t, int label, const CRect* within, std::vector<int>& bins,
                                      int& count) const
{
    bins.assign(GraphCut::kBins, 0);
    count = 0;
    const Kernel::PixelLayout layout = m_image->GetLayout();
    int y = within ? int(within->top) : 0, x = 0, end = 0, l = 0;
    while (t.NextRun(&y, &x, &end, &l)) {
        if (within && y >= within->bottom) break;
        const int s = within ? std::max<int>(x, within->left) : x;
        const int e = within ? std::min<int>(end, within->right) : end;
        if (l == label)
            for (int px = s; px < e; ++px) ++bins[std::size_t(GraphCut::ColourBin(m_image->GetBits(CPoint(px, y)), layout))];
        // A run wholly outside the rectangle has e below s and would otherwise lower the count: a
        // run from 0 to 5 against a left edge of 20 would take off 15.
        if (l == label && e > s) count += e - s;
        x = end;
    }
}

void PaintSelectionSession::RebuildHistograms()
{
    if (!m_image) return;
    Histogram(m_seed, TrimapForeground, nullptr, m_selected, m_selectedCount);
    Histogram(m_seed, TrimapBackground, nullptr, m_unselected, m_unselectedCount);
}

// A stroke still under way is cancelled. Changes not yet taken are dropped too, so
// TakeStrokeChanges has to come before the next stroke begins.
void PaintSelectionSession::BeginStroke(bool subtract)
{
    CancelStroke();
    m_strokeLabel = subtract ? TrimapBackground : TrimapForeground;
}

void PaintSelectionSession::AddDab(const Trimap& dab, CPoint topLeft)
{
    if (!IsStroking() || !m_image) return;
    const CSize size = GetSize();
    const CRect placed(topLeft, CSize(dab.GetWidth(), dab.GetHeight()));
    const CRect clipped = Clipped(placed, size);
    if (clipped.IsRectEmpty()) return;
    CRect influence = placed;
    // Half the width is used in both directions: a dab from 100 to 140 across influences 80 to
    // 160.
    influence.InflateRect(placed.Width() / 2, placed.Width() / 2);
    influence = Clipped(influence, size);
    if (!m_stroke) {
        m_stroke = std::make_unique<Trimap>(size.cx, size.cy);
        m_strokeRect = clipped;
    } else {
        m_strokeRect |= clipped;
    }
    // m_stroke gathers the whole stroke, while m_pending below holds just the dabs no normal pass
    // has taken yet.
    m_stroke->CopyLabels(dab, kMark, m_strokeLabel, nullptr, topLeft);
    if (!m_pending) {
        m_pending = std::make_unique<Trimap>(size.cx, size.cy);
        m_pendingRect = influence;
    } else {
        m_pendingRect |= influence;
    }
    m_pending->CopyLabels(dab, kMark, m_strokeLabel, nullptr, topLeft);
}

CRect PaintSelectionSession::RunPasses(const CRect& visible)
{
    CRect changed;
    // An editing pass leaves the dabs pending, so they come round again until no opposite stroke
    // matches; the normal pass then takes them and the loop can end.
    while (std::unique_ptr<PaintSelectionPass> pass = NextPass(visible)) {
        Trimap result(pass->work.GetWidth(), pass->work.GetHeight());
        Segment(*pass, result);
        changed |= FinishPass(*pass, result);
    }
    return changed;
}

std::unique_ptr<PaintSelectionPass> PaintSelectionSession::NextPass(const CRect& visible)
{
    if (!m_pending || !IsStroking()) return nullptr;
    const int b = m_strokeLabel, c = Opposite();
    const CSize size = GetSize();
    auto pass = std::make_unique<PaintSelectionPass>();
    pass->label = b;
    pass->opposite = c;
    pass->smoothness = m_smoothness;
    pass->tolerance = m_tolerance;
    if (!m_pending->FindLabelPair(m_seed, b, c, &pass->overlap.x, &pass->overlap.y)) {
        // Every pending dab lies on its own side already.
        m_pending->Clear();
        m_pendingRect.SetRectEmpty();
        return nullptr;
    }
    StrokeList& others = OppositeList();
    for (std::size_t i = 0; i < others.size(); ++i) {
        const Trimap* old = others[i].get();
        const CRect oldRect = OppositeRects()[i];
        int ox = 0, oy = 0;
        // An entry can be null after an undo, yet keeps its place so that the indices of the
        // others hold.
        if (!old || (oldRect & m_strokeRect).IsRectEmpty() || !m_pending->FindLabelPair(*old, b, c, &ox, &oy)) continue;
        // Editing pass: only the old stroke's pixels are open; the pending dabs are the
        // stroke's side, the old stroke's colours the other. The dabs stay pending.
        pass->work.Resize(size.cx, size.cy);
        pass->work.CopyFrom(*old);
        // The order matters: the empty cells are shut out before the old stroke's pixels become
        // the open ones. The other way round, the stroke would be excluded as well.
        pass->work.ReplaceLabel(TrimapUnknown, TrimapExcluded);
        pass->work.ReplaceLabel(c, TrimapUnknown);
        // Counted before the dabs are laid on top, so the other side's model has all pixels of the
        // old stroke.
        Histogram(pass->work, TrimapUnknown, nullptr, pass->oppositeModel, pass->oppositeCount);
        Histogram(*m_pending, b, &m_pendingRect, pass->strokeModel, pass->strokeCount);
        pass->work.CopyLabels(*m_pending, b, b, &m_pendingRect, CPoint(0, 0));
        pass->workingRect = oldRect;
        pass->editing = true;
        pass->edited = i;
        return pass;
    }

    // Normal pass.
    m_pending->CopyLabels(m_seed, b, b, &m_pendingRect, CPoint(0, 0));
    // The pending trimap now also holds the seed's pixels of this side within the influence, so
    // the model mixes the dabs with selected or unselected colours close by.
    Histogram(*m_pending, b, &m_pendingRect, pass->strokeModel, pass->strokeCount);
    pass->oppositeModel = b == TrimapForeground ? m_unselected : m_selected;
    pass->oppositeCount = b == TrimapForeground ? m_unselectedCount : m_selectedCount;
    Trimap& work = pass->work;
    work.Resize(size.cx, size.cy);
    // Pixels already on the stroke's side need no decision; those near the dabs are put back below
    // as its labelled pixels.
    work.CopyLabels(m_seed, b, TrimapExcluded, nullptr, CPoint(0, 0));
    CRect around = m_pendingRect;
    // A view of 800 by 600 widens the dabs' rectangle by 400 on the left and right and by 300
    // above and below.
    around.InflateRect(visible.Width() / 2, visible.Height() / 2);
    pass->workingRect = Clipped(visible | around, size);
    work.CopyLabels(*m_pending, b, b, &m_pendingRect, CPoint(0, 0));
    // Emptied now, so that dabs added while this pass is being cut wait for the next one.
    m_pending->Clear();
    m_pendingRect.SetRectEmpty();
    work.SetOutside(pass->workingRect, c);
    // Laid on last, so the earlier opposite strokes override what the steps above put there.
    for (std::size_t i = 0; i < others.size(); ++i)
        if (others[i]) work.CopyLabels(*others[i], c, c, &OppositeRects()[i], CPoint(0, 0));
    return pass;
}

void PaintSelectionSession::Segment(const PaintSelectionPass& pass, Trimap& result)
{
    // Without growth, without colour samples of both sides, or on a picture too small for a
    // graph, the pass keeps exactly what it was given.
    if (std::abs(double(pass.tolerance)) <= kNoGrowth || pass.strokeCount < 1 || pass.oppositeCount < 1 ||
        pass.work.GetWidth() < GraphCut::kMinLevelSide || pass.work.GetHeight() < GraphCut::kMinLevelSide) {
        result.CopyFrom(pass.work);
        return;
    }
    // Tolerance and smoothness come from the pass, so changing the session's settings meanwhile
    // does not affect this cut.
    m_cut.Segment(pass.work, pass.label, pass.strokeModel.data(), pass.strokeCount, pass.opposite,
                  pass.oppositeModel.data(), pass.oppositeCount, pass.workingRect, pass.smoothness, pass.tolerance,
                  &result);
}

CRect PaintSelectionSession::FinishPass(const PaintSelectionPass& pass, Trimap& result)
{
    // The stroke may have ended or been cancelled while the pass was being cut; its result is then
    // dropped.
    if (!IsStroking()) return {};
    if (!pass.editing) return Merge(pass.overlap, result);
    StrokeList& others = OppositeList();
    Trimap* old = pass.edited < others.size() ? others[pass.edited].get() : nullptr;
    if (!old) return {};
    // The pixels the stroke won leave the earlier stroke.
    StrokeListChange change{Opposite() == TrimapForeground, pass.edited, std::make_unique<Trimap>(*old), nullptr};
    // Copies are taken before and after this edit, so that it can be undone and redone.
    old->CopyLabels(result, m_strokeLabel, TrimapUnknown, &pass.workingRect, CPoint(0, 0));
    change.after = std::make_unique<Trimap>(*old);
    m_changes.push_back(std::move(change));
    return {};
}

// Joins to the seed only the part of the result connected to the overlap pixel, then updates both
// histograms.
CRect PaintSelectionSession::Merge(CPoint overlap, Trimap& result)
{
    const int b = m_strokeLabel;
    // Pixels already on the stroke's side stay out of the result; the whole stroke is in it.
    Trimap onSide(result.GetWidth(), result.GetHeight());
    onSide.CopyLabels(m_seed, b, TrimapExcluded, nullptr, CPoint(0, 0));
    result.CopyLabel(onSide, TrimapExcluded, nullptr);
    // Put back after the exclusion, so stroke pixels already on this side still link the separate
    // parts of the result.
    if (m_stroke) result.CopyLabel(*m_stroke, b, &m_strokeRect);
    CRect changed;
    // The absorb limit is a fifth of the tip but at least 1: a tip of 40 gives 8, a tip of 3 gives
    // 1.
    result.FillAndAbsorb(overlap.x, overlap.y, kMark, std::max(1, m_tipDiameter / 5), &changed);
    m_seed.CopyLabels(result, kMark, b, &changed, CPoint(0, 0));
    std::vector<int> won;
    int count = 0;
    Histogram(result, kMark, &changed, won, count);
    std::vector<int>& gains = b == TrimapForeground ? m_selected : m_unselected;
    std::vector<int>& losses = b == TrimapForeground ? m_unselected : m_selected;
    for (std::size_t i = 0; i < won.size(); ++i) {
        gains[i] += won[i];
        losses[i] -= won[i];
    }
    // Both totals are summed afresh, so each equals the sum of its bins.
    m_selectedCount = m_unselectedCount = 0;
    for (int n : m_selected) m_selectedCount += n;
    for (int n : m_unselected) m_unselectedCount += n;
    return changed;
}

void PaintSelectionSession::EndStroke()
{
    if (m_stroke) {
        const bool add = m_strokeLabel == TrimapForeground;
        StrokeList& list = add ? m_addStrokes : m_subtractStrokes;
        // The size before the push is the index the stroke is about to get. The copy must be made
        // before the stroke is moved away.
        m_changes.push_back({add, list.size(), nullptr, std::make_unique<Trimap>(*m_stroke)});
        list.push_back(std::move(m_stroke));
        (add ? m_addRects : m_subtractRects).push_back(m_strokeRect);
    }
    ClearStroke();
}

void PaintSelectionSession::CancelStroke()
{
    // Undone from last to first, since several passes may have edited one stroke: the state before
    // the first edit is put back last and stays.
    if (IsStroking())
        for (auto change = m_changes.rbegin(); change != m_changes.rend(); ++change)
            SetStroke(change->addList, change->index, change->before.get());
    m_changes.clear();
    ClearStroke();
}

// Replaces an entry without removing its slot or touching its rectangle, so recorded indices stay
// valid.
bool PaintSelectionSession::SetStroke(bool addList, std::size_t index, const Trimap* state)
{
    StrokeList& list = addList ? m_addStrokes : m_subtractStrokes;
    if (index >= list.size()) return false;
    list[index] = state ? std::make_unique<Trimap>(*state) : nullptr;
    return true;
}

// Leaves m_changes alone, so the changes can still be taken after EndStroke.
void PaintSelectionSession::ClearStroke()
{
    m_stroke.reset();
    m_pending.reset();
    m_strokeRect.SetRectEmpty();
    m_pendingRect.SetRectEmpty();
    m_strokeLabel = 0;
}
