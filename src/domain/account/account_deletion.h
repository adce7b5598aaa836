// What the account-deletion confirmation does, apart from its view: checks the typed word, sends
// the deletion once, and settles the dialog's result.
//
// The result is true only when the service confirmed the deletion while the dialog was open. A
// request in flight ignores further presses of OK, so a double press sends one request; Cancel
// stays usable meanwhile, and a success that arrives after the dialog closed still signs the
// user out, since the account is gone on the service.
#pragma once

#include <QtCore/QFuture>
#include <QtCore/QString>

#include <functional>
#include <memory>

class AccountDeletion {
 public:
  // The word the user must type, exactly (case-sensitive, no trimming).
  static constexpr const char* kConfirmWord = "DELETEACCOUNT";

  // `close` is called once, with the result, when the dialog should close (after a confirmed
  // deletion, or from cancel()).
  explicit AccountDeletion(std::function<void(bool deleted)> close);

  // OK pressed with `typed` in the field: sends "/user/deleteAccount" when the word matches and
  // no request is in flight; otherwise nothing. A failed request leaves the dialog open.
  void confirm(const QString& typed);
  // Cancel, a tap outside the dialog, the back action: closes with false. Idempotent.
  void cancel();

  bool inFlight() const;
  bool closed() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};
