/*
 * Turns a radius into a kernel once, then runs it in place over a whole bitmap or over one tile's
 * rectangle. Only the whole-bitmap path changes the member convolver during a run.
 */
#include "platform/raster/filters/GaussianBlurEffect.h"

void CGaussianBlurEffect::SetRadius(double radius)
{
    // A negative or NaN radius fails the comparison and becomes 0.
    m_radius = radius > 0 ? radius : 0;
    m_convolver.m_mode = CConvolver::EdgeExtend;
    m_convolver.SetGaussian(3 * m_radius, 3.0);
}

bool CGaussianBlurEffect::Do(Kernel::CBaseBitmap* bitmap)
{
    m_convolver.SetProgress(GetProgress());
    const bool done = m_convolver.Convolve(bitmap, bitmap, CRect(), CPoint(-1, -1));
    // Cleared so the member holds no progress pointer after the run.
    m_convolver.SetProgress(nullptr);
    return done;
}

bool CGaussianBlurEffect::Do(const FilterParamBlock& block, const O2DLtGeneral&)
{
    if (!block.output || IsAborting()) return false;
    const Kernel::CBaseBitmap* input = block.input ? block.input : block.output;
    const CRect rect = block.rectNow & block.output->GetBounds();
    if (rect.IsRectEmpty()) return true;
    // The convolver is shared by concurrent tiles: it is only read here.
    CConvolver convolver = m_convolver;
    return convolver.Convolve(input, block.output, rect, rect.TopLeft());
}
