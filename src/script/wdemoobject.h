#pragma once
#include <memory>
#include <string>

#include "utils/wwhere.h"

class wDemoEvent;
class wListParam;
class wNumberObject;
class wSurface32Object;

// The kinds of parameter objects.
enum TypeParam : int {
    kTypeColor = 0,
    kTypeNumber = 1,
    kTypeNumber2d = 2,
    kTypeNumber3d = 3,
    kTypeSurface32 = 4,
    kTypeSurface8 = 5,
    kTypeGrid = 6,
    kTypeString = 7,
    kType3dMvt = 8,
    kType3dRendu = 9,
    kType3dObj = 10,
    kTypeEvent = 11,
};

// Every script object: an effect that draws or a parameter object that effects read.
// Objects built while a script is current belong to that script, which deletes them with itself.
class wDemoObject {
public:
    wDemoObject();
    virtual ~wDemoObject();
    wDemoObject(const wDemoObject&) = delete;
    wDemoObject& operator=(const wDemoObject&) = delete;

    // Gives the object its events and its name; it owns both events from now on.
    void Init(wDemoEvent* _debut, wDemoEvent* _fin, const std::string& _name);
    // Reads the parameters every object understands: "dest", then "time".
    virtual void Init(wListParam& list);
    virtual void Run() = 0;
    virtual bool IsParam() { return false; }

    // Initialises the object from a value text alone, as its one parameter "val".
    void InitVal(const char* val);

    wDemoEvent* debut = nullptr;
    wDemoEvent* fin = nullptr;
    wNumberObject* time = nullptr;     // the built-in "t" unless "time" says otherwise
    wSurface32Object* dest = nullptr;
    float start = 0.0f;                // part clock at activation
    bool initialised = false;
    bool actif = false;
    std::string name;
    const char* keyword = "";          // the script's word for the object's kind, for messages
    // Where the script declares the object (its line, and for a value made from a parameter's
    // text, that parameter): a message raised while it plays names that line, as one raised
    // while it loads does. The objects of one line share its place, so that a line's text is
    // kept once however many values it makes. Null for the built-ins.
    std::shared_ptr<const wWherePlace> place;
    std::string placeParam;
};

// The base of the effects: they draw into dest, the frame by default.
class wDemoEffect : public wDemoObject {
public:
    wDemoEffect();
};

// The base of the parameter objects; their names can be looked up in a part.
class wDemoParam : public wDemoObject {
public:
    using wDemoObject::Init;
    bool IsParam() override { return true; }
    virtual TypeParam Is() = 0;
};
