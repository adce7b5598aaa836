// The detail page of a skill ("skillcommondata"): its icon and name, the basic group (name,
// category and description, or the set-skill card for series and group skills; one line per
// level; the extra information), then the armour, talismans, decorations and, for weapon-only
// skills, the weapons that carry it.
//
// The skill's HTML texts are drawn with the skill text style (`skillTextStyle`,
// domain/wiki/pages/equipment/skill_text_style.h), which indents each level's description under its
// label and lays out the tables of the extra information. The related-weapons region lists the
// weapon type chosen last on any related-weapons group; the constructor, which runs at every
// start of the game-data cache, loads that choice from "related_weapon_selected_type".
#pragma once

#include <QtCore/QPointer>

#include "features/wiki/pages/detail/detail_delegate.h"
#include "ui/kit/html_fragment.h"

class RelatedWeaponsGroup;

class SkillDetailDelegate : public DetailDelegate {
 public:
  SkillDetailDelegate();

  QWidget* buildIcon(const DataTDRow& row) override;
  QString title(const DataTDRow& row) override;
  QWidget* buildDetail(QWidget* context, const DataTDRow& row) override;

  // The skill text style as the HTML layer's per-element hook. Declarations Qt's rich text cannot
  // draw (shadows, collapsed borders, sizes in rem) are left out.
  const HtmlStyleBuilder skillStyleBuilder;

  // The related-weapons region of the last build; null when the skill has none or the group is
  // collapsed.
  RelatedWeaponsGroup* relatedWeapons() const;

 private:
  QPointer<RelatedWeaponsGroup> weapons_;
};
