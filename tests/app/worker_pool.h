// Runs numbered jobs on a few threads at once; for tests that start many
// child programs, so that they take a fraction of the time.
#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

// job(i) for every i in [0, count), on at most eight threads (the machines
// the tests run on are shared).
inline void ForEachInParallel(int count, const std::function<void(int)>& job) {
  const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
  std::atomic<int> next{0};
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&] {
      for (int i = next++; i < count; i = next++) job(i);
    });
  }
  for (auto& thread : pool) thread.join();
}
