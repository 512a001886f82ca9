#pragma once

// Sets a variable (an engine budget, say) for the life of the object and puts its value back
// after, so a test can lower a bound without leaking it into the next test.
template <class T>
class ScopedValue {
public:
    ScopedValue(T& variable, T value) : variable(variable), saved(variable) { variable = value; }
    ~ScopedValue() { variable = saved; }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& variable;
    T saved;
};
