// Inside the dialog service: what the dialogs need of the desktop back end (afx_imgui.cpp).
#pragma once

#include "platform/afx/dialog.h"

namespace plat::afx {

// Runs the dialog over the main window with the desktop back end until it ends; false when
// that back end cannot draw there (no desktop, no OpenGL, the display has the window).
bool ImguiRunModal(Dialog& dialog);

}  // namespace plat::afx
