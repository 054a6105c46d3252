#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "lists/list_file.h"
#include "lists/list_keeper.h"

namespace noctavia::lists {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Folder {
  fs::path root = fs::temp_directory_path() / ("noctavia-lists-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path lists = root / "lists";
  Folder() { fs::remove_all(root); }
  ~Folder() { fs::remove_all(root); }
  std::string file(std::string_view key) const {
    std::ifstream in(list_path(lists, key), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void put(std::string_view key, const std::string& text) const {
    fs::create_directories(lists);
    std::ofstream(list_path(lists, key), std::ios::binary) << text;
  }
};

const std::string kOneSaved = R"([{"id":"ilmarë","name":"Ilmarë","category":"moons","desig":"NCT-0300"}])";

TEST(ListFile, WritesPrivatelyAndReadsBackTheExactText) {
  Folder folder;
  ASSERT_EQ(write_list(folder.lists, kSavedKey, kOneSaved), std::nullopt);
  EXPECT_EQ(read_list(folder.lists, kSavedKey), kOneSaved);
  EXPECT_EQ(read_list(folder.lists, kRecentKey), std::nullopt) << "a list never written is absent, not empty";
  ASSERT_EQ(write_list(folder.lists, kSavedKey, "[]"), std::nullopt);
  EXPECT_EQ(read_list(folder.lists, kSavedKey), "[]") << "an emptied list stays stored as empty";
  struct stat info {};
  ASSERT_EQ(::stat(list_path(folder.lists, kSavedKey).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.lists), {}), 1) << "no temporary file left behind";
}

TEST(ListFile, AFileThatHoldsNoListReadsAsAbsent) {
  const std::vector<std::pair<const char*, std::string>> cases{
      {"not JSON", "[{\"id\":"},
      {"JSON but no array", R"({"id":"io"})"},
      {"empty", ""},
      {"oversized", "[\"" + std::string(kMaxListBytes, 'x') + "\"]"},
  };
  for (const auto& [name, text] : cases) {
    Folder folder;
    folder.put(kSavedKey, text);
    EXPECT_EQ(read_list(folder.lists, kSavedKey), std::nullopt) << name;
  }
}

TEST(ListFile, AFailedWriteNamesTheFileAndKeepsTheOldList) {
  Folder folder;
  folder.put(kSavedKey, kOneSaved);
  fs::create_directories(list_path(folder.lists, kSavedKey).string() + ".tmp");  // the temporary cannot be made
  const auto error = write_list(folder.lists, kSavedKey, "[]");
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("noctavia_favorites.json.tmp"), std::string::npos) << *error;
  EXPECT_EQ(folder.file(kSavedKey), kOneSaved);

  Folder blocked;  // the data folder's place is taken by a file
  fs::create_directories(blocked.root);
  std::ofstream(blocked.lists) << "x";
  EXPECT_TRUE(write_list(blocked.lists, kSavedKey, "[]"));
}

// Stands in for the event loop: replies posted by the writer thread run when the test pumps.
class Loop {
 public:
  ListKeeper::Post post() {
    return [this](std::function<void()> job) {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
      ready_.notify_one();
    };
  }
  // Runs posted jobs until `count` have run in all.
  void run_until(size_t count) {
    while (ran_ < count) {
      std::unique_lock lock(mutex_);
      ASSERT_TRUE(ready_.wait_for(lock, std::chrono::seconds(10), [&] { return !jobs_.empty(); }));
      auto job = std::move(jobs_.front());
      jobs_.erase(jobs_.begin());
      lock.unlock();
      job();
      ++ran_;
    }
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::vector<std::function<void()>> jobs_;
  size_t ran_ = 0;
};

TEST(ListKeeper, StartsFromTheFilesAndAnswersOnceEachTextIsOnDisk) {
  Folder folder;
  folder.put(kRecentKey, kOneSaved);
  Loop loop;
  int changes = 0;
  ListKeeper keeper(folder.lists, loop.post(), [&] { ++changes; });
  EXPECT_EQ(keeper.lists(), (std::map<std::string, std::string>{{"noctavia_recent", kOneSaved}}));

  std::vector<std::string> answers;
  auto record = [&](bridge::Result result) {
    answers.push_back(std::holds_alternative<bridge::Error>(result) ? "error" : "stored");
  };
  keeper.store("noctavia_favorites", kOneSaved, record);
  keeper.store("noctavia_favorites", "[]", record);  // the later text wins on disk
  EXPECT_EQ(keeper.lists().at("noctavia_favorites"), "[]") << "a page loaded now shows the latest text";
  EXPECT_EQ(changes, 2);
  loop.run_until(2);
  EXPECT_EQ(answers, (std::vector<std::string>{"stored", "stored"}));
  EXPECT_EQ(folder.file(kSavedKey), "[]");
}

TEST(ListKeeper, ReportsAListItCannotWrite) {
  Folder folder;
  fs::create_directories(folder.root);
  std::ofstream(folder.lists) << "x";  // stands in for a read-only or full data folder
  Loop loop;
  ListKeeper keeper(folder.lists, loop.post());
  std::string answer;
  keeper.store("noctavia_favorites", kOneSaved, [&](bridge::Result result) {
    answer = std::holds_alternative<bridge::Error>(result) ? std::get<bridge::Error>(result).message : "stored";
  });
  loop.run_until(1);
  EXPECT_NE(answer.find("cannot"), std::string::npos) << answer;
  EXPECT_EQ(keeper.lists().at("noctavia_favorites"), kOneSaved) << "the run keeps the list in memory";
}

TEST(ListKeeper, TheStartUpWriteOfAnUnchangedListTouchesNoFile) {
  Folder folder;
  folder.put(kSavedKey, kOneSaved);
  Loop loop;
  ListKeeper keeper(folder.lists, loop.post());
  folder.put(kSavedKey, "[\"changed behind its back\"]");
  keeper.store("noctavia_favorites", kOneSaved, [](bridge::Result) {});
  loop.run_until(1);
  EXPECT_EQ(folder.file(kSavedKey), "[\"changed behind its back\"]");
}

TEST(ListKeeper, FinishesEveryWriteBeforeItGoes) {
  Folder folder;
  {
    Loop loop;
    ListKeeper keeper(folder.lists, loop.post());
    for (int i = 0; i < 20; ++i) keeper.store("noctavia_recent", json::array({i}).dump(), [](bridge::Result) {});
  }
  EXPECT_EQ(folder.file(kRecentKey), "[19]");
}

}  // namespace
}  // namespace noctavia::lists
