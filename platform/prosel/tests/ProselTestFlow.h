/*
 * Builds a small document ready for typing; text goes in through commands on the layout's
 * selection, and lines and widths are read only after the column is composed.
 */
#pragma once
// A flow with one artistic layout and one column, for engine tests.
#include "platform/prosel/Commands.h"

namespace ProselTest {

struct Flow {
    // Must stay ahead of prosel and column, whose initializers call it in declaration order.
    Prosel::CRoot root;
    Kernel::CPtr<Prosel::CProsel> prosel = root.NewProsel();
    Kernel::CPtr<Prosel::CLayout> layout{new Prosel::CLayout};
    Kernel::CPtr<Prosel::CColumn> column = root.NewColumn();

    explicit Flow(int size = 3200)
    {
        root.Append(prosel.get());
        layout->SetIsArtistic(true);
        prosel->AddLayout(layout.get());
        layout->Insert(layout->begin(), column.get());
        Prosel::CCmdApplyGlyphDelta(layout->GetSelection(), Prosel::Delta(Prosel::GlyphIntSize, size)).Do();
    }
    void Type(std::u32string text) { Prosel::CCmdInsertText(layout->GetSelection(), std::move(text)).Do(); }
    const Prosel::CLinePart& Line(size_t i = 0)
    {
        column->Compose(true);
        return column->GetLines().at(i);
    }
    // Measures in a fresh Flow at the default size of 3200, so this flow's own text and size play
    // no part.
    int Width(std::u32string text)
    {
        Flow other;
        other.Type(std::move(text));
        other.column->Compose(true);
        return other.column->GetBBox().Width();
    }
};

} // namespace ProselTest
