/*
 * Writes a gallery's names to a text file for translation and applies such a file back to the
 * groups and items. Both directions walk the gallery through ForEachGroup, which takes each group
 * into use so that its items are there and then releases it. The map changes its role: for the
 * export it is the set of names already written, for the import the dictionary.
 */
#include "src/galleries/core/GalleryNameFiles.h"

#include "platform/common/OCReplacementFile.h"
#include "src/galleries/core/GalleryManager.h"

#include <fstream>
#include <sstream>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kCaret = '^';

// Calls visit with each group, in use, and releases it afterwards.
template <class Visit>
void ForEachGroup(CGalleryManager& manager, Visit visit)
{
    // Counts as a user without being told of changes, so the gallery is loaded even if no window
    // shows it.
    manager.AddObserver(nullptr);
    for (int g = 0; g < manager.GetGroupCount(); ++g) {
        manager.BeginUseGroup(g);
        visit(*manager.GetGroup(g));
        manager.EndUseGroup(g);
    }
    manager.RemoveObserver(nullptr);
}

} // namespace

void ReadTranslationText(std::string_view text, GalleryNameMap& map)
{
    map.clear();
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line break takes all the remaining text, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        const size_t caret = line.find(kCaret);
        if (caret == std::string_view::npos || caret == 0) continue;
        const std::string key(line.substr(0, caret));
        // Only the first caret divides the line: "A^B^C" maps A to "B^C", and "Blue^" maps Blue to
        // itself.
        const std::string_view translation = line.substr(caret + 1);
        map[key] = translation.empty() ? key : std::string(translation);
    }
}

bool LoadTranslationFile(GalleryNameMap& map, const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file puts the string stream, not in, into the failed state, so it counts as read
    // and leaves an empty map.
    if (in.bad()) return false;
    ReadTranslationText(text.str(), map);
    return true;
}

bool WriteTranslationFile(const std::filesystem::path& file, std::string_view lines)
{
    return OCReplaceFileAtomically(file, std::string(kByteOrderMark).append(lines));
}

void WriteNameOnce(GalleryNameMap& map, std::string& out, const std::string& name)
{
    // The map acts as a set here. Its empty values are no translations, and TranslateName would
    // return them as they are.
    if (!map.emplace(name, std::string()).second) return;
    out += name;
    out += kCaret;
    out += '\n';
}

std::string TranslateName(const GalleryNameMap& map, const std::string& name)
{
    const auto found = map.find(name);
    return found == map.end() ? name : found->second;
}

bool ExportManagerNames(GalleryNameMap& map, const std::filesystem::path& file, CGalleryManager& manager,
                        bool withItems, const GalleryItemTexts& itemTexts)
{
    map.clear();
    std::string out;
    const auto write = [&](std::string& name) { WriteNameOnce(map, out, name); };
    ForEachGroup(manager, [&](CGalleryGroup& group) {
        WriteNameOnce(map, out, group.GetName());
        if (withItems)
            for (int i = 0; i < group.GetItemCount(); ++i) {
                CGalleryItem* item = group.GetItem(i);
                WriteNameOnce(map, out, item->GetName());
                if (itemTexts) itemTexts(*item, write);
            }
    });
    return WriteTranslationFile(file, out);
}

bool ImportManagerNames(GalleryNameMap& map, const std::filesystem::path& file, CGalleryManager& manager,
                        bool withItems, const GalleryItemTexts& itemTexts)
{
    if (!LoadTranslationFile(map, file)) return false;
    const auto translate = [&](std::string& text) { text = TranslateName(map, text); };
    ForEachGroup(manager, [&](CGalleryGroup& group) {
        // Sets the name directly instead of through RenameGroup: no prompt appears, and no
        // re-sorting disturbs the walk by index.
        group.SetName(TranslateName(map, group.GetName()));
        if (withItems)
            for (int i = 0; i < group.GetItemCount(); ++i) {
                CGalleryItem* item = group.GetItem(i);
                item->SetName(TranslateName(map, item->GetName()));
                if (itemTexts) itemTexts(*item, translate);
            }
        // Marked before ForEachGroup releases the group, because the release is what saves it.
        group.SetModified();
    });
    return true;
}
