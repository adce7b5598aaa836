// Finding the painted pieces of the results page's cards and tapping them as a mouse would.
#pragma once

#include <QtCore/QString>

#include <gtest/gtest.h>

#include "features/pages/build/results/page_build_results.h"
#include "features/pages/build/results/result_card_view.h"
#include "support/pointer_input.h"
#include "ui/dialogs/dialog_fixture.h"
#include "ui/kit/dynamic_grid.h"

namespace result_card_probe {

// The `index`-th card in view (built, shown and placed), or null.
inline ResultCardView* cardOf(PageBuildResults* page, int index) {
  settle();
  for (QWidget* card : page->grid()->findChildren<QWidget*>("resultCard")) {
    if (card->isVisible() && card->geometry().isValid() && index-- == 0)
      return card->findChild<ResultCardView*>();
  }
  return nullptr;
}

inline QString gearName(ResultCardView* card, int position) {
  const auto* name = card->find(QStringLiteral("gear%1/gearName").arg(position));
  return name ? name->text : QString();
}

// A press and release at the middle of the piece, as the window gives them to the card.
inline void tapPiece(ResultCardView* card, const QString& name) {
  ASSERT_NE(card, nullptr);
  const auto* piece = card->find(name);
  ASSERT_NE(piece, nullptr) << name.toStdString();
  ASSERT_TRUE(card->rect().contains(piece->rect)) << name.toStdString();
  tapAt(card, piece->rect.center());
  settle();
}

}  // namespace result_card_probe
