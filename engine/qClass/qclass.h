// qClass: the scene graph: the node array, the node classes, the node lists with the per-frame
// update, and the camera entry point of the render.
//
// Owns the node array (vwNode slots, 8250 unless set before start), the list entry pool, the
// release queue and each node's class data. Main thread only: nothing is locked; the only guard
// is the deferral of list changes while a walk calls out.
#pragma once

#include "qClass/cls_camera.h"
#include "qClass/cls_light.h"
#include "qClass/cls_list.h"
#include "qClass/cls_node.h"
#include "qClass/cls_object3d.h"
#include "qClass/cls_qbd.h"
#include "qClass/cls_seq.h"
#include "qClass/cls_window.h"
#include "qClass/cls_world.h"
