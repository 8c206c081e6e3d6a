// The yardstick of the game's memory figure: a bare Qt 6 window showing one
// 600 x 500 image and nothing else.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QImage image(600, 500, QImage::Format_RGB32);
  image.fill(Qt::darkGray);
  QLabel label;
  label.setPixmap(QPixmap::fromImage(image));
  label.show();
  return app.exec();
}
