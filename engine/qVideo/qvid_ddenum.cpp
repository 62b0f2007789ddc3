// Graphics device enumeration: the device records, their 3D drivers and the rules that decide
// which devices and drivers are kept. Traces go to the standard output, flushed at once.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "qError/qerror.h"
#include "qVideo/qvid_internal.h"

namespace {

// Fills an array of kept graphics devices and hands out pointers into it. qVidInitDevices writes
// an offered device into the record at g_deviceCount and raises that count only once a driver has
// passed judgeDriver, so a refused device's record is reused. qVidDeviceRecord shows kept records
// only, and qVidSelectDriver picks from them, so enumeration must run first.
qVidDevice g_devices[QVID_MAX_DEVICES];
int32 g_deviceCount = 0;
int32 g_driverTotal = 0;
int32 g_running = 0;  // every device offered, kept or not

void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void trace(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::fflush(stdout);
}

std::string cut(const std::string& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

// Judges one driver; true when it is kept for the device.
bool judgeDriver(const plat::VidDriverInfo& info) {
  const plat::VidDeviceDesc& hw = info.hardware;
  if (hw.flags == 0) {
    trace("-----SKIPPED - Does not interface with hardware\n");
    return false;
  }
  // The colour model is judged only when the description marks it as present; a driver that leaves
  // it out passes.
  if ((hw.flags & plat::kVidDescHasColorModel) && hw.colorModel != plat::kVidColorModelRgb) {
    trace("-----SKIPPED - Does not support RGB color\n");
    return false;
  }
  if (!(hw.depthBitDepths & plat::kVidDepth16)) {
    trace("-----SKIPPED - Does not support 16-bit Z buffer\n");
    return false;
  }
  return true;
}

}  // namespace

qVidDevice* qVidDeviceRecord(int32 index) {
  if (index < 0 || index >= g_deviceCount) return nullptr;
  return &g_devices[index];
}

// Records are cleared in place, so pointers handed out earlier, qVidState.device among them, then
// read an empty record.
void qVidResetDevices() {
  for (qVidDevice& d : g_devices) d = qVidDevice{};
  g_deviceCount = 0;
  g_driverTotal = 0;
  g_running = 0;
}

int32 qVidGetDeviceCount() { return g_deviceCount; }
int32 qVidGetDriverCount() { return g_driverTotal; }

int32 qVidInitDevices() {
  qVidResetDevices();
  trace("\nENUMERATE GRAPHICS DEVICES...\n");
  const std::vector<plat::VidDeviceInfo> offered = plat::vidDeviceProvider().devices();
  for (const plat::VidDeviceInfo& info : offered) {
    // The number counts refused devices too: if device 0 is refused, device 1 goes into record 0.
    trace("\n%d: Device [%s] - %s\n", g_running++, info.name.c_str(), info.description.c_str());
    if (g_deviceCount == QVID_MAX_DEVICES) {
      trace("\nCan't handle this many devices - IGNORING THE REST");
      break;
    }
    qVidDevice& d = g_devices[g_deviceCount];
    // A refused device may have left its name, memory figures or AGP flag here.
    d = qVidDevice{};
    d.hasGuid = info.hasGuid;
    std::memcpy(d.guid, info.guid, sizeof d.guid);
    d.name = cut(info.name, 32);
    d.description = cut(info.description, 96);
    qVidState.device = &d;
    // Ends the whole enumeration, keeping the devices found so far, whereas a 3D failure below
    // skips just one device.
    if (info.capsFail) {
      QVID_DD_REPORT(plat::kVidErrGeneric);
      break;
    }
    if (info.nonLocalHardware || info.nonLocalEmulated) {
      d.agp = 1;
      // Added after the cut, so a name can reach 37 characters: 32 plus 5.
      d.name += "[AGP]";
    }
    if (!info.videoQueryFails) {
      d.videoTotal = info.videoTotal;
      d.videoFree = info.videoFree;
    }
    if (!info.textureQueryFails) {
      d.textureTotal = info.textureTotal;
      d.textureFree = info.textureFree;
    }
    trace("\nENUMERATE DRIVERS (%s)...\n", d.name.c_str());
    if (info.d3dFails) {
      QVID_DD_REPORT(plat::vidErrorCode("DDERR_NO3D"));
      continue;  // not kept: the record is reused
    }
    for (const plat::VidDriverInfo& drv : info.drivers) {
      trace("DRIVER:%s - %s\n", drv.name.c_str(), drv.description.c_str());
      if (!judgeDriver(drv)) continue;
      // Tested after judgeDriver, so refused drivers use no slot. The device keeps the drivers it
      // has.
      if (d.driverCount == QVID_MAX_DRIVERS) {
        qERR(QERR_ERROR, "Maximum number of Direct3D drivers exceeded");
        break;
      }
      qVidDriver& k = d.drivers[d.driverCount++];
      k.name = cut(drv.name, 32);
      k.description = cut(drv.description, 96);
      k.hasGuid = drv.hasGuid;
      std::memcpy(k.guid, drv.guid, sizeof k.guid);
      k.hardwareDesc = drv.hardware;
      // A size of 0 is replaced, so later code reads a nonzero limit.
      if (k.hardwareDesc.maxTextureWidth == 0) k.hardwareDesc.maxTextureWidth = 256;
      if (k.hardwareDesc.maxTextureHeight == 0) k.hardwareDesc.maxTextureHeight = 256;
      ++g_driverTotal;
      trace("+++++OK\n");
    }
    if (d.driverCount == 0) {
      trace("No useable drivers\n");
      continue;
    }
    ++g_deviceCount;
  }
  // Records past the kept ones are scratch: leave nothing of a refused device behind.
  for (int32 i = g_deviceCount; i < QVID_MAX_DEVICES; ++i) g_devices[i] = qVidDevice{};
  qVidState.device = qVidDeviceRecord(0);
  qVidState.driver = nullptr;
  return 0;
}

// Takes the device's first kept driver. An unknown index leaves device and driver null, yet the
// result is still 1.
int32 qVidSelectDriver(int32 index) {
  qVidFillTable(1, 1);
  qVidState.device = qVidDeviceRecord(index);
  qVidState.driver =
      qVidState.device && qVidState.device->driverCount > 0 ? &qVidState.device->drivers[0] : nullptr;
  return 1;
}
