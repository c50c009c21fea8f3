#pragma once
// CropToolDialog: the crop-and-straighten panel (CropDialog) as a tool panel with Accept and
// Cancel; the header's reset gives back the whole image.
#include "src/corvane/workspace/ToolDialog.h"

namespace OndixCorvane {

class CropDialog;

class CropToolDialog : public ToolDialog {
public:
    explicit CropToolDialog(Corvane& session, QWidget* parent = nullptr);
    void Refresh() override;
    void Reset() override;
    CropDialog& GetCropDialog() const { return *m_crop; }

private:
    CropDialog* m_crop; // a child
};

} // namespace OndixCorvane
