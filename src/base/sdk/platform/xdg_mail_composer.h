// The desktop's e-mail composer: xdg-email opens the user's mail program with the mail filled in.
//
// The program runs with an argument list (never through a shell), so nothing in a subject, body
// or file name is interpreted. What it prints is kept off the terminal.
#pragma once

#include <string>

#include "base/sdk/core/mail_composer.h"

class XdgMailComposer : public MailComposer {
 public:
  // `program` is the composer to run; tests pass a recording script.
  explicit XdgMailComposer(std::string program = "xdg-email");

  // Done with none when the program started and exited with status 0, else with the reason.
  void compose(const MailDraft& draft, Done done) override;

  // The arguments handed to the program: --subject, --body, one --attach per file, then the
  // recipients.
  static std::vector<std::string> arguments(const MailDraft& draft);

 private:
  std::string program_;
};
