#pragma once
// SessionMediaList: the media list as the engine sees it; the workspace's list registers
// itself with the session (Corvane::SetMediaList) and is told when an image becomes current
// and when an image's thumbnail changes.
namespace OndixCorvane {

class PhotoResource;

class SessionMediaList {
public:
    virtual ~SessionMediaList() = default;
    // Marks the image's cell as the current one (null: none).
    virtual void SelectImage(const PhotoResource* image) = 0;
    // Draws the image's cell again.
    virtual void RedrawImage(const PhotoResource& image) = 0;
};

} // namespace OndixCorvane
