#include "players/collectionbrowser.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <fstream>

#include "core/collectionlevels.h"
#include "core/headlessgame.h"
#include "core/lurd.h"
#include "core/solutionfile.h"
#include "presentation/gamewindow.h"
#include "presentation/hintsettings.h"
#include "presentation/hinttexts.h"

namespace vardelo {
namespace {

// The picture's cells: as large as the preview holds, within these.
constexpr int kSmallestCell = 4, kLargestCell = 20;
constexpr int kPreviewWidth = 240, kPreviewHeight = 200;
constexpr int kPlaybackMs = 200;

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

CollectionBrowser::CollectionBrowser(GameWindow& window) : window_(window) {
  setObjectName("collections");
  heading_ = new QLabel(this);
  list_ = new QListWidget(this);
  list_->setObjectName("maps");
  list_->setMinimumWidth(330);
  preview_ = new QLabel(this);
  preview_->setObjectName("preview");
  preview_->setFixedSize(kPreviewWidth, kPreviewHeight);
  preview_->setAlignment(Qt::AlignCenter);
  state_ = new QLabel(this);
  state_->setObjectName("state");
  state_->setWordWrap(true);
  auto button = [this](const char* name) {
    auto* b = new QPushButton(this);
    b->setObjectName(name);
    return b;
  };
  open_ = button("open"), play_ = button("play"), previous_ = button("previous");
  next_ = button("next"), copy_ = button("copy"), paste_ = button("paste"), back_ = button("back");

  auto* right = new QVBoxLayout;
  right->addWidget(preview_);
  right->addWidget(state_);
  right->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(list_, 1);
  top->addLayout(right);
  auto* buttons = new QHBoxLayout, *solutions = new QHBoxLayout;
  for (QPushButton* b : {open_, play_, previous_, next_}) buttons->addWidget(b);
  for (QPushButton* b : {copy_, paste_, back_}) solutions->addWidget(b);
  auto* all = new QVBoxLayout(this);
  all->addWidget(heading_);
  all->addLayout(top, 1);
  all->addLayout(buttons);
  all->addLayout(solutions);
  resize(640, 440);

  askfile = [this]() -> std::optional<std::filesystem::path> {
    const QString f = QFileDialog::getOpenFileName(
        this, english() ? "Open a collection" : "Avaa kokoelma", QString(),
        english() ? "Box-pushing collections (*.xsb *.sok *.txt);;All files (*)"
                  : "Laatikkokokoelmat (*.xsb *.sok *.txt);;Kaikki tiedostot (*)");
    if (f.isEmpty()) return std::nullopt;
    return std::filesystem::path(f.toStdString());
  };
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { choose(row); });
  connect(list_, &QListWidget::itemActivated, this, [this] { playclicked(); });
  connect(open_, &QPushButton::clicked, this, [this] {
    if (auto f = askfile()) openfile(*f);
  });
  connect(play_, &QPushButton::clicked, this, [this] { playclicked(); });
  connect(previous_, &QPushButton::clicked, this, [this] { previousclicked(); });
  connect(next_, &QPushButton::clicked, this, [this] { nextclicked(); });
  connect(copy_, &QPushButton::clicked, this, [this] { copyclicked(); });
  connect(paste_, &QPushButton::clicked, this, [this] { pasteclicked(); });
  connect(back_, &QPushButton::clicked, this, [this] { backclicked(); });
  window_.game().followon = [this](const std::string& solved) { return followon(solved); };
}

bool CollectionBrowser::english() const { return window_.game().state.language != languagebyte::finnish; }

void CollectionBrowser::tell(const std::string& text) { window_.messagefrom(*this, text); }

void CollectionBrowser::open() {
  const bool en = english();
  setWindowTitle(en ? "Collections" : "Kokoelmat");
  open_->setText(en ? "Open..." : "Avaa...");
  play_->setText(en ? "Play" : "Pelaa");
  previous_->setText(en ? "Previous" : "Edellinen");
  next_->setText(en ? "Next" : "Seuraava");
  copy_->setText(en ? "Copy solution" : "Kopioi ratkaisu");
  paste_->setText(en ? "Paste solution" : "Liitä ratkaisu");
  back_->setText(en ? "Back" : "Takaisin");
  for (int i = 0; i < static_cast<int>(maps_.size()); ++i) refreshitem(i);
  if (file_.empty()) heading_->setText(en ? "Collections: open a collection file" : "Kokoelmat: avaa kokoelmatiedosto");
  choose(chosen_);
  window_.setEnabled(false);
  show();
  raise();
  activateWindow();
}

bool CollectionBrowser::openfile(const std::filesystem::path& file) {
  std::string error;
  auto c = levelfile::opencollection(file, error);
  if (!c) {
    tell(error);
    return false;
  }
  file_ = file;
  maps_.clear();
  maps_.reserve(c->levels.size());
  std::ifstream in(file, std::ios::binary);
  for (auto& entry : c->levels) {
    Map m;
    m.entry = std::move(entry);
    if (auto rows = levelfile::readmap(in, m.entry, m.why)) {
      m.rows = std::move(*rows);
      m.key = levelfile::mapkey(m.rows);
    }
    maps_.push_back(std::move(m));
  }
  list_->blockSignals(true);
  list_->clear();
  for (int i = 0; i < static_cast<int>(maps_.size()); ++i) list_->addItem(QString());
  for (int i = 0; i < static_cast<int>(maps_.size()); ++i) refreshitem(i);
  list_->blockSignals(false);
  const bool en = english();
  heading_->setText(q(levelfile::printable(file.filename().string())) + ": " +
                    QString::number(maps_.size()) + (en ? " levels" : " kenttää") +
                    (c->cut ? (en ? " (the rest left out)" : " (loput jätetty pois)") : ""));
  chosen_ = -1;
  if (!maps_.empty()) list_->setCurrentRow(0);
  choose(maps_.empty() ? -1 : 0);
  return true;
}

QString CollectionBrowser::itemtext(int index) const {
  const Map& m = maps_[static_cast<size_t>(index)];
  const bool en = english();
  QString text = QString::number(index + 1) + ". " +
                 q(levelfile::printable(levelfile::collectionlabel(m.entry, index + 1))) + "  (" +
                 QString::number(m.entry.width) + " x " + QString::number(m.entry.height) + ")  ";
  if (m.entry.toolarge()) return text + (en ? "too large" : "liian suuri");
  if (m.rows.empty()) return text + (en ? "cannot be read" : "ei luettavissa");
  const CollectionResult r = collectionresult(window_.game().files, m.key);
  if (!r.solved)
    return text + (r.tried ? (en ? "not solved" : "ei ratkaistu") : (en ? "not tried" : "ei kokeiltu"));
  if (r.moves < 0) return text + (en ? "solved, score " : "ratkaistu, pisteet ") + QString::number(r.score);
  return text + QString(en ? "solved: %1 moves, %2 pushes" : "ratkaistu: %1 siirtoa, %2 työntöä")
                    .arg(r.moves)
                    .arg(r.pushes);
}

void CollectionBrowser::refreshitem(int index) {
  if (QListWidgetItem* item = list_->item(index)) item->setText(itemtext(index));
}

QImage CollectionBrowser::picture(int index) const {
  if (index < 0 || index >= static_cast<int>(maps_.size())) return {};
  const auto& rows = maps_[static_cast<size_t>(index)].rows;
  if (rows.empty()) return {};
  int width = 0;
  for (const auto& r : rows) width = std::max(width, static_cast<int>(r.size()));
  const int height = static_cast<int>(rows.size());
  const int cellsize = std::clamp(std::min(kPreviewWidth / std::max(width, 1), kPreviewHeight / height),
                                  kSmallestCell, kLargestCell);
  QImage image(width * cellsize, height * cellsize, QImage::Format_RGB32);
  image.fill(QColor(192, 192, 192));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  for (int row = 0; row < static_cast<int>(rows.size()); ++row)
    for (int col = 0; col < static_cast<int>(rows[row].size()); ++col) {
      const QRect cell(col * cellsize, row * cellsize, cellsize, cellsize);
      const int in = std::max(1, cellsize / 5);
      const char c = rows[row][col];
      if (c == '#') p.fillRect(cell, QColor(96, 64, 48));
      // A box, and a place as a dot over what stands on it.
      if (c == '$' || c == '*') p.fillRect(cell.adjusted(in, in, -in, -in), QColor(170, 110, 40));
      const int dot = cellsize / 3;
      if (c == '.' || c == '*') p.fillRect(cell.adjusted(dot, dot, -dot, -dot), QColor(240, 200, 40));
      if (c == '@' || c == '+') {
        p.setBrush(QColor(40, 80, 200));
        p.setPen(Qt::NoPen);
        p.drawEllipse(cell.adjusted(in, in, -in, -in));
        if (c == '+') p.fillRect(cell.adjusted(dot, dot, -dot, -dot), QColor(240, 200, 40));
      }
    }
  return image;
}

void CollectionBrowser::choose(int index) {
  if (index < 0 || index >= static_cast<int>(maps_.size())) index = -1;
  chosen_ = index;
  const bool playable = index >= 0 && !maps_[static_cast<size_t>(index)].rows.empty();
  play_->setEnabled(playable);
  paste_->setEnabled(playable);
  previous_->setEnabled(index > 0);
  next_->setEnabled(index >= 0 && index + 1 < static_cast<int>(maps_.size()));
  copy_->setEnabled(false);
  if (index < 0) {
    preview_->clear();
    state_->clear();
    return;
  }
  const Map& m = maps_[static_cast<size_t>(index)];
  preview_->setPixmap(QPixmap::fromImage(picture(index)));
  const bool en = english();
  QString text = q(levelfile::printable(levelfile::collectionlabel(m.entry, index + 1)));
  if (!m.entry.author.empty()) text += "\n" + QString(en ? "Author: " : "Tekijä: ") + q(levelfile::printable(m.entry.author));
  text += "\n" + QString::number(m.entry.boxes) + (en ? " boxes" : " laatikkoa");
  if (!m.why.empty()) text += "\n" + q(levelfile::printable(m.why));
  if (!m.rows.empty()) {
    const CollectionResult r = collectionresult(window_.game().files, m.key);
    if (r.solved) {
      // A record set after a hint says so, as a custom level's does.
      const bool hinted = recordwithhints(window_.preferences(), collectionlevelname(m.key), r.holder, r.score);
      text += "\n" + QString(en ? "Record: " : "Ennätys: ") + q(levelfile::printable(r.holder)) + " " +
              QString::number(r.score) + (hinted ? withhintstext(en) : QString());
      copy_->setEnabled(r.moves >= 0);
    }
  }
  state_->setText(text);
}

std::string CollectionBrowser::levelname(int index) {
  if (index < 0 || index >= static_cast<int>(maps_.size())) return {};
  Map& m = maps_[static_cast<size_t>(index)];
  if (m.rows.empty()) return {};
  std::string error;
  auto name = keepcollectionlevel(window_.game().files, m.rows, levelfile::collectionlabel(m.entry, index + 1), error);
  if (!name) {
    m.why = error;
    m.rows.clear();
    refreshitem(index);
    return {};
  }
  return *name;
}

std::string CollectionBrowser::followon(const std::string& solved) {
  for (int i = 0; i < static_cast<int>(maps_.size()); ++i) {
    if (maps_[static_cast<size_t>(i)].key.empty() || collectionlevelname(maps_[static_cast<size_t>(i)].key) != solved) continue;
    refreshitem(i);
    for (int next = i + 1; next < static_cast<int>(maps_.size()); ++next) {
      const std::string name = levelname(next);
      if (name.empty()) continue;
      chosen_ = next;
      list_->setCurrentRow(next);
      return name;
    }
    return {};
  }
  return {};
}

void CollectionBrowser::playlevel(int index) {
  Game& game = window_.game();
  if (game.state.playername.empty()) {
    tell(english() ? "Choose a player first." : "Valitse ensin pelaaja.");
    return;
  }
  const std::string name = levelname(index);
  if (name.empty()) {
    tell(maps_[static_cast<size_t>(index)].why);
    return;
  }
  hide();
  game.choosebrowsed(name, 0);
  // The moves of the level left behind would otherwise be stored as this
  // level's best solution.
  game.state.moverecord.clear();
  game.loadlevel(name);
  refreshitem(index);
  backtogame();
}

void CollectionBrowser::playclicked() {
  if (chosen_ >= 0) playlevel(chosen_);
}

void CollectionBrowser::previousclicked() {
  for (int i = chosen_ - 1; i >= 0; --i)
    if (!maps_[static_cast<size_t>(i)].rows.empty()) {
      list_->setCurrentRow(i);
      return playlevel(i);
    }
}

void CollectionBrowser::nextclicked() {
  for (int i = chosen_ + 1; i < static_cast<int>(maps_.size()); ++i)
    if (!maps_[static_cast<size_t>(i)].rows.empty()) {
      list_->setCurrentRow(i);
      return playlevel(i);
    }
}

void CollectionBrowser::copyclicked() {
  const std::string name = levelname(chosen_);
  if (name.empty()) return;
  const auto record = readsolution(window_.game().files, name);
  std::optional<std::string> lurd;
  if (record) {
    // The solution played on a copy of the level tells which steps pushed.
    HeadlessGame headless("vardelo-lurd");
    std::error_code ec;
    if (headless.addcustom(window_.game().files.levelfile(name), "c", ec) && headless.loadcustom("c"))
      lurd = lurdof(headless.game(), headless.view, *record);
  }
  if (!lurd) {
    tell(english() ? "This level has no solution in LURD letters." : "Tällä kentällä ei ole LURD-ratkaisua.");
    return;
  }
  QApplication::clipboard()->setText(q(*lurd));
}

void CollectionBrowser::pasteclicked() {
  const std::string name = levelname(chosen_);
  if (name.empty()) return;
  const auto digits = lurddigits(QApplication::clipboard()->text().toStdString());
  if (!digits || digits->empty()) {
    tell(english() ? "The clipboard holds no solution in LURD letters."
                   : "Leikepöydällä ei ole LURD-ratkaisua.");
    return;
  }
  Game& game = window_.game();
  game.choosebrowsed(name, 0);
  window_.setEnabled(true);
  // The record starts with the use key of the level's start.
  game.startplayback(name, "5" + *digits, kPlaybackMs);
  hide();
  backtogame();
}

void CollectionBrowser::backclicked() {
  hide();
  backtogame();
}

void CollectionBrowser::backtogame() { window_.resume(); }

}  // namespace vardelo
