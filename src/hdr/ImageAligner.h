#pragma once
// CImageAligner: the worker that brings bracketed exposures into the pixel frame of the
// median-brightness one. Align mode finds corners in every other source, locates them in the
// reference by coarse-to-fine patch matching, fits a projective transform robustly and
// resamples the source through it; copy mode copies every source into the first one's size.
#include "src/hdr/HdrThread.h"
#include "src/hdr/Homography.h"

#include "platform/geom2d/O2DOutline.h"
#include "platform/kernel/BaseBitmap.h"

#include <cstdint>
#include <string>
#include <vector>

class CImageAligner : public CHdrThread {
public:
    using BitmapPtr = Kernel::CPtr<Kernel::CBaseBitmap>;
    using BitmapList = std::vector<BitmapPtr>;
    using Points = std::vector<O2DDblPoint>;

    static constexpr int kMinimumCorners = 20;
    static constexpr int kMostCorners = 500;
    static constexpr int kTrials = 1000;

    struct FeatureDetect {
        BitmapPtr grey;
        Points corners; // strongest first; empty for the reference
    };
    struct ImageAlign {
        bool aligned = false;
        HdrHomography transform; // reference pixel coordinates to source pixel coordinates
        BitmapPtr alignedBitmap;
        BitmapPtr secondBitmap; // never set: the caller's second list stays empty
        Points matches;          // where each corner of the source lies in the reference
    };

    CImageAligner(const BitmapList& sources, bool align);
    ~CImageAligner() override;

    // After the run: compacts names and exposures to the kept sources, hands back one bitmap
    // per kept source, the reference's place among them, the region every source covers and
    // the names of the sources that could not be aligned.
    void GetResults(std::vector<std::string>& names, std::vector<double>& exposures, BitmapList& bitmapsOut,
                    BitmapList& secondOut, int& referenceIndexOut, O2DPolyPolygon& regionOut,
                    std::vector<std::string>& excludedNames) const;

    // The model trials' generator starts here instead of at the clock (reproducible runs).
    void SetSeed(std::uint32_t seed) { m_seed = seed; m_seeded = true; }
    const std::vector<ImageAlign>& GetAlignments() const { return m_results; }
    int GetReferenceIndex() const { return int(m_referenceIndex); }

    // The steps, open to the tests.
    static int LevelCount(int width, int height);
    static double FitThreshold(int width, int height);
    // The first index whose brightness sum is the median (the upper middle one for an even count).
    static int ChooseReference(const std::vector<double>& sums);
    static void MakeGreyImage(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap& grey);
    bool DetectFeatures(const Kernel::CBaseBitmap& grey, Points& corners);
    bool BuildImageHierachy(const BitmapPtr& grey, BitmapList& pyramid);
    // Fits T with T(matches[k]) ≈ corners[indices[k]] for the entries whose index is not
    // negative; false when no transform was accepted.
    bool FitModel(const Points& matches, const Points& corners, const std::vector<int>& indices,
                  HdrHomography& transform);

protected:
    void Go() override;

private:
    void Prepare();
    void MatchSources();
    bool AlignImages(const BitmapPtr& source, const FeatureDetect& features, ImageAlign& record);
    void TransformImage(const BitmapPtr& source, CSize size, ImageAlign& record);
    void IntersectRegion(const std::vector<O2DDblPoint>& polygon);

    BitmapList m_sources;
    std::vector<FeatureDetect> m_sourceRecords;
    std::vector<ImageAlign> m_results;
    std::vector<O2DDblPoint> m_commonRegion; // convex, in reference pixel coordinates
    BitmapList m_referencePyramid;
    int m_levelCount = 1;
    bool m_align;
    std::int64_t m_referenceIndex = 0;
    std::uint32_t m_seed = 0;
    bool m_seeded = false;
};

// Patch statistics and matching of the aligner's grey images.
struct PatchStats {
    float mean = 0;
    float deviation = 0;
};
PatchStats PatchStatistics(const Kernel::CBaseBitmap& image, const CRect& rect);
// The normalised correlation of the 17 × 17 patches around a and b over the pixels both
// clipped patches share; flat patches score lowest.
float PatchCorrelation(const Kernel::CBaseBitmap& a, CPoint pa, PatchStats sa, const Kernel::CBaseBitmap& b, CPoint pb,
                       PatchStats sb);
// Where a corner of the source lies in the reference, at sub-pixel precision.
O2DDblPoint MatchCorner(const CImageAligner::BitmapList& reference, const CImageAligner::BitmapList& source,
                        O2DDblPoint corner);
// Gauss-Newton refinement of the parameters of T so that T(reference[i]) ≈ source[i].
bool RefineTransform(const std::vector<O2DDblPoint>& reference, const std::vector<O2DDblPoint>& source,
                     std::array<double, 8>& p);
