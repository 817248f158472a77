/*
 * Tests the timed entries a character works through: each waits, moves, plays a state at its start
 * and end, and may ask for a chat bubble. The fixture puts an order under a walker that counts
 * starts and ends. A test fills the order's list, starts it by name through the walker, steps
 * frames and then reads the position, the counters and the state being played. The expected
 * numbers rest on frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/TableTestSupport.h"
#include "engine/base/Log.h"
#include "story/UICharacter.h"
#include "world/ActionOrder_Base.h"
#include "world/Actor_Normal.h"
#include "world/WorldTestSupport.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Counts the two notices and passes them on to the base, so the walker still behaves like a normal
// actor.
class OrderWalker : public Actor_Normal {
public:
    // Goes up once for a whole run, while `ends` goes up for each entry that ends: the first
    // test's two entries give 1 start and 2 ends.
    int starts = 0;
    int ends = 0;
    void OnActionOrderStart() override {
        ++starts;
        Actor_Normal::OnActionOrderStart();
    }
    void OnActionOrderEnd() override {
        ++ends;
        Actor_Normal::OnActionOrderEnd();
    }
};

// Notes every bubble asked of the overlay.
class RecordingOverlay : public UICharacter {
public:
    struct Bubble {
        Actor_Base* actor;
        std::string text;
        Vec2 offset;
        float delay;
        float at;  // scene time of the request
    };
    std::vector<Bubble> bubbles;
    // Notes the request without calling the base, so no bubble is built; the delay is recorded and
    // not waited for.
    void ShowChatMessage(Actor_Base* actor, std::string text, Vec2 offset, float delay) override {
        bubbles.push_back({actor, std::move(text), offset, delay, engine::Time::time()});
    }
};

// Leaves the message fields at their defaults; a test that wants a bubble sets them on the result.
ActionOrderInfo Entry(Vec2 destination, float startDelay, float time, std::string startAction = "",
                      std::string endAction = "") {
    ActionOrderInfo e;
    e.destinationPos = destination;
    e.startDelay = startDelay;
    e.time = time;
    e.startAction = std::move(startAction);
    e.endAction = std::move(endAction);
    return e;
}

class ActionOrders : public worldtest::WorldTest {
protected:
    // The order is a child of the walker, and its object name is what StartActionOrder is given.
    // It is disabled before the first frame so that nothing runs until a test starts it.
    ActionOrders() {
        walker = MakeActor<OrderWalker>("Voza");
        order = Make("Order_Enter", walker->object())->AddComponent<ActionOrder_Base>();
        order->SetEnabled(false);
        order->startPosition = {-5, 0, 0};
        Step();
    }
    Vec3 Position() const { return walker->object()->position(); }
    OrderWalker* walker;
    ActionOrder_Base* order;
};

TEST_F(ActionOrders, EntriesWaitMoveAndPlayTheirStates) {
    order->listActionOrder = {Entry({-2, 0}, 0.5f, 1, "Walk_Right", "Wave"), Entry({-2, 1}, 0.25f, 0, "Bow", "Idle_Stop")};
    walker->StartActionOrder("Order_Enter");
    EXPECT_EQ(Position(), (Vec3{-5, 0, 0}));
    EXPECT_EQ(walker->starts, 1);

    // The wait: nothing moves; the move's first step comes in the frame the wait ends.
    ASSERT_TRUE(StepUntil([&] { return Position().x != -5; }, 1));
    // The fixture's own frame has already brought the clock to 1/60 s and the wait counts from
    // there: 0.0167 + 0.5 = 0.5167 s.
    EXPECT_NEAR(engine::Time::time(), 0.5f + 1 / 60.0f, 1e-3f);
    // From -5 to -2 in 1 s is 3 units a second, or 0.05 a frame, so the first step ends at -4.95.
    EXPECT_NEAR(Position().x, -5 + 3 / 60.0f, 1e-4f);
    EXPECT_TRUE(walker->IsPlayingAnimation("Walk_Right"));

    StepSeconds(0.5f);
    // Half a second more adds 1.5 units to that first step: -5 + 0.05 + 1.5 = -3.45.
    EXPECT_NEAR(Position().x, -3.5f + 3 / 60.0f, 1e-3f);
    EXPECT_EQ(walker->ends, 0);
    ASSERT_TRUE(StepUntil([&] { return walker->ends == 1; }, 1));
    EXPECT_EQ(Position(), (Vec3{-2, 0, 0}));  // exactly there: the last step is clamped
    Step();
    EXPECT_TRUE(walker->IsPlayingAnimation("Wave"));

    // A timeless entry: no move, both states in one frame after its wait.
    ASSERT_TRUE(StepUntil([&] { return walker->ends == 2; }, 1));
    Step();
    // This entry names (-2, 1) as its destination, but with a time of 0 the walker does not even
    // jump there: y stays 0.
    EXPECT_EQ(Position(), (Vec3{-2, 0, 0}));
    EXPECT_TRUE(walker->IsPlayingAnimation("Idle_Stop"));
    EXPECT_FALSE(order->enabled());  // done
    EXPECT_EQ(walker->starts, 1);
}

TEST_F(ActionOrders, AMoveStartsWhereTheEntryBeganBeforeItsWait) {
    order->listActionOrder = {Entry({0, 0}, 1, 1)};
    walker->StartActionOrder("Order_Enter");
    StepSeconds(0.5f);
    walker->object()->localPosition = {3, 3, 0};  // moved by something else during the wait
    // The wait ends with the first step, which drops the foreign y of 3 at once, so a change in y
    // marks that frame.
    ASSERT_TRUE(StepUntil([&] { return Position().y != 3; }, 1));
    // 5 units in 1 s make 5/60 a frame, so x is about -4.917, counted from the start at -5 and not
    // from 3.
    EXPECT_NEAR(Position().x, -5 + 5 / 60.0f, 1e-4f);  // back at the start, one step on
    EXPECT_EQ(Position().y, 0);
}

TEST_F(ActionOrders, BubblesNeedTheOverlayTheTablesAndAText) {
    tabletest::TableScope tables;
    ASSERT_TRUE(tables.tables.LoadDocument(JsonDataType::StringData,
                                           tabletest::Document({{"ID", "int"}, {"Text", "string"}}, {{7, {"7", "안녕"}}}),
                                           "texts"));
    auto* overlay = Make("UI Character")->AddComponent<RecordingOverlay>();
    // The destination is the start position, so this entry just takes time: 0.5 s of waiting and 2
    // s of standing, which fits into the 3 s stepped below.
    ActionOrderInfo talk = Entry({-5, 0}, 0.5f, 2);
    talk.message = 7;
    talk.chatPosition = {0, 30};
    talk.messageDelay = 1.5f;
    ActionOrderInfo quiet = Entry({-5, 0}, 0, 0);
    order->listActionOrder = {talk, quiet};
    const float started = engine::Time::time();
    walker->StartActionOrder("Order_Enter");
    StepSeconds(3);
    // The second entry keeps the default message and adds no bubble.
    ASSERT_EQ(overlay->bubbles.size(), 1u);
    const auto& b = overlay->bubbles[0];
    EXPECT_EQ(b.actor, walker);
    EXPECT_EQ(b.text, "안녕");
    EXPECT_EQ(b.offset, (Vec2{0, 30}));
    EXPECT_EQ(b.delay, 1.5f);  // the overlay waits the message delay, the move goes on meanwhile
    EXPECT_NEAR(b.at - started, 0.5f, 1e-3f);  // at the entry's start, after its wait

    // Without the tables the bubble is skipped and the entries still run.
    TableData::instance = nullptr;
    // The same order can be started again after it has finished; its list is still there.
    walker->StartActionOrder("Order_Enter");
    StepSeconds(3);
    EXPECT_EQ(overlay->bubbles.size(), 1u);
    // Two entries in each of the two runs.
    EXPECT_EQ(walker->ends, 4);
}

TEST_F(ActionOrders, IdleMotionsAreHeldUntilEachEntryEnds) {
    order->listActionOrder = {Entry({-4, 0}, 0, 1), Entry({-3, 0}, 2, 1)};
    walker->StartActionOrder("Order_Enter");
    EXPECT_TRUE(walker->stopIdleMotion);
    // StepUntil stops in the frame that counts the end, and the second entry waits 2 s, so the
    // flag is read well before the next move.
    ASSERT_TRUE(StepUntil([&] { return walker->ends == 1; }));
    EXPECT_FALSE(walker->stopIdleMotion);  // free between entries
    ASSERT_TRUE(StepUntil([&] { return walker->ends == 2; }));
    EXPECT_FALSE(walker->stopIdleMotion);
}

TEST_F(ActionOrders, AnAcceptedWalkStopsTheOrderWhereItIs) {
    // The first entry takes 10 s, so the walk ordered after 1 s is sure to interrupt it on its
    // way.
    order->listActionOrder = {Entry({5, 0}, 0, 10), Entry({0, 5}, 0, 1)};
    walker->StartActionOrder("Order_Enter");
    StepSeconds(1);
    Vec3 leftAt = Position();
    walker->SetDestinationPosition(leftAt + Vec3{0, -3, 0});  // 2 below, after the lift
    // Breaking off counts as the end of the running entry, in the same call as the walk order.
    EXPECT_EQ(walker->ends, 1);
    // The component stays enabled although its entries have stopped, so enabled() alone does not
    // tell that an order is running.
    EXPECT_TRUE(order->enabled());
    StepSeconds(1);
    EXPECT_NEAR(Position().x, leftAt.x, 1e-4f);
    EXPECT_NEAR(Position().y, leftAt.y - 1, 0.05f);
    ASSERT_TRUE(StepUntil([&] { return !walker->IsMoving(); }));
    // Longer than the 1 s the second entry needs, so it would have shown itself by now.
    StepSeconds(2);
    EXPECT_EQ(walker->ends, 1);  // the second entry never came
}

TEST_F(ActionOrders, ARestartReplacesTheRunningEntries) {
    order->listActionOrder = {Entry({5, 0}, 0, 2)};
    walker->StartActionOrder("Order_Enter");
    StepSeconds(1);
    walker->StartActionOrder("Order_Enter");
    StepSeconds(1);
    // 10 units in 2 s are 5 a second: the restart goes back to -5 and is at 0 after 1 s. The first
    // run, were it still alive, would be at 5 by now.
    EXPECT_NEAR(Position().x, 0, 0.1f);  // half way from the start again, not pulled by the first run
    walker->StopActionOrder();
    Vec3 stopped = Position();
    StepSeconds(1);
    EXPECT_EQ(Position(), stopped);
}

TEST_F(ActionOrders, EmptyListsEndAtOnceAndOrdersWithoutACharacterDoNothing) {
    walker->StartActionOrder("Order_Enter");
    // Checked before any frame is stepped: an empty list finishes inside the starting call, yet
    // still counts as one start.
    EXPECT_FALSE(order->enabled());
    EXPECT_EQ(walker->starts, 1);

    // This order has no actor above it, so starting and stopping it must return quietly and leave
    // parentActor empty.
    auto* loose = Make("Order_Loose")->AddComponent<ActionOrder_Base>();
    loose->listActionOrder = {Entry({1, 1}, 0, 1)};
    loose->StartActionOrder();
    loose->StopActionOrder();
    StepSeconds(1);
    EXPECT_FALSE(loose->parentActor);
}

TEST_F(ActionOrders, ContentStartsAnOrderWithTheScene) {
    engine::LogCapture log;
    // Here actionOnStart does what the other tests do by calling StartActionOrder. The entries
    // take 0.5 s, then 0.2 s of waiting and 0.2 s of moving, 0.9 s in all, so the 1.5 s stepped
    // below covers them.
    ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "Vezez",
        "components": [{"type": "Animator", "controller": "Walker"}, {"type": "Actor_Normal", "characterType": "Vezez"}],
        "children": [{"name": "Order_EnterLeft", "components": [{"type": "ActionOrder_Base", "actionOnStart": true,
            "startPosition": [-8, -1, 0],
            "listActionOrder": [{"destinationPos": [-6, -1], "time": 0.5, "startAction": "Walk_Right", "endAction": "Idle_Stop"},
                                {"destinationPos": [-6, 0], "startDelay": 0.2, "time": 0.2, "message": 0}]}]}]}]})"));
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
    auto* vezez = engine.Find("Vezez")->GetComponent<Actor_Normal>();
    Step();  // the scene starts: the order puts Vezez at its start and waits its first (zero) delay
    EXPECT_EQ(vezez->object()->position().x, -8);
    Step();
    EXPECT_TRUE(vezez->IsPlayingAnimation("Walk_Right"));
    StepSeconds(1.5f);
    EXPECT_EQ(vezez->object()->position(), (Vec3{-6, 0, 0}));
    // The second entry names no states, so the end state of the first one is still playing after
    // it.
    EXPECT_TRUE(vezez->IsPlayingAnimation("Idle_Stop"));
}

}  // namespace
