#pragma once
// CToneMapper: the worker that compresses the luminance range of float radiance planes into
// display values. The base splits the picture into luminance and chromaticity when it is made
// and rebuilds display RGB from a mapped luminance; each kind maps the luminance in its Go.
#include "src/hdr/HdrThread.h"

#include "platform/kernel/BaseBitmap.h"

#include <vector>

class CToneMapper : public CHdrThread {
public:
    using PlanePtr = Kernel::CPtr<Kernel::CBaseBitmap>;
    using Planes = std::vector<PlanePtr>;

    // Three float planes of one size: blue, green, red.
    explicit CToneMapper(const Planes& blueGreenRed);
    ~CToneMapper() override;

    // Runs the one-time analysis unless it ran already; true when it ran now.
    bool AnalyseOnce();
    // Red, green and blue display values 0 to 1 after a finished run; empty when the run failed.
    const Planes& GetOutput() const { return m_output; }
    // 0 to 100: value / 1000 is taken off the mapped luminance.
    void SetBlackPoint(int blackPoint) { m_blackPoint = blackPoint; }

protected:
    virtual void Analyse() {}
    // Fills the working luminance with log(Y + 0.0001) in base 10 or e, keeping its range.
    bool MakeLogLuminance(bool base10);
    // The output planes from a mapped luminance and the chromaticity planes of its size; false
    // when a plane cannot be made or the run was stopped.
    bool Recompose(const Kernel::CBaseBitmap& mapped, const Kernel::CBaseBitmap& x, const Kernel::CBaseBitmap& y);

    Planes m_output;
    float m_minLog = 0;
    float m_maxLog = 0;
    PlanePtr m_workLuminance;
    PlanePtr m_x;
    PlanePtr m_y;
    PlanePtr m_luminance;
    bool m_analysed = false;
    int m_blackPoint = 0;
};

// Histogram adjustment of the log luminance, bins capped so no range gains more contrast than
// the scene has.
class CHistogramToneMapper : public CToneMapper {
public:
    using CToneMapper::CToneMapper;
    ~CHistogramToneMapper() override;
    static int GetDefaultCompression() { return 90; }
    void SetCompression(int compression) { m_compression = compression; }
    void SetBrightness(int brightness) { m_brightness = brightness; }

protected:
    void Analyse() override;
    void Go() override;

private:
    int m_compression = 90;
    int m_brightness = 0;
};

// Photographic key scaling; each pixel's surround is the widest Gaussian around it that does
// not yet reach across an edge (dodging and burning).
class CDodgeBurnToneMapper : public CToneMapper {
public:
    using CToneMapper::CToneMapper;
    ~CDodgeBurnToneMapper() override;
    void SetBrightness(int brightness) { m_brightness = brightness; }
    // The key a run scales the log-average luminance to.
    double GetKey() const;

protected:
    void Go() override;

private:
    Planes m_blurred;
    int m_brightness = 0;
};

// Lightness frameworks: clusters of the log-luminance histogram, each pixel belonging to each
// by a membership smoothed without crossing strong edges; a pixel's log luminance drops by the
// membership-weighted anchors of its frameworks. Go builds the frameworks once and the
// memberships of the requested region on every run; Compose turns them into the output, so
// compression, brightness and black point redo only that.
class CFrameworksToneMapper : public CToneMapper {
public:
    using CToneMapper::CToneMapper;
    ~CFrameworksToneMapper() override;
    static int GetDefaultCompression() { return 50; }
    // min(width, height) / 20 of the picture, at most 100.
    int GetDefaultRadius() const;

    void SetCompression(int compression) { m_compression = compression; }
    void SetBrightness(int brightness) { m_brightness = brightness; }
    void SetLocalContrastRadius(int radius) { m_radius = radius; }
    // The region of the next run: `scale` (at most 1) of the picture from origin (in picture
    // pixels) on, width × height output pixels. The whole picture at scale 1 until set.
    void SetRegion(double scale, int width, int height, double originX, double originY);

    // The output planes from the memberships of the last run; `final` releases them after.
    void Compose(bool final);

    // What the decomposition found, for the dialog and the tests.
    const std::vector<float>& GetCentres() const { return m_centres; }
    float GetReferenceLevel() const { return m_reference; }
    const Planes& GetMemberships() const { return m_maps; }

protected:
    void Go() override;

private:
    bool Decompose();
    bool MakeRegion();
    bool MakeMemberships();
    void SmoothMemberships();

    std::vector<float> m_centres;
    float m_spread = 0;
    float m_reference = 0;
    Planes m_maps;
    Planes m_region; // log luminance, x and y of the region
    int m_compression = 50;
    int m_brightness = 0;
    int m_radius = 0;
    double m_scale = 1;
    int m_outWidth = 0;
    int m_outHeight = 0;
    double m_originX = 0;
    double m_originY = 0;
};
