#include "presentation/gamecontroller.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QShortcut>
#include <algorithm>

namespace vardelo {

namespace {
constexpr int kPollMs = 10;  // a press reaches the game within a frame
const QString kDevices = QStringLiteral("/dev/input"), kByName = QStringLiteral("/dev/input/by-id");

// Whether the system has a joystick (game controllers among them): a
// joystick device, or a device named one. Until then SDL is not even loaded.
bool joystickthere() {
  const auto entries = QDir::System | QDir::Files | QDir::NoDotAndDotDot;
  if (!QDir(kDevices).entryList({QStringLiteral("js*")}, entries).isEmpty()) return true;
  for (const QString& name : QDir(kByName).entryList(entries))
    if (name.endsWith(QStringLiteral("-joystick"))) return true;
  return false;
}
}  // namespace

// The few functions of SDL the controllers need, found by name.
struct GameController::Api {
  void* sdl = nullptr;
  decltype(&SDL_SetHint) SetHint = nullptr;
  decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&SDL_PumpEvents) PumpEvents = nullptr;
  decltype(&SDL_PollEvent) PollEvent = nullptr;
  decltype(&SDL_NumJoysticks) NumJoysticks = nullptr;
  decltype(&SDL_IsGameController) IsGameController = nullptr;
  decltype(&SDL_GameControllerOpen) Open = nullptr;
  decltype(&SDL_GameControllerClose) Close = nullptr;
  decltype(&SDL_GameControllerGetAttached) GetAttached = nullptr;
  decltype(&SDL_GameControllerGetJoystick) GetJoystick = nullptr;
  decltype(&SDL_JoystickInstanceID) InstanceID = nullptr;
  decltype(&SDL_JoystickGetDeviceInstanceID) DeviceInstanceID = nullptr;

  static Api* load() {
    auto* a = new Api;
    a->sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    bool ok = a->sdl != nullptr;
    auto find = [&](auto& fn, const char* name) {
      if (!ok) return;
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(a->sdl, name));
      ok = fn != nullptr;
    };
    find(a->SetHint, "SDL_SetHint");
    find(a->InitSubSystem, "SDL_InitSubSystem");
    find(a->QuitSubSystem, "SDL_QuitSubSystem");
    find(a->PumpEvents, "SDL_PumpEvents");
    find(a->PollEvent, "SDL_PollEvent");
    find(a->NumJoysticks, "SDL_NumJoysticks");
    find(a->IsGameController, "SDL_IsGameController");
    find(a->Open, "SDL_GameControllerOpen");
    find(a->Close, "SDL_GameControllerClose");
    find(a->GetAttached, "SDL_GameControllerGetAttached");
    find(a->GetJoystick, "SDL_GameControllerGetJoystick");
    find(a->InstanceID, "SDL_JoystickInstanceID");
    find(a->DeviceInstanceID, "SDL_JoystickGetDeviceInstanceID");
    if (ok) {
      // SDL leaves the program's signals alone and reads the devices on
      // this thread only.
      a->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
      a->SetHint(SDL_HINT_JOYSTICK_THREAD, "0");
      ok = a->InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    if (!ok) {
      if (a->sdl) dlclose(a->sdl);
      delete a;
      return nullptr;
    }
    return a;
  }
};

GameController::GameController(QWidget& game) : QObject(&game), game_(game) {
  poll_.setInterval(kPollMs);
  connect(&poll_, &QTimer::timeout, this, [this] { readevents(); });
  connect(&devices_, &QFileSystemWatcher::directoryChanged, this, [this] { reconcile(); });
  // After the first window: SDL looks at the devices then, not before it.
  QTimer::singleShot(0, this, [this] { start(); });
}

GameController::~GameController() {
  if (!api_) return;
  for (void* pad : pads_) api_->Close(static_cast<SDL_GameController*>(pad));
  api_->QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  dlclose(api_->sdl);
  delete api_;
}

void GameController::start() {
  if (QDir(kDevices).exists()) devices_.addPath(kDevices);
  reconcile();
}

// The controllers SDL knows are opened, the unplugged ones closed; SDL's
// events are read only while one is attached.
void GameController::reconcile() {
  // The folder of names comes with the first device that has one.
  if (QDir(kByName).exists() && !devices_.directories().contains(kByName)) devices_.addPath(kByName);
  if (!api_) {
    if (!joystickthere()) return;
    api_ = Api::load();
    if (!api_) return;
  }
  api_->PumpEvents();
  std::erase_if(pads_, [this](void* pad) {
    auto* p = static_cast<SDL_GameController*>(pad);
    if (api_->GetAttached(p)) return false;
    api_->Close(p);
    return true;
  });
  for (int i = 0; i < api_->NumJoysticks(); ++i) {
    if (!api_->IsGameController(i)) continue;
    const SDL_JoystickID id = api_->DeviceInstanceID(i);
    const bool open = std::any_of(pads_.begin(), pads_.end(), [&](void* pad) {
      return api_->InstanceID(api_->GetJoystick(static_cast<SDL_GameController*>(pad))) == id;
    });
    if (!open)
      if (SDL_GameController* p = api_->Open(i)) pads_.push_back(p);
  }
  if (pads_.empty())
    poll_.stop();
  else if (!poll_.isActive())
    poll_.start();
}

void GameController::readevents() {
  SDL_Event e;
  bool devices = false;
  while (api_->PollEvent(&e)) {
    switch (e.type) {
      case SDL_CONTROLLERBUTTONDOWN:
        switch (e.cbutton.button) {
          case SDL_CONTROLLER_BUTTON_DPAD_UP: press(PadButton::up); break;
          case SDL_CONTROLLER_BUTTON_DPAD_DOWN: press(PadButton::down); break;
          case SDL_CONTROLLER_BUTTON_DPAD_LEFT: press(PadButton::left); break;
          case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: press(PadButton::right); break;
          case SDL_CONTROLLER_BUTTON_A: press(PadButton::a); break;
          case SDL_CONTROLLER_BUTTON_B: press(PadButton::b); break;
          case SDL_CONTROLLER_BUTTON_X: press(PadButton::x); break;
          case SDL_CONTROLLER_BUTTON_Y: press(PadButton::y); break;
          case SDL_CONTROLLER_BUTTON_START: press(PadButton::start); break;
          case SDL_CONTROLLER_BUTTON_BACK: press(PadButton::back); break;
          default: break;
        }
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
          (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? stickx_ : sticky_) = e.caxis.value;
          stick(stickx_, sticky_);
        }
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED: devices = true; break;
      default: break;
    }
  }
  if (devices) reconcile();
}

void GameController::stick(int x, int y) {
  const std::optional<PadButton> now = stickdirection(x, y);
  if (now && now != stick_) press(*now);
  stick_ = now;
}

void GameController::press(PadButton button) {
  QWidget* front = QApplication::activeModalWidget();
  const bool dialog = front != nullptr && front != &game_;
  if (!front) front = &game_;
  const std::optional<PadKey> key = padkey(button, dialog);
  if (!key) return;
  // A key a shortcut of the window takes (the hint's H) goes to it.
  const QKeySequence sequence(QKeyCombination(key->modifiers, static_cast<Qt::Key>(key->key)));
  for (QShortcut* s : front->window()->findChildren<QShortcut*>())
    if (s->isEnabled() && s->key() == sequence) {
      emit s->activated();
      return;
    }
  QWidget* to = front->focusWidget() ? front->focusWidget() : front;
  QKeyEvent down(QEvent::KeyPress, key->key, key->modifiers);
  QCoreApplication::sendEvent(to, &down);
  QKeyEvent up(QEvent::KeyRelease, key->key, key->modifiers);
  QCoreApplication::sendEvent(to, &up);
}

}  // namespace vardelo
