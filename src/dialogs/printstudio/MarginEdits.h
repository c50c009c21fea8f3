#pragma once
// The four margin boxes of the studio's margin pages with "Balanced margins" and "From
// Printer", laid out as a group; the page decides what an edit means.
#include "src/dialogs/printstudio/PageGeometryRules.h"

#include <QGroupBox>

#include <optional>

#include <array>
#include <functional>

class CStudioLengthEdit;
class QCheckBox;
class QPushButton;

class CMarginEdits : public QGroupBox {
public:
    explicit CMarginEdits(const QString& title, QWidget* parent = nullptr);

    CStudioLengthEdit& Get(MarginSide side) const { return *m_edits[size_t(side)]; }
    QCheckBox& GetBalanced() const { return *m_balanced; }
    QPushButton& GetFromPrinter() const { return *m_fromPrinter; }
    bool IsBalanced() const;
    MarginValues Values() const;
    // Shows the margins without reporting them.
    void Show(const MarginValues& margins);

    // A margin committed; balanced margins ticked (not cleared); "From Printer".
    std::function<void(MarginSide)> onEdited;
    std::function<void()> onBalanced;
    std::function<void()> onFromPrinter;

private:
    std::array<CStudioLengthEdit*, 4> m_edits;
    QCheckBox* m_balanced;
    QPushButton* m_fromPrinter;
};

// The current printer's unprintable margins as the layout holds them; none without a printer.
std::optional<MarginValues> PrinterMargins(const CPrintLayoutDoc& layout);
