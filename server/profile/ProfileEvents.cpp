#include "server/profile/ProfileEvents.h"

#include <memory>
#include <utility>
#include <vector>

#include "server/profile/FieldFrames.h"
#include "server/profile/JsonScanner.h"

namespace corvant::server {

namespace {

// The document's own object: its format version and design and the data
// files' stamps, which the file keeps outside the contents' field list, and
// the contents' members. The first two are taken even after a fault, for a
// newer format to be named as such rather than by a member it changed.
class ProfileFrame final : public JsonReadFrame {
 public:
  ProfileFrame(ProfileContents& contents, ProfileRead& read, ReadFault& fault)
      : contents_(contents, where_, fault), stamps_(contents.dataFiles), read_(read), fault_(fault) {}

  void Key(std::string& name) override {
    inStamps_ = name == kDataFilesKey;
    if (inStamps_) {
      if (std::exchange(stampsSeen_, true)) fault_.repeatedKey = true;
      return;
    }
    own_ = name == kFormatKey ? &read_.format : name == kDesignKey ? &read_.design : nullptr;
    if (own_ == nullptr) return contents_.Key(name);
    if (own_->has_value()) fault_.repeatedKey = true;
  }
  void Value(Json&& value) override {
    if (inStamps_) return fault_.Expected(stampsWhere_, Expectation(stamps_));
    if (own_ == nullptr) return contents_.Value(std::move(value));
    *own_ = std::move(value);
  }
  void Text(std::string& text) override {
    if (inStamps_) return fault_.Expected(stampsWhere_, Expectation(stamps_));
    if (own_ == nullptr) return contents_.Text(text);
    *own_ = std::move(text);
  }
  std::unique_ptr<JsonReadFrame> Open(bool object) override {
    if (inStamps_) return FieldFrame(stamps_, object, stampsWhere_, fault_);
    if (own_ == nullptr) return contents_.Open(object);
    // Neither may be a structure: what it holds does not matter.
    *own_ = object ? Json::object() : Json::array();
    return SkipFrame();
  }
  void Close() override { contents_.Close(); }

 private:
  static inline const JsonPath where_{nullptr, "profile"};
  static inline const JsonPath stampsWhere_{&where_, kDataFilesKey};
  frames::ObjectFrame<ProfileContents> contents_;
  datamodel::KeyedTexts& stamps_;
  ProfileRead& read_;
  ReadFault& fault_;
  std::optional<Json>* own_ = nullptr;
  bool inStamps_ = false;
  bool stampsSeen_ = false;
};

// The parser's events handed to the frame of the innermost structure open,
// or to none before the document's first value.
class ProfileEvents final : public nlohmann::json_sax<Json> {
 public:
  ProfileEvents(ProfileContents& contents, ProfileRead& read, const ReadStop& stop)
      : contents_(contents), read_(read), stop_(stop) {}

  bool null() override { return Put(Json(nullptr)); }
  bool boolean(bool value) override { return Put(Json(value)); }
  bool number_integer(number_integer_t value) override { return Put(Json(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Put(Json(value)); }
  bool number_float(number_float_t value, const string_t&) override { return Put(Json(value)); }
  bool string(string_t& value) override {
    if (!open_.empty()) open_.back().frame->Text(value);
    return Going();
  }
  bool binary(binary_t&) override { return Put(Json()); }
  bool start_object(std::size_t) override { return Start(true); }
  bool key(string_t& name) override {
    open_.back().frame->Key(name);
    return Going();
  }
  bool end_object() override { return End(true); }
  bool start_array(std::size_t) override { return Start(false); }
  bool end_array() override { return End(false); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

  const ReadFault& Fault() const { return fault_; }
  bool GaveUp() const { return stopped_; }

 private:
  struct Open {
    std::unique_ptr<JsonReadFrame> frame;
    // Structures inside the frame's own that it takes itself.
    std::size_t taken = 0;
  };

  // Every so many values the stop is asked, often enough for a read of
  // hundreds of megabytes to give up within a fraction of a second.
  static constexpr unsigned kValuesBetweenStops = 1u << 14;

  bool Going() {
    if (++values_ % kValuesBetweenStops == 0 && Stopped(stop_)) stopped_ = true;
    return !stopped_;
  }

  bool Put(Json&& value) {
    if (!open_.empty()) open_.back().frame->Value(std::move(value));
    return Going();
  }

  bool Start(bool object) {
    if (open_.empty()) {
      read_.object = object;
      open_.push_back({object ? std::make_unique<ProfileFrame>(contents_, read_, fault_) : SkipFrame()});
      return Going();
    }
    Open& innermost = open_.back();
    std::unique_ptr<JsonReadFrame> frame = innermost.frame->Open(object);
    if (frame) {
      open_.push_back({std::move(frame)});
    } else {
      ++innermost.taken;
    }
    return Going();
  }

  bool End(bool object) {
    Open& innermost = open_.back();
    if (innermost.taken > 0) {
      --innermost.taken;
      innermost.frame->End(object);
      return true;
    }
    innermost.frame->Close();
    open_.pop_back();
    return true;
  }

  ProfileContents& contents_;
  ProfileRead& read_;
  const ReadStop& stop_;
  ReadFault fault_;
  std::vector<Open> open_;
  unsigned values_ = 0;
  bool stopped_ = false;
};

}  // namespace

ProfileRead ReadProfileEvents(std::string_view text, ProfileContents& contents, const ReadStop& stop) {
  ProfileRead read;
  auto events = std::make_unique<ProfileEvents>(contents, read, stop);
  const JsonScan scanned = ScanJson(text, *events);
  if (events->GaveUp()) {
    read.stopped = true;
    return read;
  }
  if (scanned == JsonScan::kRead) {
    read.complete = true;
  } else {
    // What the scan read goes, and the library reads the text from the start.
    contents = ProfileContents();
    read = ProfileRead();
    events = std::make_unique<ProfileEvents>(contents, read, stop);
    // The library takes a NUL byte for the end of its input, and would leave
    // what follows unread where any other byte after the document is refused.
    read.complete = Json::sax_parse(text, events.get()) && text.find('\0') == std::string_view::npos;
    if (events->GaveUp()) {
      read.stopped = true;
      return read;
    }
  }
  read.repeatedKey = events->Fault().repeatedKey;
  read.fieldFault = events->Fault().field;
  return read;
}

}  // namespace corvant::server
