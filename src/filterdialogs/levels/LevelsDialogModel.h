#pragma once
// CLevelsDialogModel: the rules of the Levels dialog over a CLevelsParams object: which
// channels it lists, the levels of the selected channel and how edits, the two sliders'
// handles and the pickers change them, the histogram it shows and the automatic adjustment.
#include "platform/raster/filters/LevelsEffect.h"
#include "platform/win/WinTypes.h"

#include <array>
#include <vector>

class LockedBitmap;
struct AutoColourOptions;

class CLevelsDialogModel {
public:
    using Levels = CLevelsEffect::ChannelLevels;
    using Histogram = std::array<int, 256>;

    static constexpr double kMinGamma = 0.1;
    static constexpr double kMaxGamma = 8.0;

    explicit CLevelsDialogModel(CLevelsParams& params) : m_params(params) { LoadChannel(0); }

    int GetChannel() const { return m_channel; }
    // Selects a channel and takes its levels; changes no parameter.
    void LoadChannel(int channel);
    const Levels& GetLevels() const { return m_levels; }
    // Where the grey handle sits between the black and white input handles.
    int GetGreyHandle() const;

    // Typed values, clamped: input black stays 2 below input white and input white 2 above
    // input black, gamma within kMinGamma..kMaxGamma, the output levels within 0..255.
    void SetInputBlack(int value);
    void SetInputWhite(int value);
    void SetGamma(double value);
    void SetOutputBlack(int value);
    void SetOutputWhite(int value);
    // An input handle (0 black, 1 grey, 2 white) moved; answers where it stays.
    int MoveInputHandle(int handle, int value);
    void MoveOutputHandle(int handle, int value);

    // Pickers: colour is packed RGB (red in the low byte). A mask target (-4..-2) sets the
    // master's level from the red byte, the layer's pixels (-1) the red, green and blue
    // channels' from their bytes.
    void PickBlackPoint(int editTarget, DWORD colour);
    void PickWhitePoint(int editTarget, DWORD colour);
    // Gammas of the colour channels that make the colour grey; a channel whose byte or the
    // colour's luminance is 0 keeps its gamma.
    void PickGreyPoint(DWORD colour);

    // The histogram of the selected channel: of the bitmap's matching channel; for the
    // master of an RGB picture the three colour channels as their current levels map them.
    // A mask target takes channel 0. All zero without a source.
    Histogram ComputeHistogram(const LockedBitmap* source, int editTarget, int colourMode) const;

    // Automatic levels (method 0) or contrast (1) from the source, clipping the options'
    // percentages: channels 0 to 3 take the result, channel 4 stays.
    void AutoAdjust(const LockedBitmap& source, const AutoColourOptions& options);
    // The parameters' defaults, the master selected.
    void Reset();

private:
    void StoreGamma(double gamma);

    CLevelsParams& m_params;
    int m_channel = 0;
    Levels m_levels;
};
