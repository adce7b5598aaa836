// The program's window until the application shell takes its place: 1280 x 800, centred, at
// least 400 x 400, showing the program's name and version.
#pragma once

#include <QtWidgets/QWidget>

class PlaceholderWindow : public QWidget {
 public:
  explicit PlaceholderWindow(QWidget* parent = nullptr);
};
