#pragma once
// CImageSizeCmd: scales the whole image to a new pixel size (or by percentages), or changes
// only its resolution, as one undo step. With keep aspect ratio the dependent size follows the
// leading one in the document's proportions.
#include "src/commands/image/transform/TransformImageCmd.h"

class CImageSizeCmd : public CTransformImageCmd<CImageSizeCmd> {
    DECLARE_SERIAL(CImageSizeCmd)
public:
    static constexpr int kSchema = 12;
    // The size unit that means percent of the document's size; any other means pixels.
    static constexpr int kPercentUnit = 10;

    CImageSizeCmd() { ResetParams(); }
    CImageSizeCmd(CSize size, double resolution, int unit);
    static const CParamSchema<CImageSizeCmd>& Schema();

    // Schema 12; the unit appears from schema 11, and a resolution stored before schema 12 is a
    // 32-bit whole number.
    void Serialize(CArchive& ar) override;
    std::string GetDescription(int) const override;
    bool HasEditableParams() const override { return true; }
    // The image size dialog; false when it is cancelled or missing.
    bool EditParams() override;
    // NothingDone without a document or when scaling failed (then nothing changes, the
    // resolution neither); Cancelled when the dialog is.
    int Do() override;

    bool m_resample = true;
    bool m_keepAspect = true;
    bool m_widthLeads = true;
    int m_unit = 7;
    int m_width = -1;
    int m_height = -1;
    double m_resolution = -1.0;
    // The resampling method the dialog offers, kept with the command.
    int m_method = 0;
};
