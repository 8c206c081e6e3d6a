// The editor's windows on the offscreen platform: clicks, fields, menus.
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSpinBox>
#include <QStatusBar>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoView>
#include <fstream>

#include "core/version.h"
#include "editor/canvas.h"
#include "editor/canvasview.h"
#include "editor/levelio.h"
#include "editor/mainwindow.h"
#include "editor/playwindow.h"
#include "editor/toolspanel.h"
#include "editor/xsbimport.h"
#include "presentation/gamewindow.h"
#include "levelfile/atomicwrite.h"
#include "levelfile/levelreader.h"
#include "levelfile/textlines.h"
#include "presentation/spritesheet.h"
#include "scripteddialogs.h"

using namespace quillmap;

class WindowsTest : public QObject {
  Q_OBJECT

 private:
  ScriptedDialogs* dialogs = nullptr;
  vardelo::SpriteSheet* sprites = nullptr;
  MainWindow* main = nullptr;

  EditorDocument& doc() { return main->document(); }
  ToolsPanel* panel() { return main->panel(); }
  Canvas* canvas() { return main->canvas(); }
  template <typename T>
  T* find(const char* name) {
    T* w = panel()->findChild<T*>(name);
    if (!w) qFatal("no field %s", name);
    return w;
  }
  QLineEdit* edit(const char* name) { return find<QLineEdit>(name); }
  QSpinBox* spin(const char* name) { return find<QSpinBox>(name); }
  // Typing into a number field over what it shows; Enter applies it.
  void type(const char* name, const QString& keys, bool enter = true) {
    QSpinBox* box = spin(name);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, keys);
    if (enter) QTest::keyClick(box, Qt::Key_Return);
  }
  QString labeltext(const char* name) { return find<QLabel>(name)->text(); }

  void click(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseClick(canvas(), b, {}, p);
  }
  void clickcell(Tool tool, int c, int r) {
    panel()->settool(tool);
    click(QPoint(20 * c + 5, 20 * r + 5));
  }
  void drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {},
            Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(canvas(), button, mods, from);
    moveheld(to, button);
    QTest::mouseRelease(canvas(), button, mods, to);
  }
  // The pointer moving with a button held (QTest's move sends no buttons).
  void moveheld(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent move(QEvent::MouseMove, p, canvas()->mapToGlobal(p), Qt::NoButton, button, {});
    QApplication::sendEvent(canvas(), &move);
  }
  QPoint centreof(int c, int r) { return QPoint(20 * c + 10, 20 * r + 10); }
  // The pointer moving over the canvas with no button held.
  void hover(QPoint p) {
    QMouseEvent move(QEvent::MouseMove, p, canvas()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                     {});
    QApplication::sendEvent(canvas(), &move);
  }
  Item& put(Kind k, double x, double y) {
    Item& item = *doc().find(k, doc().add(k));
    item.x = x;
    item.y = y;
    return item;
  }

 private slots:
  void init() {
    dialogs = new ScriptedDialogs;
    sprites = new vardelo::SpriteSheet(vardelo::SpriteSheet::Empty{});
    main = new MainWindow(*dialogs, *sprites);
    main->show();
    main->newlevel();
  }
  void cleanup() {
    delete main;
    delete sprites;
    delete dialogs;
  }

  void placingRespectsCapacities() {
    for (int i = 0; i < 500; ++i) doc().add(Kind::wall);
    clickcell(Tool::wall, 3, 3);
    QCOMPARE(dialogs->messages, QStringList{"Maximum number of walls."});
    QCOMPARE(doc().count(Kind::wall), 500);

    dialogs->messages.clear();
    for (int i = 0; i < 25; ++i) doc().add(Kind::teleport);
    clickcell(Tool::teleport, 4, 4);
    QCOMPARE(doc().count(Kind::teleport), 26);
    QCOMPARE(doc().find(Kind::teleport, 26)->x, 80.0);
    clickcell(Tool::teleport, 5, 5);
    QCOMPARE(dialogs->messages, QStringList{"Maximum number of teleports."});
    QCOMPARE(doc().count(Kind::teleport), 26);
  }

  void playerPlacedTwiceAndPointerPlacesNothing() {
    clickcell(Tool::player, 2, 3);
    clickcell(Tool::player, 5, 6);
    QVERIFY(doc().player.shown);
    QCOMPARE(doc().player.x, 100.0);
    QCOMPARE(doc().player.y, 120.0);
    clickcell(Tool::pointer, 10, 10);
    for (Kind k : kAllKinds)
      if (k != Kind::player) QCOMPARE(doc().count(k), 0);
  }

  void newObjectsTakeTheListTexts() {
    clickcell(Tool::wall, 1, 1);  // wall tool with an empty list: style 1
    QCOMPARE(find<QComboBox>("wallstylelist")->currentText(), QString("1"));
    find<QComboBox>("wallstylelist")->setEditText("2");
    panel()->settool(Tool::pointer);
    clickcell(Tool::wall, 2, 1);  // a list holding "2" keeps it
    QCOMPARE(find<QComboBox>("wallstylelist")->currentText(), QString("2"));
    QCOMPARE(doc().find(Kind::wall, 1)->style, std::string("1"));
    QCOMPARE(doc().find(Kind::wall, 2)->style, std::string("2"));
    QCOMPARE(doc().find(Kind::wall, 2)->sprite, 2);
  }

  void textPromptAndACancelledOne() {
    clickcell(Tool::text, 4, 2);  // the prompt is cancelled (no answer queued)
    QCOMPARE(dialogs->prompts, QStringList{"Text?|"});
    QCOMPARE(doc().count(Kind::text), 0);
    QVERIFY(!main->history().modified());
    dialogs->answers.push_back(QString());
    clickcell(Tool::text, 4, 2);
    QCOMPARE(doc().count(Kind::text), 1);
    const Item& t = *doc().find(Kind::text, 1);
    QCOMPARE(t.caption, std::string());
    QCOMPARE(t.size, 10.0);
    // The first colour reads on the light canvas; on a black one, white.
    QCOMPARE(t.color, 0L);
    QCOMPARE(doc().textcolorname[1], std::string("Black"));
    QCOMPARE(t.x, 80.0);

    // The right button edits the caption; cancelling changes nothing.
    doc().find(Kind::text, 1)->caption = "old";
    dialogs->answers.push_back(QString("new"));
    click(QPoint(82, 42), Qt::RightButton);
    QCOMPARE(dialogs->prompts.last(), QString("Text?|old"));
    QCOMPARE(doc().find(Kind::text, 1)->caption, std::string("new"));
    click(QPoint(82, 42), Qt::RightButton);
    QCOMPARE(doc().find(Kind::text, 1)->caption, std::string("new"));
    QCOMPARE(doc().count(Kind::text), 1);
    // What the file cannot hold is left out, with a word why.
    dialogs->answers.push_back(QString::fromUtf8("snow \xe2\x98\x83 man"));
    click(QPoint(82, 42), Qt::RightButton);
    QCOMPARE(doc().find(Kind::text, 1)->caption, std::string("snow  man"));
    QVERIFY(dialogs->messages.last().startsWith("A text cannot keep"));
  }

  void dragAndDrop() {
    Item& box = put(Kind::box, 40, 40);
    put(Kind::boxplace, 100, 40);
    put(Kind::wall, 140, 40);
    // Released on a box place: the box goes onto it and is selected.
    drag(QPoint(45, 45), QPoint(105, 45));
    QCOMPARE(doc().find(Kind::box, 1)->x, 100.0);
    QCOMPARE(edit("type")->text(), QString("Box"));
    // Released on a wall: nothing moves, the wall is selected.
    drag(QPoint(105, 45), QPoint(145, 45));
    QCOMPARE(doc().find(Kind::box, 1)->x, 100.0);
    QCOMPARE(edit("type")->text(), QString("Wall"));
    // Grabbed by its lower-right pixel: the top-left lands on the cell under the pointer.
    drag(QPoint(119, 59), QPoint(95, 75));
    QCOMPARE(doc().find(Kind::box, 1)->x, 80.0);
    QCOMPARE(doc().find(Kind::box, 1)->y, 60.0);
    // Dropped in the margin right of column 29: not clamped.
    drag(QPoint(85, 65), QPoint(610, 30));
    QCOMPARE(doc().find(Kind::box, 1)->x, 600.0);
    QCOMPARE(doc().find(Kind::box, 1)->y, 20.0);
    (void)box;
  }

  void aPlacingToolPaintsFromAnObjectAndOnlyThePointerMoves() {
    panel()->settool(Tool::wall);
    drag(centreof(5, 5), centreof(7, 5));
    // Drawn on from the wall's end: the wall grows, nothing is pulled away.
    drag(centreof(7, 5), centreof(9, 5));
    QCOMPARE(doc().count(Kind::wall), 5);
    for (int i = 1; i <= 5; ++i) QCOMPARE(cellof(*doc().find(Kind::wall, i)), (Cell{4 + i, 5}));
    QCOMPARE(main->history().stack().count(), 2);
    // A click where the tool cannot place selects what is there.
    panel()->settool(Tool::water);
    click(centreof(6, 5));
    QCOMPARE(doc().count(Kind::water), 0);
    QCOMPARE(edit("type")->text(), QString("Wall"));
    QCOMPARE(main->history().stack().count(), 2);
    panel()->settool(Tool::pointer);
    drag(centreof(9, 5), centreof(9, 8));
    QCOMPARE(cellof(*doc().find(Kind::wall, 5)), (Cell{9, 8}));
  }

  void whatLiesUnderABoxOrThePlayerShows() {
    auto solid = [](QColor c) {
      QImage img(20, 20, QImage::Format_ARGB32);
      img.fill(c);
      return img;
    };
    sprites->set("box1", 0, solid(Qt::red));
    sprites->set("box1green", 0, solid(Qt::green));
    sprites->set("boxplace", 0, solid(Qt::blue));
    sprites->set("dbutton1", 0, solid(Qt::yellow));
    placeat(doc(), Kind::box, {2, 2}, {});
    placeat(doc(), Kind::boxplace, {4, 2}, {});
    placeat(doc(), Kind::box, {4, 2}, {});
    placeat(doc(), Kind::dbutton, {6, 2}, {});
    placeat(doc(), Kind::box, {6, 2}, {});
    canvas()->update();
    const QImage img = canvas()->grab().toImage();
    auto at = [&](int c) { return QColor(img.pixel(20 * c + 10, 50)); };
    QCOMPARE(at(2), QColor(Qt::red));    // a box
    QCOMPARE(at(4), QColor(Qt::green));  // a box on its place, as the game shows it
    // A box over a button lets the button show through.
    QCOMPARE(at(6).red(), 255);
    QVERIFY2(at(6).green() > 60 && at(6).green() < 140, qPrintable(at(6).name()));
  }

  void buttonTargetsArePickedOnTheCanvas() {
    placeat(doc(), Kind::door, {5, 5}, {});
    placeat(doc(), Kind::dbutton, {2, 2}, {});
    panel()->select({Kind::dbutton, 1});
    QTest::mouseClick(find<QPushButton>("picktarget"), Qt::LeftButton);
    QVERIFY(canvas()->picking());
    QVERIFY(main->statustext().contains("Click the door that door button 1 works on"));
    // A cell without a door is refused, with a word, and the pick goes on.
    click(centreof(3, 3));
    QVERIFY(main->statustext().contains("Column 3, row 3 holds no door"));
    QVERIFY(canvas()->picking());
    QCOMPARE(doc().dbuttontargetcol[1], int16_t(0));
    click(centreof(5, 5));
    QVERIFY(!canvas()->picking());
    QCOMPARE(doc().dbuttontargetcol[1], int16_t(5));
    QCOMPARE(doc().dbuttontargetrow[1], int16_t(5));
    QCOMPARE(doc().find(Kind::dbutton, 1)->x, 40.0);
    // Esc cancels a pick.
    QTest::mouseClick(find<QPushButton>("picktarget"), Qt::LeftButton);
    QTest::keyClick(canvas(), Qt::Key_Escape);
    QVERIFY(!canvas()->picking());
    QCOMPARE(doc().dbuttontargetcol[1], int16_t(5));
    // A wall button dragged onto a wall is linked to it and stays put.
    placeat(doc(), Kind::wall, {8, 8}, {});
    placeat(doc(), Kind::wbutton, {2, 4}, {});
    panel()->settool(Tool::pointer);
    drag(centreof(2, 4), centreof(8, 8));
    QCOMPARE(doc().wbuttontargetcol[1], int16_t(8));
    QCOMPARE(doc().wbuttontargetrow[1], int16_t(8));
    QCOMPARE(cellof(*doc().find(Kind::wbutton, 1)), (Cell{2, 4}));
    QVERIFY(main->statustext().contains("Wall button 1 now works on the wall at column 8, row 8."));
    // A button just placed asks for its target at once.
    clickcell(Tool::dbutton, 12, 12);
    QVERIFY(canvas()->picking());
    QCOMPARE(edit("type")->text(), QString("Door button"));
    click(centreof(5, 5));
    QCOMPARE(doc().dbuttontargetcol[2], int16_t(5));
    QCOMPARE(doc().count(Kind::dbutton), 2);
  }

  void eraseARectangleFillTheFloorAndNudge() {
    panel()->settool(Tool::wall);
    drag(centreof(0, 0), centreof(6, 4), Qt::ShiftModifier);  // a room of 7 x 5
    QCOMPARE(doc().count(Kind::wall), 20);
    // F with the water tool over the room's inside fills its 15 cells.
    panel()->settool(Tool::water);
    hover(centreof(3, 2));
    main->entry("fill")->trigger();
    QCOMPARE(doc().count(Kind::water), 15);
    QCOMPARE(main->history().stack().count(), 2);
    // Outside the room the floor reaches the board's edge: more than fits.
    hover(centreof(20, 20));
    panel()->settool(Tool::hole);
    main->entry("fill")->trigger();
    QCOMPARE(doc().count(Kind::hole), 0);
    QVERIFY(main->statustext().contains("only 25 more of the kind fit: nothing filled."));
    // Shift+drag with the eraser empties a rectangle in one step.
    panel()->settool(Tool::eraser);
    drag(centreof(0, 0), centreof(2, 4), Qt::ShiftModifier);
    QCOMPARE(doc().count(Kind::wall), 20 - 9);
    QCOMPARE(doc().count(Kind::water), 15 - 6);
    QCOMPARE(main->history().stack().count(), 3);
    // The arrows move the selected object by a cell, by the placing rules.
    put(Kind::box, 200, 200);
    panel()->select({Kind::box, 1});
    canvas()->setFocus();
    QTest::keyClick(canvas(), Qt::Key_Right);
    QTest::keyClick(canvas(), Qt::Key_Down);
    QCOMPARE(cellof(*doc().find(Kind::box, 1)), (Cell{11, 11}));
    placeat(doc(), Kind::wall, {12, 11}, {});
    QTest::keyClick(canvas(), Qt::Key_Right);
    QCOMPARE(cellof(*doc().find(Kind::box, 1)), (Cell{11, 11}));
    QVERIFY(main->statustext().contains("Column 12, row 11 holds a wall."));
  }

  void zoomAndScroll() {
    auto* view = main->findChild<CanvasView*>("canvasview");
    main->entry("zoomin")->trigger();
    QCOMPARE(canvas()->zoom(), 1.25);
    QCOMPARE(canvas()->size(), QSize(788, 653));
    main->entry("zoomreset")->trigger();
    // At twice the size a click still lands on its cell.
    canvas()->setzoom(2);
    panel()->settool(Tool::wall);
    click(QPoint(2 * (20 * 3 + 5), 2 * (20 * 4 + 5)));
    QCOMPARE(cellof(*doc().find(Kind::wall, 1)), (Cell{3, 4}));
    // Ctrl+wheel zooms; a canvas larger than the room scrolls.
    QWheelEvent wheel(QPointF(50, 50), canvas()->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas(), &wheel);
    QCOMPARE(canvas()->zoom(), 2.5);
    QVERIFY(view->horizontalScrollBar()->maximum() > 0);
    // Fit: on a large window the board fills the room beside the panel.
    main->resize(1920, 1080);
    QApplication::processEvents();
    main->entry("zoomfit")->trigger();
    QVERIFY2(canvas()->zoom() > 1.5, qPrintable(QString::number(canvas()->zoom())));
    QVERIFY(main->findChild<QMdiArea*>("area")->viewport()->rect().contains(
        main->canvaswindow()->geometry()));
    QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    // The zoom stays for the next level.
    const double fitted = canvas()->zoom();
    main->newlevel();
    QCOMPARE(canvas()->zoom(), fitted);
  }

  void aRectangleIsMovedDeletedCopiedAndPasted() {
    // A door and its button, a box on a place; a button outside aims in.
    placeat(doc(), Kind::door, {3, 3}, {});
    placeat(doc(), Kind::dbutton, {2, 2}, {});
    doc().dbuttontargetcol[1] = 3;
    doc().dbuttontargetrow[1] = 3;
    placeat(doc(), Kind::boxplace, {4, 3}, {});
    placeat(doc(), Kind::box, {4, 3}, {});
    placeat(doc(), Kind::wbutton, {10, 10}, {});
    doc().wbuttontargetcol[1] = 4;
    doc().wbuttontargetrow[1] = 2;
    placeat(doc(), Kind::wall, {4, 2}, {});
    panel()->settool(Tool::pointer);
    // A Pointer drag on the floor chooses the rectangle (1,1)-(4,3).
    drag(centreof(1, 1), centreof(4, 3));
    QCOMPARE(canvas()->region(), std::optional(CellRect{{1, 1}, {4, 3}}));
    // Dragged by a cell of it: everything moves, targets follow, one step.
    const int steps = main->history().stack().count();
    drag(centreof(2, 2), centreof(7, 4));
    QCOMPARE(main->history().stack().count(), steps + 1);
    QCOMPARE(cellof(*doc().find(Kind::door, 1)), (Cell{8, 5}));
    QCOMPARE(cellof(*doc().find(Kind::dbutton, 1)), (Cell{7, 4}));
    QCOMPARE(doc().dbuttontargetcol[1], int16_t(8));
    QCOMPARE(doc().wbuttontargetcol[1], int16_t(9));
    QCOMPARE(doc().wbuttontargetrow[1], int16_t(4));
    QCOMPARE(canvas()->region(), std::optional(CellRect{{6, 3}, {9, 5}}));
    // The arrows move it by a cell; onto a taken cell it stays.
    canvas()->setFocus();
    QTest::keyClick(canvas(), Qt::Key_Up);
    QCOMPARE(cellof(*doc().find(Kind::door, 1)), (Cell{8, 4}));
    placeat(doc(), Kind::water, {8, 5}, {});
    QTest::keyClick(canvas(), Qt::Key_Down);
    QCOMPARE(cellof(*doc().find(Kind::door, 1)), (Cell{8, 4}));
    QVERIFY(main->statustext().contains("Not moved: column 8, row 5 holds a water."));
    // Copied, and pasted under the pointer: a second door with its button.
    main->entry("copy")->trigger();
    hover(centreof(15, 15));
    main->entry("paste")->trigger();
    QCOMPARE(doc().count(Kind::door), 2);
    QCOMPARE(cellof(*doc().find(Kind::door, 2)), (Cell{17, 17}));
    QCOMPARE(doc().dbuttontargetcol[2], int16_t(17));
    QCOMPARE(doc().dbuttontargetrow[2], int16_t(17));
    // Pasted where it does not fit: refused whole, with the cell.
    hover(centreof(28, 15));
    main->entry("paste")->trigger();
    QCOMPARE(doc().count(Kind::door), 2);
    QVERIFY(main->statustext().contains("Not pasted: the pasted objects would leave the board"));
    // Cut, and pasted into another level.
    canvas()->setregion(CellRect{{15, 15}, {18, 17}});
    main->entry("cut")->trigger();
    QCOMPARE(doc().count(Kind::door), 1);
    QCOMPARE(doc().count(Kind::box), 1);
    dialogs->saveanswers.push_back(Answer::discard);
    main->newlevel();
    hover(centreof(0, 0));
    main->entry("paste")->trigger();
    QCOMPARE(doc().count(Kind::door), 1);
    QCOMPARE(doc().count(Kind::box), 1);
    QCOMPARE(doc().count(Kind::boxplace), 1);
    // Delete empties the chosen rectangle.
    canvas()->setregion(CellRect{{0, 0}, {3, 2}});
    canvas()->setFocus();
    main->entry("delete")->trigger();
    QCOMPARE(doc().count(Kind::door) + doc().count(Kind::box) + doc().count(Kind::dbutton), 0);
  }

  void cursorLabelsClampInTheMargin() {
    hover(QPoint(615, 510));
    QCOMPARE(labeltext("x"), QString("29"));
    QCOMPARE(labeltext("y"), QString("24"));
    clickcell(Tool::water, 0, 0);
    panel()->settool(Tool::water);
    click(QPoint(615, 30));
    QCOMPARE(doc().find(Kind::water, 2)->x, 580.0);
    // Over an object the labels show its own cell.
    put(Kind::hole, 200, 100);
    hover(QPoint(219, 119));
    QCOMPARE(labeltext("x"), QString("10"));
    QCOMPARE(labeltext("y"), QString("5"));
  }

  void selectionFillsTheFields() {
    struct Row {
      Kind kind;
      const char* type;
      const char* style;
      bool styleon, targeton, coloron;
    } rows[] = {{Kind::wall, "Wall", "2", true, false, false},
                {Kind::dbutton, "Door button", "1", false, true, false},
                {Kind::text, "Text", "14", true, false, true},
                {Kind::hole, "Hole", "1", false, false, false},
                {Kind::player, "Player", "1", false, false, false}};
    Item& w = put(Kind::wall, 60, 80);
    w.style = "2";
    w.sprite = 2;
    put(Kind::dbutton, 80, 80);
    doc().dbuttontargetcol[1] = 7;
    doc().dbuttontargetrow[1] = 8;
    Item& t = put(Kind::text, 100, 80);
    t.size = 14;
    doc().textcolorname[1] = "Red";
    put(Kind::hole, 120, 80);
    doc().player.x = 140;
    doc().player.y = 80;
    doc().player.shown = true;
    for (const auto& r : rows) {
      panel()->select({r.kind, 1});
      QCOMPARE(edit("type")->text(), QString(r.type));
      QCOMPARE(edit("number")->text(), QString("1"));
      QCOMPARE(spin("pointy")->text(), QString("4"));
      QCOMPARE(spin("style")->text(), QString(r.style));
      QCOMPARE(spin("style")->isEnabled(), r.styleon);
      QCOMPARE(spin("targetx")->isEnabled(), r.targeton);
      QCOMPARE(find<QComboBox>("color")->isEnabled(), r.coloron);
      QVERIFY(find<QPushButton>("delete")->isEnabled());
    }
    panel()->select({Kind::dbutton, 1});
    QCOMPARE(spin("targetx")->text(), QString("7"));
    QCOMPARE(spin("targety")->text(), QString("8"));
    panel()->select({Kind::text, 1});
    QCOMPARE(find<QComboBox>("color")->currentText(), QString("Red"));
    QVERIFY(dialogs->messages.isEmpty());
  }

  void numberFieldsHoldOnlyTheirRange_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fieldname");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("range");
    // A keystroke that would leave the range is refused and the status bar
    // says the range; nothing pops up while typing.
    const int wb = int(Kind::wbutton), tx = int(Kind::text), wall = int(Kind::wall);
    QTest::newRow("x 30") << wb << "pointx" << "30" << "3" << "Column: 0 to 29";
    QTest::newRow("x -1") << wb << "pointx" << "-1" << "1" << "Column: 0 to 29";
    QTest::newRow("x abc") << wb << "pointx" << "abc" << "1" << "Column: 0 to 29";
    QTest::newRow("y 25") << wb << "pointy" << "25" << "2" << "Row: 0 to 24";
    QTest::newRow("tx 30") << wb << "targetx" << "30" << "3" << "Column: 0 to 29";
    QTest::newRow("ty 99") << wb << "targety" << "99" << "9" << "Row: 0 to 24";
    QTest::newRow("wall style 3") << wall << "style" << "3" << "1" << "Style: 1 to 2";
    QTest::newRow("text size 51") << tx << "style" << "51" << "5" << "Text size: 1 to 50 points";
    QTest::newRow("holes 300") << wb << "holes" << "300" << "30" << "Boxes to holes: 0 to 255";
    QTest::newRow("time 99999") << wb << "time" << "99999" << "999" << "Time limit: 1 to 3540 s";
    QTest::newRow("time -5") << wb << "time" << "-5" << "5" << "Time limit: 1 to 3540 s";
  }
  void numberFieldsHoldOnlyTheirRange() {
    QFETCH(int, kind);
    QFETCH(QString, fieldname);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, range);
    put(static_cast<Kind>(kind), 20, 40);
    panel()->select({static_cast<Kind>(kind), 1});
    find<QCheckBox>("timelimit")->setChecked(true);
    const QByteArray name = fieldname.toLatin1();
    type(name, keys, false);
    QVERIFY2(dialogs->messages.isEmpty(), "no box stops the typing");
    QCOMPARE(spin(name)->cleanText(), shown);
    QCOMPARE(spin(name)->toolTip(), range);
    QVERIFY(main->statustext().contains(range));
  }

  void coordinatesApplyOnEnterAndObeyThePlacingRules() {
    put(Kind::box, 20, 40);
    put(Kind::wall, 100, 40);
    put(Kind::boxplace, 160, 40);
    panel()->select({Kind::box, 1});
    // Each keystroke moves nothing: "12" does not stop at column 1 first.
    type("pointx", "12", false);
    QCOMPARE(doc().find(Kind::box, 1)->x, 20.0);
    QTest::keyClick(spin("pointx"), Qt::Key_Return);
    QCOMPARE(doc().find(Kind::box, 1)->x, 240.0);
    // Leaving the field applies it too.
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    type("pointy", "5", false);
    canvas()->setFocus();
    QCOMPARE(doc().find(Kind::box, 1)->y, 100.0);
    type("pointy", "2");
    // A box may go onto a box place, not onto a wall: the old value stays.
    type("pointx", "8");
    QCOMPARE(doc().find(Kind::box, 1)->x, 160.0);
    type("pointx", "5");
    QCOMPARE(doc().find(Kind::box, 1)->x, 160.0);
    QCOMPARE(spin("pointx")->text(), QString("8"));
    QVERIFY(main->statustext().contains("Column 5, row 2 holds a wall: a box cannot go there."));
    QVERIFY(dialogs->messages.isEmpty());
    // Targets: whole cells on the board.
    put(Kind::dbutton, 0, 0);
    panel()->select({Kind::dbutton, 1});
    type("targetx", "5");
    type("targety", "24");
    QCOMPARE(doc().dbuttontargetcol[1], int16_t(5));
    QCOMPARE(doc().dbuttontargetrow[1], int16_t(24));
    // Each applied value is one step of its own.
    main->entry("undo")->trigger();
    QCOMPARE(doc().dbuttontargetcol[1], int16_t(5));
    QCOMPARE(doc().dbuttontargetrow[1], int16_t(0));
  }

  void selectingAnOffCornerObjectPutsItOnItsCorner() {
    put(Kind::box, 50, 21);
    panel()->select({Kind::box, 1});
    QCOMPARE(doc().find(Kind::box, 1)->x, 40.0);
    QCOMPARE(doc().find(Kind::box, 1)->y, 20.0);
  }

  void styleField() {
    for (Kind k : {Kind::wall, Kind::exit, Kind::door}) {
      Item& item = put(k, 20, 20);
      item.style = "1";
      panel()->select({k, doc().count(k)});
      type("style", "2");
      QCOMPARE(doc().find(k, 1)->style, std::string("2"));
      QCOMPARE(doc().find(k, 1)->sprite, 2);
    }
  }

  void textSizeAndColour() {
    put(Kind::text, 20, 20);
    panel()->select({Kind::text, 1});
    type("style", "24");
    QCOMPARE(doc().find(Kind::text, 1)->size, 24.0);
    auto* color = find<QComboBox>("color");
    color->setCurrentIndex(color->findText("Green"));
    emit color->textActivated("Green");
    QCOMPARE(doc().find(Kind::text, 1)->color, 65280L);
    QCOMPARE(doc().textcolorname[1], std::string("Green"));
  }

  void levelSettingsFields() {
    auto* namefield = edit("levelname");
    QCOMPARE(main->canvaswindow()->windowTitle(), QString("(no name)"));
    namefield->setText("Short");
    namefield->setText(QString(26, 'n'));
    QVERIFY2(dialogs->messages.isEmpty(), "no box stops the typing");
    QVERIFY(main->statustext().contains("Too long level name (max 25)"));
    QCOMPARE(namefield->text(), QString("Short"));
    QCOMPARE(doc().levelname, std::string("Short"));
    QCOMPARE(main->canvaswindow()->windowTitle(), QString("Short"));
    // What the file cannot keep is left out, with a word why.
    dialogs->messages.clear();
    namefield->setText("Spaced, name");
    QCOMPARE(doc().levelname, std::string("Spaced name"));
    QCOMPARE(namefield->text(), QString("Spaced name"));
    QVERIFY(main->statustext().contains("A level name cannot keep \",\""));

    // Ticking the time limit gives a time the level can be saved with.
    QVERIFY(!spin("time")->isEnabled());
    find<QCheckBox>("timelimit")->setChecked(true);
    QVERIFY(spin("time")->isEnabled());
    QCOMPARE(doc().settings.timetext, std::string("60"));
    type("time", "3540");
    QCOMPARE(doc().settings.timetext, std::string("3540"));
    type("holes", "255");
    // A time the file could hold but the editor's range does not (a level
    // from elsewhere) is refused on saving with the same range.
    doc().settings.timetext = "5000";
    QTemporaryDir dir;
    QTest::mouseClick(find<QPushButton>("check"), Qt::LeftButton);
    dialogs->files.push_back(dir.filePath("long.level"));
    QVERIFY(!main->savelevel());
    QCOMPARE(dialogs->messages,
             QStringList{"Can't save level!\nThe time limit must be 1 to 3540 s, not 5000: "
                         "give the level a time in the tool box."});
    dialogs->messages.clear();
    QCOMPARE(int(doc().holestofill), 255);
    QVERIFY(dialogs->messages.isEmpty());
  }

  void deleting() {
    const char* styles[] = {"1", "1", "2", "2"};
    for (int i = 0; i < 4; ++i) {
      Item& w = put(Kind::wall, 20 * i, 0);
      w.style = styles[i];
      w.sprite = w.style == "2" ? 2 : 1;
    }
    panel()->select({Kind::wall, 2});
    canvas()->setFocus();
    QTest::mouseClick(find<QPushButton>("delete"), Qt::LeftButton);
    QCOMPARE(doc().count(Kind::wall), 3);
    QCOMPARE(doc().find(Kind::wall, 2)->x, 40.0);
    QCOMPARE(doc().find(Kind::wall, 3)->style, std::string("2"));
    QVERIFY(!find<QPushButton>("delete")->isEnabled());
    // The button leaves the keyboard with the canvas, not with a field.
    QVERIFY(!find<QPushButton>("delete")->hasFocus());
    QCOMPARE(find<QPushButton>("delete")->focusPolicy(), Qt::NoFocus);

    // The Delete key twice deletes once.
    edit("levelname")->setText("Kept");
    panel()->select({Kind::wall, 1});
    canvas()->setFocus();
    QTest::keyClick(canvas(), Qt::Key_Delete);
    QTest::keyClick(canvas(), Qt::Key_Delete);
    QCOMPARE(doc().count(Kind::wall), 2);
    QCOMPARE(doc().levelname, std::string("Kept"));

    // The player is only hidden; the check then reports it.
    clickcell(Tool::player, 4, 4);
    panel()->select({Kind::player, 1});
    panel()->deleteselected();
    QVERIFY(!doc().player.shown);
    QCOMPARE(doc().player.x, 80.0);
    QTest::mouseClick(find<QPushButton>("check"), Qt::LeftButton);
    QVERIFY(labeltext("info").contains("player error, "));
  }

  void levelCheck() {
    for (int i = 0; i < 3; ++i) doc().add(Kind::teleport);
    find<QCheckBox>("timelimit")->setChecked(true);
    doc().settings.timetext = "0";  // as a file from elsewhere may hold it
    QTest::mouseClick(find<QPushButton>("check"), Qt::LeftButton);
    // A level outside the numbered set may go without an exit: a warning.
    QCOMPARE(labeltext("info"), QString("level name error, player error, time error, teleport error, "));
    QVERIFY(!panel()->problemlist()
                 ->findItems("No exit: the level ends on the push that lands its last box.", Qt::MatchExactly)
                 .isEmpty());
    QCOMPARE(labeltext("error"), QString("4"));
    QCOMPARE(find<QLabel>("error")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(main->statustext().contains("Tested: "));

    // The five pass, but a box stands on a wall and the room is open:
    // no "Level Ok!", one line each, and a click on one selects the box.
    for (int i = 1; i <= 3; ++i) doc().remove(Kind::teleport, 1);
    placeat(doc(), Kind::exit, {3, 1}, {});
    clickcell(Tool::player, 1, 1);
    placeat(doc(), Kind::wall, {5, 5}, {});
    put(Kind::box, 100, 100);
    edit("levelname")->setText("ok");
    find<QCheckBox>("timelimit")->setChecked(false);
    QTest::mouseClick(find<QPushButton>("check"), Qt::LeftButton);
    QCOMPARE(labeltext("error"), QString("0"));
    QCOMPARE(find<QLabel>("error")->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    QCOMPARE(labeltext("walls"), QString("1"));
    QCOMPARE(labeltext("info"), QString("The five checks pass, but:"));
    QListWidget* lines = panel()->problemlist();
    QCOMPARE(lines->count(), 2);
    QCOMPARE(lines->item(0)->text(),
             QString("Box 1 at column 5, row 5 lies on a wall: move one of them."));
    QVERIFY(lines->item(1)->text().startsWith("No wall closes the room"));
    QVERIFY(main->statustext().contains("Tested: 2 problems"));
    QTest::mouseClick(lines->viewport(), Qt::LeftButton, {},
                      lines->visualItemRect(lines->item(0)).center());
    QCOMPARE(edit("type")->text(), QString("Box"));
    QCOMPARE(doc().selection, std::optional(ObjectRef{Kind::box, 1}));
  }

  void movingButtons() {
    put(Kind::wall, 0, 0);
    QTest::mouseClick(find<QPushButton>("shift0"), Qt::LeftButton);
    QCOMPARE(doc().find(Kind::wall, 1)->x, -20.0);
    QTest::mouseClick(find<QPushButton>("centre"), Qt::LeftButton);
    QCOMPARE(doc().find(Kind::wall, 1)->x, 300.0);
    QCOMPARE(doc().find(Kind::wall, 1)->y, 240.0);
  }

  void menuStates() {
    MainWindow fresh(*dialogs, *sprites);
    for (const char* on : {"file", "newlevel", "loadlevel", "importxsb", "exit", "help", "about"})
      QVERIFY(fresh.entry(on)->isEnabled());
    for (const char* off : {"closelevel", "savelevel", "background"})
      QVERIFY(!fresh.entry(off)->isEnabled());
    QCOMPARE(fresh.entry("loadlevel")->text(), QString("&Load level"));
    QCOMPARE(fresh.entry("exit")->text(), QString("E&xit"));
    QVERIFY(main->entry("closelevel")->isEnabled());
    QVERIFY(main->entry("background")->isEnabled());
    QCOMPARE(main->canvaswindow()->pos(), QPoint(360, 60));
    QCOMPARE(main->panelwindow()->pos(), QPoint(20, 33));
    main->closelevel();
    QVERIFY(!main->canvas());
    for (const char* off : {"closelevel", "savelevel", "background"})
      QVERIFY(!main->entry(off)->isEnabled());
  }

  void gridAndBackground() {
    // The whole canvas shows, with numbers on all four sides while the grid is on.
    auto* view = main->findChild<CanvasView*>("canvasview");
    QCOMPARE(canvas()->size(), Canvas::kSize);
    QVERIFY(view->viewport()->width() >= canvas()->width() &&
            view->viewport()->height() >= canvas()->height());
    QVERIFY(view->findChild<QWidget*>("columnruler")->isVisible());
    QVERIFY(view->findChild<QWidget*>("rowruler")->isVisible());
    const QSize withgrid = main->canvaswindow()->size();
    QVERIFY(canvas()->gridtimer()->isActive());
    QCOMPARE(canvas()->gridtimer()->interval(), 200);
    find<QCheckBox>("grid")->setChecked(false);
    QVERIFY(main->canvaswindow()->width() < withgrid.width());
    QVERIFY(!view->findChild<QWidget*>("columnruler")->isVisible());
    QVERIFY(!canvas()->gridtimer()->isActive());
    find<QCheckBox>("grid")->setChecked(true);
    QCOMPARE(main->canvaswindow()->size(), withgrid);

    // Numbers in white on black, black on gray; grid lines in 125, 125, 125.
    auto numberpixels = [&](bool bright) {
      const QImage img = canvas()->grab().toImage();
      auto counts = [&](int x) {
        const int l = QColor(x).lightness();
        return bright ? l > 200 : l < 60;
      };
      int columns = 0, rows = 0;
      for (int y = 501; y < 519; ++y)
        for (int x = 0; x < 600; ++x) columns += counts(img.pixel(x, y));
      for (int y = 0; y < 500; ++y)
        for (int x = 602; x < 628; ++x) rows += counts(img.pixel(x, y));
      return std::pair{columns, rows};
    };
    main->entry("black")->trigger();
    QCOMPARE(canvas()->background(), QColor(0, 0, 0));
    auto [wc, wr] = numberpixels(true);
    QVERIFY(wc > 50 && wr > 50);
    main->entry("gray")->trigger();
    QCOMPARE(canvas()->findChild<QWidget*>("rownumbers")->isVisible(), true);
    auto [bc, br] = numberpixels(false);
    QVERIFY(bc > 50 && br > 50);
    QCOMPARE(QColor(canvas()->grab().toImage().pixel(20, 7)), QColor(125, 125, 125));
    main->entry("white")->trigger();
    QCOMPARE(canvas()->background(), QColor(244, 244, 244));
  }

  void loadAndSave() {
    QTemporaryDir dir;
    // A cancelled load does nothing: the open level stays, no message.
    main->loadlevel();
    QVERIFY(dialogs->messages.isEmpty());
    QVERIFY(main->canvas());

    put(Kind::wall, 20, 20).style = "1";
    put(Kind::dbutton, 40, 20);
    doc().dbuttontargetcol[1] = 5;
    edit("levelname")->setText("Saved");
    find<QCheckBox>("lineofsight")->setChecked(true);
    find<QCheckBox>("timelimit")->setChecked(true);
    type("time", "45");
    type("holes", "2");
    clickcell(Tool::player, 6, 7);
    QVERIFY(main->isWindowModified());

    // Save is open from the start; on a level not tested it runs the check,
    // and what the check found stops the first save, in the status bar.
    QVERIFY(main->entry("savelevel")->isEnabled());
    QVERIFY(main->entry("saveas")->isEnabled());
    QVERIFY(main->statustext().contains("Not tested"));
    QVERIFY(!main->savelevel());
    QVERIFY(main->statustext().contains("Not saved: the check found 4 problems (No exit: the level ends"));
    QVERIFY(dialogs->suggestions.isEmpty());
    // Then the way is open: a cancelled save does nothing and says nothing;
    // the first dialog starts in the custom levels, named after the level.
    QVERIFY(!main->savelevel());
    QVERIFY(dialogs->messages.isEmpty());
    QCOMPARE(dialogs->suggestions.last(), QString("levels/custom/Saved.level"));

    // A save attempt closes it again: Save As follows the same rule.
    QVERIFY(!main->savelevelas());
    QCOMPARE(dialogs->suggestions.size(), 1);
    // A name without an extension gets ".level"; the status bar says so.
    dialogs->files.push_back(dir.filePath("mine"));
    QVERIFY(main->savelevelas());
    QVERIFY(dialogs->messages.isEmpty());
    QVERIFY(QFile::exists(dir.filePath("mine.level")));
    QCOMPARE(dialogs->filters.last(), QString("Level Files (*.level)|*.level|"));
    QVERIFY(!main->isWindowModified());
    QVERIFY(main->statustext().contains("Saved " + dir.filePath("mine.level")));
    QVERIFY(main->statustext().contains("Not tested"));

    dialogs->files.push_back(dir.filePath("mine.level"));
    main->loadlevel();
    QVERIFY(dialogs->messages.isEmpty());
    QCOMPARE(main->canvaswindow()->windowTitle(), QString("Saved"));
    QCOMPARE(edit("levelname")->text(), QString("Saved"));
    QVERIFY(find<QCheckBox>("lineofsight")->isChecked());
    QVERIFY(find<QCheckBox>("timelimit")->isChecked());
    QCOMPARE(spin("time")->value(), 45);
    QCOMPARE(spin("holes")->value(), 2);
    QCOMPARE(doc().count(Kind::wall), 1);
    QCOMPARE(doc().dbuttontargetcol[1], int16_t(5));
    QVERIFY(doc().player.shown);
    QCOMPARE(doc().player.x, 120.0);
    QVERIFY(main->entry("savelevel")->isEnabled());
    QVERIFY(!main->isWindowModified());

    // A file that is no level changes nothing, and the box says why.
    std::ofstream(dir.filePath("bad.level").toStdString()) << "\r\nname\r\n\r\nx\r\n";
    dialogs->files.push_back(dir.filePath("bad.level"));
    main->loadlevel();
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY(dialogs->messages[0].startsWith("Can't load level!\n"));
    QVERIFY(dialogs->messages[0].contains("bad.level:4"));
    QCOMPARE(edit("levelname")->text(), QString("Saved"));
  }

  void smallThingsADesignerShouldNotHaveToGuess() {
    QTemporaryDir dir, shipped, custom;
    main->setcustomfolder(custom.path().toStdString());
    main->setshippedfolder(shipped.path().toStdString());
    room(true);
    // A name with a point in it still gets ".level".
    QTest::mouseClick(find<QPushButton>("check"), Qt::LeftButton);
    dialogs->files.push_back(dir.filePath("v1.2"));
    QVERIFY(main->savelevelas());
    QVERIFY(QFile::exists(dir.filePath("v1.2.level")));
    // The title names the file first, as Tiled does.
    QCOMPARE(main->windowTitle(), QString("v1.2.level[*] - Quillmap"));
    // Save As of a level from the shipped folder starts in the custom one;
    // of one's own level, in its own folder.
    QFile::copy(dir.filePath("v1.2.level"), shipped.filePath("7.level"));
    dialogs->files.push_back(shipped.filePath("7.level"));
    main->loadlevel();
    QTest::mouseClick(find<QPushButton>("check"), Qt::LeftButton);
    QVERIFY(!main->savelevelas());
    QCOMPARE(dialogs->suggestions.last(), custom.filePath("7.level"));
    dialogs->files.push_back(dir.filePath("v1.2.level"));
    main->loadlevel();
    QTest::mouseClick(find<QPushButton>("check"), Qt::LeftButton);
    QVERIFY(!main->savelevelas());
    QCOMPARE(dialogs->suggestions.last(), dir.filePath("v1.2.level"));
    // The prompt names the level.
    clickcell(Tool::wall, 0, 0);
    main->closelevel();
    QCOMPARE(dialogs->questions.last(), QString("Save changes to v1.2.level?"));
    // The tool and its lists stay as they were from one level to the next.
    panel()->settool(Tool::wall);
    find<QComboBox>("wallstylelist")->setEditText("2");
    find<QCheckBox>("grid")->setChecked(false);
    dialogs->saveanswers.push_back(Answer::discard);
    main->newlevel();
    QCOMPARE(panel()->tool(), Tool::wall);
    QCOMPARE(find<QComboBox>("wallstylelist")->currentText(), QString("2"));
    QVERIFY(!panel()->gridon());
    // On a black canvas a new text is white.
    main->entry("black")->trigger();
    dialogs->answers.push_back(QString("hi"));
    clickcell(Tool::text, 3, 3);
    QCOMPARE(doc().find(Kind::text, 1)->color, 16777215L);
    // F1 stands in a menu beside its entry.
    QCOMPARE(main->entry("help")->shortcut(), QKeySequence(QKeySequence::HelpContents));
    QVERIFY(main->entry("helpmenu")->menu()->actions().contains(main->entry("help")));
  }

  void recentFilesAndChangesOnDisk() {
    QTemporaryDir dir;
    main->setsettingsfile(dir.filePath("quillmap.ini"));
    room(true);
    const QString path = dir.filePath("room.level");
    QTest::mouseClick(find<QPushButton>("check"), Qt::LeftButton);
    dialogs->files.push_back(path);
    QVERIFY(main->savelevel());
    QCOMPARE(main->recentfiles(), QStringList{path});
    // The menu opens it again, also in a new window of the editor.
    main->closelevel();
    MainWindow other(*dialogs, *sprites);
    other.setsettingsfile(dir.filePath("quillmap.ini"));
    QVERIFY(other.entry("recent0"));
    other.entry("recent0")->trigger();
    QCOMPARE(other.document().levelname, std::string("Solvable"));
    other.closelevel();

    // The game keeps a record in the open, unchanged level: reloaded.
    dialogs->files.push_back(path);
    main->loadlevel();
    const int walls = doc().count(Kind::wall);
    levelfile::FileError fe;
    auto lines = levelfile::TextLines::load(path.toStdString(), fe)->all();
    lines[lines.size() - 2] = "Ann";
    std::string error;
    QVERIFY(levelfile::writelinesatomic(path.toStdString(), lines, error));
    QTRY_VERIFY_WITH_TIMEOUT(main->statustext().contains("room.level changed on disk"), 5000);
    QVERIFY(main->statustext().contains("reloaded"));
    QCOMPARE(doc().count(Kind::wall), walls);
    QVERIFY(!main->isWindowModified());
    // A changed level is kept, with a warning.
    clickcell(Tool::wall, 0, 0);
    lines[lines.size() - 1] = " 99 ";
    QVERIFY(levelfile::writelinesatomic(path.toStdString(), lines, error));
    QTRY_VERIFY_WITH_TIMEOUT(main->statustext().contains("your changes are kept"), 5000);
    QCOMPARE(doc().count(Kind::wall), walls + 1);
    // The editor's own save is no change from outside.
    QTest::mouseClick(find<QPushButton>("check"), Qt::LeftButton);
    dialogs->threeway.push_back(true);
    QVERIFY(main->savelevel());
    QTest::qWait(300);
    QVERIFY(main->statustext().contains("Saved"));
  }

  void aLogoutKeepsTheLatestChangeWithoutAsking() {
    QTemporaryDir data;
    MainWindow window(*dialogs, *sprites);
    window.setrecoveryfolder(data.path().toStdString());
    const QString copy = data.filePath("quillmap-recovery.level");
    window.show();
    window.newlevel();
    window.panel()->settool(Tool::wall);
    QTest::mouseClick(window.canvas(), Qt::LeftButton, {}, QPoint(25, 25));
    QVERIFY(window.history().modified());
    const int asked = dialogs->questions.size();
    // Long before the copy's timer: the session ends, no question is asked.
    window.endsession();
    QVERIFY(QFile::exists(copy));
    QCOMPARE(dialogs->questions.size(), asked);
    QVERIFY(!window.isVisible());
    MainWindow next(*dialogs, *sprites);
    next.setrecoveryfolder(data.path().toStdString());
    dialogs->yes.push_back(true);
    QVERIFY(next.offerrecovery());
    QCOMPARE(next.document().count(Kind::wall), window.document().count(Kind::wall));
  }

  void unsavedWorkOutlivesACrash() {
    QTemporaryDir dir, data;
    main->setrecoveryfolder(data.path().toStdString());
    const QString copy = data.filePath("quillmap-recovery.level");
    room(true);
    // A few seconds after the last change a copy is kept, written whole.
    QVERIFY(!QFile::exists(copy));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copy), MainWindow::kRecoveryDelay + 2000);
    QVERIFY(QDir(data.path()).entryList(QDir::Hidden | QDir::Files).filter(".tmp-").isEmpty());
    const EditorDocument worked = [&] {
      EditorDocument d = doc();
      d.selection.reset();
      return d;
    }();
    // The editor is gone without a word (a kill): the next one offers the copy.
    MainWindow next(*dialogs, *sprites);
    next.setrecoveryfolder(data.path().toStdString());
    dialogs->yes.push_back(true);
    QVERIFY(next.offerrecovery());
    QVERIFY(dialogs->questions.last().contains("unsaved work on a new level"));
    EditorDocument back = next.document();
    back.selection.reset();
    QCOMPARE(back.levelname, worked.levelname);
    QCOMPARE(back.count(Kind::wall), worked.count(Kind::wall));
    QCOMPARE(back.player, worked.player);
    QVERIFY(next.history().modified());
    // Saved: the copy goes.
    QTest::mouseClick(next.panel()->findChild<QPushButton*>("check"), Qt::LeftButton);
    dialogs->files.push_back(dir.filePath("kept.level"));
    QVERIFY(next.savelevel());
    QVERIFY(!QFile::exists(copy));
    // A copy given up at the start is removed, and nothing opens.
    next.panel()->settool(Tool::wall);
    QTest::mouseClick(next.canvas(), Qt::LeftButton, {}, QPoint(25, 25));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copy), MainWindow::kRecoveryDelay + 2000);
    MainWindow third(*dialogs, *sprites);
    third.setrecoveryfolder(data.path().toStdString());
    dialogs->yes.push_back(false);
    QVERIFY(!third.offerrecovery());
    QVERIFY(!QFile::exists(copy));
    QVERIFY(!third.canvas());
    // Discarded on closing: no copy either.
    dialogs->saveanswers.push_back(Answer::discard);
    QVERIFY(next.close());
    QVERIFY(!QFile::exists(copy));
  }

  void unsavedChangesAreAskedFor() {
    QTemporaryDir dir;
    clickcell(Tool::wall, 2, 2);
    QVERIFY(main->isWindowModified());
    QVERIFY(main->windowTitle().contains("[*]"));
    // Cancel: nothing closes.
    for (auto command : {&MainWindow::newlevel, &MainWindow::closelevel, &MainWindow::loadlevel,
                         &MainWindow::importxsb}) {
      dialogs->questions.clear();
      (main->*command)();
      QCOMPARE(dialogs->questions, QStringList{"Save changes to (no name)?"});
      QCOMPARE(doc().count(Kind::wall), 1);
    }
    QVERIFY(dialogs->filters.isEmpty());
    QVERIFY(!main->close());
    QCOMPARE(doc().count(Kind::wall), 1);
    // Save follows the rule of every save: the check runs first, and a
    // level without a player is not saved (the level stays open).
    dialogs->saveanswers.push_back(Answer::save);
    main->newlevel();
    QCOMPARE(doc().count(Kind::wall), 1);
    QVERIFY(main->statustext().contains("Not saved: the check found"));
    QVERIFY(dialogs->filters.isEmpty());
    // Then a cancelled save dialog keeps the level open.
    dialogs->saveanswers.push_back(Answer::save);
    main->newlevel();
    QCOMPARE(doc().count(Kind::wall), 1);
    QCOMPARE(dialogs->filters.size(), 1);
    QTest::mouseClick(find<QPushButton>("check"), Qt::LeftButton);
    dialogs->saveanswers.push_back(Answer::save);
    dialogs->files.push_back(dir.filePath("kept.level"));
    main->newlevel();
    QVERIFY(QFile::exists(dir.filePath("kept.level")));
    QCOMPARE(doc().count(Kind::wall), 0);
    // Discard: gone without a file; an unchanged level asks nothing.
    clickcell(Tool::wall, 2, 2);
    dialogs->saveanswers.push_back(Answer::discard);
    dialogs->questions.clear();
    main->closelevel();
    QVERIFY(!main->canvas());
    main->newlevel();
    QCOMPARE(dialogs->questions, QStringList{"Save changes to (no name)?"});
    QVERIFY(main->close());
  }

  void resavingAPlayedLevelAsksAboutItsRecord() {
    QTemporaryDir dir;
    const QString path = dir.filePath("played.level");
    clickcell(Tool::wall, 2, 2);
    dialogs->files.push_back(path);
    QTest::mouseClick(find<QPushButton>("check"), Qt::LeftButton);
    QVERIFY(main->savelevel());
    // The game has played it: a record and a best solution.
    levelfile::FileError fe;
    auto lines = levelfile::TextLines::load(path.toStdString(), fe)->all();
    lines[lines.size() - 2] = "Ann";
    lines.back() = " 40 ";
    std::string error;
    QVERIFY(levelfile::writelinesatomic(path.toStdString(), lines, error));
    std::ofstream(dir.filePath("played.sol").toStdString()) << "6666\r\n";

    // Cancel (and Esc or the close box, which answer the same) saves
    // nothing and deletes nothing.
    const auto before = levelfile::TextLines::load(path.toStdString(), fe)->all();
    clickcell(Tool::wall, 3, 2);
    QTest::mouseClick(find<QPushButton>("check"), Qt::LeftButton);
    QVERIFY(!main->savelevel());
    QVERIFY(dialogs->questions.last().contains("Ann"));
    QCOMPARE(levelfile::TextLines::load(path.toStdString(), fe)->all(), before);
    QVERIFY(QFile::exists(dir.filePath("played.sol")));
    QVERIFY(main->history().modified());
    QVERIFY(main->statustext().contains("Not saved"));

    dialogs->threeway.push_back(true);
    QTest::mouseClick(find<QPushButton>("check"), Qt::LeftButton);
    QVERIFY(main->savelevel());
    auto record = levelfile::readhighscorerecord(path.toStdString(), fe);
    QCOMPARE(record->holder, std::string("Ann"));
    QVERIFY(QFile::exists(dir.filePath("played.sol")));
    QCOMPARE(doc().count(Kind::wall), 2);

    clickcell(Tool::wall, 4, 2);
    dialogs->threeway.push_back(false);
    QTest::mouseClick(find<QPushButton>("check"), Qt::LeftButton);
    QVERIFY(main->savelevel());
    record = levelfile::readhighscorerecord(path.toStdString(), fe);
    QCOMPARE(record->holder, std::string("-------"));
    QVERIFY(!QFile::exists(dir.filePath("played.sol")));
  }

  void undoAndRedoEveryEdit() {
    QAction* undo = main->entry("undo");
    QAction* redo = main->entry("redo");
    QCOMPARE(undo->shortcut(), QKeySequence(QKeySequence::Undo));
    QCOMPARE(redo->shortcut(), QKeySequence("Ctrl+Y"));
    QVERIFY(!undo->isEnabled());
    clickcell(Tool::wall, 0, 0);
    drag(centreof(1, 0), centreof(5, 0));  // a painted line is one step
    QCOMPARE(doc().count(Kind::wall), 6);
    panel()->select({Kind::wall, 3});
    type("pointy", "7");
    edit("levelname")->setText("Undone");
    QTest::mouseClick(find<QPushButton>("centre"), Qt::LeftButton);
    find<QCheckBox>("lineofsight")->setChecked(true);
    panel()->deleteselected();
    QCOMPARE(main->history().stack().count(), 7);
    for (int i = 0; i < 7; ++i) undo->trigger();
    QCOMPARE(doc().count(Kind::wall), 0);
    QVERIFY(!main->isWindowModified());
    undo->trigger();  // nothing more to undo
    for (int i = 0; i < 4; ++i) redo->trigger();
    // The fields follow the document: the moved wall and the name are back.
    QCOMPARE(edit("levelname")->text(), QString("Undone"));
    QCOMPARE(doc().find(Kind::wall, 3)->y, 140.0);
    panel()->select({Kind::wall, 3});
    QCOMPARE(spin("pointy")->text(), QString("7"));
    for (int i = 0; i < 3; ++i) redo->trigger();
    QCOMPARE(doc().count(Kind::wall), 5);
    QVERIFY(find<QCheckBox>("lineofsight")->isChecked());
  }

  void oneStepPerEditOfAFieldAndTheUndoHistory() {
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    QLineEdit* name = edit("levelname");
    name->setFocus();
    QTest::keyClicks(name, "Alpha");
    QTest::keyClick(name, Qt::Key_Return);
    name->setFocus();
    name->end(false);
    QTest::keyClicks(name, " Beta");
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(doc().levelname, std::string("Alpha Beta"));
    QCOMPARE(main->history().stack().count(), 2);
    main->entry("undo")->trigger();
    QCOMPARE(doc().levelname, std::string("Alpha"));
    // The history lists the steps by name; a click on one goes back to it.
    main->entry("history")->trigger();
    auto* view = main->findChild<QUndoView*>("undohistory");
    QVERIFY(view && view->isVisible());
    QCOMPARE(view->model()->rowCount(), 3);
    QCOMPARE(view->model()->index(1, 0).data().toString(), QString("Level name"));
    view->setCurrentIndex(view->model()->index(0, 0));
    QCOMPARE(doc().levelname, std::string());
  }

  void fieldsFollowTheObject() {
    put(Kind::wall, 0, 0);
    put(Kind::dbutton, 40, 60);
    doc().dbuttontargetcol[1] = 4;
    panel()->select({Kind::dbutton, 1});
    QTest::mouseClick(find<QPushButton>("shift1"), Qt::LeftButton);
    QCOMPARE(spin("pointx")->text(), QString("3"));
    QCOMPARE(spin("targetx")->text(), QString("5"));
    QTest::mouseClick(find<QPushButton>("centre"), Qt::LeftButton);
    const Item moved = *doc().find(Kind::dbutton, 1);
    QCOMPARE(spin("pointx")->text(), QString::number(static_cast<long>(moved.x / 20)));
    QCOMPARE(spin("pointy")->text(), QString::number(static_cast<long>(moved.y / 20)));
    // Typing then acts on the object where it now is.
    type("pointy", "9");
    QCOMPARE(doc().find(Kind::dbutton, 1)->y, 180.0);
    QCOMPARE(doc().find(Kind::dbutton, 1)->x, moved.x);
  }

  void drawingFast() {
    // One drag paints a wall line cell by cell; Shift+drag a rectangle.
    panel()->settool(Tool::wall);
    drag(centreof(0, 0), centreof(29, 0));
    QCOMPARE(doc().count(Kind::wall), 30);
    drag(centreof(0, 2), centreof(9, 6), Qt::ShiftModifier);
    QCOMPARE(doc().count(Kind::wall), 30 + 2 * 10 + 2 * 3);
    drag(centreof(12, 2), centreof(14, 4), Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(doc().count(Kind::wall), 56 + 9);
    panel()->settool(Tool::water);
    drag(centreof(20, 10), centreof(22, 11), Qt::ShiftModifier);
    QCOMPARE(doc().count(Kind::water), 6);
    QCOMPARE(main->history().stack().count(), 4);
    // The right button removes what it passes over.
    drag(centreof(0, 0), centreof(9, 0), {}, Qt::RightButton);
    QCOMPARE(doc().count(Kind::wall), 55);
    panel()->settool(Tool::eraser);
    drag(centreof(20, 10), centreof(22, 10));
    QCOMPARE(doc().count(Kind::water), 3);
    // A box goes onto a box place.
    panel()->settool(Tool::boxplace);
    click(centreof(5, 12));
    panel()->settool(Tool::box);
    click(centreof(5, 12));
    QCOMPARE(doc().count(Kind::box), 1);
    QCOMPARE(doc().find(Kind::box, 1)->x, doc().find(Kind::boxplace, 1)->x);
    // A full kind says so once, at the end of the gesture.
    panel()->settool(Tool::exit);
    drag(centreof(0, 20), centreof(14, 20));
    QCOMPARE(doc().count(Kind::exit), 10);
    QCOMPARE(dialogs->messages, QStringList{"Maximum number of exit places."});
  }

  void shortcutsAreInTheMenus() {
    const std::pair<const char*, QKeySequence> keys[] = {
        {"newlevel", QKeySequence::New},          {"loadlevel", QKeySequence::Open},
        {"savelevel", QKeySequence::Save},         {"saveas", QKeySequence("Ctrl+Shift+S")},
        {"closelevel", QKeySequence("Ctrl+W")},     {"exit", QKeySequence("Ctrl+Q")},
        {"delete", QKeySequence::Delete},      {"tool0", QKeySequence("0")},
        {"tool1", QKeySequence("1")},       {"tool9", QKeySequence("9")},
        {"tool12", QKeySequence("Ctrl+3")}, {"links", QKeySequence("Ctrl+L")}};
    for (const auto& [name, key] : keys) QVERIFY2(main->entry(name)->shortcut() == key, name);
    main->entry("tool4")->trigger();
    QCOMPARE(panel()->tool(), Tool::box);
  }

  void panelClicksLeaveTheKeysWithTheCanvas() {
    // A click on a tool, a button or a box of the panel brings its window to
    // the front, which hands the keyboard to the panel's first field (the
    // wall style list); the next tool key or Delete must still reach the
    // canvas.
    main->activateWindow();
    QApplication::setActiveWindow(main);
    for (const char* name : {"tool2", "check", "centre", "grid"}) {
      canvas()->setFocus();
      main->canvaswindow()->mdiArea()->setActiveSubWindow(main->panelwindow());
      QVERIFY(!canvas()->hasFocus());
      auto* b = main->panelwindow()->findChild<QAbstractButton*>(name);
      QVERIFY2(b, name);
      QTest::mouseClick(b, Qt::LeftButton);
      QVERIFY2(canvas()->hasFocus(), name);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_4);
    QCOMPARE(panel()->tool(), Tool::box);
    QCOMPARE(find<QComboBox>("wallstylelist")->currentText(), QString());
  }

  void statusBarAndLinks() {
    hover(QPoint(65, 45));
    QVERIFY(main->statustext().contains("Cell 3, 2"));
    QVERIFY(main->statustext().contains("No player"));
    QVERIFY(main->statustext().contains("Not tested"));
    clickcell(Tool::box, 1, 1);
    QVERIFY(main->statustext().contains("Box 1"));
    QTest::mouseClick(find<QPushButton>("check"), Qt::LeftButton);
    QVERIFY(main->statustext().contains("Tested"));
    clickcell(Tool::box, 2, 1);
    QVERIFY(main->statustext().contains("Changed since the test"));

    // A message takes the counts' room while it shows (a long one is not cut
    // short); the counts come back after it, the cell and the test stay.
    auto* counts = main->findChild<QLabel*>("countstatus");
    QVERIFY(counts->isVisible());
    main->statusBar()->showMessage("Step 1 of 20: 1 move, 0 pushes (Esc stops)");
    hover(QPoint(85, 45));
    QVERIFY(!counts->isVisible());
    QVERIFY(main->findChild<QLabel*>("cellstatus")->isVisible());
    QVERIFY(main->findChild<QLabel*>("checkstatus")->isVisible());
    main->statusBar()->clearMessage();
    QVERIFY(counts->isVisible());

    // A button's line to its target shows while links are on.
    put(Kind::dbutton, 20, 200);
    doc().dbuttontargetcol[1] = 20;
    doc().dbuttontargetrow[1] = 10;
    auto linepixels = [&] {
      const QImage img = canvas()->grab().toImage();
      int n = 0;
      for (int x = 60; x < 380; ++x) {
        const QColor c = img.pixel(x, 210);
        n += c.red() > 150 && c.green() < 160 && c.blue() < 60;
      }
      return n;
    };
    QCOMPARE(linepixels(), 0);
    main->entry("links")->trigger();
    QVERIFY(linepixels() > 100);
  }

  // A room of our own with an exit: the box one push from its place, or
  // stuck in a corner.
  void room(bool solvable) {
    draw(solvable ? std::vector<std::string>{"#####", "#@$.#", "#   #", "#####"}
                  : std::vector<std::string>{"#####", "#$ .#", "#@  #", "#####"});
    placeat(doc(), Kind::exit, {7, 7}, {});
    edit("levelname")->setText(solvable ? "Solvable" : "Stuck");
  }
  // Walls, boxes, places, an exit and the player from a picture, its top
  // left at cell (5, 5).
  void draw(const std::vector<std::string>& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c) {
        const Cell at{static_cast<int>(c) + 5, static_cast<int>(r) + 5};
        const char ch = rows[r][c];
        const Kind k = ch == '#'   ? Kind::wall
                       : ch == '$' ? Kind::box
                       : ch == '.' ? Kind::boxplace
                       : ch == 'E' ? Kind::exit
                                   : Kind::player;
        if (ch != ' ') placeat(doc(), k, at, {});
      }
  }

  void checkSaysWhenTheSolverFindsNoSolution() {
    room(false);
    QTest::mouseClick(find<QPushButton>("check"), Qt::LeftButton);
    QCOMPARE(labeltext("info"), QString("Level Ok!"));
    QVERIFY(main->statustext().contains("Tested: no problems, solving..."));
    QTRY_VERIFY_WITH_TIMEOUT(main->statustext().contains("Tested: unsolvable"), 10000);
    // The solver's word is a problem like the others: no "Level Ok!" beside it.
    QCOMPARE(panel()->problemlist()->count(), 1);
    QCOMPARE(panel()->problemlist()->item(0)->text(),
             QString("The solver finds no solution for this level."));
    QCOMPARE(labeltext("info"), QString("The five checks pass, but:"));
    QCOMPARE(labeltext("error"), QString("0"));

    dialogs->saveanswers.push_back(Answer::discard);
    main->newlevel();
    room(true);
    QTest::mouseClick(find<QPushButton>("check"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(main->statustext().contains("Tested: solvable in 1 push"), 10000);
    QCOMPARE(labeltext("info"), QString("Level Ok!"));
  }

  void solveLevelInTheBackground() {
    room(true);
    main->entry("solve")->trigger();
    QVERIFY(main->progress());
    QTRY_VERIFY_WITH_TIMEOUT(!dialogs->questions.isEmpty(), 10000);
    QCOMPARE(dialogs->questions, QStringList{"Solved: 2 moves, 1 push.\nPlay the solution back:"});
    QCOMPARE(dialogs->choices, QStringList({"On the canvas", "In the game window"}));
    QVERIFY(!main->progress());
    QVERIFY(main->statustext().contains("Solved: 2 moves"));

    // Stopped: nothing is reported.
    dialogs->messages.clear();
    main->entry("solve")->trigger();
    emit main->progress()->canceled();  // its Cancel button
    QTest::qWait(300);
    QCOMPARE(dialogs->messages, QStringList{});
    QVERIFY(main->statustext().contains("stopped"));
  }

  // Open rooms where the quick searches' first answer is not proven the
  // fewest pushes: in the first it takes more (20 in a release build) than
  // the fewest, in the second it has the fewest already.
  void fewerPushesAreLookedForOnRequest_data() {
    QTest::addColumn<QStringList>("picture");
    QTest::addColumn<int>("fewest");
    QTest::newRow("shorter") << QStringList{"#############",
                                            "#     @##  E#",
                                            "#  #     $ .#",
                                            "#    $$.   ##",
                                            "#.      #  ##",
                                            "# $ .    #  #",
                                            "# $ # $ . . #",
                                            "#      #  # #",
                                            "#############"}
                             << 18;
    QTest::newRow("already the fewest")
        << QStringList{"#############",
                       "#    .  .  E#",
                       "##.  .  .#  #",
                       "#  $$ @   $ #",
                       "#    ##  #  #",
                       "##  #   $#  #",
                       "#  $  $   # #",
                       "##     .    #",
                       "#############"}
        << 20;
  }
  void fewerPushesAreLookedForOnRequest() {
    QFETCH(QStringList, picture);
    QFETCH(int, fewest);
    std::vector<std::string> rows;
    for (const QString& row : picture) rows.push_back(row.toStdString());
    draw(rows);
    edit("levelname")->setText("Open room");
    QTest::mouseClick(find<QPushButton>("check"), Qt::LeftButton);
    QTRY_VERIFY2_WITH_TIMEOUT(main->statustext().contains("Tested: solvable in"), qPrintable(main->statustext()), 10000);
    QAction* fewer = main->entry("fewerpushes");
    QVERIFY(!fewer->isEnabled());
    main->entry("solve")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!dialogs->questions.isEmpty(), 10000);
    QVERIFY(main->solution());
    QVERIFY2(!main->solution()->fewestpushes, "the fixture's first answer is proven");
    const int first = main->solution()->pushes;
    QVERIFY(first >= fewest);
    const QString said = first > fewest
        ? QString("Fewer pushes: %1 -> %2, proven the fewest.").arg(first).arg(fewest)
        : QString("The first answer already has the fewest pushes: %1, proven.").arg(first);
    QVERIFY(main->statustext().contains("Find fewer pushes (Shift+F6)"));
    QVERIFY(fewer->isEnabled());

    // From the keyboard; the editor stays in use while it searches.
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    dialogs->picks.push_back(0);
    QTest::keyClick(main, Qt::Key_F6, Qt::ShiftModifier);
    QVERIFY(main->progress());
    QCOMPARE(main->progress()->windowTitle(), QString("Find fewer pushes"));
    QVERIFY(!fewer->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!main->progress(), 60000);
    QCOMPARE(main->solution()->pushes, fewest);
    QVERIFY(main->solution()->fewestpushes);
    QVERIFY2(!fewer->isEnabled(), "proven: nothing more to find");
    if (first > fewest) {
      // The improved solution is the one played back.
      QVERIFY(dialogs->questions.last().startsWith(said + "\nSolved: "));
      // The check's word counts it too.
      QVERIFY(main->statustext().contains(QString("Tested: solvable in %1 pushes").arg(fewest)));
      QTRY_VERIFY(main->playingback());
      QTRY_VERIFY(main->statustext().contains("Step "));
      QVERIFY(main->statustext().contains(QString(" of %1: ").arg(main->solution()->keys.size())));
      main->stopplayback({});
    } else {
      QCOMPARE(dialogs->messages.last(), said);
    }
  }

  // A change of the level, a new Solve and Cancel each give the search up
  // without a word from it.
  void searchForFewerPushesIsGivenUp() {
    draw({"#############",
          "#     @##   #",
          "#  #     $ .#",
          "#    $$.   ##",
          "#.      #  ##",
          "# $ .    #  #",
          "# $ # $ . . #",
          "#      #  # #",
          "#############"});
    edit("levelname")->setText("Open room");
    main->entry("solve")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!dialogs->questions.isEmpty(), 10000);
    QVERIFY(!main->solution()->fewestpushes);
    const qsizetype questions = dialogs->questions.size();
    QAction* fewer = main->entry("fewerpushes");

    fewer->trigger();
    QVERIFY(main->progress());
    edit("levelname")->setText("Renamed");
    QTRY_VERIFY(!main->progress());
    QVERIFY(main->statustext().contains("The search for fewer pushes stopped: the level changed."));
    QVERIFY2(!fewer->isEnabled(), "the solution is of the level before the change");
    edit("levelname")->setText("Open room");
    QVERIFY2(fewer->isEnabled(), "the level is again the one solved");

    fewer->trigger();
    QVERIFY(main->progress());
    emit main->progress()->canceled();
    QTRY_VERIFY(!main->progress());
    QVERIFY(main->statustext().contains("stopped"));
    QVERIFY(fewer->isEnabled());

    fewer->trigger();
    main->entry("solve")->trigger();
    QCOMPARE(main->progress()->windowTitle(), QString("Solve level"));
    QTRY_VERIFY_WITH_TIMEOUT(dialogs->questions.size() == questions + 1, 10000);
    QTest::qWait(500);
    QCOMPARE(dialogs->questions.size(), questions + 1);
    QVERIFY(dialogs->questions.last().startsWith("Solved: "));
    QCOMPARE(dialogs->messages, QStringList{});
    // The kept solution is the one Solve reported (its searches race, so
    // its pushes may be the first answer's or fewer).
    QVERIFY(dialogs->questions.last().contains(QString(", %1 push").arg(main->solution()->pushes)));
  }

  void solutionPlaysBackOnTheCanvas() {
    room(true);
    main->history().setclean();
    const EditorDocument before = doc();
    const int steps = main->history().stack().count();
    const QImage level = canvas()->grab().toImage();
    dialogs->picks.push_back(0);
    main->entry("solve")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(main->playingback(), 10000);
    QVERIFY(canvas()->showingscene());
    QVERIFY(main->entry("stopplay")->isEnabled());
    QVERIFY(canvas()->grab().toImage() != level);
    // Two steps, the last one held a moment, then the level is back as it was.
    QTRY_VERIFY_WITH_TIMEOUT(!main->playingback(), 5000);
    QVERIFY(!canvas()->showingscene());
    QVERIFY(main->statustext().contains("The solution played back: 2 moves, 1 push."));
    QVERIFY(doc() == before);
    QCOMPARE(main->history().stack().count(), steps);
    QVERIFY(!main->isWindowModified());
    QCOMPARE(canvas()->grab().toImage(), level);

    // A click on the canvas stops it, and edits nothing.
    dialogs->picks.push_back(0);
    main->entry("solve")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(main->playingback(), 10000);
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(300, 300));
    QVERIFY(!main->playingback());
    QVERIFY(main->statustext().contains("stopped"));
    QVERIFY(doc() == before);
    QCOMPARE(main->history().stack().count(), steps);

    // An edit ends it too: the canvas shows the level being edited.
    dialogs->picks.push_back(0);
    main->entry("solve")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(main->playingback(), 10000);
    edit("levelname")->setText("Renamed");
    QVERIFY(!main->playingback());
    QVERIFY(!canvas()->showingscene());
  }

  void playLevelInTheGameWindow() {
    room(true);
    const EditorDocument before = doc();
    main->entry("play")->trigger();
    vardelo::GameWindow* game = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((game = [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = dynamic_cast<vardelo::GameWindow*>(w); g && g->isVisible()) return g;
      return static_cast<vardelo::GameWindow*>(nullptr);
    }()) != nullptr, 5000);
    // The start timer puts the level on the field, played by the game's rules.
    QTRY_COMPARE_WITH_TIMEOUT(game->game().level.levelname, std::string("Solvable"), 5000);
    QPointer<vardelo::GameWindow> alive(game);
    game->deliverkey(vardelo::key::right);
    QCOMPARE(game->game().state.pushes, 1);
    game->close();
    QTRY_VERIFY(!alive);
    QVERIFY(doc() == before);

    // A solution found by "Solve level" plays back in the game window.
    dialogs->picks.push_back(1);
    main->entry("solve")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT((game = [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = dynamic_cast<vardelo::GameWindow*>(w); g && g->isVisible()) return g;
      return static_cast<vardelo::GameWindow*>(nullptr);
    }()) != nullptr, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(game->game().state.solutionplaying, 5000);
    alive = game;
    QTRY_VERIFY_WITH_TIMEOUT(game->game().state.pushes == 1, 5000);
    // STOP would start the player's next numbered level, which the game's
    // folder here does not hold: it puts the designer's level back instead,
    // ready to be played with the keys.
    QTRY_VERIFY_WITH_TIMEOUT(!game->timer(vardelo::Timer::solution).isActive(), 5000);
    QVERIFY(game->game().state.solutionplaying);
    game->button(vardelo::Button::newlevel)->click();
    QVERIFY(!game->game().state.solutionplaying);
    QCOMPARE(game->game().level.levelname, std::string("Solvable"));
    QVERIFY(game->game().state.fieldshown);
    QCOMPARE(game->game().state.moves, 0);
    QVERIFY(game->button(vardelo::Button::retry)->isEnabled());
    game->deliverkey(vardelo::key::right);
    QCOMPARE(game->game().state.pushes, 1);
    // Without a playback, Levels goes on with the level and its clock.
    game->button(vardelo::Button::newlevel)->click();
    QCOMPARE(game->game().state.pushes, 1);
    QVERIFY(game->timer(vardelo::Timer::clock).isActive());
    game->close();
    QTRY_VERIFY(!alive);
  }

  void onePlayWindowClosedWithTheEditor() {
    auto shown = [] {
      QList<vardelo::GameWindow*> out;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = dynamic_cast<vardelo::GameWindow*>(w); g && g->isVisible()) out << g;
      return out;
    };
    // Without a sound device the game says so once in a session.
    const QByteArray driver = qgetenv("SDL_AUDIODRIVER");
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    room(true);
    main->entry("play")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(main->playwindow() &&
                                 main->playwindow()->game().level.levelname == "Solvable", 5000);
    QPointer<vardelo::GameWindow> first = main->playwindow();
    edit("levelname")->setText("Again");
    main->entry("play")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(main->playwindow()->game().level.levelname == "Again", 5000);
    QTRY_VERIFY(!first);
    QCOMPARE(shown().size(), 1);
    QCOMPARE(dialogs->messages.count("You don't have a soundcard."), 1);
    if (driver.isNull()) qunsetenv("SDL_AUDIODRIVER"); else qputenv("SDL_AUDIODRIVER", driver);
    // A level that cannot be played says why and opens nothing.
    panel()->select({Kind::player, 1});
    panel()->deleteselected();
    QPointer<vardelo::GameWindow> second = main->playwindow();
    main->entry("play")->trigger();
    QVERIFY(main->statustext().contains("Can't play the level: it has no player on the board."));
    QCOMPARE(main->playwindow(), second.data());
    // Exit closes it with the editor.
    dialogs->saveanswers.push_back(Answer::discard);
    QVERIFY(main->close());
    QTRY_VERIFY(!second || !second->isVisible());
  }

  void gameWindowStaysOnTheScreen() {
    // Centred on an editor in the screen's corner, a window larger than the
    // editor keeps its upper left corner on the screen.
    QWidget big;
    big.resize(700, 500);
    const QRect screen = big.screen()->availableGeometry();
    placewindow(big, QRect(screen.topLeft(), QSize(300, 200)));
    QVERIFY(screen.contains(big.frameGeometry().topLeft()));
    QVERIFY(big.frameGeometry().right() <= screen.right() ||
            big.frameGeometry().left() == screen.left());
    // Room enough: centred on the editor.
    QWidget small;
    small.resize(100, 80);
    const QRect editor(screen.center() - QPoint(150, 100), QSize(300, 200));
    placewindow(small, editor);
    QCOMPARE(small.frameGeometry().center(), editor.center());
  }

  void xsbImport() {
    QTemporaryDir dir;
    const QString path = dir.filePath("two.xsb");
    std::ofstream(path.toStdString()) << "####\n#*@#\n#*.#\n####\nAuthor: Twin Stars\n";
    dialogs->files.push_back(path);
    main->importxsb();
    QCOMPARE(dialogs->messages, QStringList{"This level uses * or + -symbols."});
    QCOMPARE(edit("levelname")->text(), QString("Twin Stars"));
    QCOMPARE(main->canvaswindow()->windowTitle(), QString("Twin Stars"));
    QCOMPARE(doc().count(Kind::box), 2);
    QCOMPARE(doc().count(Kind::boxplace), 3);
    QCOMPARE(doc().find(Kind::wall, 1)->x, 260.0);  // (580 - 60) / 2
    QVERIFY(main->isWindowModified());
    main->entry("undo")->trigger();
    QCOMPARE(doc().count(Kind::wall), 0);
    main->entry("redo")->trigger();

    // Cancelled or refused: the level stays as it was.
    dialogs->messages.clear();
    dialogs->saveanswers.push_back(Answer::discard);
    main->importxsb();
    QVERIFY(dialogs->messages.isEmpty());
    QCOMPARE(doc().count(Kind::box), 2);
    const QString wide = dir.filePath("wide.xsb");
    std::ofstream(wide.toStdString()) << std::string(40, '#') << "\n#@$.#\nAuthor: Wide\n";
    dialogs->files.push_back(wide);
    dialogs->saveanswers.push_back(Answer::discard);
    main->importxsb();
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY(dialogs->messages[0].startsWith("Not a valid level for Vardelo.\n"));
    QVERIFY(dialogs->messages[0].contains("40 x 2"));
    QCOMPARE(doc().count(Kind::box), 2);
    QCOMPARE(edit("levelname")->text(), QString("Twin Stars"));

    // Several levels: the designer picks one.
    const QString many = dir.filePath("many.xsb");
    std::ofstream(many.toStdString()) << "Title: A\n####\n#@$.#\n####\nAuthor: First\n\n"
                                         "Title: B\n#####\n#.$@#\n#####\nAuthor: Second\n";
    dialogs->files.push_back(many);
    dialogs->saveanswers.push_back(Answer::discard);
    dialogs->picks.push_back(1);
    main->importxsb();
    QCOMPARE(dialogs->choices, QStringList({"1: A (5 x 3)", "2: B (5 x 3)"}));
    QCOMPARE(doc().levelname, std::string("Second"));

    // An XSB file chosen in Load level, or given on the command line, is
    // imported; its run-length rows are read as such.
    const QString coded = dir.filePath("coded.XSB");
    std::ofstream(coded.toStdString()) << "6#\n#@$ .#\n6#\nAuthor: Coded\n";
    dialogs->files.push_back(coded);
    dialogs->saveanswers.push_back(Answer::discard);
    dialogs->messages.clear();
    main->loadlevel();
    QVERIFY2(dialogs->messages.isEmpty(), qPrintable(dialogs->messages.join("|")));
    QCOMPARE(doc().levelname, std::string("Coded"));
    QCOMPARE(doc().count(Kind::wall), 14);
    dialogs->saveanswers.push_back(Answer::discard);
    dialogs->picks.push_back(0);
    QVERIFY(main->openfile(many));
    QCOMPARE(doc().levelname, std::string("First"));

    // More maps than the list shows: any one by its number.
    const QString huge = dir.filePath("huge.xsb");
    {
      std::ofstream out(huge.toStdString());
      for (size_t i = 0; i < kListedMaps + 1; ++i) out << "#@$.#\n\n";
      out << "#####\n#@$.#\n#####\nAuthor: Far Away\n";
    }
    dialogs->saveanswers.push_back(Answer::discard);
    dialogs->picks.push_back(static_cast<int>(kListedMaps));
    dialogs->answers.push_back(QString::number(kListedMaps + 2));
    QVERIFY(main->openfile(huge));
    QCOMPARE(dialogs->choices.size(), static_cast<qsizetype>(kListedMaps) + 1);
    QCOMPARE(doc().levelname, std::string("Far Away"));
  }

  void helpAndAbout() {
    main->about();
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY(dialogs->messages[0].startsWith(
        QStringLiteral("    Quillmap %1\r\n").arg(vardelo::kVersion)));
    QVERIFY(dialogs->messages[0].contains("GNU GPL version 3 or later"));
    QVERIFY(dialogs->messages[0].size() > 20);
    main->help();
    QVERIFY(main->helpwindow()->isVisible());
    QCOMPARE(main->helpwindow()->windowTitle(), QString("Help"));
    QStringList texts;
    for (auto* l : main->helpwindow()->findChildren<QLabel*>()) texts << l->text();
    for (const char* t : {"Teleport: 26", "Time limit: 3540s", "Level name length: 25 characters",
                          "Boxes to hole: 255",
                          "You must test level (Count & test button) before you can save a level."})
      QVERIFY2(texts.contains(t), t);
    for (const auto& t : texts) QVERIFY2(!t.contains('\\') && !t.contains("&&"), qPrintable(t));
    // On the screen, its Close button within reach.
    const QRect screen = main->helpwindow()->screen()->availableGeometry();
    QVERIFY(screen.contains(main->helpwindow()->frameGeometry()));
    QTest::mouseClick(main->helpwindow()->findChild<QPushButton*>("Close"), Qt::LeftButton);
    QVERIFY(!main->helpwindow() || !main->helpwindow()->isVisible());
  }
};

QTEST_MAIN(WindowsTest)
#include "windows_test.moc"
