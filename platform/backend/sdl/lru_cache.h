// A map that keeps at most so many entries of at most so much cost in all,
// dropping the least recently used first, so that what it holds stays flat
// however long the game is played.
#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace sdl {

template <typename Key, typename Value, typename Hash = std::hash<Key>>
class LruCache {
 public:
  LruCache(std::size_t maxEntries, std::size_t maxCost) : maxEntries_(maxEntries), maxCost_(maxCost) {}
  LruCache(const LruCache&) = delete;
  LruCache& operator=(const LruCache&) = delete;

  // The value kept for key, now the most recently used; null when none is.
  // Valid until the next Insert.
  Value* Find(const Key& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->value;
  }

  // Keeps value for key (replacing one kept already), then drops the least
  // recently used others until the bounds hold. The new entry itself is kept
  // even when it alone is over the cost, so that what was just made can be used.
  Value& Insert(Key key, Value value, std::size_t cost) {
    if (const auto it = index_.find(key); it != index_.end()) Drop(it->second);
    order_.push_front(Entry{std::move(key), std::move(value), cost});
    index_.emplace(order_.front().key, order_.begin());
    cost_ += cost;
    while (order_.size() > 1 && (order_.size() > maxEntries_ || cost_ > maxCost_)) Drop(std::prev(order_.end()));
    return order_.front().value;
  }

  void Clear() {
    index_.clear();
    order_.clear();
    cost_ = 0;
  }

  std::size_t Size() const { return order_.size(); }
  std::size_t Cost() const { return cost_; }

 private:
  struct Entry {
    Key key;
    Value value;
    std::size_t cost;
  };
  using Position = typename std::list<Entry>::iterator;

  void Drop(Position at) {
    cost_ -= at->cost;
    index_.erase(at->key);
    order_.erase(at);
  }

  std::size_t maxEntries_;
  std::size_t maxCost_;
  std::size_t cost_ = 0;
  std::list<Entry> order_;  // most recently used first
  std::unordered_map<Key, Position, Hash> index_;
};

}  // namespace sdl
