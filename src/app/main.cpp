#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label("Ollaro");
  label.resize(1280, 800);
  label.show();
  return app.exec();
}
