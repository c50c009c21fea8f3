#pragma once
// CHdrBuilder: the worker that merges bracketed exposures of one scene into three float
// radiance planes. A run optionally infers the camera's response curves from samples of the
// exposures, then merges; between runs the sources wait in a temporary cache file, which the
// builder deletes when it goes.
#include "src/hdr/HdrThread.h"

#include "platform/geom2d/O2DOutline.h"
#include "platform/geom2d/O2DTransform.h"
#include "platform/kernel/BaseBitmap.h"

#include <string>
#include <vector>

class CArchive;

class CHdrBuilder : public CHdrThread {
public:
    using BitmapPtr = Kernel::CPtr<Kernel::CBaseBitmap>;
    using BitmapList = std::vector<BitmapPtr>;
    using Curve = std::vector<double>;
    // One list of chosen values per included source.
    using Samples = std::vector<std::vector<BYTE>>;

    // Sources of one size, 8 or 16 bits per channel, three colour samples or more per pixel;
    // masks one per source (each may be null); exposures relative, one per source.
    CHdrBuilder(const BitmapList& sources, const BitmapList& masks, const std::vector<double>& exposures,
                int referenceIndex, const O2DPolyPolygon& validRegion, bool infer, bool linear);
    ~CHdrBuilder() override;

    // The size of the sources, also while they wait in the cache.
    CSize GetSourceSize() const { return m_sourceSize; }
    bool IsIncluded(int index) const;
    void SetIncluded(int index, bool included);
    BitmapList GetResults() const;
    const std::vector<Curve>& GetCurves() const { return m_curves; }
    const std::string& GetCachePath() const { return m_cachePath; }
    bool HoldsSources() const { return !m_sources.empty(); }
    // Drops sources, masks and results once the dialog took what it needs.
    void ReleaseImages();

    // The steps of a run, open to the tests.
    bool InferResponseCurves();
    bool ChoosePixels(const BitmapList& included, const Kernel::CBaseBitmap& reference, const CRect& rect,
                      int channel, Samples& samples);
    static bool SolveResponseCurve(const Samples& samples, const std::vector<double>& logExposures, Curve& curve,
                                   std::vector<double>& logIrradiances);
    void BuildRadiance();

    // The source cache: a count, then per bitmap its width, height, bits per pixel, colour
    // order and origin and its rows without padding. Reading throws CArchiveException on a
    // short or damaged file and answers false when a bitmap cannot be created.
    static void WriteSourceCache(CArchive& ar, const BitmapList& sources);
    static bool ReadSourceCache(CArchive& ar, BitmapList& sources);

protected:
    void Go() override;

private:
    struct Included {
        BitmapList sources;
        BitmapList masks;
        std::vector<double> logExposures;
    };
    // The included sources as they stand when a step starts (the dialog may change the bits).
    Included CollectIncluded() const;
    std::vector<bool> IncludedBits() const;
    bool ReloadSources();
    // All sources of the builder's size, of one depth, with three colour samples or more.
    bool SourcesFit() const;
    void WriteCache();
    void BuildHDR();
    void BuildLinearHDR();
    bool CreatePlanes(int width, int height);

    BitmapList m_sources;
    CSize m_sourceSize;
    BitmapList m_masks;
    std::vector<bool> m_included;
    std::vector<Curve> m_curves;
    BitmapList m_results;
    O2DPolyPolygon m_validRegion;
    bool m_infer;
    bool m_linear;
    std::vector<double> m_logExposures;
    std::vector<double> m_exposures;
    int m_referenceIndex;
    std::string m_cachePath;
    mutable std::mutex m_includedLock;
};

// The transform followed by a scale.
O2DLtGeneral ScaleTransform(const O2DLtGeneral& transform, double scale);

// Whether the rectangle lies wholly inside one polygon of the set (polygons convex, as the
// aligner's common region is).
bool RegionContainsRect(const O2DPolyPolygon& region, const CRect& rect);
