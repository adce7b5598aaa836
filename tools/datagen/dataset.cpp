/*
 * Generates a world, builds its game and localisation tables, and turns every table, a script and
 * a zip archive into encrypted containers, written as a bundle or as a stable or download set.
 * runDataGen runs the steps in a fixed order: world, tables, localisation, text, containers and
 * write, then assets, presets, fuzz seeds and fixtures as the options ask. Each step runs inside a
 * Phase, whose destructor appends the step's seconds to the Report. The later steps reuse the same
 * World and tables, so pictures, presets and seeds name the same entries as the data. For stable
 * and download sets, a JSON version file lists each file's MD5 and minor version, and applyDamage
 * can spoil it in one chosen way.
 */
#include "dataset.h"

#include <openssl/evp.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "asset_manifest.h"
#include "assets.h"
#include "base/sdk/formats/container_writer.h"
#include "base/sdk/formats/zip_builder.h"
#include "fixtures.h"
#include "fuzz_seeds.h"
#include "localisation.h"
#include "presets.h"
#include "schema.h"

namespace fs = std::filesystem;
using ordered_json = nlohmann::ordered_json;

namespace {

// One data file before and after encoding: payload is the plain text or archive, tag is the
// container tag, minor is the minor version listed for it in a version file, and bytes is filled
// in by encodeAll.
struct SetFile {
  std::string name;
  std::string tag;
  std::string payload;
  bool gameTable = false;
  int minor = 0;
  std::vector<std::uint8_t> bytes;  // the container
};

// Times a scope and records its name and elapsed seconds when destroyed, so a phase left by an
// exception is recorded too.
class Phase {
 public:
  Phase(Report& r, std::string name)
      : r_(r), name_(std::move(name)), start_(std::chrono::steady_clock::now()) {}
  ~Phase() {
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start_;
    r_.phases.push_back({name_, d.count()});
  }

 private:
  Report& r_;
  std::string name_;
  std::chrono::steady_clock::time_point start_;
};

void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  // Parent folders are created first, so callers can write into nested paths such as served/ or
  // fixtures/ without preparing them.
  fs::create_directories(path.parent_path());
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write leaves the stream failed, and the whole run then stops with an
  // exception.
  if (!f) throw std::runtime_error("cannot write " + path.string());
}

void writeText(const fs::path& path, const std::string& text) {
  writeFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Whether a column's value names a picture ("_SkillIconType" → img_icon_misc_N). A data update
// brings no pictures of its own: the installed assets hold those the bundled set names, and nothing
// fetches others.
bool columnNamesPicture(const std::string& column) {
  // A substring test: "_SkillIconType" matches, while "_IconColor" is excluded so that changeRows
  // may add to it like any plain number.
  return column.find("Icon") != std::string::npos && column != "_IconColor";
}

// A changed copy of a table for a newer data version: every seventh row gets a different value in
// the first of the columns below that the table has, values that no relation reads and no rule
// between rows rests on, so every relation still links and every skill keeps its levels, as a
// real update keeps them. A column that names a picture takes another row's value instead of a
// new one, so the newer set names no picture the installed assets lack. A table with none of
// these columns (a skill's level rows) stays as it is: false.
bool changeRows(Table& t) {
  static const char* const harmless[] = {"_Price",         "_Index",   "_SortId",   "_IconColor",
                                         "_SkillIconType", "_Defense", "_MaxCount", "_Rate",
                                         "_Point",         "_num",     "_StockNum", "_FixedSize"};
  // The loop stops at the first listed column that exists and is Int; if none does, col keeps
  // whatever the last lookup gave, and the check below rejects that.
  int col = -1;
  for (const char* name : harmless)
    if ((col = t.col(name)) >= 0 && t.columns[col].type == ColType::Int) break;
  if (col < 0 || t.columns[col].type != ColType::Int) return false;
  const std::size_t n = t.rows.size();
  // Rows 0, 7, 14 and so on are touched, so a table of 20 rows changes rows 0, 7 and 14.
  for (std::size_t r = 0; r < n; r += 7) {
    auto& value = std::get<std::int64_t>(t.rows[r][col]);
    if (!columnNamesPicture(t.columns[col].name)) {
      value += 1;
      continue;
    }
    // Searches forward, wrapping around the table, for the first row with a different value; if
    // every row holds the same value the row keeps its own, and the table is still reported as
    // changed.
    for (std::size_t k = 1; k < n; ++k) {
      const std::int64_t other = std::get<std::int64_t>(t.rows[(r + k) % n][col]);
      if (other != value) {
        value = other;
        break;
      }
    }
  }
  return true;
}

void encodeAll(std::vector<SetFile>& files, const ContainerKey& key) {
  // Threads take indices from a shared atomic counter, so each file is encoded by exactly one
  // thread; results go into their own slots, so the order of files is kept.
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next++) < files.size();) {
      auto& f = files[i];
      f.bytes = ContainerWriter::write(f.tag, std::string_view(f.payload), key);
    }
  };
  // Between 1 and 8 threads in all, counting the calling thread; hardware_concurrency may return
  // 0, which max turns into 1.
  const unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (unsigned t = 1; t < n; ++t) threads.emplace_back(work);
  work();
  for (auto& t : threads) t.join();
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out += '\n';
    out += lines[i];
  }
  return out;
}

// Names that climb out of the data folder or are absolute; they are only listed, and no file is
// written for them.
const char* const kUnsafeNames[] = {"../x.bd", "/abs.bd", "a/../../x.bd", "..\\x.bd"};

// The salted name is derived from the same MD5, so the entry matches the copy written under
// served/.
ordered_json versionEntry(const std::string& origin, const std::string& md5, int minor) {
  ordered_json e;
  e["originFile"] = origin;
  e["saltedFile"] = saltedName(origin, md5);
  e["md5"] = md5;
  e["minorVersion"] = minor;
  return e;
}

// Changes only the first hex digit, to '0', or to '1' when it already was '0', so the result
// always differs: "3f…" gives "0f…" and "0f…" gives "1f…".
std::string flipped(std::string md5) {
  md5[0] = md5[0] == '0' ? '1' : '0';
  return md5;
}

// Writes the version file of a stable or download set, damaged as the options ask; each kind
// changes exactly one thing of the clean set.
void applyDamage(const Options& o, const fs::path& dir, ordered_json v, const std::string& fileA) {
  const std::string& d = o.damage;
  auto& list = v["files"];
  // Finds the index of fileA's entry; v is a copy, so entries added here never reach the caller's
  // JSON.
  std::size_t a = 0;
  while (a < list.size() && list[a]["originFile"] != fileA) ++a;
  if (d == "dup-later-right" || d == "dup-later-wrong") {
    // The same entry twice with different MD5s; only the later one counts.
    ordered_json later = list[a];
    // later is copied before either change, so for dup-later-right the earlier entry holds the
    // wrong MD5 and the appended copy the true one, and for dup-later-wrong the reverse.
    if (d == "dup-later-right")
      list[a]["md5"] = flipped(list[a]["md5"].get<std::string>());
    else
      later["md5"] = flipped(later["md5"].get<std::string>());
    list.push_back(later);
  } else if (d == "empty-entry") {
    // An entry for a file that is never written, with the MD5 of no bytes and minor version -1.
    list.push_back(versionEntry("extra/absent.bd", md5Hex({}), -1));
  } else if (d == "major11") {
    v["majorVersion"] = 11;
  } else if (d == "unsafe") {
    for (const char* n : kUnsafeNames) list.push_back(versionEntry(n, md5Hex({}), o.bundleVersion));
  } else if (d == "bad-json") {
    // A required key missing here; a key of the wrong JSON type in the second file.
    ordered_json wrongType = v;
    wrongType["files"][a]["minorVersion"] = std::to_string(o.bundleVersion);
    writeText(dir / "version-wrong-type", wrongType.dump(2));
    v.erase("clientVersion");
  }
  writeText(dir / "version", v.dump(2));
  // These kinds act on the files after the version file is written, so its listed MD5s stay those
  // of the clean bytes.
  if (d == "md5") {
    // One listed file's bytes changed after the version file was written.
    std::ifstream in(dir / fileA, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // XOR with a nonzero value always changes the middle byte, so the file's MD5 no longer matches
    // its entry.
    bytes[bytes.size() / 2] ^= 0x5a;
    writeFile(dir / fileA, bytes);
  } else if (d == "missing" || d == "same-version") {
    // The entry stays in the version file while the file is removed from the set's folder.
    fs::remove(dir / fileA);
  }
}

}  // namespace

std::string md5Hex(const std::vector<std::uint8_t>& bytes) {
  // Each digest byte becomes two hex digits, high nibble first, so the 16-byte MD5 digest gives 32
  // characters.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("md5 failed");
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < len; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

std::string saltedName(const std::string& origin, const std::string& md5) {
  // The salt is "." plus the first eight MD5 digits: "items.bd" with an MD5 starting "a1b2c3d4"
  // gives "items.a1b2c3d4.bd", and "notes" gives "notes.a1b2c3d4".
  const std::string salt = std::string(1, '.').append(md5, 0, 8);
  if (origin.size() >= 3 && origin.compare(origin.size() - 3, 3, ".bd") == 0)
    return origin.substr(0, origin.size() - 3) + salt + ".bd";
  return origin + salt;
}

std::string Report::text() const {
  // Three sections, each listing its entries in the order recorded and ending with a total line;
  // seconds are printed to three decimals.
  std::string out = "Rows per table:\n";
  std::size_t totalRows = 0, totalBytes = 0;
  for (const auto& [name, n] : rows) {
    out += "  " + name + ": " + std::to_string(n) + "\n";
    totalRows += n;
  }
  out += "  total: " + std::to_string(totalRows) + " rows in " + std::to_string(rows.size()) + " tables\n";
  out += "Bytes per file:\n";
  for (const auto& [name, n] : bytes) {
    out += "  " + name + ": " + std::to_string(n) + "\n";
    totalBytes += n;
  }
  out += "  total: " + std::to_string(totalBytes) + " bytes in " + std::to_string(bytes.size()) + " files\n";
  out += "Time per phase:\n";
  double total = 0;
  for (const auto& [name, s] : phases) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f s", s);
    out += "  " + name + ": " + buf + "\n";
    total += s;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f s", total);
  out += "  total: " + std::string(buf) + "\n";
  return out;
}

void runDataGen(const Options& o, Report& report) {
  // A hex key from the options overrides the configured key; the same key encodes the data files,
  // the lists and the fixtures.
  const ContainerKey key =
      o.keyHex.empty() ? ContainerKey::configured() : ContainerKey::fromHex(o.keyHex, o.ivHex);
  std::unique_ptr<World> world;
  {
    Phase p(report, "world");
    world = generateWorld(o.seed, o.size);
  }
  std::vector<Table> tables;
  {
    Phase p(report, "tables");
    for (const auto& tableDef : gameTables()) tables.push_back(tableDef.build(*world));
  }
  std::vector<Table> i18n;
  {
    Phase p(report, "localisation");
    i18n = localisationTables(*world, o.langs);
  }
  for (const auto& t : tables) report.rows.push_back({t.name, t.rows.size()});
  for (const auto& t : i18n) report.rows.push_back({t.name, t.rows.size()});

  const bool bundle = o.set == SetKind::Bundle;
  std::vector<SetFile> files;
  std::string zipArchive;
  {
    Phase p(report, "text");
    // Only stable and download sets change tables: the first o.change tables that changeRows
    // accepts get o.minor, and every other file keeps o.bundleVersion. A rejected table does not
    // count towards o.change.
    int changed = 0;
    for (auto& t : tables) {
      int minor = o.bundleVersion;
      if (!bundle && changed < o.change && changeRows(t)) {
        minor = o.minor;
        ++changed;
      }
      files.push_back({t.name + ".bd", ".td", t.tdText(), true, minor, {}});
    }
    // Localisation tables are marked as non-game tables and are never changed.
    for (const auto& t : i18n)
      files.push_back({t.name + ".bd", ".td", t.tdText(), false, o.bundleVersion, {}});
    files.push_back(
        {"ht-scripts/notes.bd",
         ".ht",
         "-- Notes shipped with the data set.\nlocal version = " + std::to_string(o.bundleVersion) + "\n",
         false,
         o.bundleVersion,
         {}});
    // The archive's bytes are also kept in zipArchive for the fuzz seeds built later.
    ZipBuilder zip;
    zip.addDirectory("extra/");
    zip.addFile("extra/readme.txt", std::string_view("Extra assets of the generated data set.\n"));
    const auto archive = zip.finish();
    zipArchive.assign(archive.begin(), archive.end());
    files.push_back({"ht-assets/extra.bd",
                     ".zip",
                     std::string(archive.begin(), archive.end()),
                     false,
                     o.bundleVersion,
                     {}});
  }
  {
    Phase p(report, "containers");
    // Encoding runs only once every payload exists, because encodeAll works on the whole vector
    // across threads.
    encodeAll(files, key);
  }

  {
    Phase p(report, "write");
    if (bundle) {
      const fs::path dir = o.out / "data";
      std::vector<std::string> names;
      for (const auto& f : files) {
        writeFile(dir / f.name, f.bytes);
        names.push_back(f.name);
        report.bytes.push_back({"data/" + f.name, f.bytes.size()});
      }
      // The unsafe names enter only the list, with no file behind them.
      if (o.damage == "unsafe")
        for (const char* n : kUnsafeNames) names.push_back(n);
      // bundle.bd lists the files one per line with no break after the last; bundle_version.bd
      // holds the version number and a line break; both are sealed as .list containers.
      const auto list = ContainerWriter::write(".list", std::string_view(joinLines(names)), key);
      const auto version =
          ContainerWriter::write(".list", std::string_view(std::to_string(o.bundleVersion) + "\n"), key);
      writeFile(dir / "bundle.bd", list);
      writeFile(dir / "bundle_version.bd", version);
      report.bytes.push_back({"data/bundle.bd", list.size()});
      report.bytes.push_back({"data/bundle_version.bd", version.size()});
    } else {
      // Each file is written twice: under its plain name in the set's folder, and under its salted
      // name in served/.
      const fs::path dir = o.out / (o.set == SetKind::Stable ? "stable" : "download");
      ordered_json v;
      v["url"] = o.url;
      v["majorVersion"] = o.major;
      v["clientVersion"] = o.clientVersion;
      v["files"] = ordered_json::array();
      for (const auto& f : files) {
        const std::string md5 = md5Hex(f.bytes);
        v["files"].push_back(versionEntry(f.name, md5, f.minor));
        writeFile(dir / f.name, f.bytes);
        writeFile(o.out / "served" / saltedName(f.name, md5), f.bytes);
        report.bytes.push_back({dir.filename().string() + "/" + f.name, f.bytes.size()});
      }
      // files always holds at least the script and the archive, so the damaged entry is the second
      // file's.
      applyDamage(o, dir, v, files[std::min<std::size_t>(1, files.size() - 1)].name);
    }
  }
  // Assets are built only for a bundle.
  if (bundle) {
    Phase p(report, "assets");
    // The manifest's "data" rows: fixed numbered pictures the interface reads besides those
    // formed from the tables. Its "kit" rows are drawn by assetgen, so each file has one writer.
    std::vector<std::string> fixedPictures;
    // An empty manifest path means no fixed pictures; any manifest error stops the run, and only
    // the first error is reported.
    if (!o.manifest.empty()) {
      const AssetManifest manifest = readAssetManifest(o.manifest);
      if (!manifest.errors.empty()) throw std::runtime_error("asset manifest: " + manifest.errors.front());
      for (const AssetRow& row : manifest.rows) {
        if (row.writer == AssetRow::Writer::data) fixedPictures.push_back(row.name);
      }
    }
    // Picture sources go to their own folder, by default picture-sources under the output, while
    // atlases go to the output folder itself.
    const fs::path sources =
        o.pictureSources.empty() ? o.out / "picture-sources" : fs::path(o.pictureSources);
    for (const auto& a : buildAssets(*world, tables, fixedPictures)) {
      writeFile((a.pictureSource ? sources : o.out) / a.path, a.bytes);
      report.bytes.push_back({a.pictureSource ? "picture-sources/" + a.path : a.path, a.bytes.size()});
    }
  }
  {
    Phase p(report, "presets");
    writeText(o.out / "search_presets.json", searchPresetsJson(*world));
    // The user fixture is written only when a path is given, to that path as it stands rather than
    // under o.out.
    if (!o.userFixture.empty()) writeText(o.userFixture, userFixtureJson(*world));
  }
  if (!o.fuzzSeeds.empty()) {
    Phase p(report, "fuzz seeds");
    // Seeds go to one folder per target under o.fuzzSeeds and are not counted in the report's
    // bytes.
    for (const auto& seed : buildFuzzSeeds(*world, tables, i18n, zipArchive)) {
      writeText(fs::path(o.fuzzSeeds) / seed.target / seed.name, seed.bytes);
    }
  }
  if (o.fixtures) {
    Phase p(report, "fixtures");
    // Fixtures are sealed with the run's key, the same one the data files use.
    for (const auto& f : buildFixtures(key)) {
      writeFile(o.out / "fixtures" / f.path, f.bytes);
      report.bytes.push_back({"fixtures/" + f.path, f.bytes.size()});
    }
  }
}
