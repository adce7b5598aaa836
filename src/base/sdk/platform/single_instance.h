// One running copy of the program per configuration folder (the folder of the preferences, the
// credentials file and the kept record of unsent changes). Two copies would each write those
// files from what they hold in memory, and whichever wrote last would erase the other's changes.
//
// The first start holds an flock() on "instance.lock" in the folder for as long as it runs. The
// kernel lets go of it when the process ends in any way, so the lock of a crashed or killed copy
// is free at once, and no pid is involved that another program could have been given since. The
// holder listens on a local socket named after the folder (in the abstract namespace: no file to
// leave behind, no path length to outgrow), and both ends check that the other runs as the same
// user. A later start finds the lock held, asks the holder to show its window and ends; it writes
// nothing on the way.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QLocalServer;

class SingleInstance {
 public:
  enum class Start {
    // This process holds the folder. A later start can reach it unless problem() says otherwise.
    First,
    // Another process holds the folder and has shown its window: this one should end.
    Shown,
    // Another process holds the folder but did not answer within the wait: this one should end.
    NoAnswer,
    // The folder's lock could not be used (see problem()): nothing keeps a second copy out.
    Unguarded,
  };

  explicit SingleInstance(std::filesystem::path configFolder);
  // Lets go of the lock and stops listening.
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Takes the folder, or asks its holder to show its window. A holder that is still starting or
  // ending is given up to `wait`: if it ends meanwhile, this process takes the folder.
  Start claim(std::chrono::milliseconds wait = std::chrono::seconds(10));

  // Called on the thread that claimed (its event loop) each time a later start asks for the
  // window; the later start is answered once it returns. It returns false when this copy is
  // ending: the later start then waits for the lock instead and starts in its place.
  void onShowRequested(std::function<bool()> show);

  // Why the last claim was unguarded, or why a later start cannot reach this one; empty when
  // all is well.
  const std::string& problem() const { return problem_; }

  // The folder of the preferences file (the per-user configuration location).
  static std::filesystem::path defaultFolder();
  // The local server's name for a folder (the same for every spelling of one folder's path).
  static std::string serverName(const std::filesystem::path& folder);

  // The request a later start sends, and the answer it waits for.
  static constexpr const char* kShowRequest = "show\n";
  static constexpr const char* kShownAnswer = "shown\n";
  static constexpr const char* kEndingAnswer = "ending\n";
  static constexpr const char* kLockFileName = "instance.lock";

 private:
  enum class Lock { Taken, Held, Failed };
  Lock tryLock();
  void listen();
  Start askHolder(std::chrono::milliseconds wait);

  std::filesystem::path folder_;
  int fd_ = -1;
  std::unique_ptr<QLocalServer> server_;
  std::function<bool()> show_;
  std::string problem_;
};
