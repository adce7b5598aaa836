#include "upload_store.h"

#include <algorithm>

#include "secrets.h"

namespace standin {

bool UploadStore::unsafeName(const std::string& name) {
  if (name.empty() || name.size() > kMaxNameBytes || name == "." || name == "..") return true;
  return std::any_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return c == '/' || c == '\\' || u < 0x20 || u == 0x7f;
  });
}

std::string UploadStore::plainName(const std::string& name) {
  std::string out;
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.';
    // A dot right after a dot becomes '_', so no ".." survives.
    const bool doubleDot = c == '.' && !out.empty() && out.back() == '.';
    out.push_back(plain && !doubleDot ? c : '_');
  }
  if (out.empty() || out.front() == '.') out.insert(out.begin(), '_');
  return out;
}

UploadStore::UploadStore(std::filesystem::path folder, UploadQuota quota)
    : folder_(std::move(folder)), quota_(quota) {}

UploadStore::Usage& UploadStore::usage(const std::string& owner) {
  const auto found = usage_.find(owner);
  if (found != usage_.end()) return found->second;
  Usage counted;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folderOf(owner), ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::error_code sizeError;
    if (!it->is_regular_file(sizeError)) continue;
    ++counted.files;
    counted.bytes += it->file_size(sizeError);
  }
  return usage_.emplace(owner, counted).first->second;
}

UploadStore::Upload::Upload(UploadStore& store, std::string owner)
    : store_(store), owner_(std::move(owner)) {}

UploadStore::Upload::~Upload() {
  if (current_) std::fclose(current_);
  if (kept_) return;
  std::error_code ec;
  for (const auto& file : files_) std::filesystem::remove(file.path, ec);
  std::lock_guard lock(store_.mutex_);
  Usage& usage = store_.usage(owner_);
  usage.files -= std::min(usage.files, files_.size());
  usage.bytes -= std::min(usage.bytes, addedBytes_);
}

bool UploadStore::Upload::closeCurrent() {
  if (!current_) return true;
  const bool ok = std::fclose(current_) == 0;
  current_ = nullptr;
  return ok;
}

bool UploadStore::Upload::beginFile(const std::string& name) {
  if (refusal_ != Refusal::none || !closeCurrent()) {
    if (refusal_ == Refusal::none) refusal_ = Refusal::notStored;
    return false;
  }
  {
    std::lock_guard lock(store_.mutex_);
    Usage& usage = store_.usage(owner_);
    if (usage.files >= store_.quota_.files) {
      refusal_ = Refusal::tooManyFiles;
      return false;
    }
    ++usage.files;
  }
  const auto folder = store_.folderOf(owner_);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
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
  if (refusal_ != Refusal::none || !current_) return false;
  {
    std::lock_guard lock(store_.mutex_);
    Usage& usage = store_.usage(owner_);
    if (usage.bytes + size > store_.quota_.bytes) {
      refusal_ = Refusal::tooManyBytes;
      return false;
    }
    usage.bytes += size;
  }
  addedBytes_ += size;
  files_.back().size += size;
  if (std::fwrite(data, 1, size, current_) != size) {
    refusal_ = Refusal::notStored;
    return false;
  }
  return true;
}

const std::vector<UploadStore::StoredFile>& UploadStore::Upload::keep() {
  if (!closeCurrent() && refusal_ == Refusal::none) refusal_ = Refusal::notStored;
  kept_ = refusal_ == Refusal::none;
  return files_;
}

}  // namespace standin
