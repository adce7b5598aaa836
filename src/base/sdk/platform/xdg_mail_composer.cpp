#include "base/sdk/platform/xdg_mail_composer.h"

#include <QtCore/QStringList>

#include "base/sdk/platform/helper_process.h"

XdgMailComposer::XdgMailComposer(std::string program) : program_(std::move(program)) {}

std::vector<std::string> XdgMailComposer::arguments(const MailDraft& draft) {
  std::vector<std::string> args = {"--subject", draft.subject, "--body", draft.body};
  for (const auto& file : draft.attachments) {
    args.push_back("--attach");
    args.push_back(file);
  }
  for (const auto& to : draft.recipients) args.push_back(to);
  return args;
}

void XdgMailComposer::compose(const MailDraft& draft, Done done) {
  QStringList args;
  for (const auto& a : arguments(draft)) args << QString::fromStdString(a);
  // The composer's output (every mail program it tries and cannot find) stays off the terminal,
  // and out of the reason too: its lines may quote the mail, which holds what the user typed.
  helper_process::run(QString::fromStdString(program_), args,
                      [done = std::move(done)](const helper_process::Outcome& outcome) {
                        if (!done) return;
                        if (outcome.ok()) return done(std::nullopt);
                        if (!outcome.started)
                          return done("the mail composer could not be started: " + outcome.error);
                        if (!outcome.normalExit) return done("the mail composer stopped: " + outcome.error);
                        done("the mail composer exited with status " + std::to_string(outcome.exitCode));
                      });
}
