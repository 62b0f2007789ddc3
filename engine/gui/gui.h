// The menu toolkit: widgets, text widgets, input widgets, primitives and the video widget,
// widget lists with the event pump, the capture bitmap and pointer, screens read from
// definitions, the message box, the 2D overlay and the weather. One header for its users.
#pragma once

#include "gui/gui_capture.h"
#include "gui/gui_effects.h"
#include "gui/gui_host.h"
#include "gui/gui_input.h"
#include "gui/gui_list.h"
#include "gui/gui_msgbox.h"
#include "gui/gui_overlay.h"
#include "gui/gui_prims.h"
#include "gui/gui_screen.h"
#include "gui/gui_text.h"
#include "gui/gui_video.h"
#include "gui/gui_weather.h"
#include "gui/gui_widget.h"
