// One running copy of the program per configuration folder (the folder of the preferences, the
// credentials file and the kept record of unsent changes). Two copies would each write those
// files from what they hold in memory, and whichever wrote last would erase the other's changes.
//
// The first start holds an flock() on "instance.lock" in the folder for as long as it runs. The
// kernel lets go of it when the process ends in any way, so the lock of a crashed or killed copy
// is free at once, and no pid is involved that another program could have been given since. A
// later start finds the lock held, asks the holder to show its window and ends; it writes nothing
// on the way.
//
// The holder listens on a local socket in a folder only its user may enter: "ollaro" in the
// user's runtime directory ($XDG_RUNTIME_DIR), or, where the session has none, "run" beside the
// lock. A name in the abstract namespace, as this once used, can be bound by any local user
// before the holder, which then cannot be reached. The folder is made owner-only (0700) when
// missing and refused when it is a link, another user's, or open to anyone else: the holder does
// not listen in it and a later start does not connect through it, and both say why. Both ends
// still check that the other runs as the same user. The socket is named after the configuration
// folder, so copies of other folders share the runtime directory without meeting. A socket file
// left by a holder that died is removed by the next one to take the lock: the flock says who
// holds the folder, never the file. Both starts must see the same runtime directory (a start from
// a shell without the session's $XDG_RUNTIME_DIR looks beside the lock instead and is told that
// the running copy does not answer).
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

  // Why the last claim was unguarded, or why a later start cannot reach this one (or this one the
  // holder); empty when all is well.
  const std::string& problem() const { return problem_; }
  // The last claim found the socket folder refused (a link, another user's, open to others): not a
  // holder that is slow to answer, but one that no start can reach until the user mends the
  // folder and starts the program anew.
  bool folderRefused() const { return folderRefused_; }

  const std::filesystem::path& configFolder() const { return folder_; }
  // The folder of the preferences file (the per-user configuration location).
  static std::filesystem::path defaultFolder();
  // The owner-only folder of the holder's socket for a configuration folder, as the environment
  // gives it now (see above).
  static std::filesystem::path socketFolder(const std::filesystem::path& configFolder);
  // The holder's socket for a folder (the same for every spelling of one folder's path).
  static std::filesystem::path socketPath(const std::filesystem::path& configFolder);

  // The request a later start sends, and the answer it waits for.
  static constexpr const char* kShowRequest = "show\n";
  static constexpr const char* kShownAnswer = "shown\n";
  static constexpr const char* kEndingAnswer = "ending\n";
  static constexpr const char* kLockFileName = "instance.lock";

 private:
  enum class Lock { Taken, Held, Failed };
  Lock tryLock();
  // Opens the socket folder (making it when `make`) into folderFd_, or says in problem_ why it
  // cannot (and sets folderRefused_ when the folder is there but refused). False for a folder that
  // is missing when not to be made, without a problem: its holder may not have made it yet.
  bool openSocketFolder(bool make);
  // The socket's address through folderFd_: short whatever the folder's path, and the very folder
  // that was checked, not whatever its path names by the time the socket is bound.
  std::string socketAddress() const;
  void listen();
  Start askHolder(std::chrono::milliseconds wait);

  std::filesystem::path folder_;
  int fd_ = -1;
  int folderFd_ = -1;
  std::unique_ptr<QLocalServer> server_;
  std::function<bool()> show_;
  std::string problem_;
  bool folderRefused_ = false;
};
