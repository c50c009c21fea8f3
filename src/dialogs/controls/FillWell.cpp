/*
 * Holds a private copy of a fill, edits it in place and renders it to an image. The fill's type
 * steers everything: TakeColour works only on solid fills, TakeGradient and the ramp only on
 * gradients, and these type checks are what make the static casts valid. Picture returns a null
 * image when there is nothing to draw.
 */
#include "src/dialogs/controls/FillWell.h"

#include "platform/ui/dialog/SysColors.h"

#include <QPainter>

#include <array>

namespace {

constexpr int kFillWellChecker = 4;

QRgb FillWellRgb(COLORREF colour) { return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

// Adding 127 rounds the division to the nearest value. Checker 255 under colour 0 at alpha 128
// gives (32385 + 127) / 255 = 127; alpha 0 gives the checker and alpha 255 the colour exactly.
int FillWellBlend(int checker, int colour, int alpha) { return (checker * (255 - alpha) + colour * alpha + 127) / 255; }

} // namespace

void CFillWell::SetFill(const CFill* fill)
{
    // Handing back the pointer from GetFill keeps the present copy.
    if (fill == m_fill.get()) return;
    m_fill.reset(fill ? fill->Clone() : nullptr);
}

bool CFillWell::IsSolid() const { return m_fill && m_fill->GetFillType() == FillType::Solid; }

bool CFillWell::IsGradient() const
{
    // Relies on the gradient types lying together in the enum from Linear to Square; a type
    // inserted between them would be cast to CGradientFill.
    return m_fill && m_fill->GetFillType() >= FillType::Linear && m_fill->GetFillType() <= FillType::Square;
}

bool CFillWell::TakeColour(DWORD colour)
{
    if (!IsSolid()) return false;
    auto& solid = static_cast<CSolidFill&>(*m_fill);
    // Compares all 32 bits, so a difference in the top byte alone counts as a change.
    if (solid.GetColour() == colour) return false;
    solid.SetColour(colour);
    return true;
}

bool CFillWell::TakeGradient(const Kernel::CGradient& gradient)
{
    if (!IsGradient()) return false;
    static_cast<CGradientFill&>(*m_fill).SetGradient(&gradient);
    return true;
}

QImage CFillWell::Picture(QSize client, bool enabled, COLORREF checker1, COLORREF checker2) const
{
    if (client.isEmpty()) return {};
    // Gradients are drawn the same whether enabled or not; only a solid fill turns into a plain
    // face-coloured area when disabled.
    if (IsGradient()) return GradientPicture(static_cast<const CGradientFill&>(*m_fill), client, checker1, checker2);
    if (!IsSolid()) return {};
    QImage picture(client, QImage::Format_RGB32);
    if (!enabled) {
        picture.fill(FillWellRgb(GetSysColor(COLOR_BTNFACE)));
        return picture;
    }
    // The black ground shows through as a one-pixel frame, because the colour is painted inset by
    // one pixel on each side.
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.fillRect(QRect(QPoint(1, 1), client - QSize(2, 2)),
                     QColor(FillWellRgb(COLORREF(static_cast<const CSolidFill&>(*m_fill).GetColour() & 0xFFFFFF))));
    return picture;
}

QImage CFillWell::GradientPicture(const CGradientFill& fill, QSize client, COLORREF checker1, COLORREF checker2) const
{
    const Kernel::CGradient* gradient = fill.GetGradient();
    if (!gradient) return {};
    QImage picture(client, QImage::Format_RGB32);
    const int width = client.width();
    // Two rows, one per checkerboard phase; every other row copies one of them.
    std::array<std::vector<QRgb>, 2> rows{std::vector<QRgb>(size_t(width)), std::vector<QRgb>(size_t(width))};
    for (int x = 0; x < width; ++x) {
        // Samples at pixel centres, so reversing mirrors the ramp exactly: a width of 4 gives
        // 0.125, 0.375, 0.625 and 0.875.
        double position = (x + 0.5) / width;
        if (fill.GetReverse()) position = 1 - position;
        const DWORD colour = gradient->GetQuadValueDword(position);
        const int alpha = fill.GetTransparencyEnabled() ? int(colour >> 24) : 255;
        for (int phase = 0; phase < 2; ++phase) {
            // In phase 0, columns 0 to 3 take checker1 and columns 4 to 7 checker2; phase 1 swaps
            // them.
            const COLORREF checker = ((x / kFillWellChecker + phase) % 2 == 0) ? checker1 : checker2;
            rows[size_t(phase)][size_t(x)] = qRgb(FillWellBlend(GetRValue(checker), int(colour & 0xFF), alpha),
                                                  FillWellBlend(GetGValue(checker), int((colour >> 8) & 0xFF), alpha),
                                                  FillWellBlend(GetBValue(checker), int((colour >> 16) & 0xFF), alpha));
        }
    }
    // Rows 0 to 3 copy phase 0, rows 4 to 7 phase 1, and so on. RGB32 scan lines hold one QRgb per
    // pixel, which the cast depends on.
    for (int y = 0; y < client.height(); ++y)
        std::copy(rows[size_t(y / kFillWellChecker % 2)].begin(), rows[size_t(y / kFillWellChecker % 2)].end(),
                  reinterpret_cast<QRgb*>(picture.scanLine(y)));
    return picture;
}
