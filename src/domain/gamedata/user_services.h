// The platform services behind the user data and its debounced saves: one-shot timers, the online
// service and the shell's dialogs. The start-up sequence installs the real ones (QtScheduler,
// DizezoServiceRequests, the shell's UiServices); tests install a manual clock, the stand-in
// service and a recording interface. Each is null until installed, and its users then log and
// skip what needs it. Interface thread only.
#pragma once

#include <memory>

#include "base/sdk/core/scheduler.h"
#include "base/sdk/core/service_requests.h"
#include "domain/gamedata/ui_services.h"

class UserServices {
 public:
  // The process's one scheduler (Scheduler::installed), which the sync's and the sign-in's retries
  // share with the saves.
  static void setScheduler(std::shared_ptr<Scheduler> scheduler) { Scheduler::install(std::move(scheduler)); }
  static void setService(std::shared_ptr<ServiceRequests> service) { service_ = std::move(service); }
  static void setUi(std::shared_ptr<UiServices> ui) { ui_ = std::move(ui); }

  static Scheduler* scheduler() { return Scheduler::installed(); }
  static ServiceRequests* service() { return service_.get(); }
  static UiServices* ui() { return ui_.get(); }

 private:
  static inline std::shared_ptr<ServiceRequests> service_;
  static inline std::shared_ptr<UiServices> ui_;
};
