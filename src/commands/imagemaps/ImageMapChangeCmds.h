#pragma once
// The commands that change one hotspot: swap in another state (the hotspot tools' edits), move
// or resize the selected one, and set its URL and alternative text. Move, resize and the
// properties keep one record each, which undo and redo swap for its inverse.
#include "src/commands/imagemaps/ImageMapListCmds.h"

#include <functional>
#include <string>

class CImageMap;

// Exchanges a hotspot's state with the one it holds; Do, Undo and Redo are the same swap. A
// copy holds its own copy of the state.
class EditImageMapCmd : public CCmd {
    DECLARE_SERIAL(EditImageMapCmd)
public:
    EditImageMapCmd();
    // The hotspot stays the document's; the state is taken over.
    EditImageMapCmd(CImageMap* map, std::unique_ptr<CImageMap> state, bool updateViews);
    ~EditImageMapCmd() override;

    void CopyFrom(const CCmd& other) override;
    std::string GetDescription(int) const override;
    int Do() override;
    void Undo() override { Do(); }
    void Redo() override { Do(); }

private:
    CImageMap* m_map = nullptr;
    std::unique_ptr<CImageMap> m_state;
    bool m_updateViews = true;
};

class MoveImageMapCmd : public CImageMapRecordCmd {
    DECLARE_SERIAL(MoveImageMapCmd)
public:
    MoveImageMapCmd() = default;
    explicit MoveImageMapCmd(CSize offset) : m_offset(offset) {}

    // Schema 10, the CCmd part, the offset.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    std::string GetDescription(int) const override;
    // A polygon moves every point; NothingDone without a document or selected hotspot.
    int Do() override;

private:
    CSize m_offset;
};

class ResizeImageMapCmd : public CImageMapRecordCmd {
    DECLARE_SERIAL(ResizeImageMapCmd)
public:
    ResizeImageMapCmd() = default;
    explicit ResizeImageMapCmd(const CRect& rect) : m_rect(rect) {}

    // Schema 10, the CCmd part, the rectangle.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    std::string GetDescription(int) const override;
    // Sets the box (a polygon keeps its points); NothingDone without a selected hotspot.
    int Do() override;

private:
    CRect m_rect;
};

// The hotspot link dialog: filled with URL and text, confirmed with the new ones; false when
// cancelled. Unset, it counts as confirmed with the values it was given.
using ImageMapPropertiesDialog = std::function<bool(std::string& url, std::string& altText)>;
ImageMapPropertiesDialog& GetImageMapPropertiesDialog();

class SetImageMapPropertiesCmd : public CImageMapRecordCmd {
    DECLARE_SERIAL(SetImageMapPropertiesCmd)
public:
    SetImageMapPropertiesCmd() = default;
    SetImageMapPropertiesCmd(std::string url, std::string altText) : m_url(std::move(url)), m_altText(std::move(altText)) {}

    // Schema 10, the CCmd part, URL, alternative text.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    std::string GetDescription(int) const override;
    // Interactive, the link dialog first (Cancelled when it is); NothingDone without a
    // selected hotspot.
    int Do() override;

private:
    std::string m_url;
    std::string m_altText;
};
