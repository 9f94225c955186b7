#pragma once

// Every part of the view layer.

#include "lib/vstguibase.h"

#include "lib/cbitmap.h"
#include "lib/cbuttonstate.h"
#include "lib/ccolor.h"
#include "lib/cdrawcontext.h"
#include "lib/cfont.h"
#include "lib/cframe.h"
#include "lib/cgradient.h"
#include "lib/cgraphicspath.h"
#include "lib/clinestyle.h"
#include "lib/cpoint.h"
#include "lib/crect.h"
#include "lib/cstring.h"
#include "lib/cview.h"
#include "lib/cviewcontainer.h"

#include "lib/controls/cbuttons.h"
#include "lib/controls/ccontrol.h"
#include "lib/controls/cmoviebitmap.h"
#include "lib/controls/coptionmenu.h"
#include "lib/controls/cparamdisplay.h"
#include "lib/controls/csplashscreen.h"
#include "lib/controls/ctextedit.h"
#include "lib/controls/ctextlabel.h"

#if !defined(VSTGUI_DISABLE_GLOBAL_NAMESPACE_POLLUTION) || VSTGUI_DISABLE_GLOBAL_NAMESPACE_POLLUTION == 0
using namespace VSTGUI;
#endif
