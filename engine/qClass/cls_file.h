// World database files (.qbd): a whole built scene in one file, so a mission loads its scenery
// in one read instead of running the scripts that built it.
//
// Layout (little-endian, 32-bit records written and read field by field; words that held
// addresses are written as 0 and ignored when read): a 36-byte header (magic 0x02971222,
// version 15, texture count and offset, material and model section offsets, node count, first
// free slot, node section offset), the texture, material and model sections of their modules,
// then the node array as 196-byte records followed by each stored node's class record, class
// lists and parent and child indexes. Nodes are stored by array index, models by model index.
//
// The reader trusts nothing: every count is held against the bytes left, every node and model
// index against its array, every link against its other end; a refused node section leaves the
// node array empty and usable. Reading needs a node array without nodes and a model array
// without models. Main thread only.
#pragma once

#include "qClass/cls_node.h"

enum : uint32 {
  vCLS_QBD_MAGIC = 0x02971222u,
  vCLS_QBD_VERSION = 15u,
  vCLS_QBD_HEADER_SIZE = 36u,
};

// Writes the scene to path (replacing the file in one step): 0, or -1 (reported) for an empty
// path or a file that cannot be made. The path becomes the remembered world file.
int32 vClsWriteFile(const char* path);
// Reads a scene written by vClsWriteFile into the empty node array: 0, or -1 (reported). The
// path becomes the remembered world file.
int32 vClsReadFile(const char* path);
// Reloads the node's model (and with recurse each child's) from the remembered world file; the
// old model is freed once no node shows it. 0; 1 when no file is known, it does not open or is
// not a world file, or the node's index lies beyond the stored array.
int32 vClsReloadNodeGraphics(vwNode* node, int32 recurse);
