#pragma once
// The session's fill library: named categories of fills, each a picture given by a file path
// (loaded when asked for, a 64 x 64 thumbnail kept) or held in memory. The texture and
// displace panels choose their picture from it. Nothing in the program fills it; whoever embeds
// the session does, through Corvane::GetFills.
#include "platform/kernel/RefCount.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>


namespace OndixCorvane {

constexpr int kFillSwatchSize = 64;

// Loads a fill's file; none when it cannot be read. The program installs its loader; without
// one every file fill is empty.
using FillFileLoader = std::function<Kernel::CPtr<LockedBitmap>(const std::string& path)>;
FillFileLoader& FillLoader();

class Fill {
public:
    // An in-memory fill of the bitmap.
    explicit Fill(Kernel::CPtr<LockedBitmap> image) : m_image(std::move(image)) {}
    // A file fill; image, when given, serves as its thumbnail. An empty path makes an
    // in-memory fill of image.
    Fill(std::string path, Kernel::CPtr<LockedBitmap> image) : m_path(std::move(path)), m_image(std::move(image)) {}

    const std::string& GetPath() const { return m_path; }
    bool IsThumbnailLoaded() const { return bool(m_image); }
    // The full picture, a new bitmap: the file loaded again, or a copy of the held picture.
    // None when the file cannot be loaded or an in-memory fill's picture was dropped.
    Kernel::CPtr<LockedBitmap> GetImage() const;
    // What the chooser draws: the held picture, else the file's picture made swatch-sized and
    // kept. None when there is nothing to show.
    const LockedBitmap* GetThumbnail();
    // The same path, sharing the held picture.
    std::unique_ptr<Fill> Clone() const { return std::make_unique<Fill>(*this); }
    void UnloadThumbnail() { m_image = nullptr; }

private:
    std::string m_path;
    Kernel::CPtr<LockedBitmap> m_image;
};

class FillCategory {
public:
    explicit FillCategory(std::string name) : m_name(std::move(name)) {}
    virtual ~FillCategory() = default;

    const std::string& GetName() const { return m_name; }
    void Add(std::unique_ptr<Fill> fill) { m_fills.push_back(std::move(fill)); }
    size_t size() const { return m_fills.size(); }
    auto begin() const { return m_fills.begin(); }
    auto end() const { return m_fills.end(); }
    void UnloadThumbnails();

private:
    std::string m_name;
    std::vector<std::unique_ptr<Fill>> m_fills;
};

class Fills {
public:
    virtual ~Fills() = default;
    void Add(std::unique_ptr<FillCategory> category) { m_categories.push_back(std::move(category)); }
    FillCategory* Get(int index) const { return m_categories[size_t(index)].get(); }
    size_t size() const { return m_categories.size(); }
    auto begin() const { return m_categories.begin(); }
    auto end() const { return m_categories.end(); }
    // The first fill of the first category; none when there is no category or it is empty.
    Fill* FirstFill() const;

private:
    std::vector<std::unique_ptr<FillCategory>> m_categories;
};

} // namespace OndixCorvane
