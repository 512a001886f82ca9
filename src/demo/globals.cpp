// The global objects, defined in one file so that they are built in this order
// (and destroyed in the reverse order at exit).
#include "3d2/w3dgeneral.h"
#include "demo/wdd.h"
#include "demo/win/mainwnd.h"
#include "gfx/transparence.h"
#include "script/wglbscript.h"
#include "utils/datafile.h"
#include "utils/wcpu.h"
#include "zik/zik.h"

wCPU cpu;
wZik zik;
wDD dd;
wTransparence transparence;
wDataFile datafile;
wMouse mouse;
w3dGlobalInfo info3d;
wGlbScript glb;

void* hWnd = nullptr;
int quit = 0;
bool grab = false;
