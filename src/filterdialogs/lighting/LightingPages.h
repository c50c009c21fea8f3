#pragma once
// The two pages of the Lighting panel: the light page edits the light the lighting tool holds
// as selected, the shader page the lit surface. Each change goes into the panel's parameters
// at once and asks for a preview; Enter and Escape in a page do nothing.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/controls/SliderEdit.h"

#include <array>
#include <memory>
#include <string>

class CCirclePosCtrl;
class CColourRect;
class CLightingDialog;
struct CPointLight;

class CLightingSubDlg : public CLXBaseDialog {
public:
    CLightingSubDlg(CLightingDialog& owner, UINT templateId);
    UINT GetTemplateId() const { return m_templateId; }
    bool IsCreated() const { return m_created; }
    // Loads the page from the parameters.
    virtual void Refresh() = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void ShowValues();

    CLightingDialog& m_owner;
    bool m_loading = false;

private:
    UINT m_templateId;
    bool m_created = false;
};

class CLightPropsDlg : public CLightingSubDlg {
public:
    static constexpr UINT IDD = 718;
    static constexpr UINT IDC_DIRECTIONAL = 1177;
    static constexpr UINT IDC_X = 1703, IDC_Y = 1704, IDC_Z = 1706;
    static constexpr UINT IDC_CIRCLE = 1037;
    static constexpr UINT IDC_SPIN = 1424, IDC_TILT = 1425;
    static constexpr UINT IDC_BRIGHTNESS = 1278, IDC_FOCUS = 1698, IDC_CONE = 1700, IDC_ATTENUATION = 1279;
    static constexpr UINT IDC_COLOUR = 1653;
    enum Pair { Brightness, Focus, Cone, Attenuation, kPairCount };

    explicit CLightPropsDlg(CLightingDialog& owner);
    ~CLightPropsDlg() override;
    static void InstallTemplate();
    void Refresh() override;

    CSliderEdit& GetPair(Pair pair) { return *m_pairs[pair]; }
    CCirclePosCtrl* GetCircle() const { return m_circle; }
    CColourRect* GetColourWell() const { return m_colour; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    void OnAngleTyped(bool spin);
    void OnCircle(WORD code);
    void OnPairEdited(Pair pair);
    void StorePair(Pair pair, double value);
    void ShowAngles(const CPointLight& light);
    void Changed(bool immediate);

    std::array<std::unique_ptr<CSliderEdit>, kPairCount> m_pairs;
    int m_directional = 0;
    std::string m_x, m_y, m_z, m_spin, m_tilt;
    CCirclePosCtrl* m_circle = nullptr;
    CColourRect* m_colour = nullptr;
    DECLARE_MESSAGE_MAP()
};

class CShaderPropsDlg : public CLightingSubDlg {
public:
    static constexpr UINT IDD = 3163;
    static constexpr UINT IDC_TEXTURE = 1706;
    static constexpr UINT IDC_BLUR = 1358, IDC_BLUR_SLIDER = 1705;
    static constexpr UINT IDC_DEPTH = 1030, IDC_DEPTH_SLIDER = 1604;
    static constexpr UINT IDC_LINK = 1354;
    static constexpr UINT IDC_AMBIENT_COLOUR = 1654, IDC_SPECULAR_COLOUR = 1703;
    enum Pair { Ambient, Diffuse, Specular, Shininess, Blur, Depth, kPairCount };

    explicit CShaderPropsDlg(CLightingDialog& owner);
    ~CShaderPropsDlg() override;
    static void InstallTemplate();
    // The page shows what it loaded when it was made.
    void Refresh() override {}

    CSliderEdit& GetPair(Pair pair) { return *m_pairs[pair]; }
    CColourRect* GetColourWell(bool specular) const { return specular ? m_specularColour : m_ambientColour; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    void Store(Pair pair, double value);
    // The blur's value for the depth too, while the two are linked.
    void FollowBlur();
    void EnableBump();

    std::array<std::unique_ptr<CSliderEdit>, kPairCount> m_pairs;
    int m_texture = 0;
    int m_linked = 0;
    CColourRect* m_ambientColour = nullptr;
    CColourRect* m_specularColour = nullptr;
    DECLARE_MESSAGE_MAP()
};
