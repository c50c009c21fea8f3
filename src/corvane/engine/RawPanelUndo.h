#pragma once
// The undo record of a raw-development panel: its parameters before and after a change, kept
// by its position among the current image's raw panels. Putting one back gives the panel those
// parameters and develops the file again with them; a panel of another kind at that place
// refuses them and nothing happens.
#include "src/corvane/engine/CvnPlugin.h"
#include "src/corvane/engine/UndoStack.h"

#include <memory>

namespace OndixCorvane {

class Corvane;

class UndoRawPlugin : public UndoBase {
public:
    // panel is one of the current image's raw panels.
    UndoRawPlugin(Corvane& session, const CvnPlugin& panel, std::unique_ptr<CFilterParams> before,
                  std::unique_ptr<CFilterParams> after);
    void Undo() override { PutBack(*m_before); }
    void Redo() override { PutBack(*m_after); }
    // While one control keeps moving its record only follows the newest values.
    void SetAfter(std::unique_ptr<CFilterParams> after) { m_after = std::move(after); }

private:
    void PutBack(const CFilterParams& params);

    Corvane& m_session;
    int m_position;
    std::unique_ptr<CFilterParams> m_before;
    std::unique_ptr<CFilterParams> m_after;
};

} // namespace OndixCorvane
