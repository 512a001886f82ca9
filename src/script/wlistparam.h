#pragma once
#include <string>
#include <vector>

#include "script/wdemoobject.h"

class Colorobj;
class eventobj;
class stringobj;
class w3dmvtObject;
class w3dObjBaseObject;
class w3dRenduObject;
class wGridObject;
class wNumber2dObject;
class wNumberObject;
class wSurface32Object;
class wSurface8Object;

// The parameters of one declaration (names and value texts), resolved into parameter objects
// of the current part. A value text that names a parameter object of the part shares it;
// any other text becomes a new value, put at the head of the part so it runs before its users.
class wListParam {
public:
    wListParam() = default;
    ~wListParam();   // appends the list's record to the record file
    wListParam(const wListParam&) = delete;
    wListParam& operator=(const wListParam&) = delete;

    void Init(int nb) { max = nb; }
    void Add(const char* nom, const char* valeur);
    const char* FindParam(const char* c) const;   // the value text, or null
    int FindParami(const char* c) const;          // the entry's index, or -1
    // The names of the entries that no lookup asked for.
    std::vector<std::string> Unread() const;
    // Whether a lookup found entry i (a name given twice is found at its first entry only).
    bool WasRead(int i) const { return size_t(i) < read.size() && read[size_t(i)]; }

    wDemoObject* Get(TypeParam type, const char* c);    // required: fatal when missing
    wDemoObject* Getf(TypeParam type, const char* c);   // optional: null when missing
    static wDemoParam* CreateParam(TypeParam type);

    wNumberObject* GetNumber(const char* c);
    wNumberObject* GetfNumber(const char* c);
    wSurface32Object* GetSurface32(const char* c);
    wSurface32Object* GetfSurface32(const char* c);
    wSurface8Object* GetSurface8(const char* c);
    Colorobj* GetColor(const char* c);
    wGridObject* GetGrid(const char* c);
    wNumber2dObject* GetNumber2d(const char* c);
    eventobj* GetfEvent(const char* c);
    // The 3D kinds are never made from a text: they must name a declared object of the part.
    Colorobj* GetfColor(const char* c);
    stringobj* GetfString(const char* c);
    w3dmvtObject* Get3dMvt(const char* c);
    w3dRenduObject* Get3dRendu(const char* c);
    w3dObjBaseObject* Get3dObj(const char* c);
    w3dObjBaseObject* Getf3dObj(const char* c);

    std::vector<std::string> noms;
    std::vector<std::string> valeurs;
    int max = 0;      // the declared capacity; entries beyond it are kept all the same
    int CurNb = 0;
    // The keyword of a value made from a parameter's text alone (its one entry is "val"): its
    // other parameters can only be missing. Null for a declared object's list.
    const char* madeFrom = nullptr;

    // Where lists append their records ("List.txt" in the working folder); null writes none.
    static const char* recordPath;
    // Makes the record file afresh, empty: a script's load starts it, so it holds that load's
    // records only, none when the load ends before its first list. Lists append to it until
    // EndRecord; a list destroyed outside a started record writes none.
    static void StartRecord();
    static void EndRecord();

private:
    mutable std::vector<bool> read;   // per entry: a lookup found it
    wDemoObject* Resolve(TypeParam type, int i, const char* c);
};
