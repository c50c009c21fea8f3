/*
 * Turns kernels into single lines of text and back, and keeps a list of them in the registry. Save
 * writes each kernel through Format, which first brings it to 7 by 7 with Grid; Load reads them in
 * index order through Parse, which splits the text with UkFields.
 */
#include "src/filterdialogs/custom/UserKernels.h"

#include "platform/common/OCRegistry.h"
#include "src/filterdialogs/panels/PanelFields.h"

#include <algorithm>

namespace {

constexpr char kUkSeparator = '~';
constexpr char kUkEscape = '\\';

// The fields of a stored text, split at each "~" not escaped.
std::vector<std::string> UkFields(std::string_view text)
{
    // There is at least one field, even for an empty text, and a closing "~" leaves an empty field
    // at the end. "a\~b~1~" gives "a~b", "1" and an empty one. An escape as the very last
    // character is kept as it is.
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kUkEscape && i + 1 < text.size()) fields.back() += text[++i];
        else if (text[i] == kUkSeparator) fields.emplace_back();
        else fields.back() += text[i];
    }
    return fields;
}

} // namespace

CSpatialFilterKernel UserKernels::Grid(const CSpatialFilterKernel* from)
{
    CSpatialFilterKernel grid = CSpatialFilterKernel::OfSize(kSize);
    if (!from) {
        grid.weights[size_t(kSize * kSize / 2)] = 1;
        return grid;
    }
    // A 3 by 3 kernel has an inset of (7 - 3) / 2 = 2, so its first weight lands at 2 * 7 + 2 = 16
    // and its centre at 24. The min keeps a larger kernel from writing past the grid.
    const int size = std::min(from->Size(), kSize), inset = (kSize - size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            grid.weights[size_t((y + inset) * kSize + x + inset)] = from->weights[size_t(y * from->Size() + x)];
    grid.divisor = from->divisor;
    grid.offset = from->offset;
    grid.withAlpha = from->withAlpha;
    grid.name = from->name;
    return grid;
}

std::string UserKernels::Format(const CSpatialFilterKernel& kernel)
{
    std::string text;
    for (const char c : kernel.name) {
        // The escape is escaped too: otherwise a name ending in "\" would swallow the separator
        // after it.
        if (c == kUkSeparator || c == kUkEscape) text += kUkEscape;
        text += c;
    }
    text += kUkSeparator + std::to_string(kernel.divisor) + kUkSeparator + std::to_string(kernel.offset) + kUkSeparator;
    for (const int weight : Grid(&kernel).weights) text += std::to_string(weight) + kUkSeparator;
    return text;
}

CSpatialFilterKernel UserKernels::Parse(std::string_view text)
{
    const std::vector<std::string> fields = UkFields(text);
    // A field beyond the end reads as empty, and so as 0: a text cut short still gives a full
    // grid. "Edge~0~5~-1~" has a first weight of -1 and zeros after it.
    const auto field = [&](size_t index) { return index < fields.size() ? fields[index] : std::string(); };
    CSpatialFilterKernel kernel = CSpatialFilterKernel::OfSize(kSize);
    kernel.name = field(0);
    // A divisor of 0 or below would divide by nothing: such a stored value counts as 1.
    kernel.divisor = std::max(1, PanelLeadingInt(field(1)));
    kernel.offset = PanelLeadingInt(field(2));
    for (size_t i = 0; i < kernel.weights.size(); ++i) kernel.weights[i] = PanelLeadingInt(field(3 + i));
    return kernel;
}

std::vector<CSpatialFilterKernel> UserKernels::Load(const OCRegistry& registry)
{
    std::vector<CSpatialFilterKernel> kernels;
    DWORD count = 0;
    registry.Get(kSection, kCount, count);
    // The count comes from a file: reading stops at the first kernel that is not there.
    for (DWORD index = 0; index < count; ++index) {
        std::string text;
        if (!registry.Get(kSection, std::to_string(index), text)) break;
        kernels.push_back(Parse(text));
    }
    return kernels;
}

void UserKernels::Save(OCRegistry& registry, const std::vector<CSpatialFilterKernel>& kernels)
{
    // Entries of an earlier, longer list are not removed. The count written here keeps Load from
    // reaching them.
    registry.Set(kSection, kCount, DWORD(kernels.size()));
    for (size_t index = 0; index < kernels.size(); ++index)
        registry.Set(kSection, std::to_string(index), Format(kernels[index]));
}

std::string UserKernels::UniqueName(const std::vector<CSpatialFilterKernel>& kernels)
{
    // The loop ends by number size + 1 at the latest, since each kernel can take only one number.
    for (int number = 1;; ++number) {
        const std::string name = "Untitled " + std::to_string(number);
        if (std::ranges::none_of(kernels, [&](const CSpatialFilterKernel& k) { return k.name == name; })) return name;
    }
}
