// Messages to modules, and what modules hang on the host: nested calls, leaks, timers,
// notifiers and tools, with modules that are functions of the test.
#include "host/runtime/host.h"
#include "host/runtime/host_objects.h"
#include "host/runtime/ledger.h"
#include "host/runtime/loaded_module.h"
#include "host/runtime/suite_guard.h"
#include "tests/runtime/runtime_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

namespace gw::test {
namespace {

using Behaviour = std::function<HostErr(const char* caller, const char* selector, SPMessageData*)>;
// The code behind the test module for the running test. The entry point is a plain function and
// can capture nothing, so each test puts its lambda here.
Behaviour behaviour;

// Hands each call to the current behaviour and answers kNoErr when there is none. The cast suits
// ordinary messages; a behaviour that serves timers or notifiers looks at the caller first and
// casts the pointer to the type that belongs to it.
HostErr entry(const char* caller, const char* selector, void* message) {
    return behaviour ? behaviour(caller, selector, static_cast<SPMessageData*>(message)) : kNoErr;
}

// Fetches a suite the way a module does, through the basic suite in its message. Nothing here
// releases it again, which the leak test relies on. The check is an EXPECT because an ASSERT
// cannot be used in a function that returns a value.
template <class Suite>
const Suite& acquire(SPMessageData* message, const char* name, int32_t version) {
    const void* table = nullptr;
    EXPECT_EQ(message->basic->AcquireSuite(name, version, &table), kNoErr) << name;
    return *static_cast<const Suite*>(table);
}

// Compares the characters: two equal C strings need not share an address.
bool is(const char* a, const char* b) {
    return std::string_view(a) == b;
}

class Dispatch : public ::testing::Test {
  protected:
    Dispatch() {
        ensureApplication();
        module_ = &host_.addModule("Test", entry);
    }
    // Runs before host_ is destroyed and after the locals of the test body are gone. A behaviour
    // that captured those by reference must not be called any more, so a late message finds an
    // empty function and gets kNoErr.
    ~Dispatch() override { behaviour = {}; }

    // Sends one outermost message under the interface caller. It starts zeroed; behaviours read
    // self and basic from it, so these have to be filled in by the host on the way.
    void send(const char* selector) {
        SPMessageData message{};
        host_.send(*module_, kSPInterfaceCaller, selector, &message);
    }

    // Gives the logged messages in log order as short texts. The depth is added only when the
    // record carries one, so an outermost message reads "About" and one nested in it "AI Notify
    // depth 1".
    std::vector<std::string> messages() const {
        std::vector<std::string> lines;
        for (const auto& record : log_.of("message"))
            lines.push_back(record.value("selector").toString().toStdString() +
                            (record.contains("depth")
                                 ? " depth " + std::to_string(record.value("depth").toInt())
                                 : ""));
        return lines;
    }

    // Declared before host_, so that capturing begins before the host is built and ends after it
    // is destroyed.
    LogCapture log_;
    Host host_{HostOptions{}};
    LoadedModule* module_ = nullptr;
};

TEST_F(Dispatch, ACallInsideACallIsLoggedWithItsDepth) {
    behaviour = [](const char* caller, const char* selector, SPMessageData* message) {
        if (is(caller, kSPInterfaceCaller) && is(selector, kSPStartupSelector)) {
            NotifierHandle handle = nullptr;
            return acquire<AINotifierSuite>(message, kAINotifierSuite, kAINotifierSuiteVersion)
                .AddNotifier(message->self, "Test - Changed", kDocumentChangedNotifier, &handle);
        }
        // Notify calls the module again before it returns. That inner call comes with another
        // selector, so it does not enter this branch and the nesting stops at one level.
        if (is(selector, kSPAboutSelector))
            acquire<AINotifierSuite>(message, kAINotifierSuite, kAINotifierSuiteVersion)
                .Notify(kDocumentChangedNotifier, nullptr);
        if (is(caller, kNotifierCaller)) {
            auto* notification = reinterpret_cast<NotifierMessage*>(message);
            EXPECT_STREQ(notification->type, kDocumentChangedNotifier);
            // The handle a module gets is the address of the host's own Notifier object.
            EXPECT_EQ(reinterpret_cast<Notifier*>(notification->notifier),
                      Host::current().objects().notifiers()[0].get());
        }
        return kNoErr;
    };
    host_.start();
    send(kSPAboutSelector);
    // A message is logged when it has been answered, so the nested notification stands before the
    // About that caused it.
    EXPECT_EQ(messages(), (std::vector<std::string>{"Startup", "AI Notify depth 1", "About"}));
}

TEST_F(Dispatch, WhatAModuleLeavesOpenIsReportedOnceAtTheEndOfItsOutermostMessage) {
    behaviour = [](const char*, const char* selector, SPMessageData* message) {
        if (is(selector, "Leaky")) {
            ledger().opened("art-set");
            // The second thing left open: the suite is acquired and never released.
            acquire<AITimerSuite>(message, kAITimerSuite, kAITimerSuiteVersion);
            // The nested message ends while the art set and the suite are still open. If leaks
            // were counted at its end, they would be put down to "Balanced".
            SPMessageData inner{};
            Host::current().send(*Host::current().moduleFor(message->self), kSPInterfaceCaller,
                                 "Balanced", &inner);
        }
        if (is(selector, "Balanced")) {
            ledger().opened("hit");
            ledger().closed("hit");
        }
        return kNoErr;
    };
    send("Leaky");
    send("Balanced");
    const auto leaks = log_.of("leak");
    // One leak for the art set and one for the timer suite. "hit" was closed each time, and the
    // later "Balanced" must not report the old leaks again.
    ASSERT_EQ(leaks.size(), 2u);
    EXPECT_EQ(leaks[0].value("kind").toString(), "art-set");
    EXPECT_EQ(leaks[0].value("count").toInt(), 1);
    EXPECT_EQ(leaks[0].value("selector").toString(), "Leaky");
    EXPECT_EQ(leaks[1].value("suite").toString(), kAITimerSuite);
    // Both come after the outer message, none after the nested one.
    ASSERT_GE(log_.all().size(), 4u);
    // The host was not started, so no Startup record comes first: the log opens with the nested
    // message, then the outer one, then its leaks.
    EXPECT_EQ(log_.all()[0].value("selector").toString(), "Balanced");
    EXPECT_EQ(log_.all()[1].value("selector").toString(), "Leaky");
    EXPECT_EQ(log_.all()[2].value("ev").toString(), "leak");
}

// A module built in C++ that throws out of a nested message: the host logs it, answers with an
// error and goes on at the depth it had; quitting afterwards is not refused.
TEST_F(Dispatch, AModuleThatThrowsLeavesTheMessageDepthAsItWas) {
    behaviour = [](const char*, const char* selector, SPMessageData* message) -> HostErr {
        if (is(selector, "Inner")) throw std::runtime_error("the module gave up");
        if (is(selector, kSPAboutSelector)) {
            SPMessageData inner{};
            EXPECT_EQ(Host::current().send(*Host::current().moduleFor(message->self),
                                           kSPInterfaceCaller, "Inner", &inner),
                      kHostFailureErr);
            // messageDepth() counts the messages being answered, so it is 1 inside About. Had the
            // throw skipped the count back down, it would be 2 here.
            EXPECT_EQ(Host::current().messageDepth(), 1);
        }
        return kNoErr;
    };
    host_.start();
    send(kSPAboutSelector);
    EXPECT_EQ(host_.messageDepth(), 0);
    const auto exceptions = log_.of("host-exception");
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_EQ(exceptions[0].value("text").toString(), "the module gave up");
    // Quitting depends on the depth being back at 0.
    EXPECT_NO_THROW(host_.quit());
}

namespace throwing {
HostErr code() {
    throw std::bad_alloc();
}
int32_t value() {
    throw std::out_of_range("index");
}
// An int is no std::exception, so only a handler that catches everything stops it.
void nothing() {
    throw 7;
}
} // namespace throwing

// What a suite function throws never reaches the module: it becomes an error code, or a zero
// value for functions that return one, and a host-exception record.
TEST(SuiteGuard, WhatASuiteFunctionThrowsBecomesAnErrorCode) {
    LogCapture log;
    EXPECT_EQ(guarded<throwing::code>(), kHostFailureErr);
    EXPECT_EQ(guardedValue<throwing::value>(), 0);
    EXPECT_NO_THROW(guarded<throwing::nothing>());
    const auto records = log.of("host-exception");
    ASSERT_EQ(records.size(), 3u);
    // Records follow the order of the calls: 0 is the bad_alloc, 1 the out_of_range with its text,
    // 2 the int.
    EXPECT_EQ(records[1].value("text").toString(), "index");
}

TEST_F(Dispatch, TimersFireOncePerPeriodWhileActive) {
    std::vector<TimerHandle> timers(2);
    std::map<TimerHandle, int> fired;
    // The map counts calls per timer handle, which the message carries; other callers, if any, are
    // not counted.
    behaviour = [&](const char* caller, const char*, SPMessageData* message) {
        if (is(caller, kTimerCaller)) ++fired[reinterpret_cast<TimerMessage*>(message)->timer];
        return kNoErr;
    };
    const void* table = nullptr;
    ASSERT_EQ(host_.suites().acquire(kAITimerSuite, kAITimerSuiteVersion, &table), kNoErr);
    const auto& suite = *static_cast<const AITimerSuite*>(table);
    ASSERT_EQ(suite.AddTimer(module_->ref(), "Fast", 30, &timers[0]), kNoErr);
    ASSERT_EQ(suite.AddTimer(module_->ref(), "Slow", 90, &timers[1]), kNoErr);

    for (int second = 0; second < 3; ++second)
        host_.advanceTime(60);
    // Three steps of 60 make 180: 180 / 30 = 6 for Fast and 180 / 90 = 2 for Slow. Fast is due
    // twice within each step, so one advance has to fire a timer more than once.
    EXPECT_EQ(fired[timers[0]], 6);
    EXPECT_EQ(fired[timers[1]], 2);

    // An inactive timer stays registered but misses its turns: another 60 would have brought Fast
    // to 8.
    ASSERT_EQ(suite.SetTimerActive(timers[0], 0), kNoErr);
    host_.advanceTime(60);
    EXPECT_EQ(fired[timers[0]], 6);
    EXPECT_EQ(fired[timers[1]], 2) << "30 of its 90 have passed since it last fired";
}

TEST_F(Dispatch, ToolsJoinTheGroupTheyAskForAndCanBeMadeToFail) {
    const void* table = nullptr;
    ASSERT_EQ(host_.suites().acquire(kAIToolSuite, kAIToolSuiteVersion, &table), kNoErr);
    const auto& tools = *static_cast<const AIToolSuite*>(table);
    int32_t eyedropper = -1;
    ASSERT_EQ(tools.GetToolNumberFromName("Adobe Eyedropper Tool", &eyedropper), kNoErr);
    // The last two fields ask for a group and a toolset by naming a tool that is already in them,
    // here the eyedropper for both. Its number is looked up because the host assigns it.
    ToolDescription description{"Measure", "Measure", nullptr, eyedropper, eyedropper};
    ToolHandle handle = nullptr;
    ASSERT_EQ(tools.AddTool(module_->ref(), "Test Tool", &description, 0x23, &handle), kNoErr);
    const Tool& added = *host_.objects().tool(handle);
    const Tool& host = *host_.objects().toolNamed("Adobe Eyedropper Tool");
    EXPECT_EQ(added.group, host.group);
    EXPECT_EQ(added.toolset, host.toolset);

    // The list of variables ends at -1, so there are two values for three entries.
    const int32_t vars[] = {15, 16, -1};
    const float values[] = {12.345f, -1.5f};
    EXPECT_EQ(tools.SetToolInfoVarValues(vars, values), kNoErr);
    // 12.345f widened to double is about 12.3450003, which would not equal 12.345. The log
    // therefore has to hold the value rounded to its short decimal form.
    EXPECT_EQ(log_.of("info").at(0).value("values").toObject(),
              (QJsonObject{{"15", 12.345}, {"16", -1.5}}));

    // With this fault switched on the same kind of call fails, and a failed call must leave no
    // half-added tool behind.
    host_.faults().toolAdd = true;
    EXPECT_EQ(tools.AddTool(module_->ref(), "Second Tool", &description, 0, &handle),
              kInjectedFaultErr);
    EXPECT_EQ(host_.objects().toolNamed("Second Tool"), nullptr);
}

} // namespace
} // namespace gw::test
