#pragma once
// The option bars' pattern swatch: the pattern swatch seen through the tools' IPatternWell.
// RegisterGalleryWindows installs it as the program's swatch maker.
#include "src/dialogs/galleries/PatternDlg.h"
#include "src/view/toolbase/PatternWellChoice.h"

class CBarPatternSwatch : public CPatternRect, public IPatternWell {
public:
    explicit CBarPatternSwatch(QWidget* parent = nullptr) : CPatternRect(parent) {}

    void ShowPattern(Kernel::CBaseBitmap* pattern) override;
    Kernel::CBaseBitmap* GetShownPattern() const override { return GetBitmap().get(); }
};

void InstallBarPatternSwatch();
