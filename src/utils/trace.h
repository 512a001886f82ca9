#pragma once

// Trace hooks: every function may name itself and its values; this build traces nothing,
// so the hooks are empty inline functions that the compiler removes.
struct db {
    explicit db(const char*) {}
};

inline void debug(const char*) {}
inline void debug(const char*, int) {}
inline void debug(const char*, float) {}
inline void debug(const char*, const char*) {}
inline void debug(const char*, const char*, const char*) {}
inline void debug(const char*, const char*, const char*, const char*) {}
inline void debug(const char*, int, const char*, int) {}
inline void debug(int) {}
inline void debug(float) {}
inline void debug(int, int) {}
inline void debug(int, int, int) {}
inline void debug(float, float) {}
inline void debug(float, float, float) {}

inline void enable_debug() {}
inline void disable_debug() {}
