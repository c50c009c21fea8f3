#pragma once
// OUIOPMsgWnd: the receiving end of the single-instance hand-over. While it exists, the open
// and print requests that later starts of the program send to the guard reach OnRequest, on
// the UI thread, in the order they came. It is reference counted.
#include "platform/common/instance/SingleInstance.h"
#include "platform/kernel/RefCount.h"

#include <string>
#include <vector>

class OUIOPMsgWnd : public Kernel::CRefCount {
public:
    static inline const GUID& Add = OCSingleInstance::kVerbAdd;
    static inline const GUID& Print = OCSingleInstance::kVerbPrint;

    explicit OUIOPMsgWnd(OCSingleInstance& guard = OCSingleInstance::Instance());
    ~OUIOPMsgWnd() override;

    // A request: its verb and its absolute paths; true when it was understood.
    virtual bool OnRequest(const GUID& verb, const std::vector<std::string>& paths);

private:
    OCSingleInstance& m_guard;
};
