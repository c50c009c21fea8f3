#pragma once
// Small conventions the whole program relies on: rounding, counted-pointer slots, owned
// pointers, and raising framework exceptions for COM-style results.
#include "platform/kernel/RefCount.h"
#include "platform/win/HResult.h"

#include <atomic>
#include <string>

// Nearest integer with exact halves going up: 2.5 → 3, −2.5 → −2; 0 for NaN.
int RoundToInt(double x);

// Stores a counted reference in a slot: adds the new reference, exchanges it in atomically and
// releases the old one, so assigning the object already held keeps it alive.
template <class T>
T* RefPtrAssign(std::atomic<T*>& slot, T* object)
{
    if (object) object->AddRef();
    T* old = slot.exchange(object);
    if (old) old->Release();
    return object;
}
template <class T>
T* RefPtrAssign(T*& slot, T* object)
{
    if (object) object->AddRef();
    T* old = slot;
    slot = object;
    if (old) old->Release();
    return object;
}

// Deletes the object in the slot (the slot itself is left as it is).
template <class T>
void DeleteOwnedPointer(T* const& slot)
{
    delete slot;
}

// Calls Release on the interface in the slot when there is one.
template <class T>
void ReleaseInterface(T* const& slot)
{
    if (slot) slot->Release();
}

// Raises the memory exception for E_OUTOFMEMORY and the OLE exception otherwise.
[[noreturn]] void ThrowComError(HRESULT hr);

// The string-table text of an id (empty when absent). There is one string table per
// process here, so the module argument of the original only selects that table.
std::string LoadStringFromModule(unsigned id);
