#pragma once

// A latched condition: Detect returns true the first time the condition holds, false ever after.
class wDemoEvent {
public:
    virtual ~wDemoEvent() = default;
    virtual bool Detect() = 0;
    virtual int Is() const = 0;   // 0 none, 1 music sync, 2 music position, 3 time, 4 mouse click

    bool detected = false;

protected:
    // The shared latch: true once, when cond first holds.
    bool Latch(bool cond) {
        if (detected || !cond) return false;
        detected = true;
        return true;
    }
};

// Never fires.
class wNoEvent : public wDemoEvent {
public:
    bool Detect() override { return false; }
    int Is() const override { return 0; }
};

// A sync byte received from the music.
class wZikEvent : public wDemoEvent {
public:
    void Init(unsigned char n) { num = n; }
    bool Detect() override;
    int Is() const override { return 1; }
    unsigned char num = 255;
};

// The music is past row `row` of order position `pos`, or in a later position.
class wPosRowEvent : public wDemoEvent {
public:
    void Init(int p, int r) {
        pos = p;
        row = r;
    }
    bool Detect() override;
    int Is() const override { return 2; }
    int pos = -1;
    int row = -1;
};

// The context clock (script time for parts, part clock for objects) is past `time`.
class wTimeEvent : public wDemoEvent {
public:
    void Init(float t) { time = t; }
    bool Detect() override;
    int Is() const override { return 3; }
    float time = -1.0f;
};

// A mouse button is held: "D" right, "G" left, "M" middle.
class wClicEvent : public wDemoEvent {
public:
    void Init(char type) { button = type == 'D' ? 0 : type == 'G' ? 1 : type == 'M' ? 2 : -1; }
    bool Detect() override;
    int Is() const override { return 4; }
    int button = -1;
};

// A new, independent event of src's kind with its values and its latch; null for null.
wDemoEvent* CopyEvent(const wDemoEvent* src);
