/*
 * Checks the lines Dbg writes: frame number, calling class in brackets, then the message, with
 * colour markup around the whole line when a colour is given. Small classes in a Tolv namespace
 * make the calls, because the class name comes from the place where the call is written. Dbg keeps
 * its switch and its registered namespaces in static state, so the fixture resets it before and
 * after each test, while LogCapture collects the lines for comparison. The signature parsing is
 * also tested directly with plain strings.
 */
#include "framework/debug/Dbg.h"
#include "framework/debug/LogColor.h"
#include "framework/debug/StringLoggingExtensions.h"

#include "engine/core/FrameDriver.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tolv::Framework::Services {

// Expected lines contain this class name, so renaming the class or moving a call out of it changes
// the results.
class SaveService {
public:
    void Save() { Utils::Dbg::LogError("Save failed"); }
    void Warn() { Utils::Dbg::LogWarning(std::string("Disk low")); }
    void Info() { Utils::Dbg::Log("Saved"); }
    void Colored() { Utils::Dbg::Log("Saved", Utils::LogColor::DEEP_SKY_BLUE); }
    void FromLambda() {
        // The call sits in the lambda's own function, so the parser has to look past the lambda to
        // the method around it.
        auto report = [] { Utils::Dbg::LogError("inside"); };
        report();
    }
    void Nothing() { Utils::Dbg::LogError(nullptr); }
    std::string Current() const { return Utils::Dbg::CurrentClass(); }
};

// A template and a class nested in it: the expected names drop the template argument, and the
// innermost class wins, giving Pool and Slot.
template <class T>
class Pool {
public:
    struct Slot {
        static std::string Current() { return Utils::Dbg::CurrentClass(); }
    };
    std::string Current() { return Utils::Dbg::CurrentClass(); }
};

// No class surrounds this function, so the result is an empty pair of brackets and not the
// namespace Services.
std::string FreeFunctionClass() {
    return Utils::Dbg::CurrentClass();
}

} // namespace Tolv::Framework::Services

namespace {

using Tolv::Framework::Utils::Dbg;
using Tolv::Framework::Utils::LogColor;
using Tolv::Framework::Utils::StringLoggingExtensions;

enum class Stage { Boot, Run };
// Lives in the same namespace as Stage so that argument-dependent lookup can find it from inside
// the logger's templates.
std::string ToString(Stage s) {
    return s == Stage::Boot ? "Boot" : "Run";
}

struct Point {
    int x, y;
    friend std::ostream& operator<<(std::ostream& out, const Point& p) {
        return out << p.x << "," << p.y;
    }
};

/// A driver at frame 512 and a capture of the lines; the logger's state is reset around each.
class DbgTests : public ::testing::Test {
protected:
    void SetUp() override {
        Dbg::Reset();
        // This is where the [512] at the start of the expected lines comes from.
        driver.GetClock().SetFrameCount(512);
    }
    void TearDown() override { Dbg::Reset(); }

    Engine::FrameDriver driver;
    Engine::LogCapture log;
    Tolv::Framework::Services::SaveService service;
};

TEST_F(DbgTests, WarningsAndErrorsAlwaysWriteTheFrameTheClassAndTheMessage) {
    service.Save();
    service.Warn();
    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, "[512] [SaveService]Save failed");
    EXPECT_EQ(entries[0].level, Engine::LogLevel::Error);
    EXPECT_EQ(entries[1].message, "[512] [SaveService]Disk low");
    EXPECT_EQ(entries[1].level, Engine::LogLevel::Warning);
}

TEST_F(DbgTests, InformationLinesAreSilentUntilTheSwitchIsOn) {
    EXPECT_FALSE(Dbg::IsLoggable());
    service.Info();
    service.Colored();
    EXPECT_EQ(log.Count(), 0u);

    // The lines sent while the switch was off are dropped, not held back: only the two calls after
    // this point appear.
    Dbg::SetLoggable(true);
    service.Info();
    service.Colored();
    // The colour tag encloses the prefix as well as the message, so a coloured line starts with
    // the tag and not with the frame number.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Log),
              (std::vector<std::string>{"[512] [SaveService]Saved",
                                        "<color=#00BFFF>[512] [SaveService]Saved</color>"}));
}

TEST_F(DbgTests, CallingClassFromLambdasTemplatesNestedAndFreeFunctions) {
    service.FromLambda();
    EXPECT_EQ(log.Messages().back(), "[512] [SaveService]inside");
    EXPECT_EQ(service.Current(), "[SaveService]");
    EXPECT_EQ(Tolv::Framework::Services::Pool<int>().Current(), "[Pool]");
    EXPECT_EQ(Tolv::Framework::Services::Pool<int>::Slot::Current(), "[Slot]");
    EXPECT_EQ(Tolv::Framework::Services::FreeFunctionClass(), "[]");
}

TEST(DbgSignatureTests, ClassNameFromCompilerSignatures) {
    // Text alone cannot tell a namespace from a class, so the parser relies on known namespace
    // names. A last qualifier that is a known namespace gives "", as in Tolv::Framework::Free, and
    // an unknown one counts as the class, as in Grid<3>::Cells. Notion is both:
    // Notion::Notion::Send gives the class, Notion::Free gives nothing. Return types, template
    // arguments, operators and trailing lambdas must not be mistaken for qualifiers.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"void Tolv::Framework::SaveService::Save(int)", "SaveService"},
        {"Tolv::Framework::SaveService::SaveService()", "SaveService"},
        {"Tolv::Framework::SaveService::~SaveService()", "SaveService"},
        {"Tolv::Framework::SaveService::Save(int)::<lambda(int)>", "SaveService"},
        {"static std::vector<int> Tolv::Framework::SaveService::Get()", "SaveService"},
        {"bool Tolv::Framework::SaveService::operator<(const Tolv::Framework::SaveService&) const",
         "SaveService"},
        {"void Tolv::Framework::SaveService::operator()()", "SaveService"},
        {"virtual void Tolv::Framework::SaveService::Inner::Run() const", "Inner"},
        {"std::map<T, U> Tolv::Framework::Box<T>::Put(U) [with U = double; T = int]", "Box"},
        {"std::map<int, std::pair<int, int> > Grid<3>::Cells() const", "Grid"},
        {"void Tolv::Framework::Free()", ""},
        {"void Tolv::Framework::Utils::Notion::Notion::Send() const", "Notion"},
        {"void Tolv::Framework::Utils::Notion::Free()", ""},
        {"void {anonymous}::Anon()", ""},
        {"void {anonymous}::A::f()", "A"},
        {"{anonymous}::A::f()::<lambda()>::<lambda()>", "A"},
        {"main()::<lambda()>", ""},
        {"int main()", ""},
        {"", ""},
    };
    for (const auto& [signature, expected] : cases) {
        EXPECT_EQ(Dbg::ClassNameFromSignature(signature), expected) << signature;
    }
}

TEST_F(DbgTests, ResetForgetsRegisteredNamespacesAndTurnsInformationLinesOff) {
    const std::string signature = "void Town::Board::Build()";
    Dbg::RegisterNamespace("Town");
    Dbg::RegisterNamespace("Board");
    Dbg::SetLoggable(true);
    // With both Town and Board registered as namespaces, no qualifier is left to be a class. After
    // the reset Board is unknown again and is taken as the class, while the built-in names stay
    // known.
    EXPECT_EQ(Dbg::ClassNameFromSignature(signature), "");

    Dbg::Reset();
    EXPECT_EQ(Dbg::ClassNameFromSignature(signature), "Board");
    EXPECT_EQ(Dbg::ClassNameFromSignature("void Tolv::Framework::Free()"), "") << "built in";
    EXPECT_FALSE(Dbg::IsLoggable());
}

TEST_F(DbgTests, MessagesOfAnyKindAndNothing) {
    service.Nothing();
    Dbg::LogError(Point{3, 4});
    Dbg::LogError(Stage::Run);
    Dbg::LogError(std::optional<int>());
    Dbg::LogError(std::shared_ptr<Point>());
    Dbg::LogError(0.1f);
    Dbg::LogError(true);
    // GoogleTest turns each TEST_F into a class named suite_test_Test, which is the calling class
    // here, so renaming this test means editing these strings. Empty optionals and null pointers
    // print as nothing, the float in its short form 0.1, and the bool as True.
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"[512] [SaveService]",
                                        "[512] [DbgTests_MessagesOfAnyKindAndNothing_Test]3,4",
                                        "[512] [DbgTests_MessagesOfAnyKindAndNothing_Test]Run",
                                        "[512] [DbgTests_MessagesOfAnyKindAndNothing_Test]",
                                        "[512] [DbgTests_MessagesOfAnyKindAndNothing_Test]",
                                        "[512] [DbgTests_MessagesOfAnyKindAndNothing_Test]0.1",
                                        "[512] [DbgTests_MessagesOfAnyKindAndNothing_Test]True"}));
}

TEST(StringLoggingExtensionsTests, Markup) {
    // Colour constants hold six hex digits without the leading #; Colored adds it.
    EXPECT_EQ(StringLoggingExtensions::Colored("hi", LogColor::RED), "<color=#FF0000>hi</color>");
    EXPECT_EQ(StringLoggingExtensions::Sized("hi", 14), "<size=14>hi</size>");
    EXPECT_EQ(StringLoggingExtensions::Bold("hi"), "<b>hi</b>");
    EXPECT_EQ(StringLoggingExtensions::Italics("hi"), "<i>hi</i>");
    EXPECT_EQ(LogColor::LIME, LogColor::YELLOW);
    EXPECT_EQ(LogColor::GREEN, "00CD00");
}

} // namespace
