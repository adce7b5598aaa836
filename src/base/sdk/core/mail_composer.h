// The system's e-mail composer, behind a seam: the desktop form hands the mail to the user's mail
// program; tests record what they were given.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct MailDraft {
  std::string subject;
  std::string body;  // plain text
  std::vector<std::string> recipients;
  std::vector<std::string> attachments;  // file paths
};

class MailComposer {
 public:
  // None once the composer has taken the mail (whatever the user then does), else why not.
  using Done = std::function<void(std::optional<std::string> error)>;

  virtual ~MailComposer() = default;
  // Completes through `done` exactly once, on the calling thread.
  virtual void compose(const MailDraft& draft, Done done) = 0;
};
