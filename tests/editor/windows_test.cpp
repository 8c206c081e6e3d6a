// The editor's windows on the offscreen platform: clicks, fields, menus.
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "core/version.h"
#include "editor/canvas.h"
#include "editor/levelio.h"
#include "editor/mainwindow.h"
#include "editor/playwindow.h"
#include "editor/toolspanel.h"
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
  QString labeltext(const char* name) { return find<QLabel>(name)->text(); }

  void click(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(canvas(), b, {}, p); }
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
    QMouseEvent move(QEvent::MouseMove, p, canvas()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, {});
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
    QCOMPARE(t.color, 16777215L);
    QCOMPARE(doc().textcolorname[1], std::string("White"));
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
      QCOMPARE(edit("pointy")->text(), QString("4"));
      QCOMPARE(edit("style")->text(), QString(r.style));
      QCOMPARE(edit("style")->isEnabled(), r.styleon);
      QCOMPARE(edit("targetx")->isEnabled(), r.targeton);
      QCOMPARE(find<QComboBox>("color")->isEnabled(), r.coloron);
      QVERIFY(find<QPushButton>("delete")->isEnabled());
    }
    panel()->select({Kind::dbutton, 1});
    QCOMPARE(edit("targetx")->text(), QString("7"));
    QCOMPARE(edit("targety")->text(), QString("8"));
    panel()->select({Kind::text, 1});
    QCOMPARE(find<QComboBox>("color")->currentText(), QString("Red"));
    QVERIFY(dialogs->messages.isEmpty());
  }

  void pointAndTargetFields_data() {
    QTest::addColumn<QString>("fieldname");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("after");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    // A refused value gives the field back its previous value and moves nothing.
    QTest::newRow("x 30") << "pointx" << "30" << "Point X error." << "1" << 20.0 << 40.0 << 2 << 3;
    QTest::newRow("x 2.5") << "pointx" << "2.5" << "" << "2.5" << 50.0 << 40.0 << 2 << 3;
    QTest::newRow("x abc") << "pointx" << "abc" << "Point X error." << "1" << 20.0 << 40.0 << 2 << 3;
    QTest::newRow("x empty") << "pointx" << "" << "" << "" << 20.0 << 40.0 << 2 << 3;
    QTest::newRow("y 25") << "pointy" << "25" << "Point Y error." << "2" << 20.0 << 40.0 << 2 << 3;
    QTest::newRow("y 24") << "pointy" << "24" << "" << "24" << 20.0 << 480.0 << 2 << 3;
    QTest::newRow("tx 3.6") << "targetx" << "3.6" << "" << "3.6" << 20.0 << 40.0 << 4 << 3;
    QTest::newRow("tx 30") << "targetx" << "30" << "Target X error." << "2" << 20.0 << 40.0 << 2 << 3;
    QTest::newRow("ty -1") << "targety" << "-1" << "Target Y error." << "3" << 20.0 << 40.0 << 2 << 3;
    QTest::newRow("ty 24") << "targety" << "24" << "" << "24" << 20.0 << 40.0 << 2 << 24;
  }
  void pointAndTargetFields() {
    QFETCH(QString, fieldname);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, after);
    put(Kind::wbutton, 20, 40);
    doc().wbuttontargetcol[1] = 2;
    doc().wbuttontargetrow[1] = 3;
    panel()->select({Kind::wbutton, 1});
    edit(fieldname.toLatin1())->setText(typed);
    QCOMPARE(dialogs->messages, message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(edit(fieldname.toLatin1())->text(), after);
    QTEST(doc().find(Kind::wbutton, 1)->x, "x");
    QTEST(doc().find(Kind::wbutton, 1)->y, "y");
    QTEST(int(doc().wbuttontargetcol[1]), "col");
    QTEST(int(doc().wbuttontargetrow[1]), "row");
  }

  void selectingAnOffCornerObjectPutsItOnItsCorner() {
    put(Kind::box, 20, 20);
    panel()->select({Kind::box, 1});
    edit("pointx")->setText("2.5");
    QCOMPARE(doc().find(Kind::box, 1)->x, 50.0);
    panel()->select({Kind::box, 1});
    QCOMPARE(doc().find(Kind::box, 1)->x, 40.0);
  }

  void styleField_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("sprite");
    // A refused style leaves the object and the field as they were.
    QTest::newRow("wall 3") << int(Kind::wall) << "3" << "Wall style error." << "2" << "2" << 2;
    QTest::newRow("wall empty") << int(Kind::wall) << "" << "" << "" << "" << 2;
    QTest::newRow("exit x") << int(Kind::exit) << "x" << "Exit style error." << "2" << "2" << 2;
    QTest::newRow("door 1") << int(Kind::door) << "1" << "" << "1" << "1" << 1;
    QTest::newRow("door 0") << int(Kind::door) << "0" << "Door style error." << "2" << "2" << 2;
  }
  void styleField() {
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, after);
    const Kind k = static_cast<Kind>(kind);
    Item& item = put(k, 20, 20);
    item.style = "2";
    item.sprite = 2;
    panel()->select({k, 1});
    edit("style")->setText(typed);
    QCOMPARE(dialogs->messages, message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(edit("style")->text(), after);
    QTEST(QString::fromStdString(doc().find(k, 1)->style), "style");
    QTEST(doc().find(k, 1)->sprite, "sprite");
  }

  void textSizeAndColour() {
    put(Kind::text, 20, 20);
    panel()->select({Kind::text, 1});
    edit("style")->setText("51");
    QCOMPARE(dialogs->messages, QStringList{"Text style error."});
    QCOMPARE(edit("style")->text(), QString("10"));
    QCOMPARE(doc().find(Kind::text, 1)->size, 10.0);
    edit("style")->setText("24");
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

    struct Row {
      const char* field;
      const char* typed;
      const char* message;
      const char* after;
    } rows[] = {{"time", "abc", "Time error", "0"},  {"time", "", nullptr, ""},
                {"time", "3541", "Time error", "0"}, {"time", "-5", nullptr, "-5"},
                {"time", "3540", nullptr, "3540"},   {"time", "x", "Time error", "3540"},
                {"holes", "301", "Number error.", "0"},
                {"holes", "256", "Number error.", "0"},
                {"holes", "255", nullptr, "255"}, {"holes", "", nullptr, ""}};
    for (const auto& r : rows) {
      dialogs->messages.clear();
      edit(r.field)->setText(r.typed);
      QCOMPARE(dialogs->messages, r.message ? QStringList{r.message} : QStringList{});
      QCOMPARE(edit(r.field)->text(), QString(r.after));
    }
    QCOMPARE(int(doc().holestofill), 255);
    edit("holes")->setText("x");
    QCOMPARE(int(doc().holestofill), 255);
    QCOMPARE(edit("holes")->text(), QString("255"));
    QCOMPARE(doc().settings.timetext, std::string("3540"));

    QVERIFY(!edit("time")->isEnabled());
    find<QCheckBox>("timelimit")->setChecked(true);
    QVERIFY(edit("time")->isEnabled());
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
    QVERIFY(!main->entry("savelevel")->isEnabled());
    for (int i = 0; i < 3; ++i) doc().add(Kind::teleport);
    find<QCheckBox>("timelimit")->setChecked(true);
    QTest::mouseClick(find<QPushButton>("check"), Qt::LeftButton);
    QCOMPARE(labeltext("info"),
             QString("level name error, player error, time error, teleport error, exit error, "));
    QCOMPARE(labeltext("error"), QString("5"));
    QCOMPARE(find<QLabel>("error")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(main->entry("savelevel")->isEnabled());

    doc().add(Kind::teleport);
    doc().add(Kind::exit);
    clickcell(Tool::player, 1, 1);
    edit("levelname")->setText("ok");
    find<QCheckBox>("timelimit")->setChecked(false);
    QTest::mouseClick(find<QPushButton>("check"), Qt::LeftButton);
    QCOMPARE(labeltext("info"), QString("Level Ok!"));
    QCOMPARE(labeltext("error"), QString("0"));
    QCOMPARE(find<QLabel>("error")->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    QCOMPARE(labeltext("walls"), QString("0"));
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
    for (const char* on : {"file", "newlevel", "loadlevel", "importxsb", "exit", "help", "about"}) QVERIFY(fresh.entry(on)->isEnabled());
    for (const char* off : {"closelevel", "savelevel", "background"}) QVERIFY(!fresh.entry(off)->isEnabled());
    QCOMPARE(fresh.entry("loadlevel")->text(), QString("&Load level"));
    QCOMPARE(fresh.entry("exit")->text(), QString("E&xit"));
    QVERIFY(main->entry("closelevel")->isEnabled());
    QVERIFY(main->entry("background")->isEnabled());
    QCOMPARE(main->canvaswindow()->pos(), QPoint(360, 60));
    QCOMPARE(main->panelwindow()->pos(), QPoint(20, 33));
    main->closelevel();
    QVERIFY(!main->canvas());
    for (const char* off : {"closelevel", "savelevel", "background"}) QVERIFY(!main->entry(off)->isEnabled());
  }

  void gridAndBackground() {
    QCOMPARE(main->canvaswindow()->size(), QSize(632, 546));
    QVERIFY(canvas()->gridtimer()->isActive());
    QCOMPARE(canvas()->gridtimer()->interval(), 200);
    find<QCheckBox>("grid")->setChecked(false);
    QCOMPARE(main->canvaswindow()->size(), QSize(605, 525));
    QVERIFY(!canvas()->gridtimer()->isActive());
    find<QCheckBox>("grid")->setChecked(true);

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
    QCOMPARE(canvas()->findChild<QWidget*>("ynumbers")->isVisible(), true);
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
    edit("time")->setText("45.5");
    edit("holes")->setText("2");
    clickcell(Tool::player, 6, 7);
    QVERIFY(main->isWindowModified());

    // A cancelled save does nothing and says nothing; the first dialog
    // starts in the custom levels, named after the level.
    QTest::mouseClick(find<QPushButton>("check"), Qt::LeftButton);
    QVERIFY(!main->savelevel());
    QVERIFY(dialogs->messages.isEmpty());
    QCOMPARE(dialogs->suggestions.last(), QString("levels/custom/Saved.level"));

    // A name without an extension gets ".level"; the status bar says so.
    dialogs->files.push_back(dir.filePath("mine"));
    QVERIFY(main->savelevel());
    QVERIFY(dialogs->messages.isEmpty());
    QVERIFY(QFile::exists(dir.filePath("mine.level")));
    QCOMPARE(dialogs->filters.last(), QString("Level Files (*.level)|*.level|"));
    QVERIFY(!main->isWindowModified());
    QVERIFY(main->statustext().contains("Saved " + dir.filePath("mine.level")));
    QVERIFY(!main->entry("savelevel")->isEnabled());

    dialogs->files.push_back(dir.filePath("mine.level"));
    main->loadlevel();
    QVERIFY(dialogs->messages.isEmpty());
    QCOMPARE(main->canvaswindow()->windowTitle(), QString("Saved"));
    QCOMPARE(edit("levelname")->text(), QString("Saved"));
    QVERIFY(find<QCheckBox>("lineofsight")->isChecked());
    QVERIFY(find<QCheckBox>("timelimit")->isChecked());
    QCOMPARE(edit("time")->text(), QString("45.5"));
    QCOMPARE(edit("holes")->text(), QString("2"));
    QCOMPARE(doc().count(Kind::wall), 1);
    QCOMPARE(doc().dbuttontargetcol[1], int16_t(5));
    QVERIFY(doc().player.shown);
    QCOMPARE(doc().player.x, 120.0);
    QVERIFY(!main->entry("savelevel")->isEnabled());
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
      QCOMPARE(dialogs->questions, QStringList{"Save changes?"});
      QCOMPARE(doc().count(Kind::wall), 1);
    }
    QVERIFY(dialogs->filters.isEmpty());
    QVERIFY(!main->close());
    QCOMPARE(doc().count(Kind::wall), 1);
    // Save: a cancelled save dialog keeps the level open.
    dialogs->saveanswers.push_back(Answer::save);
    main->newlevel();
    QCOMPARE(doc().count(Kind::wall), 1);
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
    QCOMPARE(dialogs->questions, QStringList{"Save changes?"});
    QVERIFY(main->close());
  }

  void resavingAPlayedLevelAsksAboutItsRecord() {
    QTemporaryDir dir;
    const QString path = dir.filePath("played.level");
    clickcell(Tool::wall, 2, 2);
    dialogs->files.push_back(path);
    QVERIFY(main->savelevel());
    // The game has played it: a record and a best solution.
    levelfile::FileError fe;
    auto lines = levelfile::TextLines::load(path.toStdString(), fe)->all();
    lines[lines.size() - 2] = "Ann";
    lines.back() = " 40 ";
    std::string error;
    QVERIFY(levelfile::writelinesatomic(path.toStdString(), lines, error));
    std::ofstream(dir.filePath("played.sol").toStdString()) << "6666\r\n";

    clickcell(Tool::wall, 3, 2);
    dialogs->yes.push_back(true);
    QVERIFY(main->savelevel());
    QVERIFY(dialogs->questions.last().contains("Ann"));
    auto record = levelfile::readhighscorerecord(path.toStdString(), fe);
    QCOMPARE(record->holder, std::string("Ann"));
    QVERIFY(QFile::exists(dir.filePath("played.sol")));

    clickcell(Tool::wall, 4, 2);
    dialogs->yes.push_back(false);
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
    edit("pointy")->setText("7");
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
    QCOMPARE(edit("pointy")->text(), QString("7"));
    for (int i = 0; i < 3; ++i) redo->trigger();
    QCOMPARE(doc().count(Kind::wall), 5);
    QVERIFY(find<QCheckBox>("lineofsight")->isChecked());
  }

  void fieldsFollowTheObject() {
    put(Kind::wall, 0, 0);
    put(Kind::dbutton, 40, 60);
    doc().dbuttontargetcol[1] = 4;
    panel()->select({Kind::dbutton, 1});
    QTest::mouseClick(find<QPushButton>("shift1"), Qt::LeftButton);
    QCOMPARE(edit("pointx")->text(), QString("3"));
    QCOMPARE(edit("targetx")->text(), QString("5"));
    QTest::mouseClick(find<QPushButton>("centre"), Qt::LeftButton);
    const Item moved = *doc().find(Kind::dbutton, 1);
    QCOMPARE(edit("pointx")->text(), QString::number(static_cast<long>(moved.x / 20)));
    QCOMPARE(edit("pointy")->text(), QString::number(static_cast<long>(moved.y / 20)));
    // Typing then acts on the object where it now is.
    edit("pointy")->setText("9");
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
    const std::vector<std::string> rows = solvable
        ? std::vector<std::string>{"#####", "#@$.#", "#   #", "#####"}
        : std::vector<std::string>{"#####", "#$ .#", "#@  #", "#####"};
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c) {
        const Cell at{static_cast<int>(c) + 5, static_cast<int>(r) + 5};
        const char ch = rows[r][c];
        const Kind k = ch == '#' ? Kind::wall : ch == '$' ? Kind::box : ch == '.' ? Kind::boxplace
                                                                       : Kind::player;
        if (ch != ' ') placeat(doc(), k, at, {});
      }
    placeat(doc(), Kind::exit, {7, 7}, {});
    edit("levelname")->setText(solvable ? "Solvable" : "Stuck");
  }

  void checkSaysWhenTheSolverFindsNoSolution() {
    room(false);
    QTest::mouseClick(find<QPushButton>("check"), Qt::LeftButton);
    QVERIFY(labeltext("info").startsWith("Level Ok!"));
    QTRY_VERIFY_WITH_TIMEOUT(labeltext("info").contains("The solver finds no solution"), 10000);
    QCOMPARE(labeltext("error"), QString("0"));

    dialogs->saveanswers.push_back(Answer::discard);
    main->newlevel();
    room(true);
    QTest::mouseClick(find<QPushButton>("check"), Qt::LeftButton);
    QTest::qWait(300);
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

  void gameWindowStaysOnTheScreen() {
    // Centred on an editor in the screen's corner, a window larger than the
    // editor keeps its upper left corner on the screen.
    QWidget big;
    big.resize(700, 500);
    const QRect screen = big.screen()->availableGeometry();
    placewindow(big, QRect(screen.topLeft(), QSize(300, 200)));
    QVERIFY(screen.contains(big.frameGeometry().topLeft()));
    QVERIFY(big.frameGeometry().right() <= screen.right() || big.frameGeometry().left() == screen.left());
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
  }

  void helpAndAbout() {
    main->about();
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY(dialogs->messages[0].startsWith(QStringLiteral("    Quillmap %1\r\n").arg(vardelo::kVersion)));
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
