/*
 * Streams the files of one upload request to disk and decides which of them may stay. An Upload
 * checks its owner's quota under the store mutex at each beginFile and append, and again in keep.
 * The owner's usage is read from its folder by usage() once, cached in usage_, and changed
 * afterwards only by keep() and makeRoom(). Uploads without a sign-in are also measured against a
 * sliding window per address in sent_, and when kept they push the oldest files of the shared
 * folder out. Calls go constructor, beginFile, append as often as needed, keep; an Upload
 * destroyed without a successful keep deletes what it wrote.
 */
#include "upload_store.h"

#include <algorithm>
#include <string_view>

#include "secrets.h"

namespace standin {

bool UploadStore::unsafeName(const std::string& name) {
  // Names such as "a..b" pass here; plainName is what keeps the stored name from holding "..".
  if (name.empty() || name.size() > kMaxNameBytes || name == "." || name == "..") return true;
  return std::any_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return c == '/' || c == '\\' || u < 0x20 || u == 0x7f;
  });
}

std::string UploadStore::plainName(const std::string& name) {
  std::string out;
  for (const char c : name) {
    // Bytes outside ASCII fail every range test here whether char is signed or not, so each
    // becomes '_'.
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.';
    // A dot right after a dot becomes '_', so no ".." survives.
    const bool doubleDot = c == '.' && !out.empty() && out.back() == '.';
    out.push_back(plain && !doubleDot ? c : '_');
  }
  // Example: "../x y" becomes ".__x_y" in the loop and then "_.__x_y" here; an empty name becomes
  // "_".
  if (out.empty() || out.front() == '.') out.insert(out.begin(), '_');
  return out;
}

namespace {

// The folder of every upload without a sign-in.
constexpr const char* kAnonymousFolder = "unsigned";
// Addresses whose window is empty are forgotten once this many are remembered.
constexpr std::size_t kMaxAddressesBeforeSweep = 1024;

}  // namespace

UploadStore::UploadStore(std::filesystem::path folder, UploadQuota quota, AnonymousQuota anonymous)
    : folder_(std::move(folder)), quota_(quota), anonymous_(anonymous) {}

std::string UploadStore::windowAddress(const std::string& address) {
  // As the server writes them: dotted IPv4, IPv6 (with the mapped form of an IPv4 address).
  std::string_view ip = address;
  if (ip.starts_with("::ffff:") && ip.find('.') != std::string_view::npos) ip.remove_prefix(7);
  if (ip.starts_with("127.") || ip == "::1") return "loopback";
  // Never empty: an empty address stands for an upload with a sign-in.
  return address.empty() ? "unknown" : address;
}

// A missing or unreadable folder ends the loop at once and counts as zero files and bytes.
UploadStore::Usage& UploadStore::usage(const std::string& folder) {
  const auto found = usage_.find(folder);
  if (found != usage_.end()) return found->second;
  Usage counted;
  std::vector<std::pair<std::filesystem::file_time_type, KeptFile>> listed;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folderOf(folder), ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::error_code fileError;
    if (!it->is_regular_file(fileError)) continue;
    const std::uint64_t size = it->file_size(fileError);
    ++counted.files;
    counted.bytes += size;
    // Only the shared folder without a sign-in needs eviction order, so only its files are listed
    // with their write times.
    if (folder == kAnonymousFolder) listed.push_back({it->last_write_time(fileError), {it->path(), size}});
  }
  std::sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [time, file] : listed) counted.oldestFirst.push_back(std::move(file));
  return usage_.emplace(folder, std::move(counted)).first->second;
}

std::deque<UploadStore::Sent>& UploadStore::sentWithinWindow(const std::string& address,
                                                             Clock::time_point now) {
  // Once more than 1024 addresses are held, any address whose newest send has left the window is
  // dropped before this one is looked up.
  if (sent_.size() > kMaxAddressesBeforeSweep) {
    std::erase_if(sent_, [&](const auto& entry) {
      return entry.second.empty() || entry.second.back().at + anonymous_.window <= now;
    });
  }
  // An unknown address gets an empty deque here; entries older than the window are then dropped
  // from its front.
  auto& sent = sent_[address];
  while (!sent.empty() && sent.front().at + anonymous_.window <= now) sent.pop_front();
  return sent;
}

void UploadStore::makeRoom(Usage& usage, std::size_t files, std::uint64_t bytes) {
  // Example: quota 100 files, 99 kept, 3 arriving: the two oldest files go, leaving 97 + 3 = 100.
  // Account folders have an empty list, so nothing is removed for them.
  while (!usage.oldestFirst.empty() &&
         (usage.files + files > quota_.files || usage.bytes + bytes > quota_.bytes)) {
    const KeptFile& oldest = usage.oldestFirst.front();
    std::error_code ec;
    std::filesystem::remove(oldest.path, ec);
    // The min guards keep the counts from wrapping below zero.
    usage.files -= std::min<std::size_t>(usage.files, 1);
    usage.bytes -= std::min(usage.bytes, oldest.size);
    usage.oldestFirst.pop_front();
  }
}

UploadStore::Upload::Upload(UploadStore& store, Account account)
    : store_(store), folder_("account-" + std::to_string(account.id)) {
  // Reads the folder into the cache before this upload writes anything; counted later, its own
  // partial files would count twice, once on disk and once in bytes_.
  countKept();
}

UploadStore::Upload::Upload(UploadStore& store, Anonymous anonymous)
    : store_(store), folder_(kAnonymousFolder), address_(windowAddress(anonymous.address)) {
  countKept();
}

void UploadStore::Upload::countKept() {
  // Before this upload writes a file, so the folder's count holds only files that were kept.
  std::lock_guard lock(store_.mutex_);
  store_.usage(folder_);
}

UploadStore::Upload::~Upload() {
  // Unless the upload was kept, every file it began is removed, including the one still open.
  if (current_) std::fclose(current_);
  if (kept_) return;
  std::error_code ec;
  for (const auto& file : files_) std::filesystem::remove(file.path, ec);
}

bool UploadStore::Upload::fits(std::size_t files, std::uint64_t bytes) {
  const std::size_t ownFiles = files_.size() + files;
  const std::uint64_t ownBytes = bytes_ + bytes;
  const UploadQuota& quota = store_.quota_;
  if (address_.empty()) {
    // An account's quota counts what it keeps; uploads still under way count only for themselves.
    const Usage& kept = store_.usage(folder_);
    // When both are exceeded, the later assignment wins and the refusal is tooManyBytes.
    if (kept.files + ownFiles > quota.files) refusal_ = Refusal::tooManyFiles;
    if (kept.bytes + ownBytes > quota.bytes) refusal_ = Refusal::tooManyBytes;
    return refusal_ == Refusal::none;
  }
  // Without a sign-in the folder makes room by itself, for anything its quota can hold at all.
  if (ownFiles > quota.files) refusal_ = Refusal::tooManyFiles;
  if (ownBytes > quota.bytes) refusal_ = Refusal::tooManyBytes;
  if (refusal_ != Refusal::none) return false;
  const AnonymousQuota& window = store_.anonymous_;
  const auto now = Clock::now();
  const auto& sent = store_.sentWithinWindow(address_, now);
  std::size_t sentFiles = 0;
  std::uint64_t sentBytes = 0;
  for (const Sent& s : sent) {
    sentFiles += s.files;
    sentBytes += s.bytes;
  }
  // Example: window quota 10 files, 8 already sent within the window, 3 in this upload: 11 > 10,
  // so it is refused.
  if (sentFiles + ownFiles <= window.files && sentBytes + ownBytes <= window.bytes) return true;
  refusal_ = Refusal::windowFull;
  // The window frees itself oldest first; with nothing sent in it the upload can never fit.
  const auto wait = sent.empty() ? window.window : sent.front().at + window.window - now;
  retryAfter_ = std::max(std::chrono::seconds(1), std::chrono::ceil<std::chrono::seconds>(wait));
  return false;
}

bool UploadStore::Upload::closeCurrent() {
  if (!current_) return true;
  // current_ is cleared even on failure, so the destructor never closes the same stream twice.
  const bool ok = std::fclose(current_) == 0;
  current_ = nullptr;
  return ok;
}

bool UploadStore::Upload::beginFile(const std::string& name) {
  // A refusal already given stops every later file; failing to close the previous file becomes
  // notStored.
  if (refusal_ != Refusal::none || !closeCurrent()) {
    if (refusal_ == Refusal::none) refusal_ = Refusal::notStored;
    return false;
  }
  {
    std::lock_guard lock(store_.mutex_);
    if (!fits(1, 0)) return false;
  }
  const auto folder = store_.folderOf(folder_);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The random prefix keeps two uploads of the same name apart, and "x" makes fopen fail rather
  // than overwrite an existing file.
  const auto path = folder / (randomHex(4) + "-" + plainName(name));
  files_.push_back({name, path, 0});
  current_ = std::fopen(path.c_str(), "wbx");
  if (!current_) {
    refusal_ = Refusal::notStored;
    return false;
  }
  return true;
}

bool UploadStore::Upload::append(const char* data, std::size_t size) {
  // Without a file begun, this returns false with no refusal set.
  if (refusal_ != Refusal::none || !current_) return false;
  {
    std::lock_guard lock(store_.mutex_);
    if (!fits(0, size)) return false;
  }
  // The size is counted before the write, so a failed write still counts for the rest of this
  // upload.
  bytes_ += size;
  files_.back().size += size;
  if (std::fwrite(data, 1, size, current_) != size) {
    refusal_ = Refusal::notStored;
    return false;
  }
  return true;
}

const std::vector<UploadStore::StoredFile>& UploadStore::Upload::keep() {
  if (!closeCurrent() && refusal_ == Refusal::none) refusal_ = Refusal::notStored;
  if (refusal_ != Refusal::none) return files_;
  std::lock_guard lock(store_.mutex_);
  // Another upload of the owner may have ended first and taken what was left.
  if (!fits(0, 0)) return files_;
  Usage& usage = store_.usage(folder_);
  if (!address_.empty()) {
    // The shared folder evicts its oldest files first, then records this send in the address's
    // window and lists the new files last, newest.
    store_.makeRoom(usage, files_.size(), bytes_);
    store_.sent_[address_].push_back({Clock::now(), files_.size(), bytes_});
    for (const auto& file : files_) usage.oldestFirst.push_back({file.path, file.size});
  }
  usage.files += files_.size();
  usage.bytes += bytes_;
  kept_ = true;
  return files_;
}

}  // namespace standin
