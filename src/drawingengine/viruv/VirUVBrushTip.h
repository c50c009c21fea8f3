#pragma once
// VirUVBrushTip: the shape-and-dynamics description of a brush: dab size, hardness, angle,
// roundness, spacing, dab count and scatter, colour variation, texture, and which input
// (stroke direction, pen pressure, chance or fading) drives each. The base carries and
// persists every setting; subclasses draw the dab mask (round tip) or hold a picture.
#include "platform/afx/Object.h"
#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/PropertyList.h"
#include "platform/kernel/RefCount.h"
#include "src/util/Helpers.h"
#include "src/util/bitmap/MemoryBitmap.h"

enum class DynamicsController { None = 0, Direction = 1, Pressure = 2, Random = 3, Fade = 4, Source = 5 };

// The module tag under which the drawing engine reports programming errors.
inline constexpr const char* kVirUVModule = "VirUV";

// The count comes first so that the object and its counted part share an address.
class VirUVBrushTip : public Kernel::CRefCount, public CObject, public IPropHandler {
    DECLARE_SERIAL(VirUVBrushTip)
public:
    static constexpr int kSchema = 15;
    // Limits applied to values read from files: larger ones would allocate or loop without
    // bound, and a scale of 0 would divide by zero.
    static constexpr int kMaxDiameter = 5000;
    static constexpr int kMaxDabCount = 100;
    static constexpr int kMaxScale = 10000;
    // Quantity indices of GetController and SetController.
    enum Quantity { SizeQuantity = 0, AngleQuantity = 1, ScatterQuantity = 2, DabCountQuantity = 3, OpacityQuantity = 4 };

    VirUVBrushTip() = default;
    explicit VirUVBrushTip(int spacing) : m_Spacing(spacing) {}
    ~VirUVBrushTip() override = default;

    virtual int GetDiameter() const { return m_Diameter; }
    virtual int GetMinDiameter() const { return m_MinDiameter; }
    virtual int GetSampleDiameter() const { return m_Diameter; }
    virtual int GetHardness() const { return m_Hardness; }
    virtual int GetAngle() const { return m_Angle; }
    virtual int GetAngleRange() const { return m_AngleRange; }
    virtual int GetRoundness() const { return m_Roundness; }
    // Width and height of a dab; the base has no dab and reports an assertion failure.
    virtual CSize GetSize() const;
    // Dab spacing in pixels: spacing percent of the diameter.
    virtual double GetSpacing() const { return m_Spacing * m_Diameter / 100.0; }
    // The dab mask at 8 or 16 bits per pixel; the base has none.
    virtual Kernel::CPtr<CMemoryBitmap> GetDabBitmap(int bitsPerPixel);
    virtual void SetDiameter(int diameter) { m_Diameter = diameter; }
    // Rounds halves upward (2.5 gives 3, -2.5 gives -2).
    virtual void SetDiameter(double diameter);
    virtual void SetMinDiameter(int value) { m_MinDiameter = value; }
    virtual void SetHardness(int value) { m_Hardness = value; }
    virtual void SetAngle(int value) { m_Angle = value; }
    virtual void SetAngleRange(int value) { m_AngleRange = value; }
    virtual void SetRoundness(int value) { m_Roundness = value; }
    virtual void SetSolidDab(bool solid) { m_SolidDab = solid; }
    // Takes every setting of the other tip (not the solid flag or the pressure).
    virtual void Copy(const VirUVBrushTip& other);

    // A new tip of this tip's class holding a copy of it, without a reference taken.
    VirUVBrushTip* Clone() const;
    DynamicsController GetController(int quantity) const;
    void SetController(int quantity, DynamicsController value);
    // Texture; each of these drops the cached texture mask.
    void SetTexture(Kernel::CBaseBitmap* texture);
    void SetTextureDepth(int depth);
    void SetTextureInvert(bool invert);
    Kernel::CBaseBitmap* GetTexture() const { return m_TextureBitmap.get(); }
    // The texture's lightness mask at the depth and inversion, built on first use; none
    // without a texture.
    CMemoryBitmap* GetTextureMask();

    // Schema 15 with every field; older schemas read the fields they hold.
    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

    // --- Settings ---
    int m_Diameter = 0;
    int m_MinDiameter = 1;
    int m_Hardness = 0;
    int m_Angle = 0;
    int m_AngleRange = 0;
    int m_Roundness = 100;
    bool m_SolidDab = false;
    int m_Spacing = 1;
    int m_Scatter = 0;
    int m_DabCount = 1;
    int m_DabCountJitter = 0;
    int m_HueDeviation = 0;
    int m_SaturationDeviation = 0;
    int m_LightnessDeviation = 0;
    bool m_ColourVariationEnabled = false;
    int m_Scale = 100;
    int m_Depth = 100;
    bool m_Invert = false;
    bool m_TextureEnabled = false;
    bool m_WetEdges = false;
    bool m_Airbrush = false;
    DynamicsController m_SizeController = DynamicsController::None;
    DynamicsController m_OpacityController = DynamicsController::None;
    DynamicsController m_ColourController = DynamicsController::None;
    DynamicsController m_AngleController = DynamicsController::None;
    DynamicsController m_RoundnessController = DynamicsController::None;
    DynamicsController m_ScatterController = DynamicsController::None;
    DynamicsController m_DabCountController = DynamicsController::None;
    int m_OpacityFade = 0;
    int m_SizeFade = 0;
    // Pen pressure of the current input, 0 to 1 (a mouse gives 1).
    double m_CurrentPressure = 1.0;

protected:
    // Clamps the values that a damaged or hostile file could make dangerous.
    virtual void ClampStoredValues();

private:
    Kernel::CPtr<Kernel::CBaseBitmap> m_TextureBitmap;
    Kernel::CPtr<CMemoryBitmap> m_TextureMask;
};
