#include "lists/list_keeper.h"

#include "lists/list_file.h"

namespace noctavia::lists {

ListKeeper::ListKeeper(std::filesystem::path folder, Post post, std::function<void()> changed)
    : folder_(std::move(folder)), post_(std::move(post)), changed_(std::move(changed)) {
  for (const auto key : kKeys)
    if (auto text = read_list(folder_, key)) latest_.emplace(key, *text);
  on_disk_ = latest_;
  writer_ = std::thread([this] { work(); });
}

ListKeeper::~ListKeeper() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  writer_.join();
}

void ListKeeper::store(const std::string& key, std::string text, bridge::Reply done) {
  if (latest_[key] != text) {
    latest_[key] = text;
    if (changed_) changed_();
  }
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({key, std::move(text), std::move(done)});
  }
  wake_.notify_one();
}

void ListKeeper::work() {
  for (;;) {
    Write next;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and every write is done
      next = std::move(queue_.front());
      queue_.pop_front();
    }
    // The console's start-up write of a list the file already holds needs no disk write, so a
    // start on a full disk reports nothing until a list really changes.
    bridge::Result result = nlohmann::json();
    const auto known = on_disk_.find(next.key);
    if (known == on_disk_.end() || known->second != next.text) {
      if (auto error = write_list(folder_, next.key, next.text)) {
        result = bridge::Error{*error};
        on_disk_.erase(next.key);  // unknown now: write it again next time
      } else {
        on_disk_[next.key] = next.text;
      }
    }
    post_([done = std::move(next.done), result = std::move(result)] { done(result); });
  }
}

}  // namespace noctavia::lists
