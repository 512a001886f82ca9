#pragma once
#include <cstddef>
#include <new>
#include <string>
#include <vector>

// Arrays whose size a script or a data file decides. When the machine cannot give one, the
// program ends through wErreur with "<who> : plus de memoire", never with an uncaught
// allocation failure.
[[noreturn]] void OutOfMemory(const char* who);
// The same with what was asked and why it could not be given: "<who> : plus de memoire (detail)".
[[noreturn]] void OutOfMemory(const char* who, const std::string& detail);

// count value-initialised T, released with delete[].
template <class T>
T* NewArray(size_t count, const char* who) {
    T* p = new (std::nothrow) T[count]();
    if (!p) OutOfMemory(who);
    return p;
}

// v made of count copies of value.
template <class T>
void AssignArray(std::vector<T>& v, size_t count, const T& value, const char* who) {
    try {
        v.assign(count, value);
    } catch (const std::bad_alloc&) {
        OutOfMemory(who);
    }
}
