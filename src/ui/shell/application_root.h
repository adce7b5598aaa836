// The root view: its state runs the start-up (ApplicationRootState::init) when it is created,
// and it holds the outer layers down to the inner application root.
#pragma once

#include <QtCore/QFuture>
#include <QtCore/QPointer>
#include <QtCore/QPromise>
#include <QtWidgets/QWidget>

#include "base/flow/flow_state.h"
#include "ui/shell/refreshable.h"

#include <memory>

class AppRoot;
class AppRootPage;

// The start-up of one root: configures the service client, loads the data set, builds the
// game-data cache and starts the background work. Its steps run as continuations on the
// interface thread; a step whose root is gone by then does not run.
class ApplicationRootState : public QObject {
  Q_OBJECT

 public:
  explicit ApplicationRootState(QObject* parent) : QObject(parent) {}
  // Completes when the awaited steps (through clearing the loading flag) are done.
  QFuture<void> init();
  // Requests the data-file list, then downloads the changed files, then logs the result.
  static void checkForDataUpdate();

 private:
  // Steps 10–14: the data set, the game-data cache, the sign-in and clearing the loading flag.
  static void loadData(QPointer<ApplicationRootState> self, std::shared_ptr<QPromise<void>> done);
};

class ApplicationRoot : public QWidget {
  Q_OBJECT

 public:
  explicit ApplicationRoot(QWidget* parent = nullptr);

  AppRoot* appRoot() const;
  // The start-up of this root.
  QFuture<void> started() const { return started_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  AppRootPage* page_;
  QFuture<void> started_;
};

// The outer application's home: follows the loading flag. Each change runs buildAppRoot, which
// clears the busy flag without announcing it, assigns the colour palette and refreshes the inner
// root in place.
class AppRootPage : public QWidget {
  Q_OBJECT

 public:
  explicit AppRootPage(QWidget* parent = nullptr);
  AppRoot* appRoot() const { return root_; }
  void buildAppRoot();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  AppRoot* root_;
  FlowSubscription loadingSub_;
};
