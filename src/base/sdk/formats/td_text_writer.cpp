/*
 * Writes TD table text by formatting each value for its column's type code and appending it to one
 * growing body string. The constructor fixes the columns and turns each type word into a code
 * once. addRow and addRawRow then append cells, and text() puts the counts, names and type words
 * in front of the body. A lone TAB joins every count, name, type word and cell, with no other row
 * separator, so any TAB inside a text is refused: it would shift every later cell.
 */
#include "base/sdk/formats/td_text_writer.h"

#include <charconv>

#include "base/sdk/core/errors.h"
#include "base/sdk/formats/data_td.h"

namespace {

void appendInt(std::string& out, std::int64_t v) {
  // Twenty-four bytes hold the longest int64 text, twenty characters with its minus sign, so
  // to_chars cannot run out of room here.
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

void appendDouble(std::string& out, double v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);  // shortest round-trip form
  out.append(buf, res.ptr);
}

void checkText(std::string_view text, bool inList) {
  if (text.find('\t') != std::string_view::npos) throw FormatError("td writer: a cell holds a TAB");
  if (inList && text.find('|') != std::string_view::npos) {
    throw FormatError("td writer: a []STR element holds \"|\"");
  }
}

// Reached whenever the value's alternative does not match the column's kind, an empty (monostate)
// value included.
[[noreturn]] void wrongKind(int typeCode, const TdValue& value) {
  throw FormatError("td writer: value " + tdValueToString(value) + " does not fit type code " +
                    std::to_string(typeCode));
}

}  // namespace

TdTextWriter::TdTextWriter(std::vector<TdColumn> columns) : columns_(std::move(columns)) {
  for (const auto& c : columns_) {
    // Names and type words sit in the same TAB-separated stream as the cells, so they obey the
    // same rule.
    checkText(c.name, false);
    checkText(c.typeWord, false);
    // types_[j] keeps the code for column j, so addRow does not look the word up again for each
    // cell.
    types_.push_back(DataTD::getType(c.typeWord));
  }
}

std::string TdTextWriter::formatCell(int typeCode, const TdValue& value) {
  std::string out;
  switch (typeCode) {
    case DataTD::kInt:
      if (const auto* v = std::get_if<std::int64_t>(&value)) {
        appendInt(out, *v);
        return out;
      }
      break;
    case DataTD::kDouble:
      if (const auto* v = std::get_if<double>(&value)) {
        appendDouble(out, *v);
        return out;
      }
      // A DOUBLE column also takes an int64, written without a decimal point: 2 becomes "2".
      if (const auto* v = std::get_if<std::int64_t>(&value)) {
        appendInt(out, *v);
        return out;
      }
      break;
    case DataTD::kIntList:
      if (const auto* v = std::get_if<TdIntList>(&value)) {
        for (std::size_t i = 0; i < v->size(); ++i) {
          if (i > 0) out += '|';
          appendInt(out, (*v)[i]);
        }
        return out;
      }
      break;
    case DataTD::kDoubleList:
      if (const auto* v = std::get_if<TdDoubleList>(&value)) {
        for (std::size_t i = 0; i < v->size(); ++i) {
          if (i > 0) out += '|';
          appendDouble(out, (*v)[i]);
        }
        return out;
      }
      break;
    case DataTD::kStrList:
      if (const auto* v = std::get_if<TdTextList>(&value)) {
        // One empty element would read back as the empty list: it cannot be written.
        if (v->size() == 1 && v->front().empty()) throw FormatError("td writer: a []STR of one empty text");
        for (std::size_t i = 0; i < v->size(); ++i) {
          checkText((*v)[i], true);
          if (i > 0) out += '|';
          out += (*v)[i];
        }
        return out;
      }
      break;
    // Every other code is a text column, and its text goes out unchanged once it passes the TAB
    // check.
    default:
      if (const auto* v = std::get_if<std::string>(&value)) {
        checkText(*v, false);
        return *v;
      }
      break;
  }
  wrongKind(typeCode, value);
}

void TdTextWriter::addRow(const std::vector<TdValue>& values) {
  if (values.size() != columns_.size()) {
    throw FormatError("td writer: row of " + std::to_string(values.size()) + " values for " +
                      std::to_string(columns_.size()) + " columns");
  }
  // Nothing but a TAB separates this row's first cell from the previous row's last one.
  for (std::size_t j = 0; j < values.size(); ++j) {
    body_ += '\t';
    body_ += formatCell(types_[j], values[j]);
  }
  ++rows_;
}

void TdTextWriter::addRawRow(const std::vector<std::string>& cells) {
  if (cells.size() != columns_.size()) {
    throw FormatError("td writer: row of " + std::to_string(cells.size()) + " cells for " +
                      std::to_string(columns_.size()) + " columns");
  }
  for (const auto& cell : cells) {
    // Only the TAB check applies here, so a "|" or letters in an INT column pass as they stand.
    checkText(cell, false);
    body_ += '\t';
    body_ += cell;
  }
  ++rows_;
}

std::string TdTextWriter::text() const {
  std::string out;
  // Reserves the body plus a rough 64 bytes per column and for the counts, only as an estimate,
  // since the string grows past it when needed.
  out.reserve(body_.size() + 64 * (columns_.size() + 1));
  appendInt(out, static_cast<std::int64_t>(columns_.size()));
  out += '\t';
  // The second count is the row count plus two: one added row gives 3, as in the header's example.
  appendInt(out, static_cast<std::int64_t>(rows_) + 2);
  for (const auto& c : columns_) {
    out += '\t';
    out += c.name;
  }
  for (const auto& c : columns_) {
    out += '\t';
    out += c.typeWord;
  }
  out += body_;
  return out;
}
