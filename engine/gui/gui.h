// The menu toolkit: widgets, text widgets, widget lists with the event pump, the capture bitmap
// and pointer, and screens read from definitions. One header for the toolkit's users.
#pragma once

#include "gui/gui_capture.h"
#include "gui/gui_host.h"
#include "gui/gui_list.h"
#include "gui/gui_screen.h"
#include "gui/gui_text.h"
#include "gui/gui_widget.h"
