// Named sample views for screenshots: each subsystem registers builders of its views with fixed
// content ("shell.spinners", "kit.texts" …); the snapshot tool shows them by name.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QWidget;

class UiSamples {
 public:
  using Builder = std::function<QWidget*()>;
  // A later registration under the same name replaces the earlier one.
  static void add(const QString& name, Builder builder);
  // The names, sorted.
  static QStringList names();
  // A new view of the named sample, or nullptr for an unknown name.
  static QWidget* build(const QString& name);
  // The shell's own samples.
  static void addShellSamples();
};
