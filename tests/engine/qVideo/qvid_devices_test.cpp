// Device enumeration rules, device selection and the memory queries.
#include "tests/engine/qVideo/video_fixture.h"

namespace {

// Runs the enumeration over made-up devices and checks the printed log, the reports and the
// records it leaves. A test fills devices.list first and enumerates second, because selection,
// names and memory queries work from the records built then. The two builders give entries that
// are accepted as they stand, so a test can spoil one property and know what caused the refusal.
// After enumerating, record 0 is selected without a 3D driver, and a test that needs one calls
// qVidSelectDevice.
plat::VidDriverInfo driver(const char* name, uint32_t flags = 0x10, uint32_t depths = plat::kVidDepth16) {
  plat::VidDriverInfo d;
  d.name = name;
  d.description = std::string(name) + " driver";
  d.hardware.flags = flags;
  d.hardware.depthBitDepths = depths;
  return d;
}

plat::VidDeviceInfo device(const char* name, std::vector<plat::VidDriverInfo> drivers) {
  plat::VidDeviceInfo d;
  d.name = name;
  d.description = std::string(name) + " card";
  d.drivers = std::move(drivers);
  return d;
}

class Devices : public VideoTest {
 protected:
  // The enumeration prints its verdicts to standard output, so the capture has to surround the
  // call; fetching the text also ends the capture.
  std::string enumerate() {
    testing::internal::CaptureStdout();
    qVidInitDevices();
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(Devices, DriversAreJudged) {
  plat::VidDriverInfo rgb = driver("rgb", 0x10 | plat::kVidDescHasColorModel);
  rgb.hardware.colorModel = plat::kVidColorModelRgb;
  plat::VidDriverInfo mono = driver("mono", plat::kVidDescHasColorModel);
  mono.hardware.colorModel = 1;
  // One driver passes and each of the others breaks a different rule, so every refusal text can be
  // tied to its driver. The device is kept because a single usable driver is enough.
  devices.list = {device("card", {rgb, driver("z24", 0x10, plat::kVidDepth24), driver("soft", 0), mono})};
  const std::string out = enumerate();
  EXPECT_NE(out.find("\nENUMERATE GRAPHICS DEVICES...\n"), std::string::npos);
  EXPECT_NE(out.find("\n0: Device [card] - card card\n"), std::string::npos);
  EXPECT_NE(out.find("\nENUMERATE DRIVERS (card)...\n"), std::string::npos);
  EXPECT_NE(out.find("DRIVER:rgb - rgb driver\n+++++OK\n"), std::string::npos);
  EXPECT_NE(out.find("DRIVER:z24 - z24 driver\n-----SKIPPED - Does not support 16-bit Z buffer\n"),
            std::string::npos);
  EXPECT_NE(out.find("-----SKIPPED - Does not interface with hardware\n"), std::string::npos);
  EXPECT_NE(out.find("-----SKIPPED - Does not support RGB color\n"), std::string::npos);
  ASSERT_EQ(qVidGetDeviceCount(), 1);
  EXPECT_EQ(qVidGetDriverCount(), 1);
  EXPECT_EQ(qVidGetDevice(0)->drivers[0].hardwareDesc.maxTextureWidth, 256);  // 0 means 256
  EXPECT_STREQ(qVidGetDeviceName(), "card");  // record 0 selected, with no 3D driver
  EXPECT_STREQ(qVidGetDriverName(), "Vexal");
}

TEST_F(Devices, RefusedDeviceRecordIsReused) {
  devices.list = {device("first", {driver("a")}), device("none", {driver("skip", 0)}),
                  device("third", {driver("b")})};
  const std::string out = enumerate();
  EXPECT_NE(out.find("No useable drivers\n"), std::string::npos);
  ASSERT_EQ(qVidGetDeviceCount(), 2);
  // The third device takes record 1, which the refused one had been given, so the records stay
  // without gaps and every index below the count is usable.
  EXPECT_STREQ(qVidGetDeviceDriverName(1), "third");
  EXPECT_STREQ(qVidGetDeviceDescription(1), "third card");
  EXPECT_NE(out.find("\n2: Device [third]"), std::string::npos);  // the running number counts it
}

TEST_F(Devices, AFifthDeviceIsIgnored) {
  // One device more than the table holds; the first four are kept in order, each with its single
  // driver.
  for (const char* n : {"d0", "d1", "d2", "d3", "d4"}) devices.list.push_back(device(n, {driver("x")}));
  const std::string out = enumerate();
  EXPECT_NE(out.find("\nCan't handle this many devices - IGNORING THE REST"), std::string::npos);
  ASSERT_EQ(qVidGetDeviceCount(), 4);
  EXPECT_STREQ(qVidGetDeviceDriverName(3), "d3");
  EXPECT_EQ(qVidGetDriverCount(), 4);
}

TEST_F(Devices, AgpMarkAndLongNames) {
  plat::VidDeviceInfo agp = device("", {driver("x")});
  // Both texts are longer than their limits of 32 and 96 characters. The mark is added after the
  // cut, so a long name cannot push it out and the result may have 37 characters.
  agp.name = std::string(40, 'n');
  agp.description = std::string(120, 'd');
  agp.nonLocalEmulated = true;
  devices.list = {agp};
  enumerate();
  ASSERT_EQ(qVidGetDeviceCount(), 1);
  EXPECT_EQ(qVidGetDevice(0)->name, std::string(32, 'n') + "[AGP]");
  EXPECT_EQ(qVidGetDevice(0)->description.size(), 96u);
  EXPECT_EQ(qVidOps.draw.isDeviceAgp(0), 1);
  // Filling the table while the AGP device is selected clears its mark.
  qVidSelectDevice(-1);
  EXPECT_EQ(qVidOps.draw.isDeviceAgp(0), 0);
}

TEST_F(Devices, DriverLimitAndFailures) {
  plat::VidDeviceInfo many = device("many", {});
  // Five drivers against a limit of four: the fifth is reported and dropped, and the device itself
  // stays usable.
  for (int i = 0; i < 5; ++i) many.drivers.push_back(driver("x"));
  plat::VidDeviceInfo no3d = device("no3d", {driver("x")});
  no3d.d3dFails = true;
  plat::VidDeviceInfo broken = device("broken", {driver("x")});
  broken.capsFail = true;
  // The last device has nothing wrong with it, so its absence from the count shows that the
  // enumeration stopped before it.
  devices.list = {many, no3d, broken, device("after", {driver("x")})};
  enumerate();
  EXPECT_TRUE(reported("Maximum number of Direct3D drivers exceeded"));
  EXPECT_TRUE(reported("DDERR_NO3D"));
  ASSERT_EQ(qVidGetDeviceCount(), 1);  // the caps failure ended the enumeration
  EXPECT_EQ(qVidGetDevice(0)->driverCount, 4);
}

TEST_F(Devices, SelectionAndIndexChecks) {
  devices.list = {device("card", {driver("hal")})};
  enumerate();
  EXPECT_EQ(qVidSelectDevice(0), 1);
  EXPECT_EQ(qVidState.driverType, 1);
  EXPECT_STREQ(qVidGetDriverName(), "hal");
  // Index -1 chooses software drawing and returns 0, which is a success; only -1 as a result means
  // a bad index.
  EXPECT_EQ(qVidSelectDevice(-1), 0);
  EXPECT_EQ(qVidState.driverType, 0);
  EXPECT_STREQ(qVidGetDriverName(), "Vexal");
  // Both indexes lie just outside the accepted range of -1 to 0, and a refusal leaves the software
  // selection as it was.
  EXPECT_EQ(qVidSelectDevice(1), -1);
  EXPECT_EQ(qVidSelectDevice(-2), -1);
  EXPECT_EQ(qVidState.driverType, 0);
  // The name queries answer a bad index with an empty string, so the result can be printed
  // unchecked, whereas qVidGetDevice gives null and needs a test.
  EXPECT_STREQ(qVidGetDeviceDescription(4), "");
  EXPECT_STREQ(qVidGetDeviceDriverName(-1), "");
  EXPECT_EQ(qVidOps.draw.isDeviceAgp(7), 0);
  EXPECT_EQ(qVidGetDevice(1), nullptr);
}

TEST_F(Devices, MemoryQueries) {
  plat::VidDeviceInfo shared = device("shared", {driver("x")});
  shared.videoTotal = shared.textureTotal = 8000000;
  shared.videoFree = 6000000;
  plat::VidDeviceInfo small = device("small", {driver("x")});
  small.videoTotal = 4000000;
  small.textureTotal = 3000000;
  small.videoFree = 1000000;
  devices.list = {shared, small};
  enumerate();
  // Starting from 1 shows that a query returning 0 still writes zeros to both results.
  u32 total = 1, free = 1;
  EXPECT_EQ(qVidOps.draw.getVideoMemory(0, &total, &free), 0);  // software: nothing
  EXPECT_EQ(total, 0u);
  qVidSelectDevice(0);
  EXPECT_EQ(qVidOps.draw.getVideoMemory(0, &total, &free), 1);
  EXPECT_EQ(total, 8000000u);
  // The free figure is reduced by 2,048,000 bytes: 6,000,000 - 2,048,000 = 3,952,000. The total is
  // passed on unreduced.
  EXPECT_EQ(free, 3952000u);
  EXPECT_EQ(qVidOps.draw.getVideoMemory(1, &total, &free), 1);
  EXPECT_EQ(free, 0u);  // less free than the textures take: clamps, never wraps
  EXPECT_EQ(qVidOps.draw.getVideoMemory(2, &total, &free), 0);
  EXPECT_EQ(total + free, 0u);
  EXPECT_EQ(qVidOps.draw.getVideoMemory(-1, &total, &free), 1);  // no display open: 0 and 0
  EXPECT_EQ(total + free, 0u);
  EXPECT_EQ(qVidOps.draw.getTextureMemory(0, &total, &free), 0);  // no display object
}

}  // namespace
