#pragma once
// CMagicEraserMt: the flood eraser. A click makes the area of similar colour around the pixel
// under the release point transparent, as one flood erase command; only on the pixels of a
// visible raster layer of an 8-bit RGB document whose pixels and transparency are not locked.
// Its settings live in "Preferences\Flood Eraser".
#include "platform/common/OCConfigurable.h"
#include "src/view/toolbase/BaseMt.h"

class CTavrinDoc;
template <class Owner>
class CSettingSchema;

class CMagicEraserMt : public CBaseMt, public OCConfigurable {
public:
    // Registers its settings with the preferences unless the id is 0.
    explicit CMagicEraserMt(int commandId);
    ~CMagicEraserMt() override;

    int GetTolerance() const { return m_tolerance; }
    void SetTolerance(int tolerance) { m_tolerance = tolerance; }
    int GetOpacity() const { return m_opacity; }
    void SetOpacity(int percent) { m_opacity = percent; }
    bool GetContiguous() const { return m_contiguous; }
    void SetContiguous(bool on) { m_contiguous = on; }
    bool GetSampleMerged() const { return m_sampleMerged; }
    void SetSampleMerged(bool on);
    bool GetAntialiased() const { return m_antialiased; }
    void SetAntialiased(bool on) { m_antialiased = on; }

    // Whether the document's edit target can be erased by flood.
    static bool CanErase(const CTavrinDoc* document);

    // The registry values: tolerance clamped to 0..255, opacity to 0..100.
    static const CSettingSchema<CMagicEraserMt>& Settings();
    std::string GetDefaultKey() const override;
    void SaveConfiguration(std::string_view section) override;
    void LoadConfiguration(std::string_view section) override;

    void DrawFeedback(CDC*) override {}
    bool GetCursor(Qt::CursorShape& cursor) override;
    std::unique_ptr<CToolPreset> CreatePreset() const override;
    void ApplyPreset(const CToolPreset& preset) override;
    void FillContextToolbar() override;
    void InitContextControl(XTPCreateControlRequest* request) override;

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void EndTrack(UINT flags) override;

private:
    bool m_registered;
    int m_tolerance = 20;
    int m_opacity = 100;
    bool m_sampleMerged = false;
    bool m_antialiased = true;
    bool m_contiguous = false;
};
