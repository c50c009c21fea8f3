#pragma once
// CUpdateProduct: the update check. This build has no update service: both checks answer
// false (nothing to install, the program goes on), and nothing is ever downloaded or run.
class CUpdateProduct {
public:
    // True would ask the program to close for an installer; never here.
    bool AutomaticCheck() const { return false; }
    bool ManualCheck() const { return false; }
};
