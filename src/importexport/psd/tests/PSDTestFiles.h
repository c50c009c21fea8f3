#pragma once
// Reading the parts of a PSD file the writer made, and making small files by hand, for the
// tests: the header's numbers, the resources by id, each layer record's fields and
// additional blocks by key.
#include "platform/testing/ChildProgram.h"
#include "src/importexport/psd/PSDStream.h"

#include "platform/raster/filters/FilterParams.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace PSDTest {

struct Record {
    int top = 0, left = 0, bottom = 0, right = 0;
    std::vector<std::pair<int, std::uint32_t>> channels; // id, data length
    std::string blendKey;
    int opacity = 0;
    int flags = 0;
    std::uint32_t maskSize = 0;
    std::vector<BYTE> mask;
    std::string name;
    std::map<std::string, std::vector<BYTE>> blocks;
};

struct File {
    int channels = 0, height = 0, width = 0;
    std::map<int, std::vector<BYTE>> resources;
    std::uint32_t layerSectionLength = 0;
    std::vector<Record> records;
    int mergedCompression = -1;
};

// Parses what the writer writes; fails the calling test (ADD_FAILURE) on bytes it cannot.
File Parse(const std::vector<BYTE>& bytes);
std::uint32_t BE(const std::vector<BYTE>& bytes, size_t at, int size);

// How samples are stored: depth 8 or 16, compression 0 raw, 1 PackBits, 2 ZIP, 3 ZIP with
// prediction.
struct Storage {
    int depth = 8;
    int compression = 1;
};
// A file of the size with these resource blocks (id, data) and this layer section content
// (empty: none), in the colour mode (3 RGB, 1 greyscale), merged data of the channels whose
// plane c holds 20c everywhere (at 16 bits, that times 257).
std::vector<BYTE> Make(int width, int height, const std::vector<std::pair<int, std::vector<BYTE>>>& resources,
                       const std::vector<BYTE>& layerSection, int channels = 4, Storage storage = {}, int mode = 3);
// The channel's data, compression word first, of rows rows of width samples all of the value
// (at 16 bits, that times 257).
std::vector<BYTE> ChannelData(int width, int rows, int value, Storage storage);
// One layer record: the rectangle, channels (id, RLE rows all of the value id + 10), blend key,
// opacity, flags, mask data (size 0 when empty), name and additional blocks (key, data).
struct RecordSpec {
    int top = 0, left = 0, bottom = 0, right = 0;
    std::vector<int> channelIds{-1, 0, 1, 2};
    std::string blendKey = "norm";
    int opacity = 255;
    int flags = 0;
    std::vector<BYTE> mask{};
    std::string name = "Layer";
    std::vector<std::pair<std::string, std::vector<BYTE>>> blocks{};
    Storage storage{};
};
// The layer section (records, then every channel's data) for the records.
std::vector<BYTE> LayerSection(const std::vector<RecordSpec>& records);
std::vector<BYTE> Bytes32(std::initializer_list<std::uint32_t> values);

// Parameters of each of the twelve adjustment kinds a PSD holds, none at its defaults, in the
// order the writer tests them.
std::vector<std::unique_ptr<CFilterParams>> EveryAdjustmentKind();

} // namespace PSDTest
