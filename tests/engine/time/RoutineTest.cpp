/*
 * Drives coroutines through an engine stepped by hand and checks in which frame, and in which
 * order, they resume. A routine is started on a component, runs to its first wait inside
 * StartRoutine, and then goes on as Step or StepSeconds advances the frames. The routines report
 * through pointers to a test's locals, mostly a string log, so those locals must outlive the
 * frames being stepped. Later tests cover how a routine ends, nested routines, condition waits,
 * and delayed and posted calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

namespace {

class Host : public engine::Component {};

engine::Routine WaitThenMark(float seconds, uint64_t* resumedAt) {
    co_await engine::Wait(seconds);
    *resumedAt = engine::Time::frameCount();
}

// The name is taken by value because the coroutine keeps its own copy across waits; a reference to
// the caller's temporary would dangle after the first one. Each entry is logged before its wait,
// so entry 0 appears during StartRoutine.
engine::Routine Record(std::vector<std::string>* log, std::string name, int steps) {
    for (int i = 0; i < steps; ++i) {
        log->push_back(name + std::to_string(i));
        co_await engine::NextFrame();
    }
}

class Routines : public test::EngineTest {
protected:
    Host* host = Make("Host")->AddComponent<Host>();
};

TEST_F(Routines, WaitResumesAtFirstFrameWithEnoughTimePassed) {
    // At 60 frames a second, started in frame 1.
    struct Case {
        float seconds;
        uint64_t frame;
    };
    // A wait never resumes in the frame it started in, and a part of a frame rounds up: 0.5 s is
    // 30 frames, so 1 + 30 = 31.
    const Case cases[] = {
        {0.0f, 2},     // 0 means the next frame
        {-1.0f, 2},
        {1 / 60.0f, 2},
        {0.02f, 3},    // 1.2 frames: the second frame after
        {0.5f, 31},    // exactly 30 frames later
        {1.0f, 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s");
        engine::Engine e;  // a fresh clock for each case
        Host* h = e.CreateObject("H")->AddComponent<Host>();
        e.Step();  // frame 1
        // Zero can stand for "not resumed yet" because the routine starts in frame 1. The cap of
        // 100 steps leaves room for the longest case, frame 61, and ends the loop if a wait never
        // resumes.
        uint64_t resumed = 0;
        h->StartRoutine(WaitThenMark(c.seconds, &resumed));
        for (int i = 0; i < 100 && resumed == 0; ++i) e.Step();
        EXPECT_EQ(resumed, c.frame);
    }
}

TEST_F(Routines, FirstStepRunsInsideStartAndSameFrameOrderIsStartOrder) {
    std::vector<std::string> log;
    host->StartRoutine(Record(&log, "a", 3));
    host->StartRoutine(Record(&log, "b", 3));
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0"}));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "a1", "b1"}));
}

engine::Routine WaitThenLog(std::vector<std::string>* log, std::string name, float seconds) {
    co_await engine::Wait(seconds);
    log->push_back(name);
}

// Reaches frame 3 through three one-frame waits, where its neighbours make a single timed wait.
// This shows that the kind of wait does not affect the order.
engine::Routine EveryFrameLog(std::vector<std::string>* log, std::string name, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await engine::NextFrame();
        if (engine::Time::frameCount() == 3) log->push_back(name);
    }
}

TEST_F(Routines, WaitingOnTimeAndOnFramesKeepStartOrderWhenDueTogether) {
    // Started before the first frame; 3/60 s later is frame 3, where all four resume.
    std::vector<std::string> log;
    host->StartRoutine(WaitThenLog(&log, "a", 3 / 60.0f));
    host->StartRoutine(EveryFrameLog(&log, "b", 5));
    // 2.5 frames round up to frame 3, so "c" falls due together with the others although its time
    // is shorter.
    host->StartRoutine(WaitThenLog(&log, "c", 2.5f / 60.0f));
    host->StartRoutine(WaitThenLog(&log, "d", 3 / 60.0f));
    Step(2);
    EXPECT_TRUE(log.empty());
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(Routines, AWaitingRoutineEndsWithDeactivationAndDoesNotComeBack) {
    std::vector<std::string> log;
    host->StartRoutine(WaitThenLog(&log, "timed", 0.1f));
    Step();
    // No frame runs between these two calls, so a check of the active flag made only in the next
    // frame would miss the deactivation.
    host->object()->SetActive(false);
    host->object()->SetActive(true);
    // The wait of 0.1 s is six frames; twelve more steps would have shown it if it were still
    // alive.
    Step(12);
    EXPECT_TRUE(log.empty());
    host->StartRoutine(WaitThenLog(&log, "again", 0.1f));
    Step(6);
    EXPECT_EQ(log, std::vector<std::string>{"again"});
}

TEST_F(Routines, EndsWithItsOwnerOrDeactivation) {
    std::vector<std::string> log;
    host->StartRoutine(Record(&log, "a", 10));
    Step();
    host->object()->SetActive(false);
    Step(3);
    host->object()->SetActive(true);  // a routine does not come back with its object
    Step(3);
    // The entries are "a0" from the start and "a1" from the single step before deactivation.
    EXPECT_EQ(log.size(), 2u);

    Host* other = Make("Other")->AddComponent<Host>();
    other->StartRoutine(Record(&log, "o", 10));
    engine.Destroy(other->object());
    Step(3);
    EXPECT_EQ(log.back(), "o1");  // it still steps in the frame whose end destroys it
}

TEST_F(Routines, StopByHandleAndStopAll) {
    std::vector<std::string> log;
    engine::RoutineHandle h = host->StartRoutine(Record(&log, "a", 10));
    host->StartRoutine(Record(&log, "b", 10));
    EXPECT_TRUE(h.IsRunning());
    host->StopRoutine(h);
    EXPECT_FALSE(h.IsRunning());
    Step();
    // "a" was stopped before its second step, and stopping it leaves "b" running on the same host.
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "b1"}));
    host->StopAllRoutines();
    Step();
    EXPECT_EQ(log.size(), 3u);
}

// The handle is passed by pointer because it does not exist until StartRoutine returns. The first
// wait puts off reading it until the caller has assigned it; without that wait the routine would
// read an empty handle.
engine::Routine StopsItself(Host* host, engine::RoutineHandle* self, std::vector<std::string>* log) {
    co_await engine::NextFrame();
    host->StopRoutine(*self);
    log->push_back("rest of the step");  // the step that stopped it still finishes
    co_await engine::NextFrame();
    log->push_back("never");
}

TEST_F(Routines, StopFromInsideFinishesTheStep) {
    std::vector<std::string> log;
    engine::RoutineHandle h;
    h = host->StartRoutine(StopsItself(host, &h, &log));
    Step(3);
    EXPECT_EQ(log, std::vector<std::string>{"rest of the step"});
}

engine::Routine Child(std::vector<std::string>* log) {
    log->push_back("child start");
    co_await engine::Wait(0.1f);
    log->push_back("child end");
}

engine::Routine Parent(std::vector<std::string>* log) {
    // The child's first step runs at once, inside the parent's own start, and the parent resumes
    // after the child's last line.
    co_await Child(log);
    log->push_back("parent after child");
}

engine::Routine InstantChild(std::vector<std::string>* log) {
    log->push_back("instant");
    co_return;
}

engine::Routine ParentOfInstant(std::vector<std::string>* log) {
    // A child that ends without waiting does not suspend its parent, so both entries are logged
    // before StartRoutine returns.
    co_await InstantChild(log);
    log->push_back("went straight on");
}

TEST_F(Routines, AwaitingAnotherRoutine) {
    std::vector<std::string> log;
    host->StartRoutine(Parent(&log));
    EXPECT_EQ(log, std::vector<std::string>{"child start"});
    StepSeconds(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"child start", "child end", "parent after child"}));

    log.clear();
    host->StartRoutine(ParentOfInstant(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"instant", "went straight on"}));
}

engine::Routine Conditions(bool* flag, std::vector<std::string>* log) {
    // The lambdas copy the pointer, not the value, so each check sees what the test has written to
    // the flag since.
    co_await engine::WaitUntil([flag] { return *flag; });
    log->push_back("until");
    co_await engine::WaitWhile([flag] { return *flag; });
    log->push_back("while");
    co_await engine::EndOfFrame();
    log->push_back("end of frame");
}

TEST_F(Routines, ConditionsAndEndOfFrame) {
    std::vector<std::string> log;
    bool flag = false;
    host->StartRoutine(Conditions(&flag, &log));
    Step(2);
    EXPECT_TRUE(log.empty());
    flag = true;
    // Only "until" appears: the flag is still true, so the WaitWhile that follows holds the
    // routine.
    Step();
    EXPECT_EQ(log, std::vector<std::string>{"until"});
    flag = false;
    Step();  // the end-of-frame wait resumes within the same frame
    EXPECT_EQ(log, (std::vector<std::string>{"until", "while", "end of frame"}));
}

TEST_F(Routines, DelayedCallsAndPostedCalls) {
    std::vector<std::string> log;
    host->Invoke([&] { log.push_back("zero"); }, 0);
    host->Invoke([&] { log.push_back("half"); }, 0.5f);
    engine.Post([&] { log.push_back("posted"); });
    EXPECT_TRUE(log.empty());  // nothing runs inside the call
    Step();
    // The posted call runs ahead of the zero-delay one although it was queued last.
    EXPECT_EQ(log, (std::vector<std::string>{"posted", "zero"}));
    StepSeconds(0.5f);
    EXPECT_EQ(log.back(), "half");

    host->Invoke([&] { log.push_back("cancelled"); }, 0.1f);
    // Destroying the component alone, not its object, is enough to drop its pending call.
    engine.Destroy(host);
    StepSeconds(0.2f);
    EXPECT_NE(log.back(), "cancelled");
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    std::vector<std::string> log;
    host->object()->SetActive(false);
    // A refused start still returns a handle that can be asked, and not even the first step of the
    // routine runs.
    engine::RoutineHandle h = host->StartRoutine(Record(&log, "a", 2));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.empty());
}

}  // namespace
