/*
 * Rounds doubles to int and maps COM results and string ids to framework exceptions and texts.
 */
#include "src/util/Helpers.h"

#include "platform/afx/Exceptions.h"
#include "platform/common/ResString.h"

#include <cmath>

int RoundToInt(double x)
{
    if (std::isnan(x) || x == 0) return 0;
    double t = std::trunc(x);
    if (x > 0) return int(std::trunc(x + 0.5));
    // −2.5 stops here with −2, while −2.6 goes on to trunc(−3.1) = −3.
    if (x - t == -0.5) return int(t);
    return int(std::trunc(x - 0.5));
}

void ThrowComError(HRESULT hr)
{
    if (hr == E_OUTOFMEMORY) AfxThrowMemoryException();
    AfxThrowOleException(hr);
}

std::string LoadStringFromModule(unsigned id) { return OCResString(id).str(); }
