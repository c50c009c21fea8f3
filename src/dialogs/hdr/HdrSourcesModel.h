#pragma once
// The rules of the "HDR Source Files" list, without widgets: which exposure value each source
// shows relative to the reference exposure, what Edit Exposure stores, and what OK accepts.
#include "src/dialogs/hdr/ExposureValue.h"

#include <string>
#include <vector>

class CHdrSourcesModel {
public:
    struct Source {
        int id = 0;
        std::string path;
        std::string title;
        double value = HdrExposure::kUnknown; // stops relative to the reference
        int bitsPerChannel = 8;
    };
    // What OK finds: every source ready, or the first one that stops it (its position).
    enum class Check { Ready, Empty, UnknownExposure, OtherPixelFormat };
    struct CheckResult {
        Check check = Check::Ready;
        int index = -1;
    };

    // Before the files of one Add are loaded: when the list is empty, the reference becomes the
    // median of the batch's known values (of the distinct values, the one at count / 2); with
    // none known it stays as it was.
    void StartBatch(const std::vector<double>& values);
    // A loaded file of the batch, with its absolute value; answers its id. Relative to an
    // unknown reference every value is unknown.
    int AddSource(const std::string& path, const std::string& title, double value, int bitsPerChannel);
    void Remove(const std::vector<int>& ids);
    // A value the user entered, relative to the reference like the shown ones.
    void SetExposure(int id, double value);

    const std::vector<Source>& GetSources() const { return m_sources; }
    std::string ShownValue(int index) const { return HdrExposure::FormatExposureValue(m_sources[size_t(index)].value); }
    double GetReference() const { return m_reference; }

    CheckResult CheckForMerge() const;
    // 2^value of every source, in the order they were added.
    std::vector<double> ExposureFactors() const;
    // One source is copied, not aligned.
    bool AlignsWith(bool alignChoice) const { return alignChoice && m_sources.size() > 1; }

private:
    std::vector<Source> m_sources;
    double m_reference = HdrExposure::kUnknown;
    int m_nextId = 0;
};
