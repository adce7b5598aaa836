// The detail page of a monster ("monsters"): basic information, base hit points, the statuses its
// attacks inflict, parts with wounds and hitzones, ailment resistances and materials by rank.
//
// One instance serves every monster page from one cache start to the next, so the chosen ailment
// (`selectedStatus`) and rank (`hunterRank`, the setting "wiki_detail_monster_hr_rank") carry over
// from one monster to the next. An ailment tap fires `statusFlow`: the ailment buttons restyle
// themselves and only the chosen ailment's fields rebuild; group toggles
// and the rank selector rebuild the page through `flow`. A link with "rewardId" colours that
// reward's material row and brings it to the middle after the first frame.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "base/flow/flow_state.h"
#include "domain/gamedata/asset_image_ref.h"
#include "features/wiki/pages/detail/detail_delegate.h"

class IndexedScrollList;
class FlowWidget;

class MonsterDetailDelegate : public DetailDelegate {
 public:
  static constexpr char kRankSetting[] = "wiki_detail_monster_hr_rank";

  // Reads the rank setting and makes the ailments' names and icons in the current language.
  MonsterDetailDelegate();

  int hunterRank = 0;
  int selectedStatus = 0;
  FlowVoid statusFlow;
  std::optional<std::int64_t> rewardId;
  std::vector<AssetImageRef> statusIcons;
  std::vector<QString> statusNames;

  void parseDelegateParams(const DetailParams& query) override;
  QWidget* buildIcon(const DataTDRow& row) override;
  QString title(const DataTDRow& row) override;
  QWidget* buildDetail(QWidget* context, const DataTDRow& row) override;

  // What a tap on ailment button i does.
  void selectStatus(int index);
  // What a tap on the rank segment of `rank` does.
  void selectRank(int rank);
  // Builds of the chosen ailment's fields on the last page so far (1 after the page build).
  int statusBuildCount() const;

 private:
  QWidget* buildBasic(const DataTDRow& row);
  QWidget* buildParameters(const DataTDRow& row);
  QWidget* buildRedirect(const QString& caption, const std::string& key);
  QWidget* buildStatuses(const DataTDRow& row);
  QWidget* buildParts(const DataTDRow& row);
  QWidget* buildResistances(const DataTDRow& row);
  QWidget* buildAilmentPanel(const DataTDRow& row);
  QWidget* buildAilmentFields(const DataTDRow& row);
  // `selectedStatus` within the table of ailments.
  int shownStatus() const;
  QWidget* buildMaterials(const DataTDRow& row, IndexedScrollList* list);

  QPointer<FlowWidget> statusFields_;  // of the last page built
};

struct CacheClassFactories;
// Registers the page's constructor under "MonsterDetailDelegate", before the generic delegates.
void addMonsterDetailDelegate(CacheClassFactories& classes);
