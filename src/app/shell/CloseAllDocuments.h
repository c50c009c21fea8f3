#pragma once
// Close All (File and Window menus): the changed documents are offered for saving in one
// question; yes saves each and closes everything only when every save worked, no closes
// everything unsaved, cancel does nothing. The Documents tab is refreshed afterwards.
#include "platform/win/WinTypes.h"

#include <functional>
#include <vector>

class CTavrinDoc;
class CTavrinDocTemplate;

// The question about the changed documents: 6 yes (save them), 7 no (discard), 2 cancel.
class ICloseAllQuestion {
public:
    static constexpr int kYes = 6;
    static constexpr int kNo = 7;
    static constexpr int kCancel = 2;
    virtual ~ICloseAllQuestion() = default;
    virtual int Ask(const std::vector<CTavrinDoc*>& modified) = 0;
};

class CCloseAllDocuments {
public:
    // refresh: sends the frame's Documents-tab refresh command (1124).
    CCloseAllDocuments(CTavrinDocTemplate& docTemplate, std::function<void()> refresh)
        : m_template(docTemplate), m_refresh(std::move(refresh))
    {
    }

    void Run(ICloseAllQuestion& question);

private:
    void CloseEverything();

    CTavrinDocTemplate& m_template;
    std::function<void()> m_refresh;
};
