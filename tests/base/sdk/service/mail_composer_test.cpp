// The desktop mail composer runs its program with an argument list and keeps what it prints off
// the terminal: scripts stand in for xdg-email.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/sdk/platform/xdg_mail_composer.h"
#include "support/fd_capture.h"
#include "support/qt_app.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace {

// The callback's result: done turns true on the first answer, and error stays empty on success.
struct Answer {
  bool done = false;
  std::optional<std::string> error;
};

// Starts the compose call, then runs the Qt event loop until the callback fires or 20000 ms pass.
// On a timeout it still returns the answer, with done false. A second callback fails the test.
Answer compose(XdgMailComposer& composer, const MailDraft& draft) {
  Answer answer;
  composer.compose(draft, [&](std::optional<std::string> error) {
    EXPECT_FALSE(answer.done) << "answered twice";
    answer.done = true;
    answer.error = std::move(error);
  });
  EXPECT_TRUE(processEventsUntil([&] { return answer.done; }, 20000));
  return answer;
}

// A script that writes each argument, NUL-terminated, to `record` and exits with `status`.
std::filesystem::path recordingScript(const std::filesystem::path& folder, int status) {
  // The status is part of the script's name, so scripts for different statuses can share one
  // folder. All of them write the same args file.
  const auto script = folder / ("compose-" + std::to_string(status) + ".sh");
  // Each argument is followed by a NUL. That keeps arguments with spaces, newlines or quotes apart
  // and lets the file be compared exactly.
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"" +
                               (folder / "args").string() + "\"\nexit " + std::to_string(status) + "\n";
  // owner_all includes execute, which the composer needs to start the script.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  return script;
}

TEST(AccountOpsMailComposer, PassesEveryPartAsOneArgument) {
  testApp();
  const auto folder = freshTestFolder();
  XdgMailComposer composer(recordingScript(folder, 0).string());
  MailDraft draft;
  // The draft holds shell syntax, a body line that looks like an option, and attachment paths with
  // a space and a single quote. Each must arrive unchanged as one argument.
  draft.subject = "Bug; $(touch pwned) \"quoted\"";
  draft.body = "Line one\n--attach /etc/passwd\n\n[1.4.2, 7, , ]";
  draft.recipients = {"feedback@ollaro.example"};
  draft.attachments = {(folder / "app logs.txt").string(), "/tmp/x'y.txt"};

  const auto answer = compose(composer, draft);
  EXPECT_EQ(answer.error, std::nullopt);
  // The length 10 keeps the literal's trailing NUL, which a plain C string would drop. Expected
  // order: subject, body, one --attach per attachment, then recipients.
  const std::string expected = std::string("--subject\0", 10) + draft.subject + '\0' + "--body" + '\0' +
                               draft.body + '\0' + "--attach" + '\0' + draft.attachments[0] + '\0' +
                               "--attach" + '\0' + draft.attachments[1] + '\0' + draft.recipients[0] + '\0';
  EXPECT_EQ(readWholeFile(folder / "args"), expected);
  // If a shell had read the subject, the touch would have created this file.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
}

TEST(AccountOpsMailComposer, WhatTheComposerPrintsStaysOffTheTerminal) {
  // Like the desktop's composer: it tries one mail program after another and reports each it
  // cannot find, on both channels, then succeeds or fails. The reason of a failure quotes none of
  // it (its lines may quote the mail).
  testApp();
  const auto folder = freshTestFolder();
  std::string noisy = "#!/bin/sh\n";
  // Seventeen lines go to stdout and the same seventeen to stderr, before the final stderr line.
  for (int i = 1; i <= 17; ++i) {
    noisy += "echo \"composer: mailer" + std::to_string(i) + ": not found\"\n";
    noisy += "echo \"composer: mailer" + std::to_string(i) + ": not found\" >&2\n";
  }
  for (const int status : {0, 4}) {
    SCOPED_TRACE(status);
    const auto script = folder / ("noisy-" + std::to_string(status) + ".sh");
    // The last line echoes every argument, including the body's words.
    std::ofstream(script) << noisy << "echo \"composer: no method for $*\" >&2\nexit " << status << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    XdgMailComposer composer(script.string());
    Answer answer;
    std::string printed;
    {
      // Both descriptors are captured only inside this block, around the compose call.
      FdCapture out(STDOUT_FILENO, folder / "out.txt");
      FdCapture err(STDERR_FILENO, folder / "err.txt");
      answer = compose(composer, MailDraft{"s", "typed words", {"to@example.com"}, {}});
      printed = out.text() + err.text();
    }
    EXPECT_EQ(printed, "");
    if (status == 0) {
      EXPECT_EQ(answer.error, std::nullopt);
    } else {
      // The error is exactly the status sentence, with none of the script's output.
      EXPECT_EQ(answer.error, std::optional<std::string>("the mail composer exited with status 4"));
    }
  }
}

TEST(AccountOpsMailComposer, AFailedOrMissingProgramIsAnError) {
  testApp();
  const auto folder = freshTestFolder();
  XdgMailComposer failing(recordingScript(folder, 3).string());
  const auto failed = compose(failing, MailDraft{"s", "b", {"to@example.com"}, {}});
  ASSERT_TRUE(failed.error.has_value());
  EXPECT_NE(failed.error->find("status 3"), std::string::npos);

  // This path is never created, so the program cannot start; the error must say so rather than
  // give a status.
  XdgMailComposer missing((folder / "no-such-program").string());
  const auto absent = compose(missing, MailDraft{"s", "b", {"to@example.com"}, {}});
  ASSERT_TRUE(absent.error.has_value());
  EXPECT_NE(absent.error->find("could not be started"), std::string::npos);
}

}  // namespace
