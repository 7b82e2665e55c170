/*
 * Parses JSON text into a document under a nesting limit, and turns values back into compact text.
 * ParseJson hands the library's parser a reader that receives one event per token, counts the open
 * containers and forwards the events to the library's own document builder. A false return from an
 * event stops the parse, and the reader keeps the reason for ParseJson to report.
 */
#include "engine/storage/Json.h"

namespace engine {
namespace {

// Builds the document as the library's own reader does, but stops at the first object or array
// that opens deeper than the limit, so a hostile nesting costs neither stack nor memory.
class DepthLimitedReader {
 public:
  using Sax = nlohmann::detail::json_sax_dom_parser<JsonDocument>;
  using number_integer_t = JsonDocument::number_integer_t;
  using number_unsigned_t = JsonDocument::number_unsigned_t;
  using number_float_t = JsonDocument::number_float_t;
  using string_t = JsonDocument::string_t;
  using binary_t = JsonDocument::binary_t;

  // The builder fills `root` in place, so `root` must outlive the reader. With exceptions off, a
  // failure comes back as false.
  DepthLimitedReader(JsonDocument& root, int maxDepth, std::vector<std::string>* rootKeys)
      : dom_(root, /*allow_exceptions=*/false), maxDepth_(maxDepth), rootKeys_(rootKeys) {}

  bool null() { return dom_.null(); }
  bool boolean(bool value) { return dom_.boolean(value); }
  bool number_integer(number_integer_t value) { return dom_.number_integer(value); }
  bool number_unsigned(number_unsigned_t value) { return dom_.number_unsigned(value); }
  bool number_float(number_float_t value, const string_t& text) { return dom_.number_float(value, text); }
  bool string(string_t& value) { return dom_.string(value); }
  bool binary(binary_t& value) { return dom_.binary(value); }
  bool key(string_t& value) {
    // Depth 1 means only the root container is open. Under a root array, object keys sit at depth
    // 2 or more and are not recorded. A key repeated in the text is recorded each time, though the
    // object keeps one entry.
    if (depth_ == 1 && rootKeys_ != nullptr) rootKeys_->push_back(value);
    return dom_.key(value);
  }
  bool start_object(std::size_t size) { return Open() && dom_.start_object(size); }
  bool end_object() {
    // Undoes the count made by Open, so siblings don't add up: [[],[]] reaches depth 2, not 3.
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t size) { return Open() && dom_.start_array(size); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    error_ = "not JSON at byte " + std::to_string(position) + " (" + e.what() + ")";
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  bool Open() {
    // The root counts as level 1: with a limit of 32 the 33rd nested opening fails, before the
    // builder sees it. The parser reports no error of its own for this stop, so the reason is
    // stored here.
    if (++depth_ <= maxDepth_) return true;
    error_ = "nested deeper than " + std::to_string(maxDepth_) + " levels";
    return false;
  }

  Sax dom_;
  int maxDepth_ = kMaxJsonDepth;
  std::vector<std::string>* rootKeys_ = nullptr;
  int depth_ = 0;
  std::string error_;
};

}  // namespace

std::optional<JsonDocument> ParseJson(std::string_view text, std::string* error, int maxDepth,
                                      std::vector<std::string>* rootKeys) {
  try {
    JsonDocument root;
    DepthLimitedReader reader(root, maxDepth, rootKeys);
    bool ok = JsonDocument::sax_parse(text.begin(), text.end(), &reader);
    if (ok && reader.error().empty()) return root;
    if (error != nullptr) *error = reader.error().empty() ? "not JSON" : reader.error();
    return std::nullopt;
  } catch (const std::exception& e) {
    if (error != nullptr) *error = std::string("not JSON (") + e.what() + ")";
    return std::nullopt;
  }
}

std::string DumpJson(const Json& value) {
  // An indent of -1 keeps everything on one line. The library's default handler would throw on
  // invalid UTF-8.
  return value.dump(-1, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

std::string DumpJson(const JsonDocument& value) {
  return value.dump(-1, ' ', /*ensure_ascii=*/false, JsonDocument::error_handler_t::replace);
}

}  // namespace engine
