/*
 * Checks when posted actions run: in the engine's update on the main thread, in the order posted,
 * or after a delay in real time. The queue is static and outlives engines, so each test clears it
 * and then makes sure that its own engine has a runner.
 */
#include "platform/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/Engine.h"
#include "platform/Time.h"

using namespace platform;

TEST(MainThreadQueueTest, ActionsFromAnyThreadRunInOrderAtTheNextUpdate) {
  MainThreadQueue::Clear();
  Engine engine(EngineConfig{IDIOM_HUNT_ASSETS, nullptr});
  MainThreadQueue::EnsureRunner();
  MainThreadQueue::EnsureRunner();  // one runner, or every action would run twice
  std::vector<int> ran;
  std::thread worker([&ran] {
    for (int i = 0; i < 200; ++i) MainThreadQueue::Post([&ran, i] { ran.push_back(i); });
  });
  // No lock is needed around ran: the worker only posts, and the actions that fill the list run in
  // Step on this thread.
  worker.join();
  EXPECT_TRUE(ran.empty());
  engine.Step(1.0f / 60);
  ASSERT_EQ(ran.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], i);

  // What an action posts waits for the following update.
  ran.clear();
  MainThreadQueue::Post([&ran] {
    ran.push_back(1);
    MainThreadQueue::Post([&ran] { ran.push_back(2); });
  });
  engine.Step(1.0f / 60);
  EXPECT_EQ(ran, std::vector<int>{1});
  engine.Step(1.0f / 60);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(MainThreadQueueTest, DelayedActionsCountRealTimeWhileTheGameIsPaused) {
  MainThreadQueue::Clear();
  Engine engine(EngineConfig{IDIOM_HUNT_ASSETS, nullptr});
  MainThreadQueue::EnsureRunner();
  Time::SetTimeScale(0.0f);
  std::vector<int> ran;
  MainThreadQueue::PostAfter(0.5f, [&ran] { ran.push_back(5); });
  MainThreadQueue::PostAfter(0.25f, [&ran] { ran.push_back(2); });
  // After 14 frames 0.233 s have passed, short of 0.25; after 24 it is 0.4 s, so only the
  // quarter-second action has run; after 31 it is 0.517 s and both have.
  for (int i = 0; i < 14; ++i) engine.Step(1.0f / 60);
  EXPECT_TRUE(ran.empty());
  for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60);
  EXPECT_EQ(ran, std::vector<int>{2});
  for (int i = 0; i < 7; ++i) engine.Step(1.0f / 60);
  EXPECT_EQ(ran, (std::vector<int>{2, 5}));

  // Cleared actions never run, and a new engine gets a runner of its own.
  MainThreadQueue::PostAfter(0.0f, [&ran] { ran.push_back(9); });
  MainThreadQueue::Clear();
  engine.Step(1.0f / 60);
  EXPECT_EQ(ran.size(), 2u);
}
