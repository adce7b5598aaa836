// The drawer's menu page: the account header and status, the client and data versions with their
// update actions, and the entries to settings, about, feedback, credits and (behind the developer
// gate) the developer page. The back action closes the drawer.
//
// It keeps no state: every build reads the account, the versions and the update flags afresh.
// Refresh-all builds its rows again; the two version rows also follow the download state at once.
#pragma once

#include <QtWidgets/QWidget>

#include <cstdint>

#include "domain/pages/drawer/update_rows.h"
#include "ui/shell/refreshable.h"

class DrawerList;
class FlowWidget;

class PageDrawerRoot : public QWidget, public Refreshable {
  Q_OBJECT

 public:
  explicit PageDrawerRoot(QWidget* parent = nullptr);

  // The update state and the version numbers as they are now.
  static UpdateFlags currentFlags();
  static VersionNumbers currentNumbers();
  // Whether the developer row and page show now.
  static bool developerGateOpen();
  // The user id that opens the developer gate; 0 for none. The build's setting (tests change it).
  static std::int64_t developerUserId;

  DrawerList* list() const { return list_; }
  void refresh() override;

 private:
  std::vector<QWidget*> buildRows();
  QWidget* buildGroupLogin();
  QWidget* buildOnlineStatus();
  FlowWidget* buildVersionRow(bool client);
  void push(const char* path);

  DrawerList* list_;
};
