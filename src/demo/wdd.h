#pragma once
#include <cstdint>

class wSurface32;

// The display: takes the screen at the demo's mode and puts the 512x256 frame on it, centred.
class wDD {
public:
    char Init(int _x, int _y, int bpp, void* HandlePrincipale);   // 0, or 21..24
    void Run(const wSurface32* src);
    void Close();
    char Lock();
    void UnLock();

    static constexpr int kLockAttempts = 1001;

    int x = 0;
    int y = 0;
    int bpp = 0;
    bool lpDD = false;      // the device is open
    bool primary = false;   // the screen buffer exists
    struct {
        uint32_t* lpSurface = nullptr;   // the locked screen memory
    } desc;
};

extern wDD dd;
