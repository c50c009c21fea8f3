#pragma once
// CTextEngineEventRouter: passes the text engine's events on to the program. A drawn layout
// of a text layer has the layer rendered again; caret events go to whoever listens (the
// text tool while it is current).
#include "platform/prosel/Prosel.h"

#include <functional>

class CTextEngineEventRouter : public Prosel::CEventRouter {
public:
    using CaretListener = std::function<void(Prosel::CSelection*)>;

    void Draw(const Prosel::CDrawEvent& event) override;
    void OnChangeCaret(Prosel::CSelection* selection) override;
    void SetCaretListener(CaretListener listener) { m_caretListener = std::move(listener); }

private:
    CaretListener m_caretListener;
};
