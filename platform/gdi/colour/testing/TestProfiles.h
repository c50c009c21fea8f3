#pragma once
// Profiles the colour tests make themselves with Little CMS and save into their scratch
// folder: an AdobeRGB (1998) profile and a small CMYK printer profile whose inks reach only
// 85 % of their colour, so its gamut is smaller than sRGB's (no black generation).
#include <filesystem>

bool SaveAdobeRgbProfile(const std::filesystem::path& file);
bool SaveTestCmykProfile(const std::filesystem::path& file);
