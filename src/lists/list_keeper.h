// Keeps the host's durable copy of the console's lists: remembers the latest text of each list
// for pages loaded later in the run, and writes every change to its file on a thread of its own,
// one after another, so the event loop never waits for the disk. Platform-free.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "bridge/bridge.h"

namespace noctavia::lists {

class ListKeeper final : public bridge::ListStore {
 public:
  // Runs a function on the thread that calls store() (the event loop's), from any thread.
  using Post = std::function<void(std::function<void()>)>;

  // Reads the stored lists of `folder`; `changed` runs on the caller's thread whenever lists()
  // changes.
  ListKeeper(std::filesystem::path folder, Post post, std::function<void()> changed = {});
  // Finishes every write already asked for before returning.
  ~ListKeeper() override;

  // The text a page starting now should show for each list: the latest one stored this run,
  // else the file's. A list without either is absent.
  const std::map<std::string, std::string>& lists() const { return latest_; }

  // Remembers the text at once; `done` is posted with null once the file holds it, or with an
  // error text when it cannot be written (the file then keeps its previous text).
  void store(const std::string& key, std::string text, bridge::Reply done) override;

 private:
  struct Write {
    std::string key, text;
    bridge::Reply done;
  };
  void work();

  const std::filesystem::path folder_;
  const Post post_;
  const std::function<void()> changed_;
  std::map<std::string, std::string> latest_;  // the caller's thread only
  std::map<std::string, std::string> on_disk_;  // the writer thread only, once started

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Write> queue_;
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace noctavia::lists
