#include "domain/account/account_deletion.h"

#include "base/sdk/service/dizezo.h"
#include "base/sdk/service/tav_requests.h"

// Shared with the request's continuation, which may outlive the dialog and this object.
struct AccountDeletion::State {
  std::function<void(bool)> close;
  bool inFlight = false;
  bool closed = false;

  void finish(bool deleted) {
    if (closed) return;
    closed = true;
    if (auto done = std::move(close)) done(deleted);
  }
};

AccountDeletion::AccountDeletion(std::function<void(bool deleted)> close)
    : state_(std::make_shared<State>()) {
  state_->close = std::move(close);
}

void AccountDeletion::confirm(const QString& typed) {
  if (state_->closed || state_->inFlight || typed != QLatin1String(kConfirmWord)) return;
  state_->inFlight = true;
  tav_requests::apiRequest("/user/deleteAccount", true, tav_requests::Json::object(),
                           [state = state_](ResponseData reply) {
                             state->inFlight = false;
                             if (!reply.ok()) return;  // reported by the request layer; stays open
                             if (state->closed) {
                               // The user cancelled meanwhile, but the account is gone.
                               Dizezo::logoutAccount();
                               return;
                             }
                             state->finish(true);
                           });
}

void AccountDeletion::cancel() {
  state_->finish(false);
}

bool AccountDeletion::inFlight() const {
  return state_->inFlight;
}

bool AccountDeletion::closed() const {
  return state_->closed;
}
