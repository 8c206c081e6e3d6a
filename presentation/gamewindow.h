#pragma once
// The game window: the play field, the button panel (on the picture
// "rightb") and the status bar (on "downb"), its four timers, the keyboard, the sound, start-up and
// exit. It is the engine's view: the rules call it through GameView, and it
// calls the rules for every key press, tick and click.
#include <QCheckBox>
#include <QFontMetrics>
#include <QLockFile>
#include <QTimer>
#include <QWidget>
#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "core/clock.h"
#include "core/preferences.h"
#include "core/game.h"
#include "core/gameview.h"
#include "core/settings.h"
#include "presentation/dialogs.h"
#include "presentation/fieldcomposer.h"
#include "presentation/imagewidget.h"
#include "presentation/keymap.h"
#include "presentation/patchedpicture.h"
#include "presentation/picturebutton.h"
#include "presentation/singleinstance.h"
#include "presentation/soundplayer.h"
#include "presentation/spritesheet.h"
#include "presentation/surface.h"
#include "presentation/textcache.h"
#include "presentation/texts.h"
#include "presentation/wavemix.h"
#include "presentation/zoom.h"

namespace vardelo {

// What a window is built with; tests hand in fakes.
struct GameWindowParts {
  std::unique_ptr<WaveMix> mixer;      // default: SDL2_mixer
  Dialogs* dialogs = nullptr;          // default: message boxes
  const Clock* clock = nullptr;        // default: the steady clock
  std::string nativelanguage;          // default: the system locale's
  QString preferences;                 // the choices' file; default: vardelo.ini of the written folder
};

class GameWindow : public QWidget, public GameView {
 public:
  explicit GameWindow(DataFolder datafolder, GameWindowParts parts = {});
  ~GameWindow() override;

  // Start-up: false when another copy of the game runs on the data folder
  // (it is asked to come to the front, and this one ends at once). Sets up the sound, the settings, the record file and the panel,
  // disables the window and starts the timers.
  bool startup();
  // Why startup() failed: the lock file could not be made (an unwritable
  // folder, say), or the player chose not to play without records; empty
  // when another copy runs and was called to the front.
  const std::string& startfailure() const { return startfailure_; }
  // Whether the failure was shown in a box already.
  bool startfailureshown() const { return startfailureshown_; }
  // The Exit command: settings saved, the window emptied, the mixer
  // released, the program ended.
  void endgame();
  // Whether the game is ending: what closes then asks nothing.
  bool ending() const { return ended_; }

  Game& game() { return *game_; }
  const FieldComposer& composer() const { return composer_; }
  QImage shownframe() const { return field_->picture(); }
  QImage panel() const { return panel_->picture(); }
  QImage bar() const { return bar_->picture(); }
  PictureButton* button(Button b) const { return buttons_[static_cast<int>(b)]; }
  QCheckBox* gridbox() const { return grid_; }
  QCheckBox* fxbox() const { return fx_; }
  QCheckBox* languagebox() const { return language_; }
  QTimer& timer(Timer t) { return timers_[static_cast<int>(t)]; }
  SoundPlayer& sound() { return sound_; }
  int reservedsetting() const { return reserved_; }

  // The window gained or lost the focus.
  void focuschanged(bool gained);
  // A key press with its handler code, as posted keys are delivered.
  void deliverkey(int code);
  // A command key (undo history, panel buttons, zoom, full screen).
  void command(KeyCommand c);
  // The zoom (1 to 4), kept in the player's settings, never larger than
  // the screen holds; the window resized by hand or maximised takes the
  // largest zoom it holds, the game centred on black.
  int zoom() const { return zoom_; }
  // The user's preferences that the game's own files do not hold.
  Preferences& preferences() { return *preferences_; }
  void setzoom(int zoom);
  // F11: full screen with the game centred on black, or back to the window.
  void togglefullscreen();
  // A click on the field at picture pixel (x, y): on a box it takes the box;
  // elsewhere the piece walks there by the shortest way, or pushes the box
  // taken there by the fewest pushes, a step every 50 ms as if typed; any
  // key stops it.
  void fieldclicked(int x, int y);
  bool walking() const { return !walking_.empty(); }
  // The release of a press on the field: a box pressed on and dragged to
  // another cell is pushed there.
  void fieldreleased(int x, int y);
  // The box a click took, to be pushed where the next click points; 0 none.
  int selectedbox() const { return selectedbox_; }
  // The one-shot start timer `Timer::startup` has fired: the start hook opens the
  // player chooser.
  void startuptick();
  // A second copy of the game was started: this window comes to the front.
  void bringtofront();
  int frontcalls() const { return frontcalls_; }
  // Back to the game from the player chooser or the level browser: the
  // window enabled, in front and with the keyboard, the clock running.
  void resume();
  // A message box that belongs to `asker` (a window over this one).
  void messagefrom(QWidget& asker, const std::string& text);
  // A Yes/No question that belongs to `asker`: true for Yes.
  bool askfrom(QWidget& asker, const QString& text);

  // Hooks for the player chooser, the level browser and the other windows.
  // Each replaces the window's own behaviour when set.
  std::function<void()> onplayerbutton;     // after the click sound
  std::function<void()> onshowbrowser;      // the Levels command
  std::function<void()> onaboutbutton;      // instead of the information toggle
  std::function<void()> onlanguagechanged;  // instead of the language switch
  std::function<void()> onstarttimer;       // the startup timer: open the player chooser
  std::function<void(const std::filesystem::path&)> onfiledropped;  // a file dropped on the window
  std::function<void()> onquit;             // default: ends the application
  // Whether the program has an active window (dimming); replaceable for tests.
  std::function<bool()> isactive;
  // The screen's area free for windows; unset, the window's screen's.
  std::function<QSize()> screenarea;
  // Additions drawn over the window's own: the composed field before it is
  // shown, the status bar's lines before they are printed, the panel after
  // its captions.
  std::function<void(QImage&)> onfielddrawn;
  std::function<void(std::vector<PlacedText>&)> onstatuslines;
  std::function<void(QImage&)> onpaneldrawn;

  // GameView.
  void screen(uint8_t mode) override;
  void drawpanel() override;
  void drawstatusbar() override;
  void clearstatic() override { composer_.clearstatic(); }
  void stamp(Stamp what, int x, int y, uint8_t style) override { composer_.stamp(what, x, y, style); }
  void drawtexts() override { composer_.drawtexts(game_->level); }
  void setframes(uint8_t water, uint8_t teleport, uint8_t boxplace) override {
    composer_.setframes(water, teleport, boxplace);
  }
  void drawtitle() override;
  void drawabout() override;
  void playsound(Sound effect) override;
  void setenabled(Button button, bool enabled) override;
  bool enabled(Button button) const override { return buttonon_[static_cast<int>(button)]; }
  void setinterval(Timer timer, int milliseconds) override;
  int interval(Timer timer) const override;
  void postkey(int code) override;
  void message(const std::string& text) override;
  void showbrowser() override;
  void notice(const Notice& n) override;
  void holdredraws(bool on) override { held_ = on; }
  // The notice shown over the field, if any; a key, a click or a panel
  // button takes it away.
  const std::optional<Notice>& shownnotice() const { return shownnotice_; }
  bool dismissnotice();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void present();
  QImage composebar();
  void showpanel(PatchedPicture picture);
  void applyzoom();
  // What a window of the game may take on its screen, its frame left out.
  QSize windowroom() const;
  void releasetitle();
  void centrestage();
  void walkstep();
  void shownotice();
  void drawbutton(Button which);  // its face and caption
  // P, or a timed level left for another window: the field hidden under a
  // notice, the clock standing until a key or a click goes on.
  void pause();
  void placenotice();
  void stopwalking();
  void click();  // the click sound of the window's own controls
  void releasefocus();
  void gridclicked();
  void fxclicked();
  void languageclicked();
  void aboutclicked();
  void applysettings(const Settings& s);

  DataFolder datafolder_;
  std::string startfailure_;
  bool startfailureshown_ = false;
  bool takelock(const QString& socket);
  SteadyClock steadyclock_;
  const Clock* clock_;
  std::unique_ptr<WaveMix> mixer_;
  MessageBoxDialogs messageboxes_;
  Dialogs* dialogs_;
  std::string nativelanguage_;
  SoundPlayer sound_;
  SpriteSheet sheet_;
  FieldComposer composer_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<InstanceServer> instance_;
  int frontcalls_ = 0;
  TextCache texts_;

  std::unique_ptr<Preferences> preferences_;
  QWidget* stage_;  // the game at its zoom; centred in full screen
  int zoom_ = 1;
  bool soundless_ = false;  // no mixer at start-up
  bool storedfx_ = true;    // the Sounds setting to keep while soundless
  bool soundtold_ = false;
  bool preferencestold_ = true;  // false while a preferences problem waits to be told
  QTimer walk_;
  std::deque<int> walking_;
  int selectedbox_ = 0;
  struct PanelLook {
    bool english, playback;
    std::array<bool, kButtonCount> buttons;
    bool additions;  // whether something is drawn over the panel
    bool operator==(const PanelLook&) const = default;
  };
  std::optional<PanelLook> drawnpanel_;  // what the panel shows now
  int pressedbox_ = 0;  // the box the press now held down took
  uint32_t selectedgeneration_ = 0;  // the level load the taken box belongs to
  void selectbox(int box);
  ImageWidget* field_;
  ImageWidget* notice_;
  std::optional<Notice> shownnotice_;
  ImageWidget* panel_;
  ImageWidget* bar_;
  std::vector<PlacedText> barlines_;  // the status bar's texts, where they are printed
  std::array<PictureButton*, kButtonCount> buttons_{};
  std::array<bool, kButtonCount> buttonon_{true, true, true, true, true, true};
  QCheckBox* grid_;
  QCheckBox* fx_;
  QCheckBox* language_;
  std::array<QTimer, kTimerCount> timers_;
  int reserved_ = 1;
  bool ended_ = false;
  bool held_ = false;  // the rules restore a state: nothing is composed
  enum class Page { field, title, abouten, aboutfi };
  Page page_ = Page::field;  // what the field shows
};

// Shortens each text that would reach the next one on its line (or `right`)
// so that it ends in an ellipsis before it.
void elidetofit(std::vector<PlacedText>& lines, const QFontMetrics& metrics, int right);

// Whole-factor scaling on high-DPI screens; call before the application
// object is made.
void preparehighdpi();

}  // namespace vardelo
