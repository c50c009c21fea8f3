#pragma once
// Keys of the native format's "document" and "Layer" forks, shared by its writer and reader.
namespace NativeDocumentKeys {
constexpr const char* kNumLayers = "NumLayers";
constexpr const char* kDocSize = "DocSize";
constexpr const char* kAnimation = "Animation";
constexpr const char* kLoopCount = "LoopCount";
constexpr const char* kLoopForever = "LoopForever";
constexpr const char* kResolution = "Resolution";
constexpr const char* kColourMode = "ColourMode";
constexpr const char* kBitsPerChannel = "BitsPerChannel";
constexpr const char* kLayerSelection = "LayerSelection";
constexpr const char* kBackground = "Background";
constexpr const char* kPaths = "Paths";
constexpr const char* kSelectionChannels = "SelectionChannels";
constexpr const char* kFrames = "Frames";
constexpr const char* kHGuides = "HGuides";
constexpr const char* kVGuides = "VGuides";
// The list of top-level layers inside the "Layer" fork.
constexpr const char* kLayers = "Layer";
} // namespace NativeDocumentKeys
