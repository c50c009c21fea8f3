#pragma once
// CExportOptimizer: the export optimiser over a document. It flattens the document once,
// encodes each pane's settings through the program's export filters on the optimiser's worker
// (a frame of an animation when the pane shows one, drawn beforehand, resized to the pane's
// export size; a PSD, which holds the document itself, is written beforehand), lists the export formats with
// their remembered settings, answers the animation's frames and delays, and keeps the panes
// of the last run in the registry ("Misc", "Export Optimizer Previews"; "Export Preview N").
#include "platform/gdi/Bitmap.h"
#include "platform/ui/export/ExportOptimizer.h"
#include "src/importexport/filters/ExportOptions.h"

class CTavrinDoc;

class CExportOptimizer : public OndixUiGdi::ExportOptimizer, public OndixUiGdi::AnimationInfo {
public:
    // A size of 0 by 0 exports at the document's size, a resolution of 0 at the document's.
    CExportOptimizer(const ExportOptions& info, CTavrinDoc& document, CSize exportSize = {}, double resolution = 0.0);

    // False when the document could not be flattened (no memory): nothing can be encoded.
    bool HasPicture() const { return m_flattened != nullptr; }
    CSize GetExportSize() const { return m_size; }
    // The export's size in the application's length units.
    CRect GetPhysicalSize() const;
    std::string GetFormatName(const GUID& guid) const override;

    AnimationInfo* GetAnimationInfo() override;
    int GetFrameCount() const override;
    double GetFrameDelay(int frame) const override;
    std::string GetFrameName(int frame) const override;
    int GetLoopCount() const override;
    // Loop count and delays change in the document itself, without an undo step; the document
    // is marked modified so that closing it asks before they are lost.
    void SetLoopCount(int count) override;
    void SetFrameDelay(int frame, double seconds) override;

protected:
    int CreateFormatOptions() override;
    void OnInitDialog() override;
    void StoreSettings() override;
    Encoding PrepareEncoding(const Info& info) override;
    std::unique_ptr<Info> CloneOptions(const Info& info) const override;

private:
    // The settings for a format at the optimiser's size and resolution.
    void FitToExport(ExportOptions& options) const;
    // The flattened picture, or the pane's frame of an animation drawn over white.
    Kernel::CPtr<OndixGDI::CLtBitmap> PictureFor(const Info& info) const;

    CTavrinDoc& m_document;
    CSize m_size;
    double m_resolution;
    Kernel::CPtr<OndixGDI::CLtBitmap> m_flattened;
};
