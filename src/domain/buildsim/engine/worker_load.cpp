/*
 * Converts a search job and its two parts to and from JSON. WorkerLoad's object holds the keys wc,
 * settings, syncTime and escache, with escache written as null when the optional is empty. toJson
 * and TextWriter both end in withCache, so the stepped text and toJsonText agree in keys and their
 * order. TextWriter fills the cache's sections one per step, then wraps them in the job object,
 * then dumps the text.
 */
#include "domain/buildsim/engine/worker_load.h"

#include "base/sdk/core/json_io.h"

using json_io::Json;

Json WorkerUserSettings::toJson() const {
  Json out = Json::object();
  out["conditions"] = conditions.toJson();
  out["dataset"] = dataset;
  out["userDecors"] = json_io::fromIntMap(userDecors);
  out["userTalismans"] = json_io::fromList(userTalismans, [](const TalismanData& t) { return t.toJson(); });
  out["userArmors"] = json_io::fromList(userArmors, [](const ArmorData& a) { return a.toJson(); });
  out["algorithmVersion"] = algorithmVersion;
  return out;
}

WorkerUserSettings WorkerUserSettings::fromJson(const Json& json) {
  using namespace json_io;
  requireObject(json, "WorkerUserSettings");
  WorkerUserSettings out;
  out.conditions = ConditionData::fromJson(required(json, "conditions"));
  out.dataset = readIntList(json, "dataset");
  out.userDecors = toIntMap<IdMap<std::int64_t>>(required(json, "userDecors"), "userDecors");
  out.userTalismans =
      toList<TalismanData>(required(json, "userTalismans"), "userTalismans", TalismanData::fromJson);
  out.userArmors = toList<ArmorData>(required(json, "userArmors"), "userArmors", ArmorData::fromJson);
  // A settings object without algorithmVersion decodes as version 5, the same as the member
  // default.
  out.algorithmVersion = readIntOr(json, "algorithmVersion", 5);
  return out;
}

Json WorkerExtraSearchCache::toJson() const {
  Json out = Json::object();
  out["good"] = json_io::fromIntMap(good);
  out["bad"] = json_io::fromIntMap(bad);
  out["checkIDs"] = checkIDs;
  return out;
}

WorkerExtraSearchCache WorkerExtraSearchCache::fromJson(const Json& json) {
  using namespace json_io;
  requireObject(json, "WorkerExtraSearchCache");
  WorkerExtraSearchCache out;
  out.good = toIntMap<IdMap<std::int64_t>>(required(json, "good"), "good");
  out.bad = toIntMap<IdMap<std::int64_t>>(required(json, "bad"), "bad");
  out.checkIDs = readIntList(json, "checkIDs");
  return out;
}

Json WorkerLoad::toJson() const {
  return withCache(wc.toJson());
}

// Takes the cache tree by value so that TextWriter can move its finished sections in rather than
// copy them.
Json WorkerLoad::withCache(Json wcJson) const {
  Json out = Json::object();
  out["wc"] = std::move(wcJson);
  out["settings"] = settings.toJson();
  out["syncTime"] = syncTime;
  out["escache"] = escache ? escache->toJson() : Json(nullptr);
  return out;
}

WorkerLoad WorkerLoad::fromJson(const Json& json) {
  using namespace json_io;
  requireObject(json, "WorkerLoad");
  WorkerLoad out;
  out.wc = WorkerCache::fromJson(required(json, "wc"));
  out.settings = WorkerUserSettings::fromJson(required(json, "settings"));
  out.syncTime = readInt(json, "syncTime");
  // escache is read only when the key is present; when it is absent the optional stays empty.
  if (const Json* v = optional(json, "escache")) out.escache = WorkerExtraSearchCache::fromJson(*v);
  return out;
}

std::string WorkerLoad::toJsonText() const {
  return toJson().dump();
}

WorkerLoad::TextWriter::TextWriter(std::shared_ptr<const WorkerLoad> load)
    : load_(std::move(load)), wc_(std::make_unique<Json>(Json::object())) {}

WorkerLoad::TextWriter::~TextWriter() = default;

// With 20 sections a writer returns false 21 times. Calls 1 to 20 each add one section, and call
// 21 wraps the cache tree in the job object. Call 22 dumps the text, drops the tree and returns
// true. After that wc_ is null, so every further call returns true at once.
bool WorkerLoad::TextWriter::step() {
  if (!wc_) return true;
  if (next_ < WorkerCache::jsonSectionCount()) {
    load_->wc.addJsonSection(next_++, *wc_);
    return false;
  }
  // next_ is moved past the count so the following call falls through to the dump.
  if (next_ == WorkerCache::jsonSectionCount()) {
    ++next_;
    *wc_ = load_->withCache(std::move(*wc_));
    return false;
  }
  text_ = wc_->dump();
  wc_.reset();
  return true;
}

WorkerLoad WorkerLoad::fromJsonText(std::string_view text) {
  return fromJson(json_io::parse(text));
}
