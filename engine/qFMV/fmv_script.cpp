// Movie scripts: the actions of "fmv.qrd" and the player that runs them by the multimedia timer.
#include <cstring>

#include "platform/clock/clock.h"
#include "platform/events/events.h"
#include "platform/fs/fs.h"
#include "qError/qerror.h"
#include "qFMV/qfmv.h"
#include "qImage/qimg_texture.h"
#include "qInput/qinput.h"
#include "qReader/qreader.h"
#include "qRender/qrender.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"

double qFmvNow() { return plat::ClockMilliseconds() * 0.001; }

// The path as given wins over the CD-ROM drives. When neither has the file the plain path comes
// back, so the failure shows only when the movie is opened.
std::string qFmvMoviePath(const std::string& moviePath, const char* name) {
  const std::string path = moviePath + "\\" + (name ? name : "");
  if (plat::Exists(path)) return path;
  const std::string onCd = qUtlFindOnDrives(QUTL_DRIVE_CDROM, path.c_str());
  return onCd.empty() ? path : onCd;
}

// ---- The base ----

int32 CFmvAction::Update(double) { return 0; }
int32 CFmvAction::Start(double) { return 0; }
int32 CFmvAction::Finish() { return 0; }

// Runs one action on its own, blocking until Update returns 0. Its clock begins at 0, whereas
// within a script Start and Update get the time since the whole script began.
int32 CFmvAction::Run() {
  const double t0 = qFmvNow();
  Start(0.0);
  while (Update(qFmvNow() - t0)) plat::Sleep(1);
  return Finish();
}

// ---- Sound ----

CFmvSoundAction::CFmvSoundAction(const char* soundName) : name(soundName ? soundName : "") {}

int32 CFmvSoundAction::Start(double) {
  sound = qSndFind(name.c_str());
  // Only this action's own earlier voice is stopped; other sounds play on.
  if (voice && qSndVoiceIsPlaying(voice)) qSndStopVoice(voice);
  voice = sound ? qSndPlay(sound, 1.0f) : nullptr;
  return 0;
}

// Ends at once, so the script moves on while the sound is still playing.
int32 CFmvSoundAction::Update(double) { return 0; }

// ---- Wait ----

CFmvWaitAction::CFmvWaitAction(float s) : seconds(s) {}
int32 CFmvWaitAction::Start(double elapsed) {
  start = float(elapsed);
  return 0;
}
// Both times count from the start of the script: a wait of 1.5 begun at 4.0 holds until 5.5.
int32 CFmvWaitAction::Update(double elapsed) { return elapsed < double(start) + double(seconds) ? 1 : 0; }
int32 CFmvWaitAction::Finish() { return qVidPresent(nullptr, nullptr, 1, 1); }

// ---- Images ----

CFmvImageAction::CFmvImageAction(const char* imageName, int32 s, int32 at, int32 x, int32 y)
    : name(imageName ? imageName : ""), show(s), atPosition(at) {
  // Right and bottom hold a width and height here, not edges. They stay 0 for a placed image,
  // whose drawing uses just left and top.
  destination = RECT{x, y, 0, 0};
}

CFmvImageAction::~CFmvImageAction() { qImgRelease(image); }

// A failed load is only a warning: image stays null, Update returns 0 and the script goes on.
// Without a position the image gets the whole render target.
int32 CFmvImageAction::Start(double) {
  image = qImgLoad(name.c_str());
  if (!image) qERR(QERR_WARNING, "Movie image %s cannot be loaded", name.c_str());
  if (!atPosition) {
    int32 w = 0, h = 0;
    qRndrGetTarget(&w, &h, nullptr, nullptr);
    destination = RECT{0, 0, w, h};
  }
  return 0;
}

int32 CFmvImageAction::Update(double) {
  if (!image) return 0;
  // A flip chain has two pages: both get the picture.
  const int32 passes = qVidHardware ? 2 : 1;
  for (int32 i = 0; i < passes; ++i) {
    if (atPosition || qVidHardware == 2) {
      qVidLock();
      qRndrBlitImage(image, destination.left, destination.top, 0, nullptr);
      qVidUnlock();
    } else if (qVidOps.draw.blitImageToBack) {
      // The blit wants edges, so the stored size is added to the corner: 0, 0 with size 640 by 480
      // gives right 640 and bottom 480.
      const RECT to{destination.left, destination.top, destination.left + destination.right,
                    destination.top + destination.bottom};
      qVidOps.draw.blitImageToBack(image, 0, nullptr, &to);
    }
    // With show at 0 the picture waits in the back buffer for a later action to present it.
    if (show) qVidPresent(nullptr, nullptr, 1, 1);
  }
  return 0;
}

int32 CFmvImageAction::Finish() {
  image = qImgRelease(image);
  return 0;
}

// ---- Fades ----

CFmvFadeAction::CFmvFadeAction(int32 d, u16 c, float dur, float tint) : direction(d), colour(c), duration(dur), maxTint(tint) {}

CFmvFadeAction::~CFmvFadeAction() { qImgRelease(captured); }

// Grabs the back buffer once. Each Update redraws this copy before tinting, as tinting the already
// tinted screen would make the fade build up on itself.
int32 CFmvFadeAction::Start(double elapsed) {
  startTime = float(elapsed);
  qImgRelease(captured);
  captured = qVidGrabSurface(QVID_BACK);
  return 0;
}

int32 CFmvFadeAction::Update(double elapsed) {
  if (!captured) return 0;
  // A fade of no length is over at once (at its end amount).
  const double a = duration > 0.0f ? (elapsed - startTime) / duration : 2.0;
  // The amount falls from 1 to 0 for a negative direction and rises from 0 to 1 otherwise. Half a
  // second into a 2 second fade, a is 0.25, giving 0.75 or 0.25, which is then scaled by maxTint.
  // With no length, a is 2 and the single pass draws 0 or 1.
  double amount;
  int32 running;
  if (direction < 0) {
    amount = 1.0 - a;
    running = amount > 0.0;
    if (!running) amount = 0.0;
  } else {
    amount = a > 1.0 ? 1.0 : a;
    running = a <= 1.0;
  }
  if (qVidHardware) {
    qVidLockRender();
  } else {
    qVidLock();
  }
  qRndrBlitImage(captured, 0, 0, 0, nullptr);
  qRndrSetScreenTint(colour, nullptr, amount * maxTint);
  if (qVidHardware) {
    qVidBeginScene();
    qRndrApplyScreenTint();
    qVidEndScene();
    qVidUnlockRender();
    qVidPresent(nullptr, nullptr, 0, 1);
  } else {
    qRndrApplyScreenTint();
    qVidUnlock();
    qVidPresent(nullptr, nullptr, 1, 1);
  }
  // The final amount has been drawn and presented by the time this is 0, so a fade never stops
  // short of its end.
  return running;
}

int32 CFmvFadeAction::Finish() {
  captured = qImgRelease(captured);
  return 0;
}

// ---- AVI ----

CFmvAviAction::CFmvAviAction(const char* path, int32 stream) : moviePath(path ? path : ""), streamAudio(stream) {}

CFmvAviAction::~CFmvAviAction() { delete stream; }

int32 CFmvAviAction::Start(double) {
  delete stream;
  stream = new CAviStream(moviePath.c_str(), streamAudio);
  int32 w = 0, h = 0;
  qRndrGetTarget(&w, &h, nullptr, nullptr);
  destination = RECT{0, 0, w, h};
  lastFrame = -1;
  // A negative time means not started: the first Update sets it, so the time spent opening the
  // file does not skip frames.
  startTime = -1.0;
  return 0;
}

int32 CFmvAviAction::Update(double elapsed) {
  if (!stream || !stream->videoReady) return 0;
  if (startTime < 0.0) startTime = elapsed;
  // The frame follows from the clock, not from a count, so slow drawing skips pictures instead of
  // slowing the movie. At 15 frames per second, 0.5 seconds in gives frame 7.
  const int32 frame = int32((elapsed - startTime) * stream->frameRate);
  // The frame is still due on screen, so there is nothing to read or draw, but the action goes on.
  if (frame == lastFrame) return 1;
  // Past the last frame (a slow frame jumped over it) the movie is over.
  if (frame >= stream->frameCount) return 0;
  const bool lock = qVidHardware != 2;
  if (lock) qVidLock();
  const int32 next = stream->ReadFrame(frame);
  if (lock) qVidUnlock();
  if (qVidOps.draw.blitImageToBack) qVidOps.draw.blitImageToBack(&stream->image, 0, nullptr, &destination);
  qVidPresent(nullptr, nullptr, 1, qVidHardware != 2);
  lastFrame = frame;
  return next != 0;
}

int32 CFmvAviAction::Finish() {
  delete stream;
  stream = nullptr;
  return 0;
}

// ---- MCI ----

CFmvMciAction::CFmvMciAction(const char* path) : moviePath(path ? path : "") {}

CFmvMciAction::~CFmvMciAction() { delete movie; }

int32 CFmvMciAction::Start(double) {
  delete movie;
  movie = new CMciMovie(moviePath.c_str(), qMainWindow);
  movie->Play(0, -1, 0);
  return 0;
}

int32 CFmvMciAction::Update(double) { return 0; }

namespace {
// Presents even without an image, in which case the back buffer is shown as it stands.
void ShowOnBack(qImgImage* image) {
  if (image && qVidOps.draw.blitImageToBack) qVidOps.draw.blitImageToBack(image, 0, nullptr, nullptr);
  qVidPresent(nullptr, nullptr, 0, 1);
}
}  // namespace

int32 CFmvMciAction::Finish() {
  // The movie's last picture stays on screen when its window goes.
  qImgImage* last = qVidGrabSurface(QVID_FRONT);
  ShowOnBack(last);
  if (movie) movie->Stop();
  delete movie;
  movie = nullptr;
  ShowOnBack(last);
  qImgRelease(last);
  return 0;
}

// ---- Blur ----

CFmvBlurAction::CFmvBlurAction(int32 updates, int32 p, int32 t) : updatesLeft(updates), passes(p), type(t) {}

// Prepares the surface that Update will blur: the back buffer with hardware, the render surface
// without. The copy brings the current picture there first.
int32 CFmvBlurAction::Start(double) {
  renderRect = RECT{0, 0, qVidGetRenderWidth(), qVidGetRenderHeight()};
  backRect = RECT{0, 0, qVidGetBackWidth(), qVidGetBackHeight()};
  if (qVidHardware) {
    if (qVidOps.draw.copyRenderToBack) qVidOps.draw.copyRenderToBack(&backRect, &renderRect);
  } else if (qVidOps.draw.copyBackToRender) {
    qVidOps.draw.copyBackToRender(&backRect, &renderRect);
  }
  return 0;
}

int32 CFmvBlurAction::Update(double) {
  // Counted down before the test, so a count of 1 gives exactly one Update and 3 gives three.
  --updatesLeft;
  // The lock points the screen effects at the surface.
  if (qVidHardware) {
    qVidLock();
  } else {
    qVidLockRender();
  }
  // Each pass blurs the result of the one before, so more passes blur more strongly within a
  // single presented picture.
  for (int32 i = 0; i < passes; ++i) qRndrBlurScreen(nullptr, type);
  if (qVidHardware) {
    qVidUnlock();
  } else {
    qVidUnlockRender();
    if (qVidOps.draw.copyRenderToBack) qVidOps.draw.copyRenderToBack(&renderRect, &backRect);
  }
  qVidPresent(nullptr, nullptr, 1, 1);
  return updatesLeft > 0;
}

int32 CFmvBlurAction::Finish() {
  // Update's lock left the effects aimed at the surface it blurred; later actions expect the back
  // buffer, as set in CFmvScript::Start.
  qRndrSetEffectSurface(qVidGetBackPixels(), qVidGetBackWidth(), qVidGetBackHeight(), qVidGetBackPitch());
  return 0;
}

// Needs neither clock nor sleep, since Update counts calls and ignores the time.
int32 CFmvBlurAction::Run() {
  Start(0.0);
  while (Update(0.0)) {
  }
  return Finish();
}

// ---- The script ----

namespace {

// Argument i of an item, read by its stored bits as the type the keyword gives it. A string or
// list where a number belongs reads as 0; an argument that is not there too.
int32 ArgInt(const qRdrNode* item, int32 i) {
  if (i >= qRdrListCount(item)) return 0;
  const qRdrNode& n = item->value.list[i];
  return n.type == QRDR_INT || n.type == QRDR_FLOAT ? n.value.i : 0;
}
float ArgFloat(const qRdrNode* item, int32 i) {
  if (i >= qRdrListCount(item)) return 0.0f;
  const qRdrNode& n = item->value.list[i];
  // Nothing is converted: an integer 2 read here becomes a float of about 2.8e-45, so a script
  // must write 2.0 to wait two seconds.
  return n.type == QRDR_INT || n.type == QRDR_FLOAT ? n.value.f : 0.0f;
}
const char* ArgString(const qRdrNode* item, int32 i) {
  if (i >= qRdrListCount(item)) return nullptr;
  const qRdrNode& n = item->value.list[i];
  return n.type == QRDR_STRING ? n.value.s : nullptr;
}

u16 ArgColour(const qRdrNode* item, int32 i) {
  if (i >= qRdrListCount(item)) return 0;
  const qRdrNode* c = &item->value.list[i];
  if (c->type != QRDR_LIST) return 0;
  // Clamps before narrowing to a byte: 300 becomes 255 and -5 becomes 0, where a plain cast would
  // wrap. The channels sit at 1 to 3 of the inner list.
  auto channel = [&](int32 k) { return u8(ArgInt(c, k) < 0 ? 0 : ArgInt(c, k) > 255 ? 255 : ArgInt(c, k)); };
  return qVidPackRGB(channel(1), channel(2), channel(3));
}

// The action of one item; null for another keyword or an item without what it needs.
CFmvAction* MakeAction(const qRdrNode* item, const std::string& moviePath) {
  // The keyword is element 1 and its arguments start at 2; element 0 is not read.
  const char* key = ArgString(item, 1);
  if (!key) return nullptr;
  const char* name = ArgString(item, 2);
  auto is = [&](const char* k) { return std::strcmp(key, k) == 0; };
  if (is("WAIT")) return new CFmvWaitAction(ArgFloat(item, 2));
  if (is("FADEIN") || is("FADEOUT")) {
    return new CFmvFadeAction(is("FADEIN") ? -1 : 1, ArgColour(item, 2), ArgFloat(item, 3), ArgFloat(item, 4));
  }
  if (is("BLUR")) return new CFmvBlurAction(1, ArgInt(item, 2));
  if (is("BLURH")) return new CFmvBlurHAction(1, ArgInt(item, 2));
  if (is("BLURV")) return new CFmvBlurVAction(1, ArgInt(item, 2));
  const bool named = is("SHOWIMAGE") || is("BLITIMAGE") || is("LOADIMAGE") || is("PLAYAVI") || is("PLAYMCI") || is("PLAYSOUND");
  if (!named) return nullptr;
  // ArgString also gives null for a number, so an unquoted numeric name counts as missing.
  if (!name) {
    qERR(QERR_WARNING, "Movie action %s without its name is left out", key);
    return nullptr;
  }
  if (is("SHOWIMAGE")) return new CFmvImageAction(name, 1, 0, 0, 0);
  if (is("LOADIMAGE")) return new CFmvImageAction(name, 0, 0, 0, 0);
  if (is("BLITIMAGE")) return new CFmvImageAction(name, 1, 1, ArgInt(item, 3), ArgInt(item, 4));
  if (is("PLAYAVI")) return new CFmvAviAction(qFmvMoviePath(moviePath, name).c_str(), ArgInt(item, 3));
  if (is("PLAYMCI")) return new CFmvMciAction(qFmvMoviePath(moviePath, name).c_str());
  // Only PLAYSOUND gets this far. A new keyword added to the named test needs its own branch
  // above, or it would be played as a sound.
  return new CFmvSoundAction(name);
}

}  // namespace

CFmvScript::CFmvScript(const char* file, const char* tag, HWND w) : window(w ? w : qMainWindow) {
  if (file && tag) Load(file, tag);
}

CFmvScript::~CFmvScript() { FreeActions(); }

// The script takes ownership, and FreeActions deletes the action. The first one appended also
// becomes current, ready for Start.
void CFmvScript::Append(CFmvAction* action) {
  if (!tail) {
    head = tail = current = action;
  } else {
    tail->next = action;
    tail = action;
  }
}

void CFmvScript::FreeActions() {
  for (CFmvAction* a = head; a;) {
    CFmvAction* next = a->next;
    delete a;
    a = next;
  }
  head = tail = current = nullptr;
}

// Returns -1 if the file cannot be opened, otherwise the index of the last item read: 3 for a tag
// with three items, even if some gave no action. A missing or empty tag gives 0. So does an item
// that is not a list, though the actions before it stay in the script.
int32 CFmvScript::Load(const char* file, const char* tag) {
  qRdrNode* tree = qRdrOpen(file);
  if (!tree) {
    qERR(QERR_ERROR, "Failed to find FMV definitions (fmv.qrd)");
    return -1;
  }
  // Must be read before the items, because MakeAction builds the movie paths from it. Without the
  // key the previous path stays.
  if (const char* path = qRdrGetString(tree, "FMV_PATH")) moviePath = path;
  if (const char* images = qRdrGetString(tree, "IMAGE_PATH")) qImgSetTextureDirectory(images);
  int32 result = 0;
  const qRdrNode* list = qRdrFindKey(tree, tag);
  if (list && list->type == QRDR_LIST) {
    const int32 count = qRdrListCount(list);
    for (int32 i = 1; i < count; ++i) {
      const qRdrNode* item = &list->value.list[i];
      if (item->type != QRDR_LIST) {
        qERR(QERR_ERROR, "Error in parsing fmv actions:  file=%s, tag=%s", file, tag);
        result = 0;
        break;
      }
      if (CFmvAction* action = MakeAction(item, moviePath)) Append(action);
      result = i;
    }
  }
  // The actions keep their own copies of names and paths, so the tree can go now.
  qRdrFree(tree);
  return result;
}

int32 CFmvScript::Start(double now) {
  if (!current) return 0;
  qRndrSetEffectSurface(qVidGetBackPixels(), qVidGetBackWidth(), qVidGetBackHeight(), qVidGetBackPitch());
  qSndLoadSet("FMV");
  // Drops earlier key presses, which Tick would otherwise take as a wish to skip.
  qInKbdFlush();
  startTime = now;
  current->Start(0.0);
  return 1;
}

// Does one step of the current action. The tick that finishes the last action still returns 1; the
// next one finds no current action and returns 0.
int32 CFmvScript::Tick(double now) {
  if (!current) return 0;
  if (skippable) {
    if (qInKbdGetKeyPress() != 0) {
      // Finish lets the running action release what it holds; the actions after it are never
      // started. Sounds outlive their own actions, so they are stopped here separately.
      current->Finish();
      qSndVoiceList* playing = qSndCapturePlaying();
      qSndVoiceListStop(playing);
      qSndVoiceListFree(playing);
      current = nullptr;
      return 0;
    }
    qInPoll(0);
  }
  const double elapsed = now - startTime;
  if (current->Update(elapsed)) return 1;
  current->Finish();
  current = current->next;
  // The next action starts in the same tick and receives the script's elapsed time, from which
  // waits and fades measure their own.
  if (current) current->Start(elapsed);
  return 1;
}

// Nonzero deletes the actions; 0 keeps them and rewinds to the head, so the script can be played
// again.
int32 CFmvScript::End(int32 free) {
  if (free) {
    FreeActions();
  } else {
    current = head;
  }
  return 1;
}

// Blocks until the script ends, is skipped or the program quits, then rewinds it. An empty script
// leaves the loop at the first Tick.
int32 CFmvScript::Play(int32 skip) {
  skippable = skip;
  Start(qFmvNow());
  while (Tick(qFmvNow())) {
    // Nothing else runs the window's events while the script blocks.
    int quitCode = 0;
    if (!plat::EvPump(&quitCode)) {
      // The pump has taken the quit event, so it is posted again for the caller's own event loop
      // to see.
      plat::EvPostQuit(quitCode);
      if (current) current->Finish();
      current = nullptr;
      break;
    }
    plat::Sleep(1);
  }
  End(0);
  return 1;
}
