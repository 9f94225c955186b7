// Which build of the editor framework an object belongs to: the plug-in's,
// or the Audio Unit view bundle's (TONMIRA_EDITOR_FOR_AU_VIEW), whose
// editor leaves EditorAttached and its controller to the view and whose
// resource store follows the view bundle. A program holds one of them; one
// that holds objects of both does not link (QELBuildVariant.h).
#pragma once

#include "QELBuildVariant.h"

#ifdef TONMIRA_EDITOR_FOR_AU_VIEW
QEL_BUILD_VARIANT_REFERENCE(QELEditorFrameworkForAUView)
#else
QEL_BUILD_VARIANT_REFERENCE(QELEditorFrameworkForPlugIn)
#endif
