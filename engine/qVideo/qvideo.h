// qVideo: the video layer. Owns the display: the three drawing surfaces (render surface, back
// buffer, front), the video modes, the display pixel format and its colour packing, clear, lock
// and present, the fog colours handed to the 3D device and the list of graphics devices.
// Everything above it draws into the surfaces through these operations and the dispatch table
// (qVidState.displayOps and qVidOps); the display itself is the platform's (platform/video).
// Limits: 4 graphics devices, 4 3D drivers per device, 256 palette entries, palette names below
// 256 characters. Results: 0 success, QVID_ERR_* below, or a back-end slot's own value.
// Threads: the main thread; the briefing thread may call qVidLock, qVidUnlock, qVidPresent and
// qVidSetAsyncPresent while the main thread leaves the display alone. The display object and
// the 3D device serialise their own operations (one mutex, the display's).
#pragma once

#include <string>

#include "platform/video/video.h"
#include "platform/video3d/video3d.h"
#include "qtypes.h"

struct qImgImage;
struct qVidTexture;

enum : int32 {
  QVID_ERR_NOT_OPEN = 0x51560000,
  QVID_ERR_ALREADY_OPEN = 0x51560001,
  QVID_ERR_DISPLAY = 0x5156FFFF,  // a display failure the back end has reported itself
  QVID_ERR_PALETTE_FILE = 0x800,  // the palette file cannot be opened
};

// Video modes (the settings value VMode). Every mode is 16 bits per pixel.
enum qVidMode : int32 {
  QVID_320x200x16 = 2,
  QVID_320x240x16 = 3,
  QVID_640x400x16 = 4,
  QVID_640x480x16 = 5,
  QVID_800x600x16 = 6,
  QVID_1024x768x16 = 7,
};

enum : int32 {
  QVID_MAX_DEVICES = 4,
  QVID_MAX_DRIVERS = 4,
  QVID_PALETTE_NAME_SIZE = 256,
  QVID_RENDER = 0,  // surface indexes
  QVID_BACK = 1,
  QVID_FRONT = 2,
};

// Setting bit: every offscreen surface in video memory.
constexpr int32 QVID_ALL_VIDEO_BUFFER = 0x10000;
// Setting "VideoPixelFormat": 565 or 555 (a missing or other value counts as 565).
constexpr const char* QVID_PIXEL_FORMAT_SETTING = "VideoPixelFormat";

struct qVidPixelFormat {
  int32 redBits, greenBits, blueBits;
  u32 redMask, greenMask, blueMask;
  int32 redShift, greenShift;  // left shifts of an 8-bit channel
  int32 blueShift;             // right shift of an 8-bit channel
  u32 red8Mask, green8Mask, blue8Mask;
};

// One drawing surface. Width, height, pitch and pixels are those of the last successful lock.
struct qVidSurface {
  int32 width;
  int32 height;
  int32 pitch;  // bytes per row
  u16* pixels;
  int32 locked;
  int32 pageLocked;
  plat::VidSurface* surface;
};

struct qVidPaletteEntry {
  u8 red, green, blue, flags;
};

struct qVidScreenVertex {
  float x, y, z;
};
struct qVidTexCoord {
  float u, v;
};

// A drawing context on an image's surface: the text drawing writes into these pixels.
struct qVidImageDC {
  u16* pixels;
  int32 width, height;
  int32 pitch;  // bytes
};

// First block of the dispatch table (in the video state).
struct qVidDisplayOps {
  int32 (*open)(int32 mode);  // 0, or 1 on failure
  int32 (*close)();           // 0
  int32 (*present)(const RECT* source, const RECT* dest, int32 wait, int32 keep);
  int32 (*setPaletteEntries)(int32 first, int32 count, const qVidPaletteEntry* entries);
  int32 (*setMode)(int32 mode);  // 0, or 1 on failure
  int32 (*unlockSurface)(qVidSurface* surface);
  int32 (*lockSurface)(qVidSurface* surface);  // 0, or a failure code
  int32 (*clearSurface)(const RECT* rect, qVidSurface* surface);
  int32 (*clearRender)(const RECT* colourRect, const RECT* depthRect);
  int32 (*clearDepth)(const RECT* rect);
  int32 (*setFogColor)();  // sends deviceFogColor
};

// Second block, part one: blits, textures, image surfaces, memory, fog.
struct qVidDrawOps {
  int32 (*copyRenderToBack)(const RECT* source, const RECT* dest);
  int32 (*copyBackToRender)(const RECT* source, const RECT* dest);
  int32 (*blitImageToBack)(qImgImage* image, int32 keyed, const RECT* source, const RECT* dest);
  qVidTexture* (*createTexture)(const char* name, qImgImage* image, int32 alpha, int32 clampU, int32 clampV);
  int32 (*lockTexture)(qVidTexture* texture, u16** pixels, int32* pitch);  // 1, or 0
  int32 (*unlockTexture)(qVidTexture* texture);                            // 1, or 0
  void (*releaseTextureSource)(qVidTexture* texture);
  void (*reloadTexture)(qVidTexture* texture, const RECT* region, qImgImage* image);
  void (*freeTexture)(qVidTexture* texture);
  void (*flushTextures)();
  plat::VidSurface* (*createImageSurface)(qImgImage* image);
  void (*releaseImageSurface)(qImgImage* image);
  int32 (*getVideoMemory)(int32 device, u32* total, u32* free);    // device -1: the open one
  int32 (*getTextureMemory)(int32 device, u32* total, u32* free);  // device -1: the open one
  int32 (*isDeviceAgp)(int32 device);
  int32 (*getImageDC)(qImgImage* image, qVidImageDC* dc);  // 1, or 0
  int32 (*releaseImageDC)(qImgImage* image, qVidImageDC* dc);
  void (*setFogEnable)(int32 on);
  void (*setFogStart)(float start);
  void (*setFogEnd)(float end);
  void (*setFog)(float start, float end);
};

// Second block, part two: 3D primitives and lists (count at most 64 vertices).
struct qVidPrimOps {
  void (*drawFlatPoly)(const qVidScreenVertex* v, u16 colour, int32 alpha, int32 count, int32 priority,
                       int32 overwrite);
  void (*drawVertexColourPoly)(const qVidScreenVertex* v, const u16* colours, int32 alpha, int32 count,
                               int32 priority, int32 overwrite);
  void (*drawLitPoly)(const qVidScreenVertex* v, u16 colour, const float* material, const float* b,
                      const float* a, const float* c, int32 alpha, int32 count, int32 priority,
                      int32 overwrite);
  void (*drawTexturedPoly)(const qVidScreenVertex* v, const qVidTexCoord* uv, int32 count,
                           qVidTexture* texture, int32 priority, float opacity, int32 overwrite);
  void (*drawTexturedPolyLit)(const qVidScreenVertex* v, const qVidTexCoord* uv, const float* b,
                              const float* a, const float* c, int32 count, qVidTexture* texture,
                              int32 priority, float opacity, int32 overwrite);
  void (*drawTexturedPolyVertexLit)(const qVidScreenVertex* v, const qVidTexCoord* uv, const float* b,
                                    const float* a, const float* c, int32 count, qVidTexture* texture,
                                    int32 priority, float opacity, int32 overwrite);
  void (*drawPoint)(const qVidScreenVertex* point, u16 colour, int32 flag);
  void (*flushTransparent)();
  void (*flushOverwrite)();
  void (*flushClearRects)();
};

// The second dispatch block: qVidDrawOps directly followed by qVidPrimOps.
struct qVidOpsBlock {
  qVidDrawOps draw;
  qVidPrimOps prim;
};

// An accepted 3D driver of a device.
struct qVidDriver {
  std::string name;
  std::string description;
  int32 hasGuid;
  u8 guid[16];
  plat::VidDeviceDesc hardwareDesc;  // a maximum texture size of 0 is kept as 256
};

// A graphics device kept by the enumeration.
struct qVidDevice {
  int32 hasGuid;  // 0: the primary display device
  u8 guid[16];
  std::string name;  // "[AGP]" appended for AGP devices
  std::string description;
  u32 videoTotal, videoFree;
  u32 textureTotal, textureFree;
  int32 agp;
  int32 driverCount;
  qVidDriver drivers[QVID_MAX_DRIVERS];
};

// The video state (one module-level record).
struct qVidStateRec {
  int32 driverType;  // 0 software, 1 3D device
  int32 fullScreen;
  int32 pixelDoubled;
  int32 asyncPresent;
  int32 clearScreen;
  int32 flipChain;
  int32 wireFrame;  // pending fill mode: 0 solid, 1 wireframe, -1 none
  int32 dither;     // pending dither state, -1 none
  int32 lightFogChannel;
  int32 sceneOpen;
  int32 bitsPerPixel;
  int32 open;
  qVidPixelFormat display;
  HWND window;
  u32 clearColor;
  float fogColor[3], lightFogColor[3], blendFogColor[3], deviceFogColor[3];  // 0..255
  qVidSurface surfaces[3];
  char paletteName[QVID_PALETTE_NAME_SIZE];
  u8 brightness;
  qVidPaletteEntry palette[256];
  RECT windowRect;
  qVidDisplayOps displayOps;
  // Back-end objects.
  plat::VidDisplay* dd;  // the display object of the selected device (owned)
  plat::VidSurface* primary;
  int32 clipper;  // 1 while the primary is clipped to the window
  plat::VidSurface* depth;
  qVidDevice* device;  // selected device record, or nullptr
  qVidDriver* driver;  // selected 3D driver, or nullptr
  qVidTexture* defaultTexture;
  plat::Vid3DDevice* d3d;  // the 3D device with driver type 1 from mode set to release (owned)
};

extern qVidStateRec qVidState;
extern qVidOpsBlock qVidOps;
extern int32 qVidFrameCount;  // presented frames: the frame stamp
extern int32 qVidHardware;    // copy of driverType: nonzero means the 3D hardware path

// ---- Start, modes and devices --------------------------------------------------------------
int32 qVidInitState();  // zeroed state, defaults, software table, devices enumerated; 0
int32 qVidOpen(HWND window, int32 driverType, int32 fullScreen, int32 mode);
int32 qVidClose();  // QVID_ERR_NOT_OPEN when not open, else 0
int32 qVidSetMode(int32 mode);
int32 qVidSwitchMode(int32 mode);     // qVidSetMode without the open test
void qVidApplyMode(int32 mode);       // surface sizes of the mode table; other numbers change nothing
int32 qVidSelectDevice(int32 index);  // -1: software (0); a device: 3D (1); a bad index: -1
int32 qVidSetDriverType(int32 type);  // returns the previous type
void qVidFillTable(int32 driverType, int32 fullScreen);
int32 qVidRestoreWindow();                          // un-minimises the window when open and full screen; 0
int32 qVidUpdateWindowRect();                       // client rectangle in screen coordinates; 0
const char* qVidGetDeviceName();                    // "Default" when none is selected
const char* qVidGetDeviceDescription(int32 index);  // "" for a bad index
const char* qVidGetDeviceDriverName(int32 index);   // "" for a bad index
int32 qVidGetDeviceCount();
int32 qVidGetDriverCount();
const qVidDevice* qVidGetDevice(int32 index);  // nullptr for a bad index
const char* qVidGetDriverName();               // the selected 3D driver, or "Vexal"

// ---- Surfaces ------------------------------------------------------------------------------
u16* qVidGetRenderPixels();
int32 qVidGetRenderWidth();
int32 qVidGetRenderHeight();
int32 qVidGetRenderPitch();
int32 qVidIsRenderLocked();
u16* qVidGetBackPixels();
int32 qVidGetBackWidth();
int32 qVidGetBackHeight();
int32 qVidGetBackPitch();
const RECT* qVidGetBackRect();  // {0, 0, back width, back height}, refreshed on each call
int32 qVidGetBitsPerPixel();
// Lock the back buffer (or render surface) and point the renderer, the screen effects and the
// GUI overlay at it. A failed lock returns its code and points nobody anywhere.
int32 qVidLock();
int32 qVidUnlock();
int32 qVidLockRender();
int32 qVidUnlockRender();
int32 qVidLockFront();  // nothing (0) when not full screen
int32 qVidUnlockFront();
int32 qVidPresent(const RECT* source, const RECT* dest, int32 wait, int32 keep);
// Called after every present, on the presenting thread, while the presented frame is still the
// display's last one (the program's testing aids count and capture frames there); null: none.
using qVidPresentObserver = void (*)(void* user);
void qVidSetPresentObserver(qVidPresentObserver observer, void* user);
int32 qVidClearRender(const RECT* colourRect, const RECT* depthRect);
int32 qVidClearBack(const RECT* rect);
int32 qVidClearDepthRect(const RECT* rect);
int32 qVidSetClearScreen(int32 on);  // returns the previous flag
int32 qVidGetClearScreen();
void qVidSetClearColor(u32 pixel);
int32 qVidSetAsyncPresent(int32 on);
qImgImage* qVidGrabSurface(int32 which);  // a new image owning a copy, or nullptr
qImgImage* qVidGrabRect(int32 which, const RECT* rect, qImgImage* image);
void qVidBlitImageSurface(qImgImage* image, int32 x, int32 y, const RECT* source);
int32 qVidClipEdge(int32* value, int32 low, int32 high);  // old - new
const u16* qVidDefaultImagePixels();                      // 8 x 8 pattern of the default device texture
qImgImage* qVidDefaultImage();

// ---- Pixel format and colour packing -------------------------------------------------------
void qVidSetDisplayFormat(int32 redBits, int32 greenBits, int32 blueBits, u32 redMask, u32 greenMask,
                          u32 blueMask);
void qVidGetPixelBits(int32* r, int32* g, int32* b);
void qVidGetPixelMasks(u32* r, u32* g, u32* b);
void qVidGetPixelShifts(int32* r, int32* g, int32* b);
u16 qVidPackRGB(u8 red, u8 green, u8 blue);
u16 qVidPackColorRef(u32 colour);    // 0x00BBGGRR
u16 qVidPackVec3(const float* rgb);  // channels on 0..255, rounded

// ---- Fog colours and 3D device state -------------------------------------------------------
void qVidSetFogColor(const float* rgb);  // channels 0..1
void qVidSetBlendFogColor(const float* rgb);
void qVidSetLightFogColor(const float* rgb);
void qVidApplyFogColor();
void qVidApplyBlendFogColor();
void qVidSetWireFrame(int32 mode);
void qVidSetDither(int32 on);
int32 qVidBeginScene();
int32 qVidEndScene();

// ---- Display back end ----------------------------------------------------------------------
int32 qVidInitDevices();
int32 qVidSelectDriver(int32 index);
int32 qVidReportError(int32 code, const char* file, int32 line);  // 0 for 0, else -1 (reported)
int32 qVidLoadPalette(const char* name);                          // nullptr reuses the last name
int32 qVidApplyPalette(const qVidPaletteEntry* entries);          // nullptr keeps the stored palette
void qVidFlipToGDI();
void qVidDDReleaseSurfaces();
void qVidDDRelease();
plat::VidSurface* qVidDDMakeImageSurface(qImgImage* image, u32 placement);

// ---- 3D device -------------------------------------------------------------------------------
// Device textures: created from images by slot createTexture, drawn by handle. A refused texture
// is the default texture, which freeTexture never frees. When the device goes (mode set, close)
// every record loses its device objects (source and surface null, handle 0) but stays valid
// until freeTexture.
enum : int32 {
  QVID_BLEND_DECAL = 1,
  QVID_BLEND_MODULATE = 2,
  QVID_BLEND_MODULATE_ALPHA = 4,
  QVID_BLEND_DECAL_MASK = 5,
  QVID_ADDRESS_WRAP = 1,
  QVID_ADDRESS_CLAMP = 3,
  QVID_MAX_OVERWRITE_POLYS = 384,
  QVID_MAX_TRANSPARENT_POLYS = 256,
  QVID_MAX_CLEAR_RECTS = 16,
};
struct qVidTexture {
  plat::Vid3DSource* source;    // the lockable CPU copy, until releaseTextureSource
  plat::Vid3DTexture* surface;  // the device copy
  u32 handle;
  int32 blend;               // QVID_BLEND_*
  int32 addressU, addressV;  // QVID_ADDRESS_*
};
using qVidTLVertex = plat::Vid3DVertex;

int32 qVidFloorPow2(int32 n);  // the largest power of two <= n; 0 for n < 1
int32 qVidD3DCreateDevice();   // at mode set with driver type 1: 0, or -1 (reported)
int32 qVidD3DBeginScene();     // 0, or QVID_ERR_DISPLAY (reported; also when there is no device)
int32 qVidD3DEndScene();
void qVidAddClearRect(u16 colour, const RECT* rect, double alpha);  // rect nullptr: the back buffer
void qVidSetClearRectDepth(float depth);
// What the lists hold now (for the camera pass and tests).
int32 qVidD3DTransparentCount();
int32 qVidD3DOverwriteCount();
int32 qVidD3DClearRectCount();
