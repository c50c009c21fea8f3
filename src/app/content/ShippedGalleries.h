#pragma once
// The galleries the program ships with, each category made from its text and written as the
// gallery writes its own group files.
#include "src/galleries/core/GalleryGroup.h"

#include <filesystem>
#include <memory>

// A macro category: "category <name>", then per macro "macro <name>" and its steps in play
// order, "step <command class> [<parameter>=<value> ...]", the class one of those listed in
// MacroGroupText.cpp. A step shows no dialog; a value outside its parameter's range is a
// fault.
std::unique_ptr<CGalleryGroup> MacroGroupFromText(const std::filesystem::path& file);

// A print template category: "category <name>", then per template "template <name>", its page
// "page <width> <height>" and either a free layout's pictures, "picture <left> <top> <right>
// <bottom>" each, or a contact sheet's grid, "contact <rows> <columns>"; lengths in 1440ths
// of an inch.
std::unique_ptr<CGalleryGroup> PrintTemplateGroupFromText(const std::filesystem::path& file);
