// qSys: system information. The machine is measured once, when the settings store starts, and
// kept in one record: processor vendor and family, clock, MMX, physical memory, 3D acceleration
// and sound-card memory. The game matches the record against its hardware-dependent defaults.
//
// Owns: the one qSysInfo record. Reads the machine through plat::SysMachine (injectable).
// Threads: main thread, at start-up.
#pragma once

#include "qtypes.h"

enum : int32 {
  QSYS_FAMILY_NOT_INTEL = 0x8000,  // set in family when the vendor is not "GenuineIntel"
  QSYS_FEATURE_MMX = 0x1,
  QSYS_FEATURE_3D = 0x40,  // at least one 3D driver accepted by the video layer
};

struct qSysInfo {
  char vendor[16];  // the 12 CPUID vendor characters and a zero; empty without CPUID
  int32 family;     // CPUID family (leaf 1 EAX bits 8..11), with QSYS_FAMILY_NOT_INTEL
  int32 clockMHz;   // 0 when it cannot be measured
  int32 features;   // QSYS_FEATURE_*
  int32 memoryKB;   // total physical memory
  int32 soundMemoryKB;
};

// Fills the record from the machine. Returns 0.
int qSysReadInfo();
// Copies the record to destination and returns it; with null returns the record itself.
qSysInfo* qSysGetInfo(void* destination);
// 1 when (CPUID leaf 1 EAX & 0x630) == 0x630, else 0 (also without CPUID).
int qSysCpuIsFamily6Model3();
