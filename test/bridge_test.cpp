#include <gtest/gtest.h>

#include <map>

#include "bridge/bridge.h"
#include "lists/list_file.h"

namespace noctavia::bridge {
namespace {

using nlohmann::json;

// Records what reached the desktop instead of opening anything.
class RecordingOpener final : public Opener {
 public:
  void open_url(const std::string& url, Reply done) override {
    opened.push_back(url);
    done(json());
  }
  void reveal_items(const std::vector<std::string>& paths, Reply done) override {
    revealed.insert(revealed.end(), paths.begin(), paths.end());
    done(json());
  }
  std::vector<std::string> opened, revealed;
};

// Keeps the lists in memory and answers at once.
class MemoryLists final : public ListStore {
 public:
  void store(const std::string& key, std::string text, Reply done) override {
    stored[key] = std::move(text);
    done(json());
  }
  std::map<std::string, std::string> stored;
};

const Caller kMain{"main", true};

// Runs one call and returns its outcome, checking that it was answered exactly once.
Result call(const Caller& caller, std::string_view command, const json& args, RecordingOpener& opener,
            MemoryLists& lists) {
  int answers = 0;
  Result outcome = Error{"no answer"};
  invoke(PermissionSet{}, caller, command, args, {opener, lists}, [&](Result result) {
    ++answers;
    outcome = std::move(result);
  });
  EXPECT_EQ(answers, 1) << command;
  return outcome;
}

struct Case {
  const char* name;
  Caller caller;
  std::string command;
  json args;
  std::string error;  // empty: the call succeeds; otherwise a piece of the expected error text
};

class Admission : public testing::TestWithParam<Case> {};

TEST_P(Admission, AdmitsOrRejects) {
  const auto& c = GetParam();
  RecordingOpener opener;
  MemoryLists lists;
  const auto result = call(c.caller, c.command, c.args, opener, lists);
  if (c.error.empty()) {
    EXPECT_TRUE(std::holds_alternative<json>(result)) << std::get<Error>(result).message;
  } else {
    ASSERT_TRUE(std::holds_alternative<Error>(result));
    EXPECT_NE(std::get<Error>(result).message.find(c.error), std::string::npos) << std::get<Error>(result).message;
    EXPECT_TRUE(opener.opened.empty() && opener.revealed.empty()) << "a rejected call reached the desktop";
    EXPECT_TRUE(lists.stored.empty()) << "a rejected call stored a list";
  }
}

const std::string kOpenUrlS(kOpenUrl), kOpenPathS(kOpenPath), kRevealS(kRevealItemInDir), kStoreS(kStoreList);

INSTANTIATE_TEST_SUITE_P(
    Table, Admission,
    testing::Values(
        Case{"greet", kMain, "greet", {{"name", "abc"}}, ""},
        Case{"greet_without_name", kMain, "greet", json::object(), "`name`"},
        Case{"greet_names_command", kMain, "greet", json::object(), "`greet`"},
        Case{"greet_mistyped_name", kMain, "greet", {{"name", 5}}, "`name`"},
        Case{"args_not_object", kMain, "greet", json::array(), "expected an object"},
        Case{"unknown_command", kMain, "plugin:shell|execute", json::object(), "not found"},
        Case{"other_window", Caller{"popup", true}, "greet", {{"name", "x"}}, "not allowed"},
        Case{"other_origin", Caller{"main", false}, kOpenUrlS, {{"url", "https://example.org"}}, "not allowed"},
        Case{"open_url_https", kMain, kOpenUrlS, {{"url", "https://example.org/a?b=c"}}, ""},
        Case{"open_url_http", kMain, kOpenUrlS, {{"url", "http://example.org"}}, ""},
        Case{"open_url_upper_scheme", kMain, kOpenUrlS, {{"url", "HTTPS://EXAMPLE.ORG"}}, ""},
        Case{"open_url_mailto", kMain, kOpenUrlS, {{"url", "mailto:a@b"}}, ""},
        Case{"open_url_tel", kMain, kOpenUrlS, {{"url", "tel:+1"}}, ""},
        Case{"open_url_javascript", kMain, kOpenUrlS, {{"url", "javascript:alert(1)"}},
             "Not allowed to open url javascript:alert(1)"},
        Case{"open_url_file", kMain, kOpenUrlS, {{"url", "file:///etc/passwd"}}, "Not allowed to open url file:///etc/passwd"},
        Case{"open_url_leading_space", kMain, kOpenUrlS, {{"url", " https://x"}}, "Not allowed to open url  https://x"},
        Case{"open_url_inner_newline", kMain, kOpenUrlS, {{"url", "https://x\n--flag"}}, "Not allowed to open url"},
        Case{"open_url_no_host", kMain, kOpenUrlS, {{"url", "https:///etc"}}, "Not allowed to open url"},
        Case{"open_url_bare_scheme", kMain, kOpenUrlS, {{"url", "mailto:"}}, "Not allowed to open url"},
        Case{"open_url_missing_url", kMain, kOpenUrlS, json::object(), "`url`"},
        Case{"open_url_mistyped_url", kMain, kOpenUrlS, {{"url", json::array()}}, "`url`"},
        Case{"open_url_with_program", kMain, kOpenUrlS, {{"url", "https://x.org"}, {"with", "sh"}}, "not allowed"},
        Case{"open_url_with_null", kMain, kOpenUrlS, {{"url", "https://x.org"}, {"with", nullptr}}, ""},
        Case{"open_path_always_refused", kMain, kOpenPathS, {{"path", "/tmp"}}, "not allowed"},
        Case{"open_path_refused_without_args", kMain, kOpenPathS, json::object(), "not allowed"},
        Case{"reveal", kMain, kRevealS, {{"paths", {"/tmp/a"}}}, ""},
        Case{"reveal_missing_paths", kMain, kRevealS, json::object(), "`paths`"},
        Case{"reveal_mistyped_paths", kMain, kRevealS, {{"paths", {1, 2}}}, "`paths`"},
        Case{"store_saved", kMain, kStoreS, {{"key", "noctavia_favorites"}, {"value", R"([{"id":"io"}])"}}, ""},
        Case{"store_recent_empty", kMain, kStoreS, {{"key", "noctavia_recent"}, {"value", "[]"}}, ""},
        Case{"store_other_key", kMain, kStoreS, {{"key", "../../.bashrc"}, {"value", "[]"}}, "`key`"},
        Case{"store_value_not_text", kMain, kStoreS, {{"key", "noctavia_recent"}, {"value", json::array()}}, "`value`"},
        Case{"store_value_not_json", kMain, kStoreS, {{"key", "noctavia_recent"}, {"value", "[{"}}, "not a JSON array"},
        Case{"store_value_not_array", kMain, kStoreS, {{"key", "noctavia_recent"}, {"value", "{}"}}, "not a JSON array"},
        Case{"store_value_oversized", kMain, kStoreS,
             {{"key", "noctavia_recent"}, {"value", "[\"" + std::string(lists::kMaxListBytes, 'x') + "\"]"}}, "larger than"},
        Case{"store_other_origin", Caller{"main", false}, kStoreS, {{"key", "noctavia_recent"}, {"value", "[]"}},
             "not allowed"}),
    [](const auto& info) { return info.param.name; });

TEST(Bridge, OpenUrlHandsTheExactUrlToTheDesktop) {
  RecordingOpener opener;
  MemoryLists lists;
  call(kMain, kOpenUrl, {{"url", "https://example.org/π?q=1"}}, opener, lists);
  EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.org/π?q=1"});
}

TEST(Bridge, StoreListKeepsTheExactText) {
  RecordingOpener opener;
  MemoryLists lists;
  const std::string text = R"([{"id":"ilmarë","name":"Ilmarë","category":"moons"}])";
  call(kMain, kStoreList, {{"key", "noctavia_favorites"}, {"value", text}}, opener, lists);
  EXPECT_EQ(lists.stored, (std::map<std::string, std::string>{{"noctavia_favorites", text}}));
}

TEST(Bridge, GreetingContainsTheName) {
  RecordingOpener opener;
  MemoryLists lists;
  const auto result = call(kMain, kGreet, {{"name", "abc"}}, opener, lists);
  const auto text = std::get<json>(result).get<std::string>();
  EXPECT_NE(text.find("abc"), std::string::npos);
  EXPECT_EQ(text.find('\n'), std::string::npos);
}

// Whatever text the page sends, parse_call gives a call or an error, and refuses what would make
// the host hold or walk an unbounded value.
TEST(ParseCall, RefusesWhatItCannotReadSafely) {
  struct Case {
    const char* name;
    std::string text;
    std::string error;  // empty: parsed
  };
  const std::vector<Case> cases{
      {"plain", R"({"cmd":"greet","args":{"name":"a"}})", ""},
      {"args_left_out", R"({"cmd":"greet"})", ""},
      {"empty", "", "malformed"},
      {"not_json", "{cmd", "malformed"},
      {"no_cmd", R"({"args":{}})", "malformed"},
      {"cmd_not_text", R"({"cmd":5})", "malformed"},
      {"deep_nesting", R"({"cmd":"greet","args":)" + std::string(45570, '[') + std::string(45570, ']') + "}", "nest"},
      {"deep_in_a_string_is_text", R"({"cmd":"greet","args":{"name":")" + std::string(100, '[') + R"("}})", ""},
      {"oversized", R"({"cmd":"greet","args":{"name":")" + std::string(kMaxCallBytes, 'x') + R"("}})", "larger"},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_call(c.text);
    if (c.error.empty()) {
      EXPECT_TRUE(std::holds_alternative<Call>(parsed)) << c.name;
    } else {
      ASSERT_TRUE(std::holds_alternative<Error>(parsed)) << c.name;
      EXPECT_NE(std::get<Error>(parsed).message.find(c.error), std::string::npos) << c.name;
    }
  }
  EXPECT_EQ(std::get<Call>(parse_call(R"({"cmd":"greet"})")).args, json::object());
}

}  // namespace
}  // namespace noctavia::bridge
