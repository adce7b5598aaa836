/*
 * Keeps a registry of named view builders and fills it with the shell's own samples. add stores or
 * replaces a builder under a name, names lists the keys in map order, and build calls the builder,
 * so each call makes a new view. Every shell sample lays its widgets out on a panel that paints
 * its own background.
 */
#include "ui/shell/ui_samples.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <map>

#include "ui/shell/page_navigator_sliver.h"
#include "ui/shell/quit_after_saves.h"
#include "ui/shell/red_placeholder.h"
#include "ui/shell/spinners.h"

namespace {

// Function-local static, created on first call; std::map keeps the names sorted, which names()
// relies on.
std::map<QString, UiSamples::Builder>& samples() {
  static std::map<QString, UiSamples::Builder> map;
  return map;
}

QWidget* darkPanel() {
  auto* panel = new QWidget;
  // Without autofill the palette's Window colour is never painted and the panel would show what
  // lies behind it.
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, QColor(0xFF303030));
  panel->setPalette(palette);
  return panel;
}

}  // namespace

void UiSamples::add(const QString& name, Builder builder) {
  samples()[name] = std::move(builder);
}

QStringList UiSamples::names() {
  QStringList out;
  for (const auto& [name, builder] : samples()) out << name;
  return out;
}

QWidget* UiSamples::build(const QString& name) {
  const auto it = samples().find(name);
  // An unknown name gives nullptr and, unlike operator[], does not insert an empty builder.
  return it == samples().end() ? nullptr : it->second();
}

void UiSamples::addShellSamples() {
  add("shell.spinners", [] {
    QWidget* panel = darkPanel();
    auto* row = new QHBoxLayout(panel);
    row->addWidget(new CircularProgress(panel));
    row->addWidget(new FadingCircleSpinner(QColor(255, 255, 255, 128), 12, panel));
    row->addWidget(new PulsingCircle(QColor(255, 255, 255, 128), 12, panel));
    row->addWidget(new FadingCircleSpinner(QColor(255, 255, 255, 128), 48, panel));
    return panel;
  });
  add("shell.placeholder", [] { return new RedPlaceholder; });
  // Quitting while saves are under way: the window's contents under the cover that says so.
  add("shell.saving_cover", [] {
    QWidget* panel = darkPanel();
    auto* column = new QVBoxLayout(panel);
    for (int i = 0; i < 6; ++i) {
      auto* line = new QLabel(QStringLiteral("配装 %1 · 攻击 %2").arg(i + 1).arg(180 + 15 * i), panel);
      line->setStyleSheet("color: #e0e0e0; font-size: 18px;");
      column->addWidget(line);
    }
    column->addStretch(1);
    // Parented to the panel but not added to the column, so the lines are laid out without it and
    // the panel owns it.
    new SavingCover(panel);
    return panel;
  });
  add("shell.page_navigator_sliver", [] {
    QWidget* panel = darkPanel();
    auto* column = new QVBoxLayout(panel);
    const auto chip = [](const char* text) {
      auto* label = new QLabel(text);
      label->setStyleSheet("color: white; background: #992046; padding: 6px;");
      return label;
    };
    column->addWidget(new PageNavigatorSliver({chip("back")}, panel));
    column->addWidget(new PageNavigatorSliver({chip("back"), chip("filter")}, panel));
    column->addWidget(new PageNavigatorSliver({chip("a"), chip("b"), chip("c")}, panel));
    column->addStretch(1);
    return panel;
  });
}
