#include "app/placeholder_window.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include "build_settings.h"

PlaceholderWindow::PlaceholderWindow(QWidget* parent) : QWidget(parent) {
  setWindowTitle("Ollaro");
  setMinimumSize(400, 400);
  resize(1280, 800);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::black);
  colours.setColor(QPalette::WindowText, Qt::white);
  setPalette(colours);

  auto* title = new QLabel("Ollaro", this);
  QFont big = title->font();
  big.setPointSize(36);
  title->setFont(big);
  auto* version = new QLabel(QString::fromUtf8(build_settings::clientVersion.data(),
                                               static_cast<qsizetype>(build_settings::clientVersion.size())),
                             this);
  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  layout->addWidget(title, 0, Qt::AlignHCenter);
  layout->addWidget(version, 0, Qt::AlignHCenter);
  layout->addStretch();

  // With a 1920 x 1080 available area at the origin, the 1280 x 800 frame is centred at (959,
  // 539), which puts its top-left at (320, 140). Without a primary screen the position is left as
  // it is.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}
