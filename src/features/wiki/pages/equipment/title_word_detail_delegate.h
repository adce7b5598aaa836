// The detail page of a title word ("title_worddata"): the title words' one picture, the word
// (with its second-language form) and one group with the word and its description. The group's
// collapsed flag is the title words' own ("detail_title_words_group_basic").
#pragma once

#include "features/wiki/pages/detail/detail_delegate.h"

class TitleWordDetailDelegate : public DetailDelegate {
 public:
  QWidget* buildIcon(const DataTDRow& row) override;
  QString title(const DataTDRow& row) override;
  QWidget* buildDetail(QWidget* context, const DataTDRow& row) override;
};
