#pragma once
// CScriptAppProxy: the script global "app": opens and creates documents and hands back
// document proxies, which are invalid when the call failed. It is the application's output
// context; the state caddy owns it.
#include "platform/regression/OutputContext.h"
#include "platform/win/Geometry.h"
#include "src/scripting/lua/ScriptDocProxy.h"

#include <string>

class IAutomationHost;

class CScriptAppProxy : public OndixRegression::OutputContext {
public:
    // host may be null: every document then fails.
    CScriptAppProxy(OndixRegression::ScriptCore& core, IAutomationHost* host);

    CScriptDocProxy OpenDocument(const std::string& path);
    CScriptDocProxy CreateDocument(CSize size);

    IAutomationHost* GetHost() const { return m_host; }
    void Report(OndixRegression::ReportKind kind, const std::string& text) const;

private:
    IAutomationHost* m_host;
};
