/*
 * Each call checks sp at the moment it runs, so setting sp later redirects every following read
 * and write. A write made while sp is empty is not kept anywhere, so a later read of that key
 * shows only what the store itself holds.
 */
#include "domain/gamedata/persist.h"

std::optional<bool> persist::getBool(const std::string& key) {
  return sp ? sp->getBool(key) : std::nullopt;
}
std::optional<std::int64_t> persist::getInt(const std::string& key) {
  return sp ? sp->getInt(key) : std::nullopt;
}
std::optional<double> persist::getDouble(const std::string& key) {
  return sp ? sp->getDouble(key) : std::nullopt;
}
std::optional<std::string> persist::getString(const std::string& key) {
  return sp ? sp->getString(key) : std::nullopt;
}
std::optional<std::vector<std::string>> persist::getStringList(const std::string& key) {
  return sp ? sp->getStringList(key) : std::nullopt;
}

// Returns without any sign of whether the value was stored.
void persist::setBool(const std::string& key, bool value) {
  if (sp) sp->setBool(key, value);
}
void persist::setInt(const std::string& key, std::int64_t value) {
  if (sp) sp->setInt(key, value);
}
void persist::setDouble(const std::string& key, double value) {
  if (sp) sp->setDouble(key, value);
}
void persist::setString(const std::string& key, const std::string& value) {
  if (sp) sp->setString(key, value);
}
void persist::setStringList(const std::string& key, const std::vector<std::string>& value) {
  if (sp) sp->setStringList(key, value);
}

void persist::remove(const std::string& key) {
  if (sp) sp->remove(key);
}
void persist::clear() {
  if (sp) sp->clear();
}
