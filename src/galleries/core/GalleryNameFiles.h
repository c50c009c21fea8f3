#pragma once
// Translation files of gallery names: the export writes every distinct group (and item) name
// of a gallery as a line "name^"; a translator writes the translation behind the caret; the
// import renames the groups and items through the file and saves them. Files are UTF-8 with
// a byte-order mark (read with or without one).
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class CGalleryItem;
class CGalleryManager;

using GalleryNameMap = std::map<std::string, std::string>;
// Hands each text of an item that is translated beside its name (the texts of a macro's steps)
// to the visitor, which may replace it.
using GalleryItemTexts = std::function<void(CGalleryItem& item, const std::function<void(std::string& text)>& visit)>;

// Applies the lines of a file's text to the map (cleared first): the key is the text before
// the first caret, the translation what follows it; an empty translation keeps the name;
// lines beginning with a caret and lines without one are skipped; a later line replaces an
// earlier one of the same key.
void ReadTranslationText(std::string_view text, GalleryNameMap& map);
// Reads a file into the map; false (map unchanged) when it cannot be read.
bool LoadTranslationFile(GalleryNameMap& map, const std::filesystem::path& file);
// Writes the byte-order mark and the lines, replacing the file; false when it cannot be written.
bool WriteTranslationFile(const std::filesystem::path& file, std::string_view lines);
// Appends "name^" and a line break to out unless the map holds the name already.
void WriteNameOnce(GalleryNameMap& map, std::string& out, const std::string& name);
// The translation of a name, or the name itself when the map has none.
std::string TranslateName(const GalleryNameMap& map, const std::string& name);

// Writes the names of a gallery's groups (and, with items, their items, each followed by its
// texts) to the file, which is replaced; false when it cannot be written.
bool ExportManagerNames(GalleryNameMap& map, const std::filesystem::path& file, CGalleryManager& manager,
                        bool withItems, const GalleryItemTexts& itemTexts = {});
// Renames the gallery's groups (and items and their texts) through the file and saves the
// writable ones; false, changing nothing, when the file cannot be read.
bool ImportManagerNames(GalleryNameMap& map, const std::filesystem::path& file, CGalleryManager& manager,
                        bool withItems, const GalleryItemTexts& itemTexts = {});
